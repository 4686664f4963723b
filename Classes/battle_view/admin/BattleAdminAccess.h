#pragma once
// Who may open the battle admin panel and end battles from the debug console. Both exist
// only in development builds, and never in an online battle: their operations change one
// side's rules and would desynchronise the peer.

#include <string>

#ifdef QUELLMOOR_DEVELOPMENT
inline constexpr bool kBattleAdminCompiledIn = true;
#else
inline constexpr bool kBattleAdminCompiledIn = false;
#endif

struct BattleAdminRequest {
  bool developmentSwitch = false;  // the controller's development or debug-mode switch
  std::string accountType;         // the player's account type
  std::string battleFile;          // the battle's stage file
  int battleMode = 0;
};

inline constexpr const char* kPrivilegedAccountType = "Navigator";
inline constexpr const char* kTestBedBattleFile = "SampleBattle_TestBed.xml";

// The rules for a build with (`compiledIn`) or without the admin tools.
bool adminButtonAllowed(const BattleAdminRequest& request, bool compiledIn);
bool adminConsoleAllowed(const BattleAdminRequest& request, bool compiledIn);

// For this build.
inline bool adminButtonAllowed(const BattleAdminRequest& request) {
  return adminButtonAllowed(request, kBattleAdminCompiledIn);
}
inline bool adminConsoleAllowed(const BattleAdminRequest& request) {
  return adminConsoleAllowed(request, kBattleAdminCompiledIn);
}
