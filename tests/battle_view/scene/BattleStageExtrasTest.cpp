// What the battle screen shows beside the units: the large card of each later draw, the
// second background's birds at every turn's begin, the camera overlay's room, and the
// killing-blow ghosts over a whole battle; drawn offscreen where pixels tell (the pictures
// go to a temporary folder, or to $QUELLMOOR_SCREENSHOTS/<suite> when set).
#include <cstdlib>

#include "BattleViewTestSupport.h"
#include "PixelStats.h"
#include "battle/units/BattleUnit.h"
#include "engine/core/UserDefault.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/core/cLocalization.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::Region;
using battleview_test::statsOf;

class BattleStageExtras : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"battle", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    shots = testsupport::screenshotFolder(writable.string());
    drawing(false);
  }
  // The software rasteriser is slow: the battle runs on the null renderer between the
  // frames that are looked at.
  void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
  void TearDown() override {
    drawing(false);
    BattleScreenTest::TearDown();
    view.reset();
  }
  engine::Image shot(const std::string& name) {
    drawing(true);
    frames(2);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    EXPECT_TRUE(renderer.saveScreenshot(shots + "/" + name));
    drawing(false);
    return renderer.readFramePixels();
  }
  // Frames, the person playing, until `done` holds; false when it never did.
  template <typename Done>
  // The person plays only while the screen is shown: once the battle switches away the
  // screen is released, and a test that waits for the switch must not touch it after that.
  bool playUntil(cBattleScene* screen, int maxFrames, Done done) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      frames(1);
      if (core->currentLayer() == screen) person.act(*driver, screen);
    }
    return done();
  }
  std::vector<engine::Node*> largeCards() {
    std::vector<engine::Node*> cards;
    for (engine::Node* child : driver->findByName("demo-layer")->getChildren())
      if (child->getName() == "large-card") cards.push_back(child);
    return cards;
  }
  engine::Node* shownLargeCard() {
    for (engine::Node* card : largeCards())
      if (card->isVisible()) return card;
    return nullptr;
  }

  std::unique_ptr<engine::GLView> view;
  std::string shots;
  battleview_test::ScriptedPerson person;
};

TEST_F(BattleStageExtras, EachLaterDrawOpensALargeCardThatFoldsBackIntoTheHand) {
  cLocalization::sharedLocalization()->addTextBundle("cardSkillName");
  cLocalization::sharedLocalization()->setLocale(0);
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // The local side's second turn: its first draw shows large.
  ASSERT_TRUE(playUntil(screen, 60 * 120, [&] { return logic.getCurrentTurn() >= 3 && shownLargeCard(); }));
  engine::Node* large = shownLargeCard();
  SkillCardWidget* drawn = screen->getHandRow().back();
  advance(0.25f);
  EXPECT_NEAR(large->getScaleX(), 1.0f, 1e-3f);  // "LARGE_CARD_SCALE"
  EXPECT_NEAR(drawn->getScaleX(), 0.0f, 1e-3f) << "the small card squeezes away under the large one";
  auto* name = dynamic_cast<engine::Label*>(screen->tryGetNode("lbName", large));
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(name->getString().empty());
  const engine::Vec2 at = large->convertToWorldSpace({0, 0});
  EXPECT_NEAR(at.y, 0.55f * 750, 1.0f);
  const engine::Image pixels = shot("battle-later-draw.png");
  // The card's picture, frame and text over the stage.
  EXPECT_GT(statsOf(pixels, {static_cast<int>(at.x) - 150, static_cast<int>(at.y) - 200, 300, 400}).distinctColours,
            60);

  // It folds back into the small card, which settles in its hand slot.
  advance(2.0f);
  EXPECT_FALSE(large->isVisible());
  EXPECT_EQ(drawn->getParent(), driver->findByName("hand-cards"));
  EXPECT_FLOAT_EQ(drawn->getScaleX(), 1.0f);
  EXPECT_EQ(drawn->getDisplayedColor(), engine::Color3B::WHITE);
  // The pool keeps its cards: later turns draw with the same ones.
  const std::size_t made = largeCards().size();
  EXPECT_GE(made, 1u);
  EXPECT_LE(made, 3u);
  ASSERT_TRUE(playUntil(screen, 60 * 120, [&] { return logic.getCurrentTurn() >= 7; }));
  EXPECT_LE(largeCards().size(), 3u);
}

TEST_F(BattleStageExtras, TheSecondBackgroundsBirdFliesAndBreathesFireAtEachTurnsBegin) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 1));
  ASSERT_NE(screen, nullptr);
  auto* bird = dynamic_cast<engine::Sprite*>(driver->findByName("aniBird")->getChildren().front());
  engine::Node* fire = driver->findByName("aniBirdFire");
  ASSERT_NE(bird, nullptr);
  EXPECT_FALSE(fire->isVisible());
  const Region fireArea{1030 - 48, 600 - 20, 96, 40};
  const double restingFire = statsOf(shot("battle-bg02-rest.png"), fireArea).brightShare;
  // Turn 1 begins after the coin; then the bird's wings move, and half a second on the fire burns.
  BattleLogic& logic = BattleLogic::Singleton();
  ASSERT_TRUE(playUntil(screen, 60 * 30, [&] {
    return screen->getViewState() == BattleSceneState::TurnBegin ||
           screen->getViewState() == BattleSceneState::DrawCardReady;
  }));
  engine::SpriteFrame* still = bird->getSpriteFrame();
  advance(0.15f);
  EXPECT_NE(bird->getSpriteFrame(), still) << "the bird flaps";
  EXPECT_FALSE(fire->isVisible());
  advance(0.45f);
  ASSERT_TRUE(fire->isVisible());
  const double burning = statsOf(shot("battle-bg02-fire.png"), fireArea).brightShare;
  EXPECT_GT(burning, restingFire + 0.1);
  advance(0.5f);
  EXPECT_FALSE(fire->isVisible()) << "the fire goes out when its frames are over";
  // And again at the next turn's begin.
  const int turn = logic.getCurrentTurn();
  ASSERT_TRUE(playUntil(screen, 60 * 120, [&] { return logic.getCurrentTurn() > turn && fire->isVisible(); }));
}

TEST_F(BattleStageExtras, TheCameraOverlayOpensWithTheBattleMovesThePauseButtonAndClosesOnLeaving) {
  core->services().camera.available = true;
  core->createCamera({0, 0, 160, 90});
  engine::UserDefault::getInstance()->setBoolForKey("CAMERA_ON", true);
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(core->services().camera.open);
  EXPECT_FLOAT_EQ(driver->findByName("btnPause")->getPositionX(), 10.0f + 160.0f);
  EXPECT_FLOAT_EQ(driver->findByName("popUpMenuLayer")->getPositionX(), 160.0f);
  ASSERT_TRUE(playUntil(screen, 60 * 60 * 40, [&] { return !arrivals.empty(); }));
  EXPECT_FALSE(core->services().camera.open);
}

TEST_F(BattleStageExtras, WithoutTheSettingOrACameraTheOverlayStaysShut) {
  for (const bool setting : {false, true}) {
    core->services().camera = {};
    core->createCamera({0, 0, 160, 90});  // no camera on this desktop
    engine::UserDefault::getInstance()->setBoolForKey("CAMERA_ON", setting);
    if (!setting) core->services().camera.available = core->services().camera.created = true;
    ASSERT_NE(open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0)),
              nullptr);
    EXPECT_FALSE(core->services().camera.open) << setting;
    EXPECT_FLOAT_EQ(driver->findByName("btnPause")->getPositionX(), 10.0f) << setting;
  }
}

TEST_F(BattleStageExtras, KillingBlowsRaiseGhostsOverTheBattleAndNoneOutlivesIt) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  int ghostFrames = 0;
  int downsBeforeFirstGhost = -1;
  auto ghosts = [&] {
    int count = 0;
    for (const auto& widget : screen->getStageWidgets())
      for (engine::Node* child : widget->getFlipNode()->getChildren())
        count += child->getName() == "killing-blow-ghost";
    return count;
  };
  ASSERT_TRUE(playUntil(screen, 60 * 60 * 40, [&] {
    if (ghosts() > 0) {
      ++ghostFrames;
      if (downsBeforeFirstGhost < 0) {
        downsBeforeFirstGhost = 0;
        for (BattlePlayer* player : BattleLogic::Singleton().getPlayers())
          for (BattleHero* unit : player->getHeroArray()) downsBeforeFirstGhost += unit->isDead();
      }
    }
    return screen->isGameOverShown();
  }));
  EXPECT_GT(ghostFrames, 0);
  // Ghosts come with a blow that kills: some unit is down in the rules by then.
  EXPECT_GE(downsBeforeFirstGhost, 1);
  advance(1.0f);
  EXPECT_EQ(ghosts(), 0);
}

}  // namespace
