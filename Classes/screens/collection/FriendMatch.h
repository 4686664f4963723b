#pragma once
// What the friends popup needs of a friend battle: the team confirmation, the invitation
// and the join through the process's online side, the cancel, the room's draws and the
// switch to the battle screen in mode 6 behind the loading layer.

#include <vector>

class cLoadingLayer;

namespace friend_match {

inline constexpr int kBattleScreenId = 13;
inline constexpr int kOpponentTeamType = 6;

// The hero ids of the player's current league team, in team order.
std::vector<int> currentLeagueTeam();
// Without an online side (no realtime host) both fail at once with the controller's event 107.
void invite(int friendId);
void join(int friendId);
// Ends every matchmaking action and leaves the room.
void quit();
bool isStarter();
int backgroundIndex();
// The versus loading layer: the current league team against the online opponent.
cLoadingLayer* loadingLayer();
// Switches to the battle screen in mode 6 with the room's starter and background.
void startBattle();

}  // namespace friend_match
