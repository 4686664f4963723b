#pragma once
// One device of an online match, headless: the game controller on a scripted backend, the
// realtime wrapper, the online side of the controller and the battle rules driven frame by
// frame as the battle screen drives them. Its own player makes its moves by a fixed policy
// (draw from the first hero that can, play the first affordable cards, end the turn), so two
// devices given the same match play the same battle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFlowTestSupport.h"
#include "battle/headless/BattleDriver.h"
#include "battle/rules/BattleClock.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "game/pvp/cOnlineMatch.h"

class BattlePlayer;

namespace quellmoor::test {

struct DeviceResult {
  std::string winner;                               // the winning side's player id
  std::vector<std::pair<int, std::string>> hashes;  // (turn, match hash) at each own turn end
  std::string finalHp;                              // "id:hp,..." of the starting side, then "|" and the other
  int compareFalseLines = 0;
  int hashMismatches = 0;
  int winRequests = 0;
  bool endedInNoGame = false;
  std::string failure;

  std::string toText() const;
  static DeviceResult fromText(const std::string& text);
};

class OnlineMatchDevice : public GameFlowTest {
 protected:
  // The heroes of each player id: both devices build both sides from these.
  static std::string teamOf(int playerId);
  static PVPSide sideOf(int playerId);

  // The mode-2 battle against the controller's computer opponent, to its end; the winner's name.
  std::string playComputerBattle();

  // Connects, searches a league match and plays it to the end (`duringBattle` runs every
  // battle frame: a test drops the connection from there). On the scripted backend the
  // player is `playerId` with a team of `teamOf`; on the development backend it is the
  // account the controller signed up, with the teams the backend keeps.
  DeviceResult playLeagueMatch(int playerId, uint16_t realtimePort, const std::function<void()>& announceWaiting);

  // Moves the controller onto the development backend (server/backend) with a new account,
  // signed up (its realtime token with it, as a new player has it) and placed in `leagueId`. False, with the reason,
  // when no backend runs.
  bool joinDevelopmentBackend(const std::string& displayName, int leagueId, std::string& error);

  // One frame of everything: the application frame (controller steps, realtime service),
  // the backend's requests, the battle and the policy. The game clock moves only once a match
  // is found, so waiting for the opponent never runs into the computer replacement.
  void frame();

  std::unique_ptr<cRealtimeBackend> realtime;
  engine::RefPtr<cOnlineMatch> match;
  std::function<void(int turn, PVPGameState state)> duringBattle;

 private:
  bool buildBattle(std::string& error);
  void startBattle(const std::vector<BattlePlayer*>& players, bool starts);
  void policy();

  void runRequests();
  bool _onDevelopmentBackend = false;
  std::unique_ptr<LockstepBattleClock> _clock;
  std::unique_ptr<BattleDriver> _driver;
  BattlePlayer* _local = nullptr;
  int _decidedTurn = -1;
  int _selectedThisTurn = 0;
  int _policyTurn = -1;
  std::vector<int> _triedCards;
};

}  // namespace quellmoor::test
