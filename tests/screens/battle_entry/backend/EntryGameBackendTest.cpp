// The screens' game over the real controller on the development backend: a league match
// (team confirmed, the computer standing in, the win reported) and a campaign-map battle,
// with what the result screen would show checked against the backend's own record.
#include <gtest/gtest.h>

#include "DevelopmentBackendSupport.h"
#include "game/GameLogic.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/EntryRules.h"

namespace {

using namespace battle_entry;
cGamePlayer& player() { return *cGamePlayer::singleton(); }

class EntryGameBackendTest : public quellmoor::test::DevelopmentBackendTest {
 protected:
  // A new player through the loading screen's chain.
  void signUp() {
    logic->connectToParse();
    run();
    logic->requestGameConfig();
    run();
    logic->requestCardDefData();
    run();
    logic->patchResourceFiles();
    run();
    logic->loadDefinitionFiles();
    ASSERT_TRUE(logic->needSignUp());
    logic->signUp("Entry", "");
    run();
    logic->requestPlayerData();
    run();
  }
  engine::RefPtr<engine::Dictionary> record() {
    auto result = call("requestPlayerData");
    return result ? engine::RefPtr<engine::Dictionary>(result->getDictionary("user")) : nullptr;
  }
};

TEST_F(EntryGameBackendTest, ALeagueWinAndAMapBattleShowWhatTheBackendRecorded) {
  signUp();
  BattleEntryGameLogic game(logic.get());
  const std::vector<int> team = game.team(game.currentPvpTeamType());
  ASSERT_FALSE(team.empty());
  auto before = record();
  ASSERT_TRUE(before);

  bool confirmed = false;
  game.confirmHeroTeam(team, [&] { confirmed = true; });
  run();
  ASSERT_TRUE(confirmed);
  int mode = 0;
  std::vector<SearchStage> stages;
  game.watchMatchmaking([&](SearchStage stage) { stages.push_back(stage); });
  game.startMatchmaking(false, [&](int battleMode) { mode = battleMode; });
  run();
  // No realtime client in this process: nobody can join, and the computer stands in once
  // the league's replacement time has passed.
  EXPECT_EQ(mode, 0);
  wall.advance(GameLogic::getLeague(player().getLeagueId()).getAIReplaceSec() + 1);
  run();
  ASSERT_EQ(mode, 2);
  EXPECT_EQ(stages, std::vector<SearchStage>{SearchStage::ComputerStandsIn});
  bool reported = false;
  game.reportBattleResult("pvpWinLeagueBattle", true, [&] { reported = true; });
  run();
  ASSERT_TRUE(reported);

  const ResultRewards rewards = resultRewards(2, game.resultInputs());
  const LeaguePage league = leaguePage(game.leagueInputs());
  auto after = record();
  ASSERT_TRUE(after);
  EXPECT_TRUE(rewards.won);
  EXPECT_GT(rewards.gold, 0);
  EXPECT_EQ(after->getInteger("gold"), before->getInteger("gold") + rewards.gold);
  EXPECT_EQ(league.newScore, after->getInteger("score"));
  EXPECT_EQ(league.oldScore, before->getInteger("score"));
  EXPECT_GT(league.points, 0);

  // The first campaign-map battle: played, won, cleared on the map.
  const std::vector<MapBattle> page = game.mapBattles(1);
  ASSERT_FALSE(page.empty());
  ASSERT_FALSE(page[0].locked);
  EXPECT_FALSE(page[0].cleared);
  bool started = false;
  game.playMapBattle(page[0].id, [&] { started = true; });
  run();
  ASSERT_TRUE(started);
  reported = false;
  game.reportBattleResult("winPVEMap", true, [&] { reported = true; });
  run();
  ASSERT_TRUE(reported);
  const ResultRewards map = resultRewards(8, game.resultInputs());
  auto cleared = record();
  ASSERT_TRUE(cleared);
  EXPECT_TRUE(map.won);
  EXPECT_EQ(cleared->getInteger("gold"), after->getInteger("gold") + map.gold);
  EXPECT_EQ(cleared->getInteger("gem"), after->getInteger("gem") + map.gems);
  EXPECT_TRUE(game.mapBattles(1)[0].cleared);
  EXPECT_EQ(player().getGold(), cleared->getInteger("gold"));
}

}  // namespace
