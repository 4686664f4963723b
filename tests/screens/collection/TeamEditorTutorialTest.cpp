// The team editor drawn offscreen by GL: its layout inside the window, the gray program on
// the heroes that cannot be chosen, and tutorial steps 34 and 35 through real taps, from
// choosing hero 1004 to leaving for the tutorial battle's preparation.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "battle_view/shader/cShaderProgram.h"
#include "engine/core/UserDefault.h"
#include "engine/render/GLProgram.h"
#include "engine/scene/Director.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cEditTeam.h"

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }
GameLogic& logic() { return *GameLogic::Singleton(); }

engine::Rect windowBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

class TeamEditorTutorialTest : public collection_test::CollectionTest {
 protected:
  TeamEditorTutorialTest() : CollectionTest(true) {}
  cEditTeam* editor() { return current<cEditTeam>(); }
};

TEST_F(TeamEditorTutorialTest, StepsThirtyFourAndFivePickHero1004AndLeaveForTheTutorialBattle) {
  logic().tutorialMode = true;
  logic().setTutorialStep(34);
  player().removeHeroTeamAll(HeroTeamType::Tutorial);
  for (int id : {1001, 1003})
    player().addHeroTeamHero(HeroTeamType::Tutorial, player().getPlayerHeroInventory()->find(id));
  const auto stored = [] { return engine::UserDefault::getInstance()->getIntegerForKey("hero-team-8-index-2", 0); };
  const int before = stored();
  open(cEditTeam::kScreenId, engine::Integer::create(8));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(logic().getTutorialStep(), 35);
  ASSERT_NE(editor()->getTutorialVeil(), nullptr);
  // A second after opening, hero 1004's icon stands above the veil with its arrow.
  cToggleButton* icon = editor()->getIcon(1004);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getParent(), static_cast<engine::Node*>(editor()));
  EXPECT_EQ(icon->getLocalZOrder(), 121);
  ASSERT_NE(editor()->getTutorialArrow(), nullptr);
  picture("team-editor-tutorial-34");

  // The whole screen: the slots stay under the window's top, the chooser panel above the
  // tabs and inside the sides.
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  for (int i = 0; i < cEditTeam::kSlots; ++i) {
    const engine::Vec2 top =
        editor()->getFrame()->convertToWorldSpace(editor()->slotPosition(i) + engine::Vec2(0, 317.0f / 2));
    EXPECT_LE(top.y, win.height) << "slot " << i;
  }
  for (int id : {1001, 1012, 1023}) {
    const engine::Rect box = windowBox(editor()->getIcon(id));
    EXPECT_GE(box.origin.x, 0) << id;
    EXPECT_LE(box.origin.x + box.size.width, win.width) << id;
    EXPECT_GE(box.origin.y, windowBox(editor()->getTab(0)).origin.y + windowBox(editor()->getTab(0)).size.height) << id;
  }
  // Heroes without a full deck are drawn with the gray program, on both faces.
  const engine::ShaderProgram* gray = cShaderProgram::grayScale();
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(editor()->getIconFace(1023, false)->getGLProgram(), gray);
  EXPECT_EQ(editor()->getIconFace(1023, true)->getGLProgram(), gray);
  EXPECT_NE(editor()->getIconFace(1001, false)->getGLProgram(), gray);

  // The tap on hero 1004 takes it into the team; the veil then points at the back button.
  tapNode(icon);
  advance(0.2f);
  EXPECT_EQ(logic().getTutorialStep(), 36);
  EXPECT_EQ(editor()->getPortraits().size(), 3u);
  EXPECT_NE(icon->getParent(), static_cast<engine::Node*>(editor())) << "the icon is back in the panel";
  EXPECT_EQ(editor()->getBackButton()->getLocalZOrder(), 121);
  ASSERT_NE(editor()->getTutorialArrow(), nullptr);
  EXPECT_FALSE(editor()->getTutorialArrow()->isVisible());
  driver->advanceTime(1.0f, 0.1f);
  EXPECT_TRUE(editor()->getTutorialArrow()->isVisible());
  picture("team-editor-tutorial-35");

  tapNode(editor()->getBackButton());
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(19, 7));
  EXPECT_EQ(stored(), before) << "the tutorial team is not written";
}

}  // namespace
