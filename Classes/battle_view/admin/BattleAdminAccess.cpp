/*
 * Judges one request for the two admin tools. Both checks need the tools compiled in and a mode
 * outside the online ones; a privileged request then passes both, while the test-bed stage opens
 * only the button.
 */
#include "battle_view/admin/BattleAdminAccess.h"

#include "battle_view/scene/BattleSceneArgs.h"

namespace {

bool onlineMode(int mode) { return mode == BattleMode::PVP || mode == BattleMode::PVPAI || mode == BattleMode::Friend; }

bool privileged(const BattleAdminRequest& request) {
  return request.developmentSwitch || request.accountType == kPrivilegedAccountType;
}

// The stage file's own name, wherever it was read from.
std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // Without a '/' the whole text is already the name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool adminButtonAllowed(const BattleAdminRequest& request, bool compiledIn) {
  if (!compiledIn || onlineMode(request.battleMode)) return false;
  return privileged(request) || baseName(request.battleFile) == kTestBedBattleFile;
}

bool adminConsoleAllowed(const BattleAdminRequest& request, bool compiledIn) {
  return compiledIn && !onlineMode(request.battleMode) && privileged(request);
}
