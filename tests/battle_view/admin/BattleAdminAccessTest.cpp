// The admin tools' access rules for both kinds of build, and this build against them: the
// release configuration offers neither the admin button nor the console command.
#include <gtest/gtest.h>

#include "battle_view/admin/BattleAdminAccess.h"
#include "battle_view/admin/BattleAdminConsole.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "framework/app/cDebugConsole.h"

namespace {

// Runs the two access rules over a table of requests, once as a build with the tools and once as a
// build without them, then asks the running build the same questions. The button and the console
// have separate columns because one row gets the first without the second.
TEST(BattleAdminAccess, PrivilegedOrTestBedOnlyAndNeverOnline) {
  struct Row {
    bool developmentSwitch;
    const char* account;
    const char* file;
    int mode;
    bool button, console;
  };
  // The account name is compared with its case: "Navigator" passes in Practice, "navigator" does
  // not. The test bed file, here with a folder before its name, gives the button alone. PVP, PVPAI
  // and Friend refuse even a row that has the switch, the account and the file together.
  const Row rows[] = {
      {false, "", "stages/test_bed.xml", BattleMode::Custom, false, false},
      {false, "Navigator", "", BattleMode::Practice, true, true},
      {true, "", "", BattleMode::PVE, true, true},
      {false, "", "data/SampleBattle_TestBed.xml", BattleMode::Custom, true, false},
      {false, "navigator", "", BattleMode::Practice, false, false},
      {false, "Navigator", "", BattleMode::PVP, false, false},
      {true, "Navigator", "SampleBattle_TestBed.xml", BattleMode::PVPAI, false, false},
      {false, "Navigator", "", BattleMode::Friend, false, false},
  };
  for (const Row& row : rows) {
    const BattleAdminRequest request{row.developmentSwitch, row.account, row.file, row.mode};
    EXPECT_EQ(adminButtonAllowed(request, true), row.button) << row.account << " " << row.file << " " << row.mode;
    EXPECT_EQ(adminConsoleAllowed(request, true), row.console) << row.account << " " << row.file << " " << row.mode;
    EXPECT_FALSE(adminButtonAllowed(request, false));
    EXPECT_FALSE(adminConsoleAllowed(request, false));
  }
}

TEST(BattleAdminAccess, ThisBuildFollowsItsConfiguration) {
  // Stands before the skip, so both kinds of build check that the panel and the console agree.
  EXPECT_EQ(kBattleAdminCompiledIn, cDebugConsole::isAvailable());
  // Switch, account, file and an offline mode all speak for access here, so a refusal can come
  // from the build alone.
  const BattleAdminRequest navigator{true, "Navigator", kTestBedBattleFile, BattleMode::Practice};
  cDebugConsole& console = *cDebugConsole::sharedConsole();
  if (kBattleAdminCompiledIn) GTEST_SKIP() << "a development build: the release checks do not apply";
  EXPECT_FALSE(adminButtonAllowed(navigator));
  EXPECT_FALSE(adminConsoleAllowed(navigator));
  EXPECT_FALSE(registerGameOverCommand(console, navigator, nullptr));
  const std::string reply = console.execute("gameover win");
  EXPECT_EQ(reply.find("left"), std::string::npos) << reply;
}

}  // namespace
