#pragma once
// The "gameover" console command of development builds: "gameover win" makes the other
// side leave, any other argument the own side. Registered only when allowed.

struct BattleAdminRequest;
class BattlePlayer;
class cDebugConsole;

// Answers whether the command was registered.
bool registerGameOverCommand(cDebugConsole& console, const BattleAdminRequest& request, BattlePlayer* own);
void unregisterGameOverCommand(cDebugConsole& console);
