/*
 * Exercises the controller's actions, clock, frame steps and daily limits through the scripted
 * peer. A typical test queues replies or sets a handler, starts an action with runAction, and
 * calls settle to let the replies arrive. It then compares the events heard, the results applied
 * and the requests received. The day tests build on the same fixture, adding a small game
 * configuration and a fixed noon from which the expected durations are worked out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BackendTestSupport.h"
#include "GameFlowTestSupport.h"
#include "engine/core/Json.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "game/GameLogic.h"
#include "game/db/DBValues.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"

using engine::Dictionary;
using engine::RefPtr;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;

namespace {

// Scripts replies straight on the peer, without a route table. The base class is built first, so
// backend exists when logic is created from it, and the recorder's initialiser has run before the
// constructor body uses it.
class GameLogicTest : public quellmoor::test::BackendTest {
 protected:
  GameLogicTest() : logic(GameLogic::create(backend.get())) {
    cGamePlayer::singleton()->setUsername("user-1");
    cGamePlayer::singleton()->setLoginSession("session-1");
    recorder->listenTo(*logic);
  }

  // An action as the families of actions write one: start, send, apply, raise.
  void runAction(const char* operation, int successEvent) {
    // A refused start sends nothing and leaves no callback behind, whether the action is already
    // running or a controller mode blocks it.
    if (!logic->startAction(operation)) return;
    logic->sendCloudFunction(operation, nullptr, [this, successEvent](Dictionary*, Dictionary* result) {
      // The result is stored before the event is raised, so a listener already sees it in applied.
      // A failing status never gets here, which lets tests use an empty applied as proof that
      // nothing was taken over.
      applied.push_back(result ? engine::toJson(result) : "null");
      logic->dispatchEvent(successEvent);
    });
  }

  RefPtr<GameLogic> logic;
  std::vector<int> heard;
  // Must stay declared after heard, because the recorder keeps a reference to that vector and
  // members are initialised in declaration order.
  RefPtr<quellmoor::test::EventRecorder> recorder = engine::makeRef<quellmoor::test::EventRecorder>(heard);
  std::vector<std::string> applied;
};

TEST_F(GameLogicTest, ARunningActionCannotStartAgainAndItsReplyEndsIt) {
  peer.setHandler([](const ReceivedRequest&) {
    return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":"2027-01-01T00:00:00.000Z","friendList":[]}})"};
  });
  runAction("requestFriendList", GameLogicEvent::RequestFriendList);
  // Called before settle, so the first request is still unanswered and this start is refused. That
  // is why one request, one event and one pair of log lines are expected below.
  runAction("requestFriendList", GameLogicEvent::RequestFriendList);
  EXPECT_TRUE(logic->isActionInProgress("requestFriendList"));
  settle();
  EXPECT_EQ(peer.requestCount(), 1u);
  EXPECT_EQ(heard, std::vector<int>{GameLogicEvent::RequestFriendList});
  EXPECT_FALSE(logic->isActionInProgress("requestFriendList"));
  EXPECT_EQ(logLinesWith("[GameLogic]: Start Action(requestFriendList).").size(), 1u);
  EXPECT_EQ(logLinesWith("[GameLogic]: End Action(requestFriendList).").size(), 1u);

  const ReceivedRequest request = peer.requests()[0];
  EXPECT_EQ(request.path, "/1/functions/requestFriendList");
  // runAction passes no parameters, so the fields checked here are added by the controller to the
  // call. The user name and session are the ones the fixture's constructor set.
  auto body = engine::parseJson(request.body);
  ASSERT_TRUE(body.dictionary());
  EXPECT_EQ(body.dictionary()->getString("version"), cApplication::sharedApplication()->getProjectVersion());
  EXPECT_EQ(body.dictionary()->getString("platform"), "Android");
  EXPECT_EQ(body.dictionary()->getString("username"), "user-1");
  EXPECT_EQ(body.dictionary()->getString("loginSession"), "session-1");
}

TEST_F(GameLogicTest, TheControllerModesTurnOnlyTheMarkedActionsIntoNoOps) {
  struct Case {
    const char* operation;
    bool runsInModes;
  };
  // The flag says whether the action still starts while a mode is on; false marks an action that
  // becomes a no-op.
  const Case cases[] = {
      {"drawCards", false},        {"requestFriendList", false}, {"requestGameConfig", false},   {"playPVE", true},
      {"requestPlayerInfo", true}, {"connectToParse", true},     {"commitPlayerChallenge", true}};
  for (bool offline : {false, true}) {
    // Exactly one mode is on in each pass: tutorial first, then offline.
    logic->offlineMode = offline;
    logic->tutorialMode = !offline;
    for (const Case& c : cases) {
      EXPECT_EQ(logic->startAction(c.operation), c.runsInModes) << c.operation;
      const GameLogicAction* action = game_logic_actions::findByOperation(c.operation);
      // Nothing was sent, so no reply will end the action. Without this, the second pass would
      // find it in progress and startAction would fail for that reason instead of the mode. The
      // lookup is needed because actions end by name, not by operation.
      if (!action->name.empty()) logic->endAction(action->name);
    }
  }
  // The loop leaves offlineMode on, so both modes are set from here. drawCards is dropped without
  // a request, and playPVE reaches the peer under its function name with the numeric suffix.
  logic->tutorialMode = true;
  runAction("drawCards", GameLogicEvent::DrawCardsSuccess);
  runAction("playPVE", GameLogicEvent::PlayPVE);
  settle();
  ASSERT_EQ(peer.requestCount(), 1u);
  EXPECT_EQ(peer.requests()[0].path, "/1/functions/playPVE_1_1_3");
}

TEST_F(GameLogicTest, AFailingStatusRaisesItsEventEndsTheActionAndAppliesNothing) {
  // Two statuses, maintenance and authenticationFail, share the Maintenance event; the others each
  // have their own.
  const std::pair<const char*, int> cases[] = {
      {"connectingError", GameLogicEvent::ConnectingError},
      {"forceUpdate", GameLogicEvent::ForceUpdate},
      {"maintenance", GameLogicEvent::Maintenance},
      {"authenticationFail", GameLogicEvent::Maintenance},
      {"simultaneouslyLogin", GameLogicEvent::SimultaneouslyLogin},
      {"actionFail", GameLogicEvent::ActionFail},
  };
  for (const auto& [status, event] : cases) {
    heard.clear();
    // The reply carries a server time years ahead and a gold value, so a controller that applied
    // any part of a failed reply would show it in the clock or in applied. Each round can start
    // the same action again because the failure before it ended the action.
    peer.queueReplies({{200, std::string(R"({"result":{"replyStr":")") + status +
                                 R"(","serverTime":"2030-01-01T00:00:00.000Z","gold":5}})"}});
    runAction("sellAllCards", GameLogicEvent::SellAllCardsSuccess);
    settle();
    EXPECT_EQ(heard, std::vector<int>{event}) << status;
    EXPECT_FALSE(logic->isActionInProgress("sellAllCards")) << status;
  }
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(formatBackendDate(logic->getCurrentDateTime()), "2027-01-01T00:00:00.000Z") << "no resync on a failure";
}

TEST_F(GameLogicTest, ACheckedReplyResynchronisesTheGameClockAndOneWithoutServerTimeDoesNot) {
  // The second result has neither a status word nor a server time. It still counts as a success
  // and is applied, but leaves the clock alone.
  peer.queueReplies({{200, R"({"result":{"replyStr":"ok","serverTime":"2027-04-10T08:00:00.000Z"}})"},
                     {200, R"({"result":{"gold":3}})"}});
  runAction("getLeagueDailyReward", GameLogicEvent::GetLeagueDailyRewardSuccess);
  settle();
  EXPECT_EQ(formatBackendDate(logic->getCurrentDateTime()), "2027-04-10T08:00:00.000Z");
  wall.advance(30);
  runAction("getLeagueDailyReward", GameLogicEvent::GetLeagueDailyRewardSuccess);
  settle();
  // The clock keeps running from the last synchronisation: 08:00:00 plus the 30 seconds the wall
  // clock advanced.
  EXPECT_EQ(formatBackendDate(logic->getCurrentDateTime()), "2027-04-10T08:00:30.000Z");
  EXPECT_EQ(applied, (std::vector<std::string>{R"({"replyStr":"ok","serverTime":"2027-04-10T08:00:00.000Z"})",
                                               R"({"gold":3})"}));
  EXPECT_EQ(heard, (std::vector<int>{GameLogicEvent::GetLeagueDailyRewardSuccess,
                                     GameLogicEvent::GetLeagueDailyRewardSuccess}));
}

TEST_F(GameLogicTest, ActionsUseTheirAttemptLimitsAndPauses) {
  peer.setHandler([](const ReceivedRequest&) { return ScriptedReply{502, ""}; });
  runAction("login", GameLogicEvent::LoginSuccess);  // 3 attempts, no pause
  settle();
  EXPECT_EQ(peer.requestCount(), 3u);
  // Three attempts of one action count as one failed request.
  EXPECT_EQ(backend->getFailedRequestCount(), 1u);

  runAction("requestPendingFriendList", GameLogicEvent::RequestPendingFriendList);  // unlimited, 15 s
  settle();
  // The count includes the three login requests, so this action has made three attempts with the
  // clock standing still. The pause starts after those: at 14 seconds the total is still 6, and at
  // 15 one more attempt makes 7.
  EXPECT_EQ(peer.requestCount(), 6u);
  wall.advance(14);
  settle();
  EXPECT_EQ(peer.requestCount(), 6u);
  wall.advance(1);
  settle();
  EXPECT_EQ(peer.requestCount(), 7u);
  EXPECT_TRUE(logic->isActionInProgress("requestPendingFriendList")) << "still running while unanswered";
}

TEST_F(GameLogicTest, TheFrameStepRunsItsStepsInOrderOnTheApplicationFrame) {
  std::vector<std::string> ran;
  // The steps are registered in a different order from the one expected, which shows that the
  // FrameStep value decides the order and not the time of registration. Each lambda refers to the
  // local ran, so no frame may reach these steps after the test body ends.
  logic->setFrameStep(GameLogic::FrameStep::ComputerReplacement, [&] { ran.push_back("replacement"); });
  logic->setFrameStep(GameLogic::FrameStep::FriendStatusQuery, [&] { ran.push_back("friends"); });
  logic->setFrameStep(GameLogic::FrameStep::ResourcePackageDownload, [&] { ran.push_back("download"); });
  logic->setFrameStep(GameLogic::FrameStep::OpponentConfirmation, [&] { ran.push_back("confirmation"); });
  cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
  EXPECT_EQ(ran, (std::vector<std::string>{"download", "friends", "confirmation", "replacement"}));
  ran.clear();
  logic->offlineMode = true;
  cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
  // Offline mode leaves out the friend status query alone; the other three keep their order.
  EXPECT_EQ(ran, (std::vector<std::string>{"download", "confirmation", "replacement"}));
  EXPECT_TRUE(logic->isFriendListDirty());
  EXPECT_TRUE(logic->isPlayerInfoDirty());
}

TEST(GameLogicEvents, EveryIdButTheTwoUnusedHasItsName) {
  int named = 0;
  for (int id = GameLogicEvent::kFirst; id <= GameLogicEvent::kLast; ++id)
    named += GameLogicEvent::getName(id) != nullptr;
  // Each named id adds one to the sum, so adding or removing a named event means changing this
  // number too.
  EXPECT_EQ(named, 117);
  EXPECT_EQ(GameLogicEvent::getName(49), nullptr);
  EXPECT_STREQ(GameLogicEvent::getName(GameLogicEvent::ClaimPlayerChallengeSuccess), "ClaimPlayerChallengeSuccess");
}

}  // namespace

namespace {

class GameLogicDayTest : public GameLogicTest {
 protected:
  GameLogicDayTest() {
    // The game day turns over at 05:00, stamina tops out at 30, and one point returns every 600
    // seconds. The expected values in the day tests follow from these numbers.
    GameConfig::Singleton()->fromXmlString(R"(<GameConfig><system friendRefreshSec="30" serverCutoffHour="5"/>)"
                                           R"(<player maxStamina="30" staminaRecoverSec="600"/></GameConfig>)",
                                           "test");
    // The wall clock takes seconds, so noon on 10 March is converted first. Both tests count from
    // this moment.
    wall.set(static_cast<double>(parseBackendDate("2027-03-10T12:00:00").getTotalSecond(true)));
  }
  cGamePlayer& player = *cGamePlayer::singleton();
};

TEST_F(GameLogicDayTest, CountsAndStaminaFollowTheGameDayAndTheModes) {
  player.setTodayBattleCount(4);
  player.setTodayFriendBattleCount(2);
  // The current game day began at 05:00 on the 10th. A battle one second earlier belongs to the
  // previous day, so the stored 4 reads as 0, while one at exactly 05:00:00 counts as today and
  // the 2 stands.
  logic->setLastBattleStartDateTime(parseBackendDate("2027-03-10T04:59:59"));  // the day before's game day
  logic->setLastFriendBattleDateTime(parseBackendDate("2027-03-10T05:00:00"));
  EXPECT_EQ(logic->getTodayBattleCount(), 0);
  EXPECT_EQ(logic->getTodayFriendBattleCount(), 2);

  player.setLastGetLeagueDailyRewardDateTime(parseBackendDate("2027-03-10T06:00:00"));
  // The reward was taken in the current game day, so the next is due at 05:00 on the 11th: 12
  // hours to midnight plus 5.
  EXPECT_EQ(logic->getLeagueDailyRewardRemainDuration().getTotalSecond(), 17 * 3600);

  player.setFullStaminaEndDateTime(logic->getCurrentDateTime() + cDuration(601));
  // A point still partly recovering counts as missing. With 601 seconds left, two of the
  // 600-second points are outstanding, giving 30 - 2 = 28, and the nearer one arrives in 601 - 600
  // = 1 second.
  EXPECT_EQ(logic->getCurrentStamina(), 28);
  EXPECT_EQ(logic->getNextStaminDuration().getTotalSecond(), 1);
  logic->tutorialMode = true;
  // Tutorial mode reports full stamina and no wait, although the stored end time still lies ahead.
  EXPECT_EQ(logic->getCurrentStamina(), 30);
  EXPECT_EQ(logic->getNextStaminDuration().getTotalSecond(), 0);
}

TEST_F(GameLogicDayTest, NotificationsAreScheduledForFullStaminaAndTheNextDay) {
  auto& notifications = platform::desktop::cDesktopApplication::shared()->services().notifications;
  // This leftover entry shows that an update replaces the list: two entries remain afterwards, not
  // three.
  notifications.push_back({1, "stale"});
  player.setFullStaminaEndDateTime(logic->getCurrentDateTime() + cDuration(1200));
  logic->updatePushNotification();
  ASSERT_EQ(notifications.size(), 2u);
  // Noon plus 1200 seconds is 12:20, and the second entry falls on the next 05:00 turnover.
  EXPECT_EQ(notifications[0].when, parseBackendDate("2027-03-10T12:20:00").getTotalSecond(true));
  // The key's text (the key itself unless an earlier test of the process loaded the texts).
  const auto* texts = cLocalization::sharedLocalization();
  EXPECT_EQ(notifications[0].text, texts->getText("userInterface", "LOCAL_NOTIFICATION_STAMINA_REFILLED"));
  EXPECT_EQ(notifications[1].when, parseBackendDate("2027-03-11T05:00:00").getTotalSecond(true));

  // With stamina full at this very moment there is no refill to announce, so the next-day notice
  // moves up to index 0.
  player.setFullStaminaEndDateTime(logic->getCurrentDateTime());
  logic->updatePushNotification();
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].text, texts->getText("userInterface", "LOCAL_NOTIFICATION_FREE_CARD_TODAY"));
}

}  // namespace
