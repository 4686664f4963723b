#pragma once
// The pictures the battle screen has loaded before it shows: the interface and coin
// sheets, the turn watch where turns are timed against another side (modes 1, 2 and 6),
// and each hero's own picture for the battles whose teams are known beforehand.

#include <string>
#include <vector>

class BattleSceneArgs;

// Paths under the content root, without repeats, only files that exist. `opponentHeroes`
// is the other side's team of the league modes (1 and 2).
std::vector<std::string> battleImageList(const BattleSceneArgs& args, const std::vector<int>& opponentHeroes);
