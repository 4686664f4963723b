// The drag-up preview through the battle screen's touches: a held hand card dragged up
// shows each unit's predicted HP over the stage, and the lift restores the battle.
#include "BattleViewTestSupport.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/widgets/SkillCardWidget.h"

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

namespace {

// Holding a hand card and dragging it up shows the predicted HP; the lift puts the battle
// back exactly as it was.
TEST_F(BattleScreenTest, ADragUpPreviewShowsPredictedHpAndLeavesTheBattleAsItWas) {
    auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
    cBattleScene* screen = open(args);
    ASSERT_NE(screen, nullptr);
    BattleLogic& logic = BattleLogic::Singleton();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        frames(1);
        if (logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == BattleSceneState::UseCardReady &&
            screen->getIsIdle() && !screen->getHandRow().empty())
            break;
    }
    ASSERT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
    const std::uint64_t before = logic.hashState();
    const engine::Vec2 at = centreOf(screen->getHandRow().front());
    driver->touchBegan(at);
    driver->advanceTime(1.0f);
    EXPECT_TRUE(screen->isCardDetailShown());
    driver->touchMoved({at.x, at.y + 200});
    frames(3);
    ASSERT_TRUE(screen->isPreviewing());
    engine::Node* layer = driver->findByName("preview-layer");
    ASSERT_NE(layer, nullptr);
    int labels = 0;
    for (engine::Node* child : layer->getChildren()) labels += child->getName() == "preview-hp";
    EXPECT_GT(labels, 0);
    driver->touchEnded({at.x, at.y + 200});
    frames(3);
    EXPECT_FALSE(screen->isPreviewing());
    EXPECT_EQ(logic.hashState(), before);
    EXPECT_TRUE(logic.selectedCards().empty()) << "the release after a preview sends no tap";
}

}  // namespace
