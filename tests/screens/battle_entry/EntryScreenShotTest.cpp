// The battle entry screens drawn offscreen on GL and checked by what they show: battle-prepare
// with the team's portraits and its matchmaking popup, the campaign map with cleared, next and
// locked battles, the campaign battle popup with both teams, the result screen's title, rewards
// and heroes, and its league page. The pictures go to a temporary folder, or to
// $QUELLMOOR_SCREENSHOTS/<suite> when set.
#include <algorithm>
#include <cstdlib>

#include "EntryScreenTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Format.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/services/cOfflineGameServices.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cPVEMapPopup.h"

namespace battle_entry_test {
namespace {

using screen_pixels::Box;
using screen_pixels::statsOf;

// A node's box in window coordinates.
engine::Rect worldBoxOf(const engine::Node* node) {
  if (!node || !node->getParent()) return {};
  const engine::Rect box = node->getBoundingBox();
  const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
  const engine::Vec2 high =
      node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Every hero's cut picture, the candidates a portrait is told apart from.
const std::vector<screen_pixels::Candidate>& heroCuts() {
  static const std::vector<screen_pixels::Candidate> cuts =
      screen_pixels::picturesIn(testsupport::kResources + "/image/Hero/Pic/Cut");
  return cuts;
}

class EntryScreenShots : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"entry", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    shots = testsupport::screenshotFolder(writable.string());
    SetUpScreens(false);
    game.teams[1] = {1001, 1002, 1003, 1004, 1005};
    game.battles[1] = samplePage();
  }
  void TearDown() override {
    engine::Director::getInstance()->setRenderer(nullptr);
    EntryScreenTest::TearDown();
    view.reset();
  }
  // Draws two frames and keeps the picture under `name`.
  engine::Image shoot(const std::string& name) {
    engine::Director::getInstance()->setRenderer(&view->getRenderer());
    frames(2);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    EXPECT_TRUE(renderer.saveScreenshot(shots + "/" + name + ".png"));
    engine::Image picture = renderer.readFramePixels();
    engine::Director::getInstance()->setRenderer(nullptr);
    return picture;
  }

  // Each slot "<prefix>-k" of a portrait row shows hero `ids[k]`'s picture, told apart from
  // every other hero's by `margin` (small portraits of the placeholder figures, which share
  // their shape, differ less).
  void expectPortraits(const engine::Image& frame, const std::string& prefix, const std::vector<int>& ids,
                       double margin = 1.3) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
      engine::Node* slot = driver->findByName(prefix + "-" + std::to_string(k));
      ASSERT_NE(slot, nullptr) << prefix << " " << k;
      engine::Sprite* picture = nullptr;
      for (engine::Node* child : slot->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) picture = sprite;
      ASSERT_NE(picture, nullptr) << prefix << " " << k << " has no picture";
      EXPECT_TRUE(
          screen_pixels::showsPicture(frame, screen_pixels::boxOf(picture), heroCuts(), std::to_string(ids[k]), margin))
          << prefix << " slot " << k;
    }
  }
  engine::Label* label(const std::string& name) { return dynamic_cast<engine::Label*>(driver->findByName(name)); }

  // Each result slot k shows hero `ids[k]` in `poses[k]` ("idle" or "victory"): its figure is
  // told apart from every candidate hero's in both poses, at the frame the figure shows.
  void expectFigures(const engine::Image& frame, const std::vector<int>& ids, const std::vector<std::string>& poses,
                     const std::vector<int>& candidates = {1001, 1002, 1003, 1004, 1005}) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const std::string slot = "hero-slot-" + std::to_string(k);
      auto* figure = dynamic_cast<engine::Sprite*>(driver->findByName(slot + "-" + poses[k]));
      ASSERT_NE(figure, nullptr) << slot << " has no " << poses[k] << " figure";
      int number = 0;
      for (int n = 1; n <= 9 && !number; ++n) {
        engine::SpriteFrame* shownFrame =
            cache->getSpriteFrameByName(engine::stringFormat("%d_%s_%02d.png", ids[k], poses[k].c_str(), n));
        if (shownFrame && figure->isFrameDisplayed(shownFrame)) number = n;
      }
      ASSERT_GT(number, 0) << slot << " shows none of its hero's " << poses[k] << " frames";
      std::vector<screen_pixels::Candidate> figures;
      for (int id : candidates) {
        const std::string sheet = engine::stringFormat("image/Hero/%d/%d", id, id);
        cache->addSpriteFramesWithFile(sheet + ".plist");
        const engine::Image art = screen_pixels::loadArt(sheet + ".png");
        for (const char* pose : {"idle", "victory"}) {
          engine::SpriteFrame* cut =
              cache->getSpriteFrameByName(engine::stringFormat("%d_%s_%02d.png", id, pose, number));
          if (!cut || art.isEmpty()) continue;
          const engine::Rect r = cut->getRect();
          const float w = static_cast<float>(art.getWidth()), h = static_cast<float>(art.getHeight());
          const screen_pixels::Part part{r.getMinX() / w, 1 - r.getMaxY() / h, r.getMaxX() / w, 1 - r.getMinY() / h};
          figures.push_back({std::to_string(id) + "-" + pose, screen_pixels::partOf(art, part)});
        }
      }
      EXPECT_TRUE(screen_pixels::showsPicture(frame, screen_pixels::boxOf(figure), figures,
                                              std::to_string(ids[k]) + "-" + poses[k], 1.1))
          << slot;
    }
  }

  // The pixels of `box` that `node` draws over what lies under it: those of `frame` that
  // change when the node is hidden (drawn again with nothing else moving), bottom row first.
  struct Drawn {
    int x = 0, y = 0;
    screen_pixels::Rgb colour;
  };
  std::vector<Drawn> drawnBy(const engine::Image& frame, engine::Node* node, const Box& box, const std::string& name) {
    node->setVisible(false);
    const engine::Image without = shoot(name + "-without");
    node->setVisible(true);
    std::vector<Drawn> drawn;
    for (int y = box.y; y < box.y + box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) {
        const screen_pixels::Rgb a = screen_pixels::at(frame, x, y), b = screen_pixels::at(without, x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) drawn.push_back({x, y, a});
      }
    return drawn;
  }

  std::unique_ptr<engine::GLView> view;
  std::string shots;
};

TEST_F(EntryScreenShots, BattlePrepareAndItsMatchmakingPopup) {
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  const engine::Image prepare = shoot("battle-prepare");
  // The team's five heroes in their order, the league column, the battle button's art and text.
  expectPortraits(prepare, "portrait", game.teams[1]);
  EXPECT_GT(statsOf(prepare, {1010, 230, 230, 380}).distinctColours, 25);
  EXPECT_GT(statsOf(prepare, {940, 300, 250, 70}).brightShare, 0.04);

  tap("btnBattle");
  const engine::Image waiting = shoot("battle-prepare-matchmaking");
  // The veil darkens the screen; the popup's text and cancel button stand out on it.
  EXPECT_LT(statsOf(waiting, {0, 0, 200, 750}).meanLight, statsOf(prepare, {0, 0, 200, 750}).meanLight * 0.6);
  EXPECT_GT(statsOf(waiting, {470, 315, 400, 50}).brightShare, 0.05);
  EXPECT_GT(statsOf(waiting, {560, 210, 220, 60}).distinctColours, 8);

  // A contender met: the longer text stays on the panel, and the cancel button is gone.
  FakeEntryGame::answer(game.pendingConfirm);
  game.searchStages(SearchStage::ContenderFound);
  const engine::Image found = shoot("battle-prepare-contender-found");
  EXPECT_GT(statsOf(found, {470, 315, 400, 50}).brightShare, 0.05);
  EXPECT_LT(statsOf(found, {150, 315, 140, 50}).brightShare, 0.01);
  EXPECT_LT(statsOf(found, {560, 210, 220, 60}).distinctColours, 8);
}

TEST_F(EntryScreenShots, TheCampaignMapAndItsBattlePopup) {
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  const engine::Image map = shoot("adventure-map");
  // Slot 0 (cleared, with its tick) is lighter than the locked slot 2 under its shade.
  const auto centreRegion = [this](const std::string& name) {
    const engine::Vec2 c = battleview_test::centreOf(driver->findByName(name));
    return Box{static_cast<int>(c.x) - 40, static_cast<int>(c.y) - 40, 80, 80};
  };
  EXPECT_GT(statsOf(map, centreRegion("btnSlot-0")).meanLight, statsOf(map, centreRegion("btnSlot-2")).meanLight + 20);
  EXPECT_GT(statsOf(map, centreRegion("btnSlot-0")).distinctColours, 6);
  EXPECT_GT(statsOf(map, {107, 100, 1120, 560}).distinctColours, 40);

  tap("btnSlot-1");
  const engine::Image popup = shoot("adventure-map-popup");
  // Both teams of the battle's file (data/pveMap/Lv_01.xml), in its order.
  expectPortraits(popup, "map-popup-player", {1001, 1004, 1002}, 1.15);
  expectPortraits(popup, "map-popup-enemy", {1011, 1010, 1018}, 1.15);
  EXPECT_GT(statsOf(popup, {837, 155, 240, 90}).brightShare, 0.04);  // the battle button
  // The prize hero's own line, and the reward's words on their plate, right of the checkbox.
  EXPECT_EQ(textOf("map-popup-speech"), "Coin first, then we talk about mercy.");
  EXPECT_EQ(textOf("map-popup-reward"), "Reward: a hero card");
  EXPECT_TRUE(screen_pixels::showsText(popup, label("map-popup-reward"), "Reward: a hero card",
                                       {"Reward: a hero", "Reward: 5 gems", "a hero card"}));
  const engine::Rect words = worldBoxOf(driver->findByName("map-popup-reward"));
  const engine::Rect plate = worldBoxOf(driver->findByName("map-popup-reward-mark"));
  const engine::Rect checkbox = worldBoxOf(driver->findByName("map-popup-checkbox"));
  EXPECT_GE(words.getMinX(), checkbox.getMaxX());
  EXPECT_LE(words.getMaxX(), plate.getMaxX());
  EXPECT_GE(words.getMinY(), plate.getMinY() - 2);
  EXPECT_LE(words.getMaxY(), plate.getMaxY() + 2);
}

TEST_F(EntryScreenShots, TheResultsFirstPageAndTheLeaguePage) {
  game.result.leagueWin = true;
  game.result.leagueRewardGold = 250;
  game.result.leagueRewardExp = 12;
  game.league.win = true;
  game.league.oldLeague = {2, 10, 100};
  game.league.newLeague = {2, 10, 100};
  game.league.newScore = 170;
  game.league.winScore = 20;
  game.league.scoreInLeague = [](int score) { return score % 100; };
  game.heroes = {{1001, 0.5f, 0.2f, 1, 2}, {1002, 0.2f, 0.4f, 3, 3}, {1003, 0.0f, 0.9f, 2, 2}};
  ASSERT_NE(open<cVictory>(23, engine::Integer::create(1)), nullptr);
  advance(4.6f);
  const engine::Image first = shoot("result-first-page");
  // The won title, the counted-up league rewards, the three heroes in their slots.
  EXPECT_TRUE(screen_pixels::showsText(first, label("result-title"), battle_entry::uiText("UI_RESULT_VICTORY"),
                                       {battle_entry::uiText("UI_RESULT_DEFEATED")}));
  EXPECT_TRUE(screen_pixels::showsText(first, label("reward-gold-value"), "250"));
  EXPECT_TRUE(screen_pixels::showsText(first, label("reward-exp-value"), "12"));
  // Hero 1001's level-up has turned it to its victory animation; the others stand idle.
  expectFigures(first, {1001, 1002, 1003}, {"victory", "idle", "idle"});

  tap("btnNext");
  advance(4.0f);
  const engine::Image league = shoot("result-league-page");
  EXPECT_GT(statsOf(league, {253, 340, 160, 140}).distinctColours, 8);  // the emblem
  EXPECT_TRUE(screen_pixels::showsText(league, label("league-points-value"), "+20", {"-20", "+2", "+21", "+19", "0"}));
  EXPECT_GT(statsOf(league, {687, 320, 360, 30}).brightShare, 0.3);  // the score bar's fill
}

}  // namespace
}  // namespace battle_entry_test

namespace battle_entry_test {
namespace {

// The tutorial hints: the control a hint lifts stays bright above its darkened screen.
// A level that unlocks a card: the note, its arrow and the new skill card's piece appear at
// the bars' start, and the gem leaves the bar for the currency bar.
TEST_F(EntryScreenShots, ALevelUpShowsItsNoteTheNewSkillCardAndTheGemOnItsWay) {
  loadShippedContent();
  game.result.mapWin = true;
  game.heroes = {{1004, 0.0f, 0.2f, 1, 2}};
  game.wonCards = {{100408, 1004, false, 2}};
  ASSERT_NE(open<cVictory>(23, engine::Integer::create(8)), nullptr);
  advance(3.9f);
  const engine::Image before = shoot("result-level-up-before");
  advance(0.85f);
  const engine::Image after = shoot("result-level-up");
  EXPECT_TRUE(
      screen_pixels::showsText(after, label("hero-slot-0-levelup"), "Level up!", {"Defeated", "New skill card!"}));
  EXPECT_TRUE(
      screen_pixels::showsText(after, label("hero-slot-0-card-text"), "New skill card!", {"Level up!", "Victory"}));
  // The card and the arrow pictures stand where nothing was drawn before.
  for (const auto& [piece, art] : {std::pair<const char*, const char*>{"hero-slot-0-card", "card.png"},
                                   std::pair<const char*, const char*>{"hero-slot-0-levelup-arrow", "up_arrow.png"}}) {
    engine::Node* node = driver->findByName(piece);
    ASSERT_NE(node, nullptr) << piece;
    const engine::Image picture = screen_pixels::loadArt(std::string("image/BattleEntry/") + art);
    EXPECT_GT(screen_pixels::likeness(after, node, picture), 0.95) << piece;
    EXPECT_LT(1 - screen_pixels::likeness(after, node, picture),
              (1 - screen_pixels::likeness(before, node, picture)) / 3)
        << piece;
  }
  // The gem is on its way up, away from the bar, towards the currency bar's gem.
  engine::Node* gem = driver->findByName("hero-slot-0-gem");
  ASSERT_NE(gem, nullptr);
  const screen_pixels::Box box = screen_pixels::boxOf(gem);
  EXPECT_GT(box.y, screen_pixels::boxOf(driver->findByName("hero-slot-0-bar-frame")).y + 60) << box;
  EXPECT_GT(screen_pixels::likeness(after, gem, screen_pixels::loadArt("image/BattleEntry/gem.png")), 0.9) << box;
  expectFigures(after, {1004}, {"victory"});
}

// The title's letters take the outcome's colour: gold for a win, blue for a loss, and never
// the white of a plain label.
TEST_F(EntryScreenShots, TheTitlesLettersAreGoldForAWinAndBlueForALoss) {
  const screen_pixels::Rgb gold{255, 184, 31}, blue{1, 160, 224}, white{255, 255, 255};
  const auto near = [](const screen_pixels::Rgb& a, const screen_pixels::Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 40;
  };
  struct Case {
    bool won;
    screen_pixels::Rgb fill, other;
  };
  for (const Case& c : {Case{true, gold, blue}, Case{false, blue, gold}}) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    game.result.mapWin = c.won;
    ASSERT_NE(open<cVictory>(23, engine::Integer::create(8)), nullptr);
    advance(2.5f);  // the title and the reward row stand in their places
    const std::string name = c.won ? "result-title-won" : "result-title-lost";
    const engine::Image frame = shoot(name);
    engine::Node* title = driver->findByName("result-title");
    ASSERT_NE(title, nullptr);
    const std::vector<Drawn> letters = drawnBy(frame, title, screen_pixels::boxOf(title), name);
    ASSERT_GT(letters.size(), 500u) << "the title draws nothing";
    const auto share = [&letters, &near](const screen_pixels::Rgb& colour) {
      const auto n =
          std::count_if(letters.begin(), letters.end(), [&](const Drawn& d) { return near(d.colour, colour); });
      return static_cast<double>(n) / static_cast<double>(letters.size());
    };
    EXPECT_GT(share(c.fill), 0.3) << "the letters' fill";
    EXPECT_LT(share(white), 0.02);
    EXPECT_LT(share(c.other), 0.02);
  }
}

// Each hero's figure stands with its feet on the top edge of its experience bar's frame, in
// its idle pose and in its victory one: the lowest row it draws is the bar's top, and it draws
// as many rows as its frame's art holds (none hidden behind the bar).
TEST_F(EntryScreenShots, TheHeroesFeetStandOnTheirExperienceBars) {
  game.result.mapWin = true;
  // 1001's bar has run by 4.3 s, and its level-up turns it to its victory pose at 4.5 s.
  game.heroes = {{1001, 0.8f, 0.1f, 1, 2}, {1003, 0.2f, 0.4f, 2, 2}};
  ASSERT_NE(open<cVictory>(23, engine::Integer::create(8)), nullptr);
  struct Case {
    float until;
    int slot, heroId;
    const char* pose;
  };
  float at = 0;
  // The slots stand in their places from 3 s on.
  for (const Case& c : {Case{3.3f, 0, 1001, "idle"}, Case{3.3f, 1, 1003, "idle"}, Case{5.3f, 0, 1001, "victory"}}) {
    const std::string slot = "hero-slot-" + std::to_string(c.slot);
    SCOPED_TRACE(slot + " " + c.pose);
    advance(c.until - at);
    at = c.until;
    const std::string name = "result-figure-" + std::to_string(c.slot) + "-" + c.pose;
    const engine::Image frame = shoot(name);
    auto* figure = dynamic_cast<engine::Sprite*>(driver->findByName(slot + "-" + c.pose));
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->isVisible());
    // The rows of the shown frame's art that hold something, on the window's scale.
    const engine::Image art = screen_pixels::loadArt(engine::stringFormat("image/Hero/%d/%d.png", c.heroId, c.heroId));
    ASSERT_FALSE(art.isEmpty());
    const engine::Rect cut = figure->getTextureRect();
    int artRows = 0;
    for (int y = static_cast<int>(cut.getMinY()); y < static_cast<int>(cut.getMaxY()); ++y) {
      bool filled = false;
      for (int x = static_cast<int>(cut.getMinX()); x < static_cast<int>(cut.getMaxX()) && !filled; ++x)
        filled = art.getPixels()[(static_cast<std::size_t>(y) * art.getWidth() + x) * 4 + 3] > 0;
      artRows += filled;
    }
    const Box bar = screen_pixels::boxOf(driver->findByName(slot + "-bar-frame"));
    const Box box = screen_pixels::boxOf(figure);
    const double scale = box.h / cut.size.height;
    // From the bar's frame up to the figure's top, across the figure's width.
    const std::vector<Drawn> drawn = drawnBy(frame, figure, {box.x, bar.y, box.w, box.y + box.h - bar.y}, name);
    ASSERT_FALSE(drawn.empty()) << "the figure draws nothing";
    const auto [low, high] =
        std::minmax_element(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.y < b.y; });
    const int barTop = bar.y + bar.h;
    EXPECT_GE(low->y, barTop - 1) << "the feet reach into the bar";
    EXPECT_LE(low->y, barTop + 6) << "the feet stand above the bar";
    EXPECT_NEAR(high->y - low->y + 1, artRows * scale, 3) << "rows of the figure drawn";
  }
}

TEST_F(EntryScreenShots, TutorialHintsLiftTheirControlAboveTheVeil) {
  loadShippedContent();
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  const engine::Image plain = shoot("battle-prepare-plain");
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  game.tutorial = true;
  game.tutorialStep = 23;
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(7)), nullptr);
  const engine::Image hint = shoot("battle-prepare-hint-23");
  const auto regionOf = [this](const std::string& name) {
    const engine::Vec2 c = battleview_test::centreOf(driver->findByName(name));
    return Box{static_cast<int>(c.x) - 60, static_cast<int>(c.y) - 25, 120, 50};
  };
  const Box battle = regionOf("btnBattle");
  EXPECT_GT(statsOf(hint, battle).meanLight, statsOf(plain, battle).meanLight * 0.9);
  EXPECT_LT(statsOf(hint, {300, 80, 300, 120}).meanLight, statsOf(plain, {300, 80, 300, 120}).meanLight * 0.8);

  // The league's first visit: the friends hint's arrow in the top-left corner, by the
  // friends button.
  game.tutorial = false;
  game.triggers[1] = 1;
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  auto* league = open<cBattlePrepare>(19, engine::Integer::create(1));
  ASSERT_NE(league, nullptr);
  auto* rewards = dynamic_cast<cTutorialPopup*>(league->getTutorialHint());
  ASSERT_NE(rewards, nullptr);
  shoot("battle-prepare-hint-rewards");
  driver->tap(battleview_test::centreOf(rewards->getCloseButton()));
  frames(20);
  const engine::Image friends = shoot("battle-prepare-hint-friends");
  EXPECT_GT(statsOf(friends, {62, 645, 36, 45}).brightShare, 0.3) << "the arrow's yellow";
  game.tutorial = true;
  game.tutorialStep = 56;
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  frames(5);
  const engine::Image map = shoot("adventure-map-hint-56");
  // The first battle stands out of the veiled map: lighter than the next one under it.
  EXPECT_GT(statsOf(map, regionOf("btnSlot-0")).meanLight, statsOf(map, regionOf("btnSlot-1")).meanLight + 20);
  tap("btnSlot-0");
  const engine::Image reward = shoot("adventure-map-popup-hint-57");
  // The prize card shows above the hint's veil, the team rows under it.
  const engine::Vec2 card = battleview_test::centreOf(driver->findByName("map-popup-reward-card-view"));
  EXPECT_GT(statsOf(reward, {static_cast<int>(card.x) - 40, static_cast<int>(card.y) - 40, 80, 80}).distinctColours,
            20);
}

}  // namespace
}  // namespace battle_entry_test

namespace battle_entry_test {
namespace {

// What the pictures show: which hero stands in which box, which league emblem, which text.
class EntryScreenContent : public EntryScreenShots {
 protected:
  // The hero picture in portrait box `box` (its child of tag 700).
  engine::Node* portraitIn(const std::string& box) {
    engine::Node* node = driver->findByName(box);
    return node ? node->getChildByTag(700) : nullptr;
  }
  void expectHeroesIn(const engine::Image& shot, const std::string& prefix, const std::vector<int>& heroes,
                      const std::vector<int>& candidates) {
    std::vector<std::string> files;
    for (int id : candidates) files.push_back("image/Hero/Pic/Cut/" + std::to_string(id) + ".jpg");
    const std::vector<screen_pixels::Candidate> cuts = screen_pixels::picturesOf(files);
    for (std::size_t k = 0; k < heroes.size(); ++k) {
      engine::Node* picture = portraitIn(prefix + "-" + std::to_string(k));
      ASSERT_NE(picture, nullptr) << prefix << " " << k;
      EXPECT_TRUE(screen_pixels::showsPicture(shot, picture, cuts, std::to_string(heroes[k]))) << prefix << " " << k;
    }
  }
  static const std::vector<screen_pixels::Candidate>& emblems() {
    static const std::vector<screen_pixels::Candidate> all = [] {
      std::vector<std::string> files;
      for (int type = 1; type <= 6; ++type)
        for (int tier = 1; tier <= 3; ++tier)
          files.push_back("image/General_UI/LeagueIcon2/" + std::to_string(type) + "_" + std::to_string(tier) + ".png");
      return screen_pixels::picturesOf(files);
    }();
    return all;
  }
  // The emblem's left part, clear of the medal's mark, the tier numeral and the ribbon.
  static constexpr screen_pixels::Part kEmblemSide{0.03f, 0.3f, 0.3f, 0.7f};
};

TEST_F(EntryScreenContent, BattlePrepareShowsTheTeamInItsSlotsTheLeaguesEmblemAndTheLeaderboard) {
  game.teams[1] = {1003, 1001, 1005, 1002, 1004};
  game.leagueNow = 10;  // the fourth type's third tier
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  const engine::Image prepare = shoot("battle-prepare-team-and-league");
  expectHeroesIn(prepare, "portrait", game.teams[1], {1001, 1002, 1003, 1004, 1005, 1011, 1017});
  engine::Node* emblem = driver->findByName("league-badge-emblem");
  ASSERT_NE(emblem, nullptr);
  EXPECT_TRUE(screen_pixels::showsPicture(prepare, emblem, emblems(), "4_3", 1.3, kEmblemSide));
  EXPECT_EQ(textOf("league-tier"), "III");
  // The stamina timer reads minutes and two-digit seconds, inside the stamina bar and clear
  // of the count and the refill button.
  EXPECT_TRUE(screen_pixels::showsText(prepare, label("stamina-timer"), "0:07", {"00:07", "0:7", "07", "0:0"}));
  const engine::Rect timer = worldBoxOf(label("stamina-timer"));
  const engine::Rect bar = worldBoxOf(driver->findByName("stamina-bar"));
  EXPECT_GE(timer.getMinX(), worldBoxOf(label("stamina-label")).getMaxX());
  EXPECT_LE(timer.getMaxX(), worldBoxOf(driver->findByName("btnStaminaRefill")).getMinX());
  EXPECT_GE(timer.getMinY(), bar.getMinY());
  EXPECT_LE(timer.getMaxY(), bar.getMaxY());

  tap("btnRank");
  const engine::Image board = shoot("battle-prepare-leaderboard");
  // The leaderboard's own background now covers the screen's middle.
  auto* popup = dynamic_cast<cBattlePrepare*>(core->currentLayer())->getLeaderboard();
  ASSERT_NE(popup, nullptr);
  engine::Node* background = nullptr;
  for (engine::Node* child : popup->getChildren())
    if (dynamic_cast<engine::Sprite*>(child)) background = child;
  ASSERT_NE(background, nullptr);
  const engine::Image art = screen_pixels::loadArt("image/BattlePrepare/LGF/BG.png");
  const screen_pixels::Part corner{0.05f, 0.1f, 0.3f, 0.3f};
  EXPECT_LT(1 - screen_pixels::likeness(board, background, art, corner),
            (1 - screen_pixels::likeness(prepare, background, art, corner)) / 2);
}

TEST_F(EntryScreenContent, TheCampaignPopupShowsBothSidesOfTheBattleFileFourEnemiesIncluded) {
  game.battles[1][1].file = "Lv_25.xml";
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  tap("btnSlot-1");
  const engine::Image popup = shoot("adventure-map-popup-four-enemies");
  const std::vector<int> everyone = {1001, 1005, 1006, 1011, 1017, 1010, 1007, 1002, 1018};
  expectHeroesIn(popup, "map-popup-player", {1001, 1005, 1006}, everyone);
  expectHeroesIn(popup, "map-popup-enemy", {1011, 1017, 1010, 1007}, everyone);
  EXPECT_EQ(portraitIn("map-popup-player-3"), nullptr) << "the player's side has three";
}

TEST_F(EntryScreenContent, TheResultAsksForATapAndItsLeaguePageShowsBothEmblems) {
  game.result.leagueWin = true;
  game.result.leagueRewardGold = 250;
  game.league.win = true;
  game.league.oldLeague = {2, 10, 100};
  game.league.newLeague = {3, 10, 100};
  game.league.newScore = 205;
  game.league.winScore = 20;
  game.league.scoreInLeague = [](int score) { return score % 100; };
  game.heroes = {{1001, 0.5f, 0.2f, 1, 2}, {1002, 0.2f, 0.4f, 3, 3}};
  ASSERT_NE(open<cVictory>(23, engine::Integer::create(1)), nullptr);
  advance(4.6f);
  const engine::Image first = shoot("result-first-page-tap-hint");
  EXPECT_EQ(textOf("result-tap-hint"), "Tap to continue");
  // The hint's yellow letters inside its box, low on the page.
  auto* hint = driver->findByName("result-tap-hint");
  ASSERT_NE(hint, nullptr);
  const engine::Vec2 low = hint->convertToWorldSpace({0, 0});
  const engine::Vec2 high = hint->convertToWorldSpace({hint->getContentSize().width, hint->getContentSize().height});
  EXPECT_GT(high.x - low.x, 100.0f);
  EXPECT_GT(low.y, 40.0f);
  EXPECT_LT(high.y, 300.0f) << "below the heroes' bars";
  int yellow = 0;
  for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); ++y)
    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
      const uint8_t* p =
          &first.getPixels()[(static_cast<std::size_t>(first.getHeight() - 1 - y) * first.getWidth() + x) * 4];
      yellow += p[0] > 200 && p[1] > 150 && p[2] < 130;
    }
  EXPECT_GT(yellow, 50) << "the hint's letters are drawn";
  expectFigures(first, {1001, 1002}, {"victory", "idle"}, {1001, 1002, 1003});

  tap("btnNext");
  advance(7.0f);
  const engine::Image league = shoot("result-league-page-emblems");
  engine::Node* before = driver->findByName("league-emblem-old-emblem");
  engine::Node* after = driver->findByName("league-emblem-new-emblem");
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(textOf("league-tier-old"), "II");
  EXPECT_EQ(textOf("league-tier-new"), "I");
  EXPECT_TRUE(screen_pixels::showsPicture(league, after, emblems(), "2_1", 1.3, kEmblemSide));
}

// A draw discount running while a league battle is lost: the shop offer's badge.
class DiscountRunning : public cOfflineGameServices {
 public:
  static cDateTime at(int64_t seconds) {
    cDateTime time;
    time.setTotalSecond(seconds, true);
    return time;
  }
  cDateTime getCurrentDateTime() const override { return at(1500); }
  cDateTime getDrawCardsDiscountStartDate() const override { return at(1000); }
  cDateTime getDrawCardsDiscountEndDate() const override { return at(2000); }
  int getRemoteConfigInt(const std::string&, int) const override { return 25; }
};

TEST_F(EntryScreenContent, ALossOffersTheShopWithTheSaleWordsInsideTheirBadge) {
  DiscountRunning services;
  cGameServices::install(&services);
  game.result.leagueWin = false;
  game.league.win = false;
  game.league.oldLeague = {2, 10, 100};
  game.league.newLeague = {2, 10, 100};
  game.league.newScore = 140;
  auto* result = open<cVictory>(23, engine::Integer::create(1));
  ASSERT_NE(result, nullptr);
  advance(4.2f);
  tap("btnNext");
  ASSERT_TRUE(waitForResultButtons());
  tap("btnPlay");
  auto* offer = dynamic_cast<cPopupLoseToShop*>(result->getOpenDialog());
  ASSERT_NE(offer, nullptr);
  advance(1.0f);
  const engine::Image shot = shoot("result-lose-to-shop");
  ASSERT_NE(offer->getDiscountBadge(), nullptr);
  engine::Label* sale = offer->getSaleLabel();
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(screen_pixels::showsText(shot, sale, "Card draws on sale!", {"Card draws", "on sale!", "Card"}));
  const engine::Rect badge = worldBoxOf(offer->getDiscountBadge());
  const engine::Rect words = worldBoxOf(sale);
  EXPECT_GE(words.getMinX(), worldBoxOf(offer->getDiscountLabel()).getMaxX()) << "right of the percentage";
  EXPECT_LE(words.getMaxX(), badge.getMaxX());
  EXPECT_GE(words.getMinY(), badge.getMinY());
  EXPECT_LE(words.getMaxY(), badge.getMaxY());
  cGameServices::install(nullptr);
}

// The lit stars of a badge's strip: runs of star gold along the strip's middle row.
int litStars(const engine::Image& shot, const engine::Node* strip) {
  const Box box = screen_pixels::boxOf(strip);
  int runs = 0;
  bool inside = false;
  for (int x = box.x; x < box.x + box.w; ++x) {
    const screen_pixels::Rgb c = screen_pixels::at(shot, x, box.y + box.h / 2);
    const bool gold = c.r >= 240 && c.g >= 195 && c.b <= 120;
    runs += gold && !inside;
    inside = gold;
  }
  return runs;
}

// A rise into a new type: before the change the old emblem with its one star, after it the
// new type's emblem with two stars and its numeral, then the reward popup with the new
// league's dust, gold and gems.
TEST_F(EntryScreenContent, ALeagueRiseShowsTheNewEmblemItsStarsAndTheReward) {
  game.result.leagueWin = true;
  game.league.win = true;
  game.league.firstTimeRaise = true;
  game.league.oldLeague = {2, 10, 100};
  game.league.newLeague = {3, 10, 100, 40, 600, 7};
  game.league.newScore = 205;
  game.league.winScore = 20;
  game.league.scoreInLeague = [](int score) { return score % 100; };
  ASSERT_NE(open<cVictory>(23, engine::Integer::create(1)), nullptr);
  advance(4.2f);
  tap("btnNext");
  advance(2.5f);
  const engine::Image before = shoot("result-league-rise-before");
  engine::Node* oldEmblem = driver->findByName("league-emblem-old-emblem");
  engine::Node* newEmblem = driver->findByName("league-emblem-new-emblem");
  ASSERT_NE(oldEmblem, nullptr);
  ASSERT_NE(newEmblem, nullptr);
  EXPECT_TRUE(screen_pixels::showsPicture(before, screen_pixels::boxOf(oldEmblem), emblems(), "1_2", 1.05));
  EXPECT_EQ(litStars(before, driver->findByName("league-emblem-old-stars")), 1);
  EXPECT_TRUE(screen_pixels::showsText(before, label("league-tier-old"), "II", {"I", "III"}));

  advance(3.4f);  // 5.9 s: the change is over, the reward not yet open
  const engine::Image after = shoot("result-league-rise-after");
  EXPECT_TRUE(screen_pixels::showsPicture(after, screen_pixels::boxOf(newEmblem), emblems(), "2_1", 1.05));
  EXPECT_EQ(litStars(after, driver->findByName("league-emblem-new-stars")), 2);
  EXPECT_TRUE(screen_pixels::showsText(after, label("league-tier-new"), "I", {"II", "III"}));

  advance(0.4f);
  const engine::Image reward = shoot("result-league-rise-reward");
  auto* popup = dynamic_cast<cVictory*>(core->currentLayer())->getLeagueRewardPopup();
  ASSERT_NE(popup, nullptr);
  std::vector<engine::Label*> counts;
  for (engine::Node* child : popup->getCountHolder()->getChildren())
    if (auto* count = dynamic_cast<engine::Label*>(child)) counts.push_back(count);
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_TRUE(screen_pixels::showsText(reward, counts[0], "x40", {"x4", "x600", "x7"}));
  EXPECT_TRUE(screen_pixels::showsText(reward, counts[1], "x600", {"x40", "x60", "x7"}));
  EXPECT_TRUE(screen_pixels::showsText(reward, counts[2], "x7", {"x40", "x1", "x600"}));
  EXPECT_TRUE(screen_pixels::showsText(reward, popup->getMessageLabel(),
                                       battle_entry::uiText("UI_RESULT_NEW_LEAGUE_REWARD"),
                                       {battle_entry::uiText("UI_RESULT_SHARE")}));
}

// Battle-prepare's badge holds as many lit stars as its league's type.
TEST_F(EntryScreenContent, BattlePreparesBadgeLightsTheStarsOfItsLeaguesType) {
  for (const auto& [league, stars] : {std::pair{1, 1}, std::pair{4, 2}, std::pair{10, 4}, std::pair{16, 6}}) {
    game.leagueNow = league;
    ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
    ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
    const engine::Image shot = shoot("battle-prepare-stars-" + std::to_string(league));
    engine::Node* strip = driver->findByName("league-badge-stars");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(litStars(shot, strip), stars) << "league " << league;
  }
}

// The map's open battle shows its prize hero's icon in the gold frame; the first battle of
// four has the silver (normal) frame.
TEST_F(EntryScreenContent, TheMapSlotsShowTheirPrizeHeroesInTheirFrames) {
  game.battles[1][0].prizeHeroId = 1005;
  game.battles[1][1].prizeHeroId = 1011;
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  const engine::Image map = shoot("adventure-map-prize-heroes");
  static const std::vector<screen_pixels::Candidate> icons =
      screen_pixels::picturesIn(testsupport::kResources + "/image/Hero/Pic/Icon");
  engine::Node* hero = driver->findByName("btnSlot-1-icon-hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(
      screen_pixels::showsPicture(map, screen_pixels::inset(screen_pixels::boxOf(hero), 0.0f), icons, "1011", 1.1));
  // The frames' top edges: gold over the open battle, silver over the cleared first one.
  const auto topEdge = [&](const std::string& frame) {
    const Box box = screen_pixels::boxOf(driver->findByName(frame));
    return screen_pixels::at(map, box.x + box.w / 2, box.y + box.h - 6);
  };
  const screen_pixels::Rgb gold = topEdge("btnSlot-1-gold-frame"), silver = topEdge("btnSlot-0-normal-frame");
  EXPECT_GT(gold.r - gold.b, 120) << gold;
  EXPECT_LT(std::abs(silver.r - silver.b), 30) << silver;
  EXPECT_GT(silver.r, 150) << silver;
}

}  // namespace
}  // namespace battle_entry_test
