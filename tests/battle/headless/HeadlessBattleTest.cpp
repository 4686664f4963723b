// Whole battles without a screen: every shipped stage to game over for many seeds with the
// rules checked after every resolution, reproducibility, and replays that play back.

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BattleTestSupport.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/replay/ReplayStepInventory.h"

using namespace battletest;

// Winners are gathered over all stages at one fixed seed, so the outcome is the same on each run.
// The set must equal {0, 1} exactly: a side that never wins fails the test, and so does any other
// winner value.
TEST(HeadlessBattle, BothSidesWinSomeOfTheShippedStages) {
  loadContent();
  const std::vector<std::string> stages = shippedStages();
  ASSERT_GE(stages.size(), 7u);
  std::set<int> winners;
  for (const std::string& stage : stages) {
    HeadlessBattleOptions options;
    options.seed = 1;
    const HeadlessBattleResult result = runHeadlessBattle(loadStage(stage), options);
    ASSERT_TRUE(result.ok) << stage << ": " << result.failure;
    winners.insert(result.winner);
  }
  EXPECT_EQ(winners, (std::set<int>{0, 1})) << "both sides should win some battles";
}

// Over 200 battles in all, spread evenly over the shipped stages; one test per stage, so
// that the test run plays the stages side by side.
class ShippedStage : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedStage, RunsToGameOverForManySeeds) {
  loadContent();
  // The division rounds down and the added one makes up for it, so the total stays above 200. With
  // 7 stages, 200 / 7 is 28, giving 29 seeds a stage and 203 battles.
  const std::uint64_t seeds = 200 / shippedStages().size() + 1;
  const CustomBattleFile file = loadStage(GetParam());
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    HeadlessBattleOptions options;
    options.seed = seed;
    const HeadlessBattleResult result = runHeadlessBattle(file, options);
    // Stops this stage at its first failing seed and names it, which is all that is needed to run
    // the same battle again.
    ASSERT_TRUE(result.ok) << GetParam() << " seed " << seed << ": " << result.failure;
    EXPECT_GE(result.winner, 0);
  }
}

// GoogleTest asks for the stage list while registering tests, before any test body has run, so
// shippedStages() cannot count on loadContent() having been called.
INSTANTIATE_TEST_SUITE_P(HeadlessBattle, ShippedStage, ::testing::ValuesIn(shippedStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores, so the name
                           // is cut at the first dot: "test_bed.xml" becomes "test_bed". Two
                           // stages alike up to that dot would clash, since the names must be
                           // unique.
                           return info.param.substr(0, info.param.find('.'));
                         });

// Plays the same file twice with equal options and compares the course of the battle, its final
// state and the recorded text.
TEST(HeadlessBattle, SameSeedGivesSameTraceAndByteIdenticalReplay) {
  loadContent();
  const CustomBattleFile file = loadStage("test_bed.xml");
  HeadlessBattleOptions options;
  options.seed = 42;
  const HeadlessBattleResult first = runHeadlessBattle(file, options);
  const HeadlessBattleResult second = runHeadlessBattle(file, options);
  ASSERT_TRUE(first.ok) << first.failure;
  EXPECT_EQ(first.traceHash, second.traceHash);
  EXPECT_EQ(first.stateHash, second.stateHash);
  EXPECT_EQ(first.replay, second.replay);
  options.seed = 43;
  // The counterpart of the checks above: a trace hash that ignored the battle would pass them, but
  // not this one.
  EXPECT_NE(runHeadlessBattle(file, options).traceHash, first.traceHash);
}

// Plays each battle live, then feeds its recorded replay to a second run and compares the two.
// Playback records a replay of its own, which must match the one it was fed.
TEST(HeadlessBattle, ReplayPlaysBackToTheSameWinnerAndFinalState) {
  loadContent();
  for (const char* stage : {"test_bed.xml", "scoring_duel_a.xml", "random_duel_b.xml", "novice_duel_a.xml"}) {
    const CustomBattleFile file = loadStage(stage);
    for (std::uint64_t seed : {3u, 11u}) {
      HeadlessBattleOptions options;
      options.seed = seed;
      const HeadlessBattleResult original = runHeadlessBattle(file, options);
      ASSERT_TRUE(original.ok) << original.failure;
      HeadlessBattleOptions playback;
      // No seed is set for the playback: what it needs of the original battle has to come from the
      // replay text.
      playback.replayIn = original.replay;
      const HeadlessBattleResult replayed = runHeadlessBattle(file, playback);
      ASSERT_TRUE(replayed.ok) << stage << " seed " << seed << ": " << replayed.failure;
      EXPECT_EQ(replayed.winner, original.winner) << stage;
      EXPECT_EQ(replayed.turns, original.turns) << stage;
      EXPECT_EQ(replayed.stateHash, original.stateHash) << stage;
      EXPECT_EQ(replayed.replay, original.replay) << stage;
    }
  }
}

TEST(HeadlessBattle, ReplaysOfTransformsAndRevivesReachTheLiveFinalState) {
  // Fenric Moonhowl's transforms and Old Mother Hesk's summons and Second Wind make the
  // one-level players simulate shuffles and penalty draws; a replay simulates none.
  loadContent();
  const CustomBattleFile file = loadStage("scoring_duel_c.xml");
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    HeadlessBattleOptions options;
    options.seed = seed;
    const HeadlessBattleResult original = runHeadlessBattle(file, options);
    ASSERT_TRUE(original.ok) << original.failure;
    HeadlessBattleOptions playback;
    playback.replayIn = original.replay;
    const HeadlessBattleResult replayed = runHeadlessBattle(file, playback);
    ASSERT_TRUE(replayed.ok) << "seed " << seed << ": " << replayed.failure;
    // The state hash is compared as well as the replay, since equal recorded moves alone would not
    // show that both runs ended in the same state.
    EXPECT_EQ(replayed.stateHash, original.stateHash) << "seed " << seed;
    EXPECT_EQ(replayed.replay, original.replay) << "seed " << seed;
  }
}

// Hashes the rules' state when a decision starts and again after each order the computer player
// has simulated. A simulation that fails to put everything back shows up as a differing hash.
TEST(HeadlessBattle, SnapshotRoundTripHoldsAtEveryComputerDecision) {
  loadContent();
  const CustomBattleFile file = loadStage("scoring_duel_b.xml");
  int decisions = 0;
  int simulations = 0;
  // One value serves every hooked player. That works as long as one decision is over before the
  // next one starts, because each start overwrites it.
  std::uint64_t saved = 0;
  std::string mismatch;
  HeadlessBattleOptions options;
  options.seed = 5;
  options.afterResolution = [&] {
    // Hook the thinkers once the players exist.
    for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
      auto* thinker = dynamic_cast<BattlePlayerAI_1LevelScoring*>(player);
      // Skips players of other types, for which the cast gives null, and those already hooked. The
      // callback runs after every resolution, and a set onThinkStart is the mark that the hooks
      // are in place.
      if (!thinker || thinker->onThinkStart) continue;
      thinker->onThinkStart = [&] {
        saved = BattleLogic::Singleton().hashState();
        ++decisions;
      };
      thinker->onSimulated = [&](const cAIHandCards& order) {
        ++simulations;
        // Keeps the first mismatch only; later ones may merely follow from it.
        if (mismatch.empty() && BattleLogic::Singleton().hashState() != saved)
          mismatch = "turn " + std::to_string(BattleLogic::Singleton().getCurrentTurn()) + " order " +
                     std::to_string(order.index);
      };
    }
  };
  const HeadlessBattleResult result = runHeadlessBattle(file, options);
  ASSERT_TRUE(result.ok) << result.failure;
  EXPECT_TRUE(mismatch.empty()) << "state changed by a simulation: " << mismatch;
  // Guards against an empty pass: with hooks that never fired, mismatch would be empty too. More
  // simulations than decisions means that at least some decisions weighed several orders.
  EXPECT_GT(decisions, 10);
  EXPECT_GT(simulations, decisions);
}

TEST(HeadlessBattle, OneLevelPlayerGoingOnFromSharedBeginningsPlaysTheBattlesItPlaysFromTheStart) {
  // Orders that begin alike go on from a snapshot of their shared beginning: every battle
  // must be the one played with each order simulated from the decision's start, and each
  // decision must leave the rules as it found them.
  loadContent();
  // What one battle leaves for comparison. The shared and the plain run each fill their own.
  struct Run {
    HeadlessBattleResult result;
    int sharedMoves = 0;
    std::string mismatch;
    std::vector<float> scores;  // every simulated order's, decision after decision
  };
  // Plays one battle with sharing on or off. The hooks refer to run and atStart, locals of this
  // call, so they are meant to fire only while runHeadlessBattle is at work.
  auto play = [](const CustomBattleFile& file, std::uint64_t seed, bool share) {
    BattlePlayerAI_1LevelScoring::sSharePrefixes = share;
    Run run;
    std::uint64_t atStart = 0;
    HeadlessBattleOptions options;
    options.seed = seed;
    options.afterResolution = [&] {
      for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
        auto* thinker = dynamic_cast<BattlePlayerAI_1LevelScoring*>(player);
        if (!thinker || thinker->onThinkStart) continue;
        thinker->onThinkStart = [&] { atStart = BattleLogic::Singleton().hashState(); };
        // Scores are appended as the orders are scored, so comparing two runs' vectors demands the
        // same orders in the same sequence with exactly equal floats.
        thinker->onScored = [&run](const cAIHandCards& order) { run.scores.push_back(order.score); };
        // The state is compared once, when the decision is over, where the test above compares it
        // after every order.
        thinker->onThinkEnd = [&run, &atStart, thinker] {
          run.sharedMoves += thinker->getLastMovesShared();
          if (run.mismatch.empty() && BattleLogic::Singleton().hashState() != atStart)
            run.mismatch = "turn " + std::to_string(BattleLogic::Singleton().getCurrentTurn());
        };
      }
    };
    run.result = runHeadlessBattle(file, options);
    // The switch is static and outlives this call. Without setting it back, a plain run would
    // leave sharing off for tests run later in the same process.
    BattlePlayerAI_1LevelScoring::sSharePrefixes = true;
    return run;
  };
  struct Case {
    const char* stage;
    const char* opponent;  // the second side's player instead of the file's, or none
    // Both ends are included: 38 to 40 is three battles. The table comes to 4 + 4 + 4 + 3 = 15
    // seeds, each played twice.
    std::uint64_t firstSeed, lastSeed;
  };
  const Case cases[] = {
      {"scoring_duel_a.xml", nullptr, 1, 4},
      {"scoring_duel_b.xml", nullptr, 1, 4},
      {"scoring_duel_c.xml", nullptr, 1, 4},
      // Cards' attributes worked out again on restoring a point made seed 39 go otherwise.
      {"scoring_duel_a.xml", "ai_noob", 38, 40},
  };
  int sharedMoves = 0;
  for (const Case& c : cases) {
    CustomBattleFile file = loadStage(c.stage);
    ASSERT_EQ(file.players.size(), 2u);
    // The first side always gets the one-level player, whatever the file says, so that each case
    // has a thinker to hook. The second side keeps the file's type unless the case names another.
    file.players[0].type = "ai_1lv";
    if (c.opponent) file.players[1].type = c.opponent;
    for (std::uint64_t seed = c.firstSeed; seed <= c.lastSeed; ++seed) {
      const std::string name = std::string(c.stage) + (c.opponent ? " against " + std::string(c.opponent) : "") +
                               " seed " + std::to_string(seed);
      const Run shared = play(file, seed, true);
      const Run plain = play(file, seed, false);
      ASSERT_TRUE(shared.result.ok && plain.result.ok) << name;
      // Compared as plain booleans, so a failure prints the battle's name and not two whole
      // replays or score lists.
      EXPECT_TRUE(shared.result.replay == plain.result.replay) << name << ": other moves";
      EXPECT_TRUE(shared.scores == plain.scores) << name << ": other scores";
      EXPECT_EQ(shared.result.traceHash, plain.result.traceHash) << name;
      EXPECT_EQ(shared.result.stateHash, plain.result.stateHash) << name;
      EXPECT_TRUE(shared.mismatch.empty()) << name << ": state changed at " << shared.mismatch;
      // Makes sure the plain run is a true baseline. If it shared beginnings too, the comparison
      // would set sharing against itself.
      EXPECT_EQ(plain.sharedMoves, 0);
      sharedMoves += shared.sharedMoves;
    }
  }
  // Equal battles would prove nothing had sharing hardly taken place, so the shared moves are
  // summed over all cases and must pass a floor.
  EXPECT_GT(sharedMoves, 1000) << "the orders went on from shared beginnings";
}

// Reads the recorded text back through the replay inventory and checks its parts: the seed, the
// random pool and the steps, which are looked up by turn number from 1.
TEST(HeadlessBattle, ReplayFileRecordsTurnsSeedPoolAndPenalties) {
  loadContent();
  HeadlessBattleOptions options;
  options.seed = 9;
  const HeadlessBattleResult result = runHeadlessBattle(loadStage("novice_duel_b.xml"), options);
  ASSERT_TRUE(result.ok) << result.failure;
  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  ASSERT_TRUE(replay.fromXmlString(result.replay, "replay"));
  EXPECT_TRUE(replay.hasSeed());
  EXPECT_EQ(replay.getSeed(), 9u);
  EXPECT_FALSE(replay.getPool().empty());
  ASSERT_NE(replay.find(1), nullptr);
  EXPECT_FALSE(replay.find(1)->draws.empty());
  // The last turn may end the battle before it has a step of its own. With 12 turns, 12 steps are
  // expected if turn 12 has one, otherwise 11.
  EXPECT_EQ(replay.size(), result.turns - (replay.find(result.turns) ? 0 : 1));
  // The inventory is a singleton, so what was loaded here would otherwise still be there for the
  // next user.
  replay.clear();
}

TEST(HeadlessBattle, MalformedFilesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    // Only a part of the message has to match. Where a place is given, "case" is the name handed
    // to parse and the number is the line: two line breaks come before the card element, hence
    // "case:3".
    const char* reason;
  };
  const Case cases[] = {
      {"<battle><player name='a' heros='1001' type='ai'/>", "Could not parse"},
      {"<battle><player name='a' heros='1001'/><player name='b' heros='1002' type='ai'/></battle>", "lacks"},
      {"<battle><player name='a' heros='1001' type='ai'/></battle>", "two players"},
      // Values the rules cannot hold are refused with the file and line that set them.
      {"<battle starting-mana='2147483600'><player name='a' heros='1001' type='ai'/></battle>",
       "case:1: <battle> starting-mana=2147483600 is out of range 0..10"},
      {"<battle starting-mana='-3'/>", "starting-mana=-3 is out of range"},
      {"<battle starting-mana='five'/>", "starting-mana=\"five\" is not a whole number"},
      {"<battle>\n<player name='a' heros='1001' type='ai'>\n<unit id='1001'><card id='100101' count='99999999'/></unit>"
       "</player></battle>",
       "case:3: <card> count=99999999 is out of range 0..10"},
      {"<battle><player name='a' heros='1001' type='ai'><unit id='1001' life='-5'/></player></battle>", "life=-5"},
      {"<battle><player name='a' heros='1001' type='ai' init-card-count='40'/></battle>", "init-card-count=40"},
  };
  for (const Case& c : cases) {
    CustomBattleFile file;
    std::string error;
    EXPECT_FALSE(CustomBattleFile::parse(c.text, "case", file, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  loadContent();
  CustomBattleFile file;
  std::string error;
  // An unknown player type gets through parsing; it is refused only when the run sets up the
  // battle, which is why this case checks the result and not the parse error.
  ASSERT_TRUE(CustomBattleFile::parse(
      "<battle><player name='a' heros='1001' type='nobody'/><player name='b' heros='1002' type='ai'/></battle>", "t",
      file, error));
  const HeadlessBattleResult result = runHeadlessBattle(file, {});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.failure.find("unknown player type"), std::string::npos) << result.failure;
}

// A battle file's heroes take their decks from the set-up's provider (the battle screen's
// player model), told each entry's variation and side; cards the file lists win; without a
// provider every hero plays one of each of its cards.
TEST(HeadlessBattle, BattleFileHeroesWithoutCardsTakeTheProvidersDecks) {
  loadContent();
  CustomBattleFile file;
  std::string error;
  // "1001:2" asks for variation 2 of the hero, while a bare "1002" stands for variation 0. Hero
  // 1002 also lists its own card, to set the file's list against the provider.
  ASSERT_TRUE(CustomBattleFile::parse(
      "<battle><player name='a' heros='1001:2,1002' type='ai'><unit id='1002'><card id='100201' count='3'/></unit>"
      "</player><player name='b' heros='1003' type='ai'/></battle>",
      "case", file, error))
      << error;
  // Counts the copies of each card id in one hero's deck. A card without copies has no entry at
  // all, so comparing whole maps also shows that nothing else is in the deck.
  const auto deckOf = [](BattlePlayer* player, int heroId) {
    std::map<int, int> copies;
    for (BattleHero* unit : player->getHeroArray())
      if (unit->getDefId() == heroId)
        for (const SkillCard* card : unit->getAvailableCardArray()) ++copies[card->getCardId()];
    return copies;
  };
  const auto build = [&](const CustomBattleSetup::DeckCopies& provider, std::vector<BattlePlayer*>& players) {
    CustomBattleSetup setup;
    // The provider has to be set before build, which is when it is asked for the decks.
    setup.setDeckCopies(provider);
    // A failed ASSERT leaves only this lambda, not the test around it. The check on players.size()
    // after the first call therefore stops the test before the players are indexed.
    ASSERT_TRUE(setup.build(file, false, error)) << error;
    players = setup.getPlayers();
  };
  std::vector<std::string> asked;
  std::vector<BattlePlayer*> players;
  build(
      [&](const HeroDef& hero, int variation, const std::string& side) {
        asked.push_back(std::to_string(hero.getId()) + ":" + std::to_string(variation) + "@" + side);
        // One count per card slot: four copies of the first card and none of the other seven, so
        // hero 1001 ends up with 100101 four times.
        return std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0};
      },
      players);
  ASSERT_EQ(players.size(), 2u);
  // Hero 1002 is asked about as well, although its deck then comes from the file: three copies of
  // 100201, not the provider's four.
  EXPECT_EQ(asked, (std::vector<std::string>{"1001:2@a", "1002:0@a", "1003:0@b"}));
  EXPECT_EQ(deckOf(players[0], 1001), (std::map<int, int>{{100101, 4}}));
  EXPECT_EQ(deckOf(players[0], 1002), (std::map<int, int>{{100201, 3}}));
  EXPECT_EQ(deckOf(players[1], 1003), (std::map<int, int>{{100301, 4}}));

  // An empty function means no provider. Hero 1001 now has eight different cards, one copy each,
  // 100108 being the last; the listed deck of 1002 stays as it was.
  build({}, players);
  EXPECT_EQ(deckOf(players[0], 1001).size(), 8u);
  EXPECT_EQ(deckOf(players[0], 1001).at(100108), 1);
  EXPECT_EQ(deckOf(players[0], 1002), (std::map<int, int>{{100201, 3}}));
}

// A guided turn naming a card the side cannot draw or use would leave the battle waiting for
// ever: such files are refused at load, with the file and line of the turn.
TEST(HeadlessBattle, GuidedTurnsNamingCardsOutsideTheDeckAreRefusedAtLoad) {
  // The deck in these cases holds 100101 alone, twice, because listing one card leaves out the
  // hero's others. Draws and uses are both held against it, and the message names the first card
  // that is not there: 100101 passes, 100201 is reported.
  loadContent();
  const char* kSides = "<player name='b' heros='1002' type='ai_noob'/></battle>";
  struct Case {
    std::string guide;
    const char* reason;
  };
  const Case cases[] = {
      {"<guide turn='1' draws='100101,100201'/>",
       "case:3: <guide> draws card 100201, which is not in the deck of side \"a\""},
      {"<guide turn='1' draws='999999'/>", "draws card 999999"},
      {"<guide turn='1' draws='100102'/>", "draws card 100102"},  // no copies of it in the file
      {"<guide turn='1' use='100201'/>", "uses card 100201"},
  };
  for (const Case& c : cases) {
    const std::string text =
        "<battle>\n<player name='a' heros='1001' type='ai_noob'><unit id='1001'><card id='100101' count='2'/></unit>"
        "<guided-play>\n" +
        c.guide + "</guided-play></player>" + kSides;
    CustomBattleFile file;
    std::string error;
    EXPECT_FALSE(CustomBattleFile::parse(text, "case", file, error)) << c.guide;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  CustomBattleFile file;
  std::string error;
  // The check must not refuse too much. This hero lists no cards and so has one of each, which
  // makes both 100101 and 100108 fair draws.
  EXPECT_TRUE(CustomBattleFile::parse(
      "<battle><player name='a' heros='1001' type='ai_noob'><guided-play><guide turn='1' draws='100101,100108' "
      "use='100101'/></guided-play></player><player name='b' heros='1002' type='ai_noob'/></battle>",
      "case", file, error))
      << error;
}

// Found by fuzzing: a guided turn drawing fewer cards than the turn draws left the rest
// pending for ever. The side draws the rest as usual and the battle plays to its end.
TEST(HeadlessBattle, AGuidedTurnDrawingFewerCardsThanTheTurnDrawsStillPlaysOn) {
  loadContent();
  // The shipped stage is changed in memory only, which keeps the test on a real guided battle
  // without a second copy of the file.
  std::ifstream in(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/guided_tutorial.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string stage = text.str();
  const std::string three = "draws=\"100102,100502,100202\"";
  const std::size_t at = stage.find(three);
  // The search is for the exact attribute text. Should the stage be reworded, the test stops here
  // with a clear failure instead of calling replace with npos, which throws.
  ASSERT_NE(at, std::string::npos);
  // Two of the three cards remain, so the guided turn names one card fewer than the turn draws.
  stage.replace(at, three.size(), "draws=\"100102,100202\"");
  CustomBattleFile file;
  std::string error;
  ASSERT_TRUE(CustomBattleFile::parse(stage, "short_draws", file, error)) << error;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    HeadlessBattleOptions options;
    options.seed = seed;
    const HeadlessBattleResult result = runHeadlessBattle(file, options);
    // A pending draw that nobody makes would leave the battle without progress, and the run would
    // come back as not ok.
    EXPECT_TRUE(result.ok) << "seed " << seed << ": " << result.failure;
  }
}
