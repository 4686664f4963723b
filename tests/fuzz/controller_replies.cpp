// The controller's reply readers: one action of the game controller (player data, draws,
// challenges, battle starts and results, friends and opponents, ranks, the store, the
// configuration and the resource list) against a loopback backend that answers it with the
// input. Each run starts from a controller that has logged in and read a whole player (and,
// for a battle's result, started that battle) on well-formed replies, so the action goes on
// to its request and its reader, as in the game. The first byte picks the action, the
// second the status; the rest is the reply body. Every action must answer (an event) and
// never crash or hang.
#include <atomic>
#include <functional>
#include <vector>

#include "FuzzSupport.h"
#include "GameFlowTestSupport.h"
#include "engine/core/UserDefault.h"

namespace {

using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;

// A player with heroes, decks, a cleared campaign and purchases: what the readers change.
constexpr const char* kPlayer =
    R"("user":{"createdAt":"2026-12-01T10:00:00.000Z","playerId":77,"score":950,"leagueId":6,"topLeagueId":7,)"
    R"("displayName":"Wanda","gold":5000,"gem":400,"token":3,"dust":900,)"
    R"("fullStaminaEndDate":{"__type":"Date","iso":"2027-01-01T00:10:00.000Z"},)"
    R"("todayBattleCount":2,"todayWinBattleCount":1,"todayFriendBattleCount":0,"lastDailyRewardLeagueId":5,)"
    R"("missionPlayBattleGemBattleCount":4,"missionWinBattleGemProgress":3,"missionWinBattleGemClaimedId":0,)"
    R"("lastGetDailyLoginRewardCampaignId":"c1","lastGetDailyLoginRewardIndex":2,)"
    R"("winLeagueBattleReward":{"cards":[[1003,4]]},"latestClearPVEBattleId":2,"totalWinBattleCount":9,)"
    R"("clearPVEMapBattleIdAr":[1,2],"type":"Player","getRatingReward":true},)"
    R"("heroAr":[{"heroId":1003,"exp":0,"card1Qty":10,"card2Qty":3},{"heroId":1005,"exp":40,"card1Qty":2}],)"
    R"("heroVariationAr":[{"heroId":1003,"variationIndex":0,"card1":8,"card3":2}],)"
    R"("playerIAPAr":{"gemlist_1":2})";

struct Action {
  std::function<void(GameLogic&)> run;
  std::function<void(GameLogic&)> before;  // the action this one follows in the game
};

class ControllerReplies : public quellmoor::test::GameFlowTest {
 public:
  void TestBody() override {}

  ControllerReplies() {
    engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "fuzz-user");
    peer.setHandler([this](const ReceivedRequest& request) {
      if (_fuzzing) return ScriptedReply{_status, _body};
      std::string fields;
      if (request.path == "/1/functions/requestPlayerData") fields = std::string(",") + kPlayer;
      return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":")" + serverTime() + "\"" + fields + "}}"};
    });
  }

  void play(std::uint8_t pick, std::uint8_t status, const std::string& body) {
    static const int kStatuses[] = {200, 200, 200, 400, 404, 500};
    static const std::vector<Action> actions = {
        {[](GameLogic& l) { l.requestPlayerData(); }, {}},
        {[](GameLogic& l) { l.drawCards(true, 1); }, {}},
        {[](GameLogic& l) { l.drawCards(false, 10); }, {}},
        {[](GameLogic& l) { l.requestFriendList(); }, {}},
        {[](GameLogic& l) { l.requestPendingFriendList(); }, {}},
        {[](GameLogic& l) { l.requestPlayerInfo(5); }, {}},
        {[](GameLogic& l) { l.requestPlayerInfoWithGameCenterId("g"); }, {}},
        {[](GameLogic& l) { l.requestPlayerChallenge(); }, {}},
        {[](GameLogic& l) { l.playPVE(1); }, {}},
        {[](GameLogic& l) { l.winPVE(); }, [](GameLogic& l) { l.playPVE(1); }},
        {[](GameLogic& l) { l.playPVEMap(1); }, {}},
        {[](GameLogic& l) { l.winPVEMap(); }, [](GameLogic& l) { l.playPVEMap(1); }},
        {[](GameLogic& l) { l.getLeagueDailyReward(); }, {}},
        {[](GameLogic& l) { l.requestBattleReward(); }, {}},
        {[](GameLogic& l) { l.addFriend(5); }, {}},
        {[](GameLogic& l) { l.pvpPlayLeagueBattleAI(false); }, {}},
        {[](GameLogic& l) { l.pvpWinLeagueBattle(); }, [](GameLogic& l) { l.pvpPlayLeagueBattleAI(false); }},
        {[](GameLogic& l) { l.requestDrawEventHero(); }, {}},
        {[](GameLogic& l) { l.requestDailyLoginReward(); }, {}},
        {[](GameLogic& l) { l.requestCardDefData(); }, {}},
        {[](GameLogic& l) { l.requestPlayerRank(); }, {}},
        {[](GameLogic& l) { l.requestTopPlayersRank(10); }, {}},
        {[](GameLogic& l) { l.requestAroundFriendsRank(2, 2); }, {}},
        {[](GameLogic& l) { l.requestIAPData(); }, {}},
        {[](GameLogic& l) { l.connectToParse(); }, {}},
        {[](GameLogic& l) { l.requestGameConfig(); }, {}},
        {[](GameLogic& l) {
           l.confirmHeroTeam({1003, 1005});
         },
         {}},
        {[](GameLogic& l) { l.sellOneCard(1003, 1); }, {}},
        {[](GameLogic& l) { l.buyCardByDust(1003, 2); }, {}},
        {[](GameLogic& l) { l.buyTokenByDust(); }, {}},
        {[](GameLogic& l) { l.getWinLeagueBattleReward(); }, {}},
        {[](GameLogic& l) { l.getPlayFriendBattleReward(); }, {}},
        {[](GameLogic& l) { l.claimDailyLoginReward(); }, [](GameLogic& l) { l.requestDailyLoginReward(); }},
        {[](GameLogic& l) { l.redeemRatingReward(); }, {}},
        {[](GameLogic& l) { l.refillAllStamina(); }, {}},
        {[](GameLogic& l) { l.claimMissionWinBattleGem(); }, {}},
        {[](GameLogic& l) { l.commitPlayerChallenge(1, 1); }, [](GameLogic& l) { l.requestPlayerChallenge(); }},
        {[](GameLogic& l) { l.acceptFriend(5); }, {}},
        {[](GameLogic& l) { l.deleteFriend(5); }, {}},
        {[](GameLogic& l) { l.editPlayerDisplayName("Wendy"); }, {}},
        {[](GameLogic& l) { l.pvpPlayLeagueBattleAIFakePlayer(false); }, {}},
        {[](GameLogic& l) { l.pvpLoseLeagueBattle(); }, [](GameLogic& l) { l.pvpPlayLeagueBattleAI(false); }},
        {[](GameLogic& l) { l.losePVE(); }, [](GameLogic& l) { l.playPVE(1); }},
        {[](GameLogic& l) { l.losePVEMap(); }, [](GameLogic& l) { l.playPVEMap(1); }},
    };
    const Action& action = actions[pick % actions.size()];
    // Logged in, with a whole player, on well-formed replies.
    _fuzzing = false;
    logic->login();
    run();
    logic->requestPlayerData();
    run();
    if (action.before) {
      action.before(*logic);
      run();
    }
    _status = kStatuses[status % 6];
    _body = body;
    _fuzzing = true;
    action.run(*logic);
    run();
  }

 private:
  // Read by the peer's thread while the main thread waits for its replies.
  std::atomic<bool> _fuzzing{false};
  int _status = 200;
  std::string _body;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  if (size < 2) return 0;
  static ControllerReplies* harness = new ControllerReplies();
  harness->play(data[0], data[1], fuzz::text(data + 2, size - 2));
  fuzz::endRun();
  return 0;
}
