// The lower panel's stage tilt in the draw phase, the history toggle and the opening fade.
#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

class BattlePanels : public BattleScreenTest {};

TEST_F(BattlePanels, TheStageTiltsUpWhileThePersonDrawsAndTheHistorySlidesOnEachTap) {
    cBattleScene* screen = open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr);
    engine::Node* cover = driver->findByName("black-cover");
    ASSERT_NE(cover, nullptr);
    frames(30);
    EXPECT_FALSE(cover->isVisible()) << "the opening cover fades out in 0.3 s";

    engine::Node* history = driver->findByName("history-content");
    ASSERT_NE(history, nullptr);
    EXPECT_FLOAT_EQ(history->getPositionY(), 90.0f);  // starts hidden
    driver->tap(centreOf(driver->findByName("btnToggleHistory")));
    frames(30);
    EXPECT_FLOAT_EQ(history->getPositionY(), 0.0f);
    driver->tap(centreOf(driver->findByName("btnToggleHistory")));
    frames(30);
    EXPECT_FLOAT_EQ(history->getPositionY(), 90.0f);

    // The person's second turn draws: the panel comes up, the canvas and its layers tilt,
    // and the draw phase begins only once they have arrived.
    BattleLogic& logic = BattleLogic::Singleton();
    battleview_test::ScriptedPerson person;
    engine::Node* canvas = driver->findByName("canvas");
    engine::Node* fore = driver->findByName("foreLayer");
    bool tilted = false, drawn = false;
    for (int frame = 0; frame < 60 * 120 && !drawn; ++frame) {
        const bool drawing = logic.getCurrentTurn() >= 3 && logic.getActivePlayer() == screen->getOwnPlayer() &&
                             screen->getViewState() == BattleSceneState::DrawCardReady;
        if (drawing && !tilted) {
            tilted = true;
            EXPECT_FLOAT_EQ(canvas->getPositionY(), 120.0f);
            EXPECT_FLOAT_EQ(fore->getScaleX(), 1.04f);
            EXPECT_FLOAT_EQ(fore->getPositionY(), -20.0f);
        }
        if (tilted && screen->getViewState() == BattleSceneState::UseCardReady) drawn = true;
        frames(1);
        person.act(*driver, screen);
    }
    ASSERT_TRUE(drawn);
    frames(40);
    EXPECT_FLOAT_EQ(canvas->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(fore->getScaleX(), 1.0f);
}

}  // namespace
