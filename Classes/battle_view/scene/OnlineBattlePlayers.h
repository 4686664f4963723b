#pragma once
// The players of the online modes (1 and 6 the online pair, 2 a computer standing in) come
// from the game's online side, which this library does not link: the game program installs
// their builder at start-up. Without one the battle screen refuses those modes.

#include <functional>
#include <string>
#include <vector>

class BattleLogic;
class BattlePlayer;

// Builds both players of `mode`, seeds `rules` and sets `starts` (the screen argument's value
// on entry) as both devices of a match must agree; false with a reason when it cannot.
using OnlineBattlePlayersBuilder = std::function<bool(int mode, BattleLogic& rules, std::vector<BattlePlayer*>& players,
                                                      bool& starts, std::string& error)>;

void setOnlineBattlePlayersBuilder(OnlineBattlePlayersBuilder builder);
const OnlineBattlePlayersBuilder& onlineBattlePlayersBuilder();

// The hero ids of the other side's team in the league modes, for the pictures loaded
// before the battle shows; none when the game installed nothing.
using OnlineOpponentHeroes = std::function<std::vector<int>()>;
void setOnlineOpponentHeroes(OnlineOpponentHeroes heroes);
std::vector<int> onlineOpponentHeroes();
