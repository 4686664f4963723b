// The controller's reply readers: one action of the game controller (player data, draws,
// challenges, battle starts and results, friends and opponents, ranks, the store, the
// configuration and the resource list) against a loopback backend that answers every
// request with the input. The first byte picks the action and the status; the rest is the
// reply body. Every action must answer (an event) and never crash or hang.
#include <functional>
#include <vector>

#include "FuzzSupport.h"
#include "GameFlowTestSupport.h"

namespace {

class ControllerReplies : public quellmoor::test::GameFlowTest {
 public:
  void TestBody() override {}

  void play(std::uint8_t pick, const std::string& body) {
    static const int kStatuses[] = {200, 200, 200, 400, 404, 500};
    const int status = kStatuses[(pick >> 5) % 6];
    peer.setHandler([status, body](const quellmoor::test::ReceivedRequest&) {
      return quellmoor::test::ScriptedReply{status, body};
    });
    const std::vector<std::function<void()>> actions = {
        [&] { logic->requestPlayerData(); },
        [&] { logic->drawCards(true, 1); },
        [&] { logic->drawCards(false, 10); },
        [&] { logic->requestFriendList(); },
        [&] { logic->requestPendingFriendList(); },
        [&] { logic->requestPlayerInfo(5); },
        [&] { logic->requestPlayerInfoWithGameCenterId("g"); },
        [&] { logic->requestPlayerChallenge(); },
        [&] { logic->playPVE(1); },
        [&] { logic->winPVE(); },
        [&] { logic->playPVEMap(1); },
        [&] { logic->winPVEMap(); },
        [&] { logic->getLeagueDailyReward(); },
        [&] { logic->requestBattleReward(); },
        [&] { logic->addFriend(5); },
        [&] { logic->pvpPlayLeagueBattleAI(false); },
        [&] { logic->pvpWinLeagueBattle(); },
        [&] { logic->requestDrawEventHero(); },
        [&] { logic->requestDailyLoginReward(); },
        [&] { logic->requestCardDefData(); },
        [&] { logic->requestPlayerRank(); },
        [&] { logic->requestTopPlayersRank(10); },
        [&] { logic->requestAroundFriendsRank(2, 2); },
        [&] { logic->requestIAPData(); },
        [&] { logic->connectToParse(); },
    };
    actions[(pick & 31) % actions.size()]();
    run();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  if (size == 0) return 0;
  static ControllerReplies* harness = new ControllerReplies();
  harness->play(data[0], fuzz::text(data + 1, size - 1));
  fuzz::endRun();
  return 0;
}
