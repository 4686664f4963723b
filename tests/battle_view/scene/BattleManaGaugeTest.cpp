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
