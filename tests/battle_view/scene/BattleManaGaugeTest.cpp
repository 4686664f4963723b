// The mana gauge through a battle played by taps: its liquid stands at the own player's share
// of the turn's mana, inside the gauge's glass at every count, full at a turn's begin and
// empty once the mana is spent, and its number is the mana left.
#include <set>

#include "BattleViewTestSupport.h"
#include "ScreenPixels.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

namespace {

using battleview_test::BattleScreenTest;

class BattleManaGauge : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"mana", 1334, 750, true});
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    engine::Director::getInstance()->setRenderer(nullptr);
    BattleScreenTest::TearDown();
    view.reset();
  }
  engine::Image draw(const std::string& name) {
    engine::Director::getInstance()->setRenderer(&view->getRenderer());
    frames(2);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/" + name + ".png"));
    engine::Image frame = renderer.readFramePixels();
    engine::Director::getInstance()->setRenderer(nullptr);
    return frame;
  }
  std::unique_ptr<engine::GLView> view;
};

bool isLiquid(const screen_pixels::Rgb& c) { return c.b > 180 && c.b > c.r + 100 && c.g > 100; }

TEST_F(BattleManaGauge, TheLiquidStaysInTheGlassAndShowsTheShareOfTheTurnsManaLeft) {
  testsupport::LogCapture logs;
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* liquid = driver->findByName("manaLiquid");
  engine::Node* glass = driver->findByName("mana-pool-art");
  auto* number = dynamic_cast<engine::Label*>(driver->findByName("current-mana"));
  ASSERT_TRUE(liquid && glass && number);
  const float bottom = screen->getData_Float("MANA_MIN_Y", 0), top = screen->getData_Float("MANA_MAX_Y", 0);
  battleview_test::ScriptedPerson person;
  // Looked at once settled: at a turn's begin with all its mana, and once some or all is spent.
  std::set<int> drawnShares;  // 0 empty, 1 part, 2 full
  for (int frame = 0; frame < 60 * 60 * 10 && drawnShares.size() < 3 && !screen->isGameOverShown(); ++frame) {
    frames(1);
    const bool settled = logic.getActivePlayer() == screen->getOwnPlayer() &&
                         screen->getViewState() == BattleSceneState::UseCardReady &&
                         liquid->getNumberOfRunningActions() == 0 && logic.getCurrentMana() > 0;
    if (settled) {
      const int left = screen->getOwnPlayer()->getRemainMana(), turn = logic.getCurrentMana();
      const float ratio = static_cast<float>(left) / static_cast<float>(turn);
      ASSERT_NEAR(liquid->getPositionY(), (1 - ratio) * bottom + ratio * top, 0.01f) << left << "/" << turn;
      ASSERT_FLOAT_EQ(liquid->getPositionX(), screen->getData_Float("MANA_MAX_X", -1));
      const int share = left == 0 ? 0 : left == turn ? 2 : 1;
      if (!drawnShares.count(share)) {
        drawnShares.insert(share);
        const engine::Image picture = draw("mana-" + std::to_string(left) + "-of-" + std::to_string(turn));
        const screen_pixels::Box gauge = screen_pixels::boxOf(glass);
        // Nothing of the liquid outside the glass: not below it, not beside it.
        const screen_pixels::Box under{gauge.x - 10, gauge.y - 60, gauge.w + 20, 60};
        const screen_pixels::Box beside{gauge.x - 40, gauge.y, 40, gauge.h};
        EXPECT_EQ(screen_pixels::countWhere(picture, under, isLiquid), 0) << left << "/" << turn;
        EXPECT_EQ(screen_pixels::countWhere(picture, beside, isLiquid), 0) << left << "/" << turn;
        // Inside, the liquid fills the glass up to its share (the number over it aside).
        const engine::Vec2 surface = liquid->getParent()->convertToWorldSpace(liquid->getPosition());
        const screen_pixels::Box below{gauge.x + 30, gauge.y + 8, 30, static_cast<int>(surface.y) - gauge.y - 12};
        const screen_pixels::Box above{gauge.x + 30, static_cast<int>(surface.y) + 4, 30,
                                       gauge.y + gauge.h - static_cast<int>(surface.y) - 12};
        if (below.h > 4) {
          EXPECT_GT(screen_pixels::shareWhere(picture, below, isLiquid), 0.5) << left << "/" << turn;
        }
        if (above.h > 4) {
          EXPECT_EQ(screen_pixels::countWhere(picture, above, isLiquid), 0) << left << "/" << turn;
        }
        EXPECT_TRUE(screen_pixels::showsText(picture, number, std::to_string(left)));
        EXPECT_TRUE(logs.contains(
            engine::stringFormat("[Scene] Mana: %d/%d = %d %%", left, turn, static_cast<int>(ratio * 100))));
      }
    }
    person.act(*driver, screen);
  }
  EXPECT_EQ(drawnShares, (std::set<int>{0, 1, 2}));
}

}  // namespace

namespace {

// Where a node's box lies on the screen.
engine::Rect worldBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 low = node->convertToWorldSpace({0, 0}),
                     high = node->convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The liquid's own box stays inside the gauge for every count from none to the most a turn
// gives, so it cannot show below the gauge even where nothing clips it; its top is the surface.
TEST_F(BattleManaGauge, TheLiquidsBoxStaysInsideTheGaugeAtEveryCount) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayer* own = screen->getOwnPlayer();
  for (int frame = 0;
       frame < 60 * 60 && !(logic.getActivePlayer() == own && screen->getViewState() == BattleSceneState::UseCardReady);
       ++frame)
    frames(1);
  ASSERT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
  engine::Node* liquid = driver->findByName("manaLiquid");
  engine::Node* fill = driver->findByName("manaLiquid-fill");
  ASSERT_TRUE(liquid && fill);
  engine::Node* pool = driver->findByName("mana-pool");
  const float bottom = screen->getData_Float("MANA_MIN_Y", 0), top = screen->getData_Float("MANA_MAX_Y", 0);
  const engine::Vec2 gaugeLow = pool->convertToWorldSpace({-30, bottom}),
                     gaugeHigh = pool->convertToWorldSpace({30, top});
  const int mostMana = 10;
  own->setManaBoost(mostMana - logic.getBaseMana());
  ASSERT_EQ(logic.getCurrentMana(), mostMana);
  for (int left = 0; left <= mostMana; ++left) {
    SCOPED_TRACE(std::to_string(left) + " of " + std::to_string(mostMana));
    own->setManaUsed(mostMana - left);
    screen->onUnselectCard(own, nullptr);
    frames(20);
    const engine::Rect box = worldBox(fill);
    const float surface = liquid->getParent()->convertToWorldSpace(liquid->getPosition()).y;
    EXPECT_NEAR(box.getMaxY(), surface, 0.5f);
    EXPECT_GE(box.getMinY(), gaugeLow.y - 0.5f) << "the liquid reaches below the gauge";
    EXPECT_LE(box.getMaxY(), gaugeHigh.y + 0.5f);
    EXPECT_GE(box.getMinX(), gaugeLow.x - 0.5f);
    EXPECT_LE(box.getMaxX(), gaugeHigh.x + 0.5f);
    const float share = static_cast<float>(left) / mostMana;
    EXPECT_NEAR(box.size.height, share * (top - bottom), 0.5f);
  }
  own->setManaBoost(0);
  own->setManaUsed(0);
}

}  // namespace
