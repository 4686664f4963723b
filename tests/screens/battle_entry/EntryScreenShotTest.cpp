// The battle entry screens drawn offscreen on GL and checked by pixel statistics:
// battle-prepare, its matchmaking popup, the campaign map with cleared, next and locked
// battles, the campaign battle popup, the result screen's first page and its league
// page. The pictures go to a temporary folder, or to $QUELLMOOR_SCREENSHOTS/<suite> when set.
#include <cstdlib>
#include <map>

#include "EntryScreenTestSupport.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "model/CardDefInventory.h"

namespace battle_entry_test {
namespace {

struct Region {
  int x, y, w, h;  // design space, origin bottom-left
};

struct PixelStats {
  int distinctColours = 0;
  double brightShare = 0;  // share of pixels brighter than 160 on some channel
  double meanLight = 0;    // mean of the channels' mean, 0..255
};

PixelStats statsOf(const engine::Image& pixels, const Region& r) {
  std::map<uint32_t, int> colours;
  int bright = 0, total = 0;
  double light = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const int py = pixels.getHeight() - 1 - y;
      const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + x) * 4];
      ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
      bright += (p[0] > 160 || p[1] > 160 || p[2] > 160) ? 1 : 0;
      light += (p[0] + p[1] + p[2]) / 3.0;
      ++total;
    }
  return {static_cast<int>(colours.size()), total ? static_cast<double>(bright) / total : 0, total ? light / total : 0};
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

  std::unique_ptr<engine::GLView> view;
  std::string shots;
};

TEST_F(EntryScreenShots, BattlePrepareAndItsMatchmakingPopup) {
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  const engine::Image prepare = shoot("battle-prepare");
  // The team's five portraits, the league column, the battle button's art and text.
  EXPECT_GT(statsOf(prepare, {260, 290, 620, 160}).distinctColours, 120);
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
    return Region{static_cast<int>(c.x) - 40, static_cast<int>(c.y) - 40, 80, 80};
  };
  EXPECT_GT(statsOf(map, centreRegion("btnSlot-0")).meanLight, statsOf(map, centreRegion("btnSlot-2")).meanLight + 20);
  EXPECT_GT(statsOf(map, centreRegion("btnSlot-0")).distinctColours, 6);
  EXPECT_GT(statsOf(map, {107, 100, 1120, 560}).distinctColours, 40);

  tap("btnSlot-1");
  const engine::Image popup = shoot("adventure-map-popup");
  EXPECT_GT(statsOf(popup, {300, 230, 420, 230}).distinctColours, 100);  // both teams' portraits
  EXPECT_GT(statsOf(popup, {837, 155, 240, 90}).brightShare, 0.04);      // the battle button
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
  EXPECT_GT(statsOf(first, {467, 610, 400, 100}).brightShare, 0.05);   // the title
  EXPECT_GT(statsOf(first, {200, 500, 934, 80}).distinctColours, 15);  // the reward row
  EXPECT_GT(statsOf(first, {0, 200, 800, 250}).distinctColours, 80);   // three heroes

  tap("btnNext");
  advance(4.0f);
  const engine::Image league = shoot("result-league-page");
  EXPECT_GT(statsOf(league, {253, 340, 160, 140}).distinctColours, 8);  // the emblem
  EXPECT_GT(statsOf(league, {737, 400, 260, 100}).brightShare, 0.04);   // "+20"
  EXPECT_GT(statsOf(league, {687, 320, 360, 30}).brightShare, 0.3);     // the score bar's fill
}

}  // namespace
}  // namespace battle_entry_test

namespace battle_entry_test {
namespace {

// The tutorial hints: the control a hint lifts stays bright above its darkened screen.
TEST_F(EntryScreenShots, TutorialHintsLiftTheirControlAboveTheVeil) {
  ASSERT_TRUE(CardDefInventory::Singleton()->fromXml("data/Card.xml"));
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  const engine::Image plain = shoot("battle-prepare-plain");
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  game.tutorial = true;
  game.tutorialStep = 23;
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(7)), nullptr);
  const engine::Image hint = shoot("battle-prepare-hint-23");
  const auto regionOf = [this](const std::string& name) {
    const engine::Vec2 c = battleview_test::centreOf(driver->findByName(name));
    return Region{static_cast<int>(c.x) - 60, static_cast<int>(c.y) - 25, 120, 50};
  };
  const Region battle = regionOf("btnBattle");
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
