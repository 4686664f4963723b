#pragma once
// The two players of the online battle modes, as the battle screen builds them: modes 1 and 6
// (league or casual match, friend battle) an online local and an online remote player; mode 2
// (a computer standing in for a missing opponent) a local player against a one-level computer
// player at the league's level. Both devices of a match must build the same units in the same
// order, so the room creator's side is always built first (its decks are shuffled first).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BattleLogic;
class BattlePlayer;
class cOtherPlayer;

struct PVPSide {
  std::string name;
  // Hero definition id and its card copies, one per card slot.
  std::vector<std::pair<int, std::vector<int>>> heroes;
};

// The player's current league team: each slot's equipped count (variation 0).
PVPSide leagueTeamSide(const std::string& name);
// The side's heroes in hero id order, the order the backend describes a team in.
PVPSide inHeroIdOrder(PVPSide side);
// The opponent's team as the backend described it.
PVPSide opponentSide(const std::string& name, const cOtherPlayer& opponent);

// Player 0 is this device's side. Null entries when the online players are not registered.
std::vector<BattlePlayer*> buildPVPBattlePlayers(const PVPSide& local, const PVPSide& remote, bool localIsRoomCreator);
std::vector<BattlePlayer*> buildPVPAIBattlePlayers(const PVPSide& local, const PVPSide& computer, int aiLevel);

// The seed of a match's battle generator: both devices know the room's name.
std::uint64_t matchSeed(const std::string& roomName);

// What the battle screen builds an online mode from.
struct OnlineBattleInputs {
  PVPSide local;
  PVPSide opponent;
  int aiLevel = 0;                  // mode 2
  bool localIsRoomCreator = false;  // modes 1, 6
  bool starts = false;              // modes 1, 6: the room's coin
  std::string roomName;             // modes 1, 6
};

// The inputs of `mode` from the process's controller (its opponent, the league's computer level)
// and, in modes 1 and 6, its online side's room; false with a reason when one is missing.
bool controllerBattleInputs(int mode, OnlineBattleInputs& inputs, std::string& error);
// The battle screen's players of `mode` (1 and 6 the online pair, seeded by the room; 2 the
// computer, who starts as `starts` says on entry) into `rules`; false with a reason.
bool buildOnlineModePlayers(int mode, const OnlineBattleInputs& inputs, BattleLogic& rules,
                            std::vector<BattlePlayer*>& players, bool& starts, std::string& error);
// Both steps over the process's controller: what the game program gives the battle screen.
bool buildControllerModePlayers(int mode, BattleLogic& rules, std::vector<BattlePlayer*>& players, bool& starts,
                                std::string& error);
// The hero ids of the controller's opponent's team (none without an opponent).
std::vector<int> controllerOpponentHeroIds();
