// The friend test screen (6) through real taps, with the game controller on a scripted
// loopback backend and no realtime side: its rows and their buttons, the fixed friend
// request, a failed invitation and the battle start after the opponent's info.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleArrival.h"
#include "MenuTestSupport.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "debug/DebugScreens.h"
#include "debug/cTestFriendManagement.h"
#include "engine/render/Label.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogicEvent.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace {

using debug_test::BattleArrival;

namespace Event = GameLogicEvent;

// The helpers look up the screen and its rows afresh on each call, because the list is rebuilt
// while a test runs and a kept row pointer would go stale.
class FriendTestScreenTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    cLocalization::sharedLocalization()->addTextBundle("forDebug");
    debug_screens::registerDebugScreens(*factory);
    // Screen 13 is where a started battle leads. This replacement records the arguments it is
    // opened with in battles, so a test can check them without running a battle.
    factory->registerScreen(13, [this] { return new BattleArrival(battles); });
    cGamePlayer::singleton()->setPlayerId(100000007);
    cGamePlayer::singleton()->setType("Navigator");
  }
  void TearDown() override {
    // The player singleton outlives the test, so the account type is cleared before the next one.
    cGamePlayer::singleton()->setType("");
    MenuTest::TearDown();
  }
  // Null while some other layer is current, which is how the tests wait for the screen to arrive.
  cTestFriendManagement* screen() { return dynamic_cast<cTestFriendManagement*>(core->currentLayer()); }
  // Rows are tagged with their player's id, so a player who is not listed gives null.
  engine::Node* row(int playerId) { return screen()->getList()->getChildByTag(playerId); }
  std::string rowText(int playerId) {
    auto* label = dynamic_cast<engine::Label*>(row(playerId)->getChildByTag(cTestFriendManagement::kLabelTag));
    return label ? label->getString() : std::string();
  }
  // Finds a button by its visible caption, so a lookup also proves what the row offers. A missing
  // caption is recorded as a failure and gives null; the row itself has to exist.
  cButton* rowButton(int playerId, const std::string& caption) {
    for (engine::Node* child : row(playerId)->getChildren())
      if (auto* button = dynamic_cast<cButton*>(child); button && button->getString() == caption) return button;
    ADD_FAILURE() << "no " << caption << " on row " << playerId;
    return nullptr;
  }
  // Buttons by index: 0 loads the friends, 1 the pending requests, 2 sends the fixed friend
  // request and 3 starts the battle.
  bool shown(int index) { return screen()->getTestButtons()[index]->isVisible(); }

  std::vector<engine::RefPtr<BattleSceneArgs>> battles;
};

TEST_F(FriendTestScreenTest, RowsCarryTheirButtonsAFailedInvitationBringsTheListButtonsBackAndInfoStartsTheBattle) {
  // The answers are scripted before the screen opens, so they are ready when a tap sends the
  // request.
  cloud("requestFriendList",
        R"("friendList":[{"playerId":1001,"displayName":"Ann"},{"playerId":1002,"displayName":"Bob"},)"
        R"({"playerId":1004,"displayName":"Dan"}])");
  cloud("requestPendingFriendList", R"("pendingFriendList":[{"playerId":1003,"displayName":"Cid"}])");
  core->switchLayerTo(cTestFriendManagement::kScreenId);
  ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }, 10));
  EXPECT_EQ(screen()->getTitle(), "Friend Management");
  EXPECT_FALSE(shown(3));
  EXPECT_FALSE(shown(4));

  tapNode(screen()->getTestButtons()[0]);
  ASSERT_TRUE(runUntil([&] { return screen()->getList()->getChildrenCount() == 3; }, 120));
  // Until a status answer arrives, a player's state reads Unknown.
  EXPECT_EQ(rowText(1001), "1001 (Unknown)\nAnn");
  EXPECT_EQ(row(1002)->getPositionY(), -100);

  // The status query: Bob is in a room that invites this player, Ann is online.
  GameLogic::Singleton()->getPlayerInfo(1002)->setStatus(2);
  GameLogic::Singleton()->getPlayerInfo(1002)->setHasInvitation(true);
  GameLogic::Singleton()->getPlayerInfo(1001)->setStatus(1);
  // Dispatched by hand in place of a server answer, this makes the rows read the status again.
  // Status 2 with an invitation turns Bob's button into Join, and status 1 turns Ann's into
  // Invite.
  GameLogic::Singleton()->dispatchEvent(Event::FriendStatusUpdated);
  EXPECT_EQ(rowText(1002), "1002 (OnlineInGame)\nBob");
  EXPECT_NE(rowButton(1002, "Join"), nullptr);
  EXPECT_NE(rowButton(1001, "Invite"), nullptr);

  tapNode(screen()->getTestButtons()[2]);
  // The tap only starts the request, so the test waits until the backend has counted it before
  // reading its body.
  ASSERT_TRUE(runUntil([&] { return cloudCalls("addFriend") == 1; }, 60));
  EXPECT_NE(requestsTo("/1/functions/addFriend")[0].body.find("100000002"), std::string::npos);

  tapNode(rowButton(1004, "Delete"));
  ASSERT_TRUE(runUntil([&] { return cloudCalls("deleteFriend") == 1; }, 60));
  EXPECT_NE(requestsTo("/1/functions/deleteFriend")[0].body.find("1004"), std::string::npos);
  ASSERT_TRUE(runUntil([&] { return row(1004) == nullptr; }, 60)) << "the list is built again";
  // Rebuilt rows wait for the next status answer before they offer a battle.
  EXPECT_FALSE(row(1001)->getChildByTag(cTestFriendManagement::kBattleButtonTag)->isVisible());
  // A second status event is needed here, since the rebuilt row 1001 has its battle button hidden
  // and could not be tapped.
  GameLogic::Singleton()->dispatchEvent(Event::FriendStatusUpdated);

  // Without a realtime side the invitation fails at once.
  tapNode(rowButton(1001, "Invite"));
  frames(1);
  EXPECT_EQ(screen()->getLogLabels().back()->getString(), "Invited Player - 1001");
  // The failure brings back the three list buttons and keeps 3 and 4 hidden, as on opening.
  EXPECT_TRUE(shown(0) && shown(1) && shown(2));
  EXPECT_FALSE(shown(3) || shown(4));
  // The rows are checked only after a short delay, not in the frame of the failure.
  advance(0.2f);
  EXPECT_EQ(screen()->getList()->getChildrenCount(), 0u);

  // The opponent joins first and the info follows; the start button, still hidden after the failed
  // invitation, is expected once both events have come.
  GameLogic::Singleton()->dispatchEvent(Event::PVPOpponentJoinedGame);
  GameLogic::Singleton()->dispatchEvent(Event::PVPOpponentInfoReady);
  EXPECT_EQ(screen()->getLogLabels().back()->getString(), "Request opponent info success.");
  ASSERT_TRUE(shown(3));
  tapNode(screen()->getTestButtons()[3]);
  // The list fills when screen 13 is opened, which takes some frames after the tap.
  ASSERT_TRUE(runUntil([&] { return !battles.empty(); }, 30));
  ASSERT_NE(battles.back(), nullptr);
  EXPECT_EQ(battles.back()->battleFile, "SampleBattle_PVP.xml");
  EXPECT_EQ(battles.back()->battleMode, BattleMode::PVP);
}

TEST_F(FriendTestScreenTest, APendingRowAcceptsOrRejectsItsPlayer) {
  cloud("requestPendingFriendList", R"("pendingFriendList":[{"playerId":1003,"displayName":"Cid"},)"
                                    R"({"playerId":1005,"displayName":"Eve"}])");
  core->switchLayerTo(cTestFriendManagement::kScreenId);
  ASSERT_TRUE(runUntil([&] { return screen() != nullptr; }, 10));
  tapNode(screen()->getTestButtons()[1]);
  ASSERT_TRUE(runUntil([&] { return screen()->getList()->getChildrenCount() == 2; }, 120));
  EXPECT_EQ(rowText(1005), "1005 (Unknown)\nEve");
  tapNode(rowButton(1003, "Accept"));
  ASSERT_TRUE(runUntil([&] { return cloudCalls("acceptFriend") == 1; }, 60));
  EXPECT_NE(requestsTo("/1/functions/acceptFriend")[0].body.find("1003"), std::string::npos);
  // Accepting changes the list, so the next tap waits for two things: row 1005 is there again, and
  // the accept action is over. The backend's call count alone would not tell that the answer had
  // been handled.
  ASSERT_TRUE(runUntil(
      [&] { return row(1005) != nullptr && !GameLogic::Singleton()->isActionInProgress("acceptFriend"); }, 60));
  tapNode(rowButton(1005, "Reject"));
  ASSERT_TRUE(runUntil([&] { return cloudCalls("rejectFriend") == 1; }, 60));
  EXPECT_NE(requestsTo("/1/functions/rejectFriend")[0].body.find("1005"), std::string::npos);
}

}  // namespace
