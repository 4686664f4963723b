#pragma once
// The two players of the online battle modes, as the battle screen builds them: modes 1 and 6
// (league or casual match, friend battle) an online local and an online remote player; mode 2
// (a computer standing in for a missing opponent) a local player against a one-level computer
// player at the league's level. Both devices of a match must build the same units in the same
// order, so the room creator's side is always built first (its decks are shuffled first).

#include <string>
#include <utility>
#include <vector>

class BattlePlayer;
class cOtherPlayer;

struct PVPSide {
  std::string name;
  // Hero definition id and its card copies, one per card slot.
  std::vector<std::pair<int, std::vector<int>>> heroes;
};

// The player's current league team: each slot's equipped count (variation 0).
PVPSide leagueTeamSide(const std::string& name);
// The opponent's team as the backend described it.
PVPSide opponentSide(const std::string& name, const cOtherPlayer& opponent);

// Player 0 is this device's side. Null entries when the online players are not registered.
std::vector<BattlePlayer*> buildPVPBattlePlayers(const PVPSide& local, const PVPSide& remote, bool localIsRoomCreator);
std::vector<BattlePlayer*> buildPVPAIBattlePlayers(const PVPSide& local, const PVPSide& computer, int aiLevel);
