// The controller's frame steps: the friend-status refresh with its interval and its
// unstick, the opponent confirmation and the computer replacement.
#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "framework/app/cApplication.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

using quellmoor::test::GameFlowTest;
namespace Event = GameLogicEvent;

namespace {

// Plays the real-time service: the flags are what the controller reads, the counters and queries
// record what it asked for. A query is accepted but never answered from here, so a test can leave
// it hanging or reply by hand.
struct FakeRealtime : cRealtimeAccess {
  bool inRoom = false;
  bool opponentInRoom = true;
  bool opponentConnected = true;
  int closes = 0;
  int leaves = 0;
  std::vector<std::vector<std::string>> queries;
  bool isInRoom() const override { return inRoom; }
  bool isOpponentInRoom() const override { return opponentInRoom; }
  bool isOpponentConnected() const override { return opponentConnected; }
  void closeRoom() override { ++closes; }
  void leaveRoom() override { ++leaves; }
  bool queryFriendStatus(const std::vector<std::string>& ids) override {
    queries.push_back(ids);
    return true;
  }
};

class FrameStepTest : public GameFlowTest {
 protected:
  // The member initializer of realtime has run before this body, so the controller gets the same
  // object the test inspects.
  FrameStepTest() { logic->setRealtimeAccess(realtime); }
  void frame() { cApplication::sharedApplication()->dispatchEvent(kAppEventFrame); }
  std::shared_ptr<FakeRealtime> realtime = std::make_shared<FakeRealtime>();
};

TEST_F(FrameStepTest, FriendStatusIsAskedEveryIntervalAndAStuckQueryIsStartedAgain) {
  const int interval = GameConfig::Singleton()->getSystemFriendRefreshSec();
  ASSERT_GE(interval, 30);
  cloud("requestFriendList", R"("friendList":[{"playerId":5,"displayName":"Ann"},{"playerId":6,"displayName":"Bo"}])");
  logic->requestFriendList();
  run();
  // One second short of the interval nothing is asked; the next second makes the query due, and
  // the second frame at that same time must not ask again.
  wall.advance(interval - 1);
  frame();
  EXPECT_TRUE(realtime->queries.empty());
  wall.advance(1);
  frame();
  frame();
  ASSERT_EQ(realtime->queries.size(), 1u) << "one query while it runs";
  EXPECT_EQ(realtime->queries[0], (std::vector<std::string>{"5", "6"}));
  wall.advance(29);
  frame();
  EXPECT_EQ(realtime->queries.size(), 1u);
  wall.advance(1);  // no answer 30 s after it was sent: given up and asked again
  frame();
  EXPECT_EQ(realtime->queries.size(), 2u);

  // The entry for player 5 carries the room name and the invitation read back below. This reply
  // changes the players and raises the event; the identical one after it raises nothing.
  logic->onFriendStatusReply({{5, 2, "room-5", true}, {6, 3, "", false}});
  EXPECT_EQ(heard.back(), Event::FriendStatusUpdated);
  EXPECT_TRUE(logic->getPlayerInfo(5)->getHasInvitation());
  EXPECT_EQ(logic->getPlayerInfo(5)->getGameRoomName(), "room-5");
  heard.clear();
  logic->onFriendStatusReply({{5, 2, "room-5", true}, {6, 3, "", false}});
  EXPECT_TRUE(heard.empty()) << "nothing changed";

  // Not in a room and not in either mode only.
  wall.advance(interval);
  // The refresh is due again by now, so only the room, and then the tutorial mode, holds it back;
  // with both off the third query goes out at once.
  realtime->inRoom = true;
  frame();
  logic->tutorialMode = true;
  realtime->inRoom = false;
  frame();
  EXPECT_EQ(realtime->queries.size(), 2u);
  logic->tutorialMode = false;
  frame();
  EXPECT_EQ(realtime->queries.size(), 3u);
}

TEST_F(FrameStepTest, AJoinedOpponentIsConfirmedAfterThreeSecondsAndOneWhoLeftMeansMatchAgain) {
  cloud("playBattle_1_1_3",
        R"("newGem":3,"todayBattleCount":1,"displayName":"Opp","heroes":{"1003":[2,2,1,1,1,1,1,1]})");
  ASSERT_TRUE(logic->startAction("pvpPlayLeagueBattle"));
  // Joining closes the room and starts a three-second wait: after 2 s the state is still
  // confirming, after 3 s the opponent's data is requested.
  logic->opponentJoinGameRoom(55);
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::ConfirmingOpponent);
  EXPECT_EQ(realtime->closes, 1);
  EXPECT_EQ(logic->getConfirmingOpponentDuration().getTotalSecond(), 3);
  wall.advance(2);
  frame();
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::ConfirmingOpponent);
  wall.advance(1);
  // A full run rather than a single frame, as the opponent's data comes only with the reply to
  // playBattle.
  run();
  EXPECT_EQ(lastBody("/1/functions/playBattle_1_1_3")->getInteger("playerId"), 55);
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::WaitingStartGame);
  EXPECT_EQ(heard, (std::vector<int>{Event::PVPOpponentJoinedGame, Event::PVPOpponentInfoReady}));
  EXPECT_EQ(logic->getOpponentInfo()->getDisplayName(), "Opp");

  logic->quit();
  ASSERT_TRUE(logic->startAction("pvpPlayLeagueBattle"));
  logic->opponentJoinGameRoom(56);
  realtime->opponentConnected = false;
  // The same three seconds, but the connection is gone: the room is left and matching restarts, so
  // the request count stays at the 1 from the first opponent.
  wall.advance(3);
  frame();
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::NoGame);
  EXPECT_TRUE(logic->isActionInProgress("matchAgain"));
  EXPECT_EQ(realtime->leaves, 1);
  EXPECT_EQ(requestsTo("/1/functions/playBattle_1_1_3").size(), 1u);
}

TEST_F(FrameStepTest, TheComputerReplacesAMissingOpponentOnceTheDeadlinePasses) {
  cloud("randomRequestPlayerInfo", R"("playerId":301)");
  cloud("playBattle_1_1_3", R"("newGem":3,"displayName":"Bot","type":"FakePlayer","heroes":{})");
  ASSERT_TRUE(logic->startAction("pvpPlayLeagueBattle"));
  // No opponent joins here. Being in a room makes the replacement leave it once; a random player
  // id, 301, then becomes the opponent.
  realtime->inRoom = true;
  run();
  EXPECT_EQ(realtime->leaves, 1) << "the room waited in is left";
  EXPECT_EQ(requestsTo("/1/functions/randomRequestPlayerInfo").size(), 1u);
  EXPECT_EQ(heard, (std::vector<int>{Event::PVPStartAIReplacement, Event::PVPAIInfoReady}));
  EXPECT_EQ(logic->getOpponentId(), 301);
}

}  // namespace
