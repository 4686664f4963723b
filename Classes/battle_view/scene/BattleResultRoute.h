#pragma once
// Where a finished battle goes: which result the controller is told, which of its
// replies is awaited, and which screen follows with which argument.

#include <string>

struct BattleResultRoute {
  std::string action;    // the controller's result operation; empty when none is told
  int awaitedEvent = 0;  // 0: switch at once
  int nextScreen = 15;
  int argument = -1;    // -1: no argument
  bool reload = false;  // a lost tutorial plays again
};

namespace BattleScreenId {
constexpr int Battle = 13;
constexpr int MainMenu = 15;
constexpr int Result = 23;
constexpr int Adventure = 24;
}  // namespace BattleScreenId

// The route after the game-over display, by mode, outcome and tutorial index (-1 none).
BattleResultRoute routeBattleResult(int battleMode, bool won, int tutorialIndex);
