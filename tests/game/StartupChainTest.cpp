// The start-up chain as the loading screen walks it, for a new player and a returning
// one, and a backend in maintenance that stops it.
#include <gtest/gtest.h>

#include "GameFlowTestSupport.h"
#include "engine/core/UserDefault.h"
#include "model/cGamePlayer.h"

using quellmoor::test::GameFlowTest;
using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;
namespace Event = GameLogicEvent;

namespace {

// The constructor scripts replies that let the whole chain succeed, so a test changes only the
// route it cares about. `heard` holds the raised events and the peer keeps the requests; together
// they show how far a chain got.
class StartupChainTest : public GameFlowTest {
 protected:
  StartupChainTest() {
    cloud("connect", R"("config":{"attributes":{"App_StartResourceVersion":1}})");
    // This reply is a bare object with `params`, so it is routed whole instead of through cloud(),
    // which takes the members of a function's result.
    route("/1/config", [](const ReceivedRequest&) {
      return ScriptedReply{200, R"({"params":{"Chat_MaxHistory":20}})"};
    });
    rows("/1/classes/DEF_Card", "[]");
    rows("/1/classes/C_Resources", "[]");
    cloud("signUp", R"("success":true)");
    cloud("login", "");
    cloud("requestPlayerData", R"("user":{"playerId":12,"displayName":"Wanda","gold":100,"gem":5,"score":0,)"
                               R"("leagueId":1,"topLeagueId":1,"token":0,"dust":0},"heroAr":[],"heroVariationAr":[])");
  }

  // Each step starts when the event of the one before has been raised, as on the
  // loading screen; false when another event came instead.
  bool step(void (GameLogic::*start)(), int expected) {
    // Without this, the success of an earlier step or run could pass for this one's.
    heard.clear();
    (logic.get()->*start)();
    run();
    // Only the last event counts, so others may come before it. The empty test also guards back(),
    // which needs an element.
    return !heard.empty() && heard.back() == expected;
  }

  // Returns at the first step that fails, so the peer sees no request of a later one.
  bool chain() {
    if (!step(&GameLogic::connectToParse, Event::ConnectParseSuccess)) return false;
    if (!step(&GameLogic::requestGameConfig, Event::RequestGameConfigSuccess)) return false;
    if (!step(&GameLogic::requestCardDefData, Event::RequestCardDefDataSuccess)) return false;
    if (!step(&GameLogic::patchResourceFiles, Event::PatchResourceFileSuccess)) return false;
    logic->loadDefinitionFiles();
    // The username stored by a first run's sign-up sends the next run to the login branch.
    if (logic->needSignUp()) {
      heard.clear();
      // signUp() takes arguments, so it does not fit step()'s member pointer. Its success must
      // also be the one event heard.
      logic->signUp("Wanda", "");
      run();
      if (heard != std::vector<int>{Event::SignUpSuccess}) return false;
    } else if (!step(&GameLogic::login, Event::LoginSuccess)) {
      return false;
    }
    return step(&GameLogic::requestPlayerData, Event::RequestPlayerDataSuccess);
  }

  std::vector<std::string> functionsCalled() const {
    std::vector<std::string> paths;
    for (const ReceivedRequest& request : peer.requests()) paths.push_back(request.path);
    return paths;
  }
};

TEST_F(StartupChainTest, ANewPlayerSignsUpAndAReturningOneLogsIn) {
  ASSERT_TRUE(chain());
  EXPECT_EQ(functionsCalled(), (std::vector<std::string>{"/1/functions/connect", "/1/config", "/1/classes/DEF_Card",
                                                         "/1/classes/C_Resources", "/1/functions/signUp",
                                                         "/1/functions/requestPlayerData"}));
  const std::string username = engine::UserDefault::getInstance()->getStringForKey(GameLogic::kUsernameSetting);
  EXPECT_FALSE(username.empty());
  EXPECT_EQ(cGamePlayer::singleton()->getPlayerId(), 12);
  EXPECT_EQ(lastBody("/1/functions/requestPlayerData")->getString("username"), username);

  // The peer's list covers both runs, so one signUp in total means the second run sent none.
  ASSERT_TRUE(chain());
  EXPECT_EQ(requestsTo("/1/functions/signUp").size(), 1u);
  EXPECT_EQ(lastBody("/1/functions/login")->getString("username"), username);
}

TEST_F(StartupChainTest, MaintenanceRaisesItsEventAndStopsTheChain) {
  int connects = 0;
  // Takes the place of the constructor's connect reply: call 1 answers `maintenance`, call 2 an
  // empty replyStr, which lets the second chain through.
  route("/1/functions/connect", [this, &connects](const ReceivedRequest&) {
    const bool first = ++connects == 1;
    return ScriptedReply{200, R"({"result":{"replyStr":")" + std::string(first ? "maintenance" : "") +
                                  R"(","serverTime":")" + serverTime() + R"("}})"};
  });
  EXPECT_FALSE(chain());
  EXPECT_EQ(heard, std::vector<int>{Event::Maintenance});
  EXPECT_EQ(functionsCalled(), std::vector<std::string>{"/1/functions/connect"});
  EXPECT_FALSE(logic->isActionInProgress("connectToParse")) << "the player may try again";
  EXPECT_TRUE(chain());
}

}  // namespace
