/*
 * Lets a debug console command end the battle by making one side leave through the rules.
 */
#include "battle_view/admin/BattleAdminConsole.h"

#include "battle_view/admin/BattleAdminAccess.h"
#include "framework/app/cDebugConsole.h"

#ifdef QUELLMOOR_DEVELOPMENT
#include "battle/rules/BattleLogic.h"

bool registerGameOverCommand(cDebugConsole& console, const BattleAdminRequest& request, BattlePlayer* own) {
  if (!adminConsoleAllowed(request) || !own) return false;
  // The command keeps the raw `own` pointer, so it must be unregistered before that player is
  // destroyed.
  console.registerCommand("gameover", [own](const std::vector<std::string>& arguments) -> std::string {
    BattleLogic& logic = BattleLogic::Singleton();
    const bool win = !arguments.empty() && arguments.front() == "win";
    BattlePlayer* leaving = win ? logic.getAlternatePlayer(own) : own;
    // A finished battle, or "win" with no other side, only gets the usage text; nobody leaves
    // twice.
    if (!leaving || logic.isGameOver()) return " Args: win | lose";
    logic.leave(leaving);
    return win ? "the other side left" : "the own side left";
  });
  return true;
}
#else
bool registerGameOverCommand(cDebugConsole&, const BattleAdminRequest&, BattlePlayer*) { return false; }
#endif

void unregisterGameOverCommand(cDebugConsole& console) { console.unregisterCommand("gameover"); }
