// The result screen's pages in motion: the first page rising into place, the heroes' idle
// and victory animations, a level-up's pieces and its gem's flight to the currency bar, the
// bar's count to the player's balances, and the second page's buttons, which take taps only
// once they stand in their place.
#include <algorithm>
#include <set>
#include <string>

#include "EntryScreenTestSupport.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/services/cAudio.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry_test {
namespace {

// The tests step the clock and look at nodes by name, so their waits follow one timeline counted
// from the opening. The first page's pieces rise during the first three seconds, the bars start at
// about 4 s, and a level-up shows about half a second later. Changing one of these times in the
// screen shifts the checks in several tests.
class ResultPages : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    // The player model is a singleton that outlives the test, so it is reset on both sides: gold
    // or gems set here must not reach another test, nor another test's values this one.
    cGamePlayer::singleton()->reset();
    loadShippedContent();
    game.result.mapWin = true;
    game.result.mapRewardGold = 40;
  }
  void TearDown() override {
    cGamePlayer::singleton()->reset();
    EntryScreenTest::TearDown();
  }
  // A campaign battle's result, opened afresh.
  cVictory* openResult(int mode = 8) {
    // Going by way of another screen makes the next open build a new cVictory from the current
    // fake values; clearing arrivals drops what the detour recorded.
    open<RecordingScreen>(15, nullptr);
    arrivals.clear();
    return open<cVictory>(23, engine::Integer::create(mode));
  }
  engine::Node* node(const std::string& name) const { return driver->findByName(name); }
  // The numbers of the frames of `format` the sprite shows over `seconds`.
  std::set<int> framesShown(const std::string& sprite, const char* format, float seconds) {
    // Samples the sprite at 60 frames a second and collects the distinct frame numbers from 1 to
    // 9. A still picture gives at most one number, so two or more prove that it moves. The sprite
    // is looked up anew each time because it may appear or go meanwhile; a missing one adds
    // nothing. The call also moves the clock on by `seconds`, which callers must count in.
    std::set<int> seen;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      auto* figure = dynamic_cast<engine::Sprite*>(node(sprite));
      for (int n = 1; figure && n <= 9; ++n) {
        const std::string name = engine::stringFormat(format, n);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame && figure->isFrameDisplayed(frame)) seen.insert(n);
      }
      frames(1);
    }
    return seen;
  }
  engine::Vec2 worldOf(const std::string& name, float x = 0.5f, float y = 0.5f) const {
    // x and y are fractions of the node's size: 0.5, 0.5 is its centre and 0.5, 1 the middle of
    // its top edge. A missing node gives the zero point.
    engine::Node* n = node(name);
    return n ? n->convertToWorldSpace({n->getContentSize().width * x, n->getContentSize().height * y}) : engine::Vec2();
  }
};

TEST_F(ResultPages, ALevelledHeroTurnsFromItsIdleToItsVictoryAnimationWithTheLevelUpSound) {
  struct Case {
    int level;  // from level 1
    bool celebrates;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    // Clears the effects of the case before, so a sound counted below was played in this one.
    cAudio::sharedAudio()->reset();
    game.heroes = {{1001, 0.5f, 0.2f, 1, c.level}};
    ASSERT_NE(openResult(), nullptr) << c.level;
    // The hero stands in its looping idle animation, not in the picture of a layout without one.
    EXPECT_GE(framesShown("hero-slot-0-idle", "1001_idle_%02d.png", 1.0f).size(), 2u) << c.level;
    EXPECT_EQ(node("hero-slot-0-portrait-0")->getChildByTag(700), nullptr);
    // With the second spent in framesShown this is 4.3 s after the opening, and the next step
    // makes it 4.6 s: the change at about 4.5 s has to fall between the two.
    advance(3.3f);
    EXPECT_EQ(node("hero-slot-0-victory"), nullptr) << "not before half a second into the bars' run";
    EXPECT_EQ(textOf("hero-slot-0-level"), "1");
    EXPECT_EQ(cAudio::sharedAudio()->playedEffects().count("audio/sfx/Victory_lvlup.mp3"), 0u);
    advance(0.3f);
    EXPECT_EQ(shown("hero-slot-0-victory"), c.celebrates) << c.level;
    EXPECT_EQ(shown("hero-slot-0-idle"), !c.celebrates) << c.level;
    EXPECT_EQ(textOf("hero-slot-0-level"), c.celebrates ? "2" : "1");
    EXPECT_EQ(cAudio::sharedAudio()->playedEffects().count("audio/sfx/Victory_lvlup.mp3"), c.celebrates ? 1u : 0u);
    const char* looping = c.celebrates ? "1001_victory_%02d.png" : "1001_idle_%02d.png";
    EXPECT_GE(framesShown(c.celebrates ? "hero-slot-0-victory" : "hero-slot-0-idle", looping, 1.0f).size(), 2u)
        << c.level << ": it loops";
  }
}

TEST_F(ResultPages, ALevelUpsGemFliesToTheCurrencyBarWhichCountsUpWhenItLands) {
  game.lastGemCount = 12;
  cGamePlayer::singleton()->setGem(15);
  // The run without a level-up shows the bar already counting at 4.6 s; the run with one shows it
  // still at 12 at the same moment, held back by the gem.
  for (const int level : {1, 2}) {
    game.heroes = {{1001, 0.5f, 0.2f, 1, level}};
    auto* result = openResult();
    ASSERT_NE(result, nullptr);
    engine::Label* gems = result->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem);
    advance(4.6f);
    if (level == 1) {
      EXPECT_NE(gems->getString(), "12") << "without a level-up the bar counts at 4 s";
      EXPECT_FALSE(shown("hero-slot-0-gem"));
      continue;
    }
    EXPECT_EQ(gems->getString(), "12") << "the bar waits for the gem";
    ASSERT_TRUE(shown("hero-slot-0-gem"));
    const cMenuCurrency* bar = result->getCurrencyBar();
    // The icon's position is local to the bar, so it is turned into world coordinates to be
    // comparable with worldOf.
    const engine::Vec2 icon = bar->convertToWorldSpace(bar->getCurrencyIconsPos(CurrencyShowOrder::Gem));
    EXPECT_GT(worldOf("hero-slot-0-gem").distance(icon), 100.0f) << "it starts at the hero's bar";
    advance(0.45f);
    EXPECT_LT(worldOf("hero-slot-0-gem").distance(icon), 2.0f) << "landed on the bar's gem icon";
    advance(1.5f);
    EXPECT_EQ(gems->getString(), "15");
    // The landed gem stays in the layout at zero opacity, so it is the opacity that tells it is
    // gone.
    EXPECT_EQ(node("hero-slot-0-gem")->getOpacity(), 0) << "faded out";
  }
}

// The bar starts at what the player held before the battle and ends at what the player model
// holds now, whatever lies between the two (a count down, a start at a debt an older build
// left, the ends of the integer range), never past either end on the way.
TEST_F(ResultPages, TheCurrencyBarEndsAtTheModelsBalancesWithoutPassingThem) {
  struct Case {
    const char* what;
    int lastGold, gold, lastGems, gems;
  };
  // The last row's gold runs over 4,000,000,000, more than a 32-bit int can hold (2,147,483,647),
  // so a step worked out from the plain int difference would overflow and leave the range.
  const Case cases[] = {
      {"a tutorial win's ten gold", 1160, 1170, 144, 144},
      {"a start from nothing", 0, 1170, 0, 30},
      {"a start at a debt", -830, 40, -12, 5},
      {"a count down", 1170, 170, 144, 114},
      {"a win twenty times the balance", 100, 2100, 0, 0},
      {"the integer range end to end", -2'000'000'000, 2'000'000'000, 2'000'000'000, 0},
  };
  // Level 1 to 1 is no level-up, so no gem flight holds the bar back.
  game.heroes = {{1001, 0.5f, 0.6f, 1, 1}};
  for (const Case& c : cases) {
    game.lastGoldCount = c.lastGold;
    game.lastGemCount = c.lastGems;
    cGamePlayer::singleton()->setGold(c.gold);
    cGamePlayer::singleton()->setGem(c.gems);
    auto* result = openResult();
    ASSERT_NE(result, nullptr) << c.what;
    engine::Label* gold = result->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold);
    engine::Label* gems = result->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem);
    EXPECT_EQ(gold->getString(), std::to_string(c.lastGold)) << c.what << ": before the battle";
    EXPECT_EQ(gems->getString(), std::to_string(c.lastGems)) << c.what;
    // Ordering the two ends lets one check serve both directions: the count down from 1170 to 170
    // must stay within 170 to 1170.
    const long long low = std::min(c.lastGold, c.gold), high = std::max(c.lastGold, c.gold);
    // Eight seconds, well past the start of the count at about 4 s. Gold is checked on every
    // frame, gems only at the start and the end.
    for (int frame = 0; frame < 8 * 60; ++frame) {
      frames(1);
      const long long shown = std::stoll(gold->getString());
      ASSERT_TRUE(low <= shown && shown <= high) << c.what << ": " << shown << " at frame " << frame;
    }
    EXPECT_EQ(gold->getString(), std::to_string(c.gold)) << c.what;
    EXPECT_EQ(gems->getString(), std::to_string(c.gems)) << c.what;
  }
}

TEST_F(ResultPages, OnlyALevelThatUnlocksOneOfTheHerosCardsShowsTheNewSkillCardPiece) {
  // A card's last number is the level it needs. Going from 1 to 3 unlocks a card at 3, going from
  // 1 to 2 does not, and 0 was never locked. The card's second number must also be the levelled
  // hero's id.
  struct Case {
    const char* what;
    ResultHero hero;
    std::vector<WonCard> cards;
    bool piece;
  };
  const Case cases[] = {
      {"its card's level reached", {1004, 0.0f, 0.2f, 1, 2}, {{100408, 1004, false, 2}}, true},
      {"two levels, the card at the second", {1004, 0.0f, 0.2f, 1, 3}, {{100408, 1004, false, 3}}, true},
      {"the card needs a level more", {1004, 0.0f, 0.2f, 1, 2}, {{100408, 1004, false, 3}}, false},
      {"another hero's card", {1001, 0.0f, 0.2f, 1, 2}, {{100408, 1004, false, 2}}, false},
      {"a prize card needing no level", {1004, 0.0f, 0.2f, 1, 2}, {{100401, 1004, false, 0}}, false},
  };
  for (const Case& c : cases) {
    game.heroes = {c.hero};
    game.wonCards = c.cards;
    ASSERT_NE(openResult(), nullptr) << c.what;
    // Just before the bars start at about 4 s the pieces exist but are transparent; 0.7 s later
    // they must be fully opaque.
    advance(3.9f);
    EXPECT_EQ(node("hero-slot-0-levelup")->getOpacity(), 0) << c.what << ": the pieces wait for the bars";
    advance(0.7f);
    EXPECT_TRUE(shown("hero-slot-0-levelup")) << c.what;
    EXPECT_EQ(node("hero-slot-0-levelup")->getOpacity(), 255) << c.what;
    EXPECT_TRUE(shown("hero-slot-0-levelup-arrow")) << c.what;
    EXPECT_EQ(shown("hero-slot-0-card"), c.piece) << c.what;
    EXPECT_EQ(shown("hero-slot-0-card-text"), c.piece) << c.what;
    if (c.piece) {
      EXPECT_EQ(textOf("hero-slot-0-card-text"), "New skill card!");
    }
  }
}

TEST_F(ResultPages, TheTitleTheRewardRowAndTheHeroesRiseIntoPlaceOneAfterAnother) {
  game.heroes = {{1001, 0.5f, 0.6f, 1, 1}};
  ASSERT_NE(openResult(), nullptr);
  // Each rises for a second after its wait: below its place, on the way, then in place.
  struct Piece {
    const char* name;
    float wait;
  };
  const Piece pieces[] = {{"result-title", 0}, {"reward-row", 1}, {"hero-slot-0", 2}};
  std::vector<std::vector<float>> heights(3);
  // Samples at 0.5, 1.5, 2.5 and 3.5 s, the middle of each second, so a frame more or less does
  // not move a sample into the neighbouring phase.
  for (float at = 0.5f; at < 3.6f; at += 1.0f) {
    for (std::size_t k = 0; k < 3; ++k) heights[k].push_back(node(pieces[k].name)->getPositionY());
    advance(1.0f);
  }
  const float window = engine::Director::getInstance()->getWinSize().height;
  for (std::size_t k = 0; k < 3; ++k) {
    // The last sample, at 3.5 s, serves as the final place, because the last rise ends at 3 s.
    const float place = heights[k].back();
    for (std::size_t i = 0; i < heights[k].size(); ++i) {
      const float at = 0.5f + static_cast<float>(i);  // seconds from the opening
      const float below = place - heights[k][i];
      // A waiting piece stands a whole window height below its place. For hero-slot-0, with a wait
      // of 2, the four samples are a full height, a full height, part of the way, and in place.
      if (at < pieces[k].wait)
        EXPECT_NEAR(below, window, 1.0f) << pieces[k].name << " at " << at << " s";
      else if (at < pieces[k].wait + 1)
        EXPECT_TRUE(below > 1.0f && below < window - 1.0f) << pieces[k].name << " at " << at << " s: " << below;
      else
        EXPECT_NEAR(below, 0.0f, 0.01f) << pieces[k].name << " at " << at << " s";
    }
  }
}

TEST_F(ResultPages, TheSecondPagesButtonsTakeTapsOnlyOnceTheyHaveRisenIntoPlace) {
  struct Case {
    const char* what;
    int mode;
    bool leagueChange;
    // The buttons start later when there is more to show before them: 1 s, 3 s for a league match,
    // 6 s when the league changed from 2 to 3.
    float wait;  // from the second page's opening
  };
  const Case cases[] = {{"a campaign battle", 8, false, 1.0f},
                        {"a league match", 1, false, 3.0f},
                        {"a league match that changed the league", 1, true, 6.0f}};
  for (const Case& c : cases) {
    game.result.leagueWin = true;
    game.league.win = true;
    game.league.oldLeague = {2, 10, 100};
    game.league.newLeague = {c.leagueChange ? 3 : 2, 10, 100};
    auto* result = openResult(c.mode);
    ASSERT_NE(result, nullptr) << c.what;
    // The first page takes no tap before about 4 s, so an earlier one on btnNext would leave the
    // second page closed.
    advance(4.2f);
    tap("btnNext");
    ASSERT_TRUE(result->isOnSecondPage()) << c.what;
    advance(c.wait + 0.3f);
    // On the way up: Play from straight below, the others (league matches) from the corners.
    EXPECT_FALSE(result->areButtonsIn()) << c.what;
    // Copies taken 0.3 s into the rise, to be compared with the final positions: Play only climbs,
    // Save comes from further left and the friend button from further right.
    const engine::Vec2 play = node("btnPlay")->getPosition();
    const engine::Vec2 save = node("btnSave")->getPosition(), friendButton = node("btnAddFriend")->getPosition();
    tap("btnPlay");
    frames(10);
    ASSERT_EQ(current<cVictory>(), result) << c.what << ": Play is not yet in place";
    // A full entry time on top of the part already done, so the rise is certainly over.
    advance(cVictory::kEntry);
    ASSERT_TRUE(result->areButtonsIn()) << c.what;
    EXPECT_LT(play.y, node("btnPlay")->getPositionY() - 1) << c.what;
    EXPECT_FLOAT_EQ(play.x, node("btnPlay")->getPositionX()) << c.what;
    if (c.mode == 1) {
      EXPECT_LT(save.x, node("btnSave")->getPositionX() - 1) << c.what;
      EXPECT_GT(friendButton.x, node("btnAddFriend")->getPositionX() + 1) << c.what;
      EXPECT_TRUE(dynamic_cast<cButton*>(node("btnAddFriend"))->isEnabled()) << c.what;
      EXPECT_TRUE(dynamic_cast<cButton*>(node("btnSave"))->isEnabled()) << c.what;
    }
    tap("btnPlay");
    frames(20);
    // By now the old screen may be destroyed; `result` is only compared as an address and must not
    // be dereferenced here.
    EXPECT_NE(current<cVictory>(), result) << c.what << ": Play leaves";
  }
}

// The tutorial's arrow comes while Play still rises: it points at where Play will stand.
TEST_F(ResultPages, TheTutorialArrowPointsAtPlaysPlaceWhilePlayStillRises) {
  game.tutorial = true;
  game.tutorialStep = 7;
  auto* result = openResult(7);
  ASSERT_NE(result, nullptr);
  advance(4.2f);
  tap("btnNext");
  advance(1.2f);
  const cTutorialPopupArrow* arrow = nullptr;
  for (engine::Node* n : driver->findAll([](engine::Node* n) { return dynamic_cast<cTutorialPopupArrow*>(n); }))
    arrow = dynamic_cast<cTutorialPopupArrow*>(n);
  ASSERT_NE(arrow, nullptr);
  ASSERT_FALSE(result->areButtonsIn());
  // The tip is measured while Play is still below its place, and Play's top edge only after the
  // rise, so an arrow aimed at the moving button would miss.
  const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
  ASSERT_TRUE(waitForResultButtons());
  const engine::Vec2 top = worldOf("btnPlay", 0.5f, 1.0f);
  // The arrow may be caught anywhere in its bob, so its tip may lie from the button's top edge to
  // 30 above it, with one unit of tolerance at each end.
  constexpr float kBob = 30;  // how far the arrow rises above its tip
  EXPECT_NEAR(tip.x, top.x, 1.0f);
  EXPECT_GE(tip.y, top.y - 1.0f);
  EXPECT_LE(tip.y, top.y + kBob + 1.0f);
}

}  // namespace
}  // namespace battle_entry_test
