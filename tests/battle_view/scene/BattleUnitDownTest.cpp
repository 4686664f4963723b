// Units that fall in the middle of a battle: a whole battle on the null renderer, with
// every stage widget watched frame by frame. A unit whose shown HP an impact took to 0
// takes its down pose at once and leaves the stage soon after, long before the turn-end
// check of shown HP could have put it right; one such fall is drawn offscreen.
#include <cstdlib>
#include <map>

#include "BattleViewTestSupport.h"
#include "battle/units/BattleUnit.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace {

using battleview_test::BattleScreenTest;

struct Fall {
    double zeroAt = -1;  // shown HP 0, outside the unit's own action
    double downAt = -1;  // down pose
    double goneAt = -1;  // off the stage list
    bool beforeGameOver = false;
};

class BattleUnitDown : public BattleScreenTest {
 protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        view = engine::GLView::create(engine::GLView::Options{"battle", 1334, 750, true});
        ASSERT_NE(view, nullptr);
        const char* folder = std::getenv("BATTLE_VIEW_SHOTS");
        shots = folder ? folder : writable.string();
        drawing(false);
        BattleSceneOptions::shared().onTurnEndChecked = [this](int, std::size_t) {
            cBattleScene* screen = scene();
            if (!screen) return;
            for (const auto& widget : screen->getStageWidgets())
                if (widget->getShownHP() == 0 && widget->getVisualState() != HeroVisualState::Down && widget->getUnit() &&
                    widget->getUnit()->isDead())
                    ++standingDeadAtTurnEnd;
        };
    }
    void TearDown() override {
        drawing(false);
        BattleScreenTest::TearDown();
        view.reset();
    }
    void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
    engine::GLRenderer& renderer() { return dynamic_cast<engine::GLRenderer&>(view->getRenderer()); }

    // Notes, for this frame, which units show 0 HP, are down, or have left the stage.
    void watch(cBattleScene* screen) {
        const double now = driver->getClock().now();
        std::map<BattleHero*, HeroWidget*> onStage;
        for (const auto& widget : screen->getStageWidgets()) onStage[widget->getUnit()] = widget.get();
        for (auto& [unit, widget] : onStage) {
            Fall& fall = falls[unit];
            if (fall.zeroAt < 0 && widget->getShownHP() == 0 && !widget->isAnimating()) {
                fall.zeroAt = now;
                fall.beforeGameOver = !screen->isGameOverShown();
            }
            if (fall.downAt < 0 && widget->getVisualState() == HeroVisualState::Down) fall.downAt = now;
        }
        for (auto& [unit, fall] : falls)
            if (fall.zeroAt >= 0 && fall.goneAt < 0 && !onStage.count(unit)) fall.goneAt = now;
    }

    std::unique_ptr<engine::GLView> view;
    std::string shots;
    battleview_test::ScriptedPerson person;
    std::map<BattleHero*, Fall> falls;
    int standingDeadAtTurnEnd = 0;
};

TEST_F(BattleUnitDown, AUnitHitToZeroFallsAndLeavesTheStageBeforeTheTurnEnds) {
    cBattleScene* screen = open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr);
    bool drawn = false;
    int sinceFirstFall = -1;
    for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
        frames(1);
        person.act(*driver, screen);
        watch(screen);
        if (sinceFirstFall < 0)
            for (const auto& [unit, fall] : falls)
                if (fall.downAt >= 0 && fall.beforeGameOver) sinceFirstFall = 0;
        // Mid-fall: the down pose, the life bar gone, the widget fading.
        if (sinceFirstFall >= 0 && !drawn && ++sinceFirstFall == 12) {
            drawing(true);
            frames(1);
            ASSERT_TRUE(renderer().saveScreenshot(shots + "/battle-unit-down.png"));
            drawing(false);
            drawn = true;
        }
    }
    ASSERT_TRUE(screen->isGameOverShown());
    int midBattle = 0;
    for (const auto& [unit, fall] : falls) {
        if (fall.zeroAt < 0 || !fall.beforeGameOver) continue;
        ++midBattle;
        const std::string who = unit->toString();
        ASSERT_GE(fall.downAt, 0) << who << " never took its down pose";
        EXPECT_LE(fall.downAt - fall.zeroAt, 0.05) << who;
        if (unit->getRevivePending()) continue;
        ASSERT_GE(fall.goneAt, 0) << who << " stayed on the stage";
        EXPECT_LE(fall.goneAt - fall.zeroAt, 1.0) << who;
    }
    EXPECT_GT(midBattle, 0) << "no unit fell before the game over";
    EXPECT_EQ(standingDeadAtTurnEnd, 0);
    EXPECT_TRUE(drawn);
}

}  // namespace
