// The battle screen builds the online modes through the game's builder: a mode-2 battle (a
// computer standing in for the missing opponent) played by taps to its end.

#include "BattleViewTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

using battleview_test::BattleScreenTest;

using battleview_test::equipTeam;

// Starts each test from reset player data with a team of three for either side. The players
// builder is shared by the process, so it is taken out again after each test.
class OnlineBattleScreenTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(testsupport::kResources, error)) << error;
    cGamePlayer::singleton()->reset();
    equipTeam(HeroTeamType::League1, {1001, 1005, 1002});
    equipTeam(HeroTeamType::Opponent, {1004, 1007, 1011});
  }
  void TearDown() override {
    // The first test's builder captures that test's locals by reference and must not be called
    // once they are gone.
    setOnlineBattlePlayersBuilder(nullptr);
    BattleScreenTest::TearDown();
  }
};

TEST_F(OnlineBattleScreenTest, ModeTwoPlaysTheLeagueTeamAgainstTheComputerToTheEnd) {
  OnlineBattleInputs inputs;
  inputs.local = leagueTeamSide("Local-Player");
  inputs.opponent.name = "AI-Enemy";
  // The computer's side is copied from the team equipped as Opponent, so it also has three heroes.
  for (const cHero* hero : cGamePlayer::singleton()->getHeroTeam(HeroTeamType::Opponent))
    inputs.opponent.heroes.emplace_back(hero->getHeroDef()->getId(), std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1});
  inputs.aiLevel = 1;
  int built = 0;
  // The wrapper hands the prepared inputs to the real builder and counts the calls, to show that
  // opening the screen builds the players once.
  setOnlineBattlePlayersBuilder(
      [&](int mode, BattleLogic& rules, std::vector<BattlePlayer*>& players, bool& starts, std::string& error) {
        ++built;
        return buildOnlineModePlayers(mode, inputs, rules, players, starts, error);
      });
  // No player has index -1, so a winner of 0 or more at the end proves that the callback ran.
  int winner = -1;
  BattleSceneOptions::shared().onBattleEnd = [&](int index, std::uint64_t, int) { winner = index; };

  cBattleScene* screen = open(BattleSceneArgs::create(true, "", "", BattleMode::PVPAI, false, 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->isInitialized());
  EXPECT_EQ(built, 1);
  BattleLogic& rules = BattleLogic::Singleton();
  ASSERT_EQ(rules.getPlayers().size(), 2u);
  EXPECT_EQ(rules.getPlayer(0)->getType(), PlayerType::Local);
  EXPECT_EQ(rules.getPlayer(0)->getName(), "Local-Player");
  EXPECT_EQ(rules.getPlayer(1)->getType(), PlayerType::AI1Level);
  EXPECT_EQ(rules.getPlayer(1)->getName(), "AI-Enemy");
  EXPECT_EQ(screen->getOwnPlayer(), rules.getPlayer(0));
  EXPECT_FALSE(rules.getOnlineBattle());

  battleview_test::ScriptedPerson person;
  // The guard is 216,000 frames; the loop normally ends earlier, when `arrivals` gets its first
  // entry.
  for (int frame = 0; frame < 60 * 60 * 60 && arrivals.empty(); ++frame) {
    frames(1);
    // scene() can give null, and the person taps only while a battle screen is there.
    if (cBattleScene* shown = scene()) person.act(*driver, shown);
  }
  ASSERT_FALSE(arrivals.empty()) << "the battle did not end";
  EXPECT_GE(winner, 0);
}

TEST_F(OnlineBattleScreenTest, WithoutTheGamesBuilderTheOnlineModesAreRefused) {
  // The capture has to exist before the screen opens, because the refusal is logged during open().
  // The screen itself is still returned, just not initialized.
  testsupport::LogCapture log;
  cBattleScene* screen = open(BattleSceneArgs::create(true, "", "", BattleMode::PVPAI, false, 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->isInitialized());
  EXPECT_TRUE(log.contains("Battle mode 2 needs the online players"));
}

}  // namespace
