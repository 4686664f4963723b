// The screens' game over the real controller on the development backend: a league match
// (team confirmed, the computer standing in, the win reported) and a campaign-map battle,
// with what the result screen would show checked against the backend's own record; a level
// reached on the backend bringing the card it unlocks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DevelopmentBackendSupport.h"
#include "engine/core/Value.h"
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
  // The deck of hero 1004's first variation saved as `counts`; true when the backend took it.
  bool saveDeck(const std::vector<int>& counts) {
    engine::RefPtr<engine::Dictionary> params(engine::Dictionary::create());
    params->setObject(engine::Integer::create(1004), "heroId");
    params->setObject(engine::Integer::create(0), "variationIndex");
    for (std::size_t n = 0; n < counts.size(); ++n)
      params->setObject(engine::Integer::create(counts[n]), "card" + std::to_string(n + 1) + "Count");
    auto reply = call("editHeroCards", params.get());
    return reply && reply->getString("replyStr") == "success";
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

// Hero 1004's card 8 (100408) comes with level 2. A 1004 without it (as a hero recruited
// later would be) cannot put it into a deck; a campaign win that takes it past level 2 on the
// backend's own count of its experience gives it the card, and the deck may hold it then.
TEST_F(EntryGameBackendTest, AHeroReachingItsCardsLevelOwnsTheCardOnTheBackendAndItsDeckMayHoldIt) {
  signUp();
  const int playerId = player().getPlayerId();
  nlohmann::json state = testControl({{"ledgerOf", playerId}})["state"];
  ASSERT_TRUE(state.is_object());
  state["heroes"]["1004"]["exp"] = 0;
  state["heroes"]["1004"]["cards"] = {3, 2, 1, 1, 1, 1, 1, 0};
  state["heroes"]["1004"]["variations"][0] = {3, 2, 1, 1, 1, 1, 1, 0};
  state["team"] = {1004};
  ASSERT_FALSE(testControl({{"setFields", {{"playerId", playerId}, {"fields", {{"state", state}}}}}}).is_null());
  const std::vector<int> withLevelCard = {2, 2, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(saveDeck(withLevelCard)) << "not owned below its level";

  BattleEntryGameLogic game(logic.get());
  const std::vector<MapBattle> page = game.mapBattles(1);
  ASSERT_FALSE(page.empty());
  bool started = false;
  game.playMapBattle(page[0].id, [&] { started = true; });
  run();
  ASSERT_TRUE(started);
  bool reported = false;
  game.reportBattleResult("winPVEMap", true, [&] { reported = true; });
  run();
  ASSERT_TRUE(reported);
  const nlohmann::json hero = testControl({{"ledgerOf", playerId}})["state"]["heroes"]["1004"];
  ASSERT_GE(hero["exp"].get<int>(), 3) << "past level 2 (1 + 2 experience)";
  EXPECT_EQ(hero["cards"][7], 1) << "as many copies as its first deck may hold";
  EXPECT_TRUE(saveDeck(withLevelCard));
  EXPECT_EQ(testControl({{"ledgerOf", playerId}})["state"]["heroes"]["1004"]["variations"][0],
            nlohmann::json(withLevelCard));
}

}  // namespace
