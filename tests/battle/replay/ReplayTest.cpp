// Replay files: what the reader makes of well-formed, older and broken files, what the
// writer records of a scripted battle (uses, an empty turn, the penalty card), and
// playback of every kind of battle reaching the very same end.

#include <tinyxml2.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "BattleTestSupport.h"
#include "battle/headless/BattleDriver.h"
#include "battle/players/Guided.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleClock.h"
#include "engine/core/Log.h"
#include "model/CardDefInventory.h"

using namespace battletest;

namespace {

// A scripted battle of two novices: the first side uses two cards in turn 1 and none in
// turn 3 (so it pays the penalty), the rest plays itself out.
const char* kScriptedBattle = R"(<battle starting-mana="5">
  <player name="Scripted" heros="1001,1002" type="ai_noob">
    <guided-play>
      <guide turn="1" draws="100101,100201" use="100101,100201"/>
      <guide turn="3" max-use-count="0"/>
    </guided-play>
  </player>
  <player name="Other" heros="1003,1006" type="ai_noob"/>
</battle>)";

// A parse error is reported through EXPECT because the fatal ASSERT forms work only in functions
// returning void; the caller gets a file object either way.
CustomBattleFile scriptedBattle() {
  CustomBattleFile file;
  std::string error;
  EXPECT_TRUE(CustomBattleFile::parse(kScriptedBattle, "scripted", file, error)) << error;
  return file;
}

// Binary mode keeps the bytes as they are on disk, which the exact comparisons need. A file that
// cannot be opened gives an empty string, so it shows up as a mismatch with the expected document.
std::string readText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// The content is loaded first because the reader checks card ids against the card definitions and
// rejects a file that names an unknown one.
TEST(Replay, ReaderTakesTurnsAndOptionalAttributesAndKeepsTheFirstOfATurn) {
  loadContent();
  struct Case {
    const char* text;
    bool read;
    int turns;
    bool hasSeed;
    const char* why;
  };
  // Reading is all or nothing: in the case with card 999999 turn 1 is fine, yet the expected
  // number of turns is 0. A bad seed, by contrast, only costs the seed and the turns are still
  // read.
  const Case cases[] = {
      {R"(<data seed="7" pool="0.5 0.25"><turn id="1" draws="100101,100102" use="100102"/><turn id="2" draws="" use=""/></data>)",
       true, 2, true, "a file of ours"},
      {R"(<data><turn id="1" draws="100101,100102" use="100102"/></data>)", true, 1, false,
       "an older file without seed and pool"},
      {R"(<anything future="x"><turn id="3" use="100105" later="y"/><other/></anything>)", true, 1, false,
       "any root name; unknown attributes and elements are ignored"},
      {R"(<data seed="not-a-number"><turn id="1"/></data>)", true, 1, false, "an unreadable seed is no seed"},
      {"<data><turn id='1'>", false, 0, false, "unparsable"},
      {R"(<data><turn id="1" draws="100101"/><turn id="2" draws="999999"/></data>)", false, 0, false,
       "a card the card file does not know"},
      {R"(<data><turn id="1" use="100101" penalty="5"/></data>)", false, 0, false, "an unknown penalty card"},
      {"", false, 0, false, "empty"},
  };
  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  for (const Case& c : cases) {
    // The inventory is shared, so without this a failed read could leave the previous case's turns
    // and seed to be counted for this one.
    replay.clear();
    EXPECT_EQ(replay.fromXmlString(c.text, "case"), c.read) << c.why;
    EXPECT_EQ(replay.size(), c.turns) << c.why;
    EXPECT_EQ(replay.hasSeed(), c.hasSeed) << c.why;
  }

  // Turn 4 appears twice with different uses, so the list found below tells which record won:
  // 100107 from the first, not 100201 from the second. Turn 5 has nothing but its id and shows the
  // defaults: empty lists and -1 for no penalty card.
  ASSERT_TRUE(replay.fromXmlString(
      R"(<data seed="7" pool="0.5 0.25"><turn id="4" draws="100106,100107" use="100107" penalty="100108"/><turn id="4" use="100201"/>)"
      R"(<turn id="5"/></data>)",
      "case"));
  EXPECT_EQ(replay.getSeed(), 7u);
  EXPECT_EQ(replay.getPool(), "0.5 0.25");
  ASSERT_NE(replay.find(4), nullptr);
  EXPECT_EQ(replay.find(4)->draws, (std::vector<int>{100106, 100107}));
  EXPECT_EQ(replay.find(4)->uses, (std::vector<int>{100107}));  // the first record of turn 4
  EXPECT_EQ(replay.find(4)->penaltyCardId, 100108);
  ASSERT_NE(replay.find(5), nullptr);
  EXPECT_TRUE(replay.find(5)->uses.empty());
  EXPECT_EQ(replay.find(5)->penaltyCardId, -1);
  EXPECT_EQ(replay.find(6), nullptr);

  // A file that cannot be read leaves what was loaded.
  EXPECT_FALSE(replay.fromXml(std::string(QUELLMOOR_TEST_DATA_DIR) + "/no-such.replay.xml"));
  // Turns 4 and 5 from the read above are still there; the repeated turn 4 counted once.
  EXPECT_EQ(replay.size(), 2);
  replay.clear();
}

// The battle is recorded once, its text is checked turn by turn, and then the same text drives a
// second battle that must match the first.
TEST(Replay, WriterRecordsUsesEmptyTurnsAndThePenaltyAndPlaybackHonoursThem) {
  loadContent();
  const CustomBattleFile file = scriptedBattle();
  HeadlessBattleOptions options;
  options.seed = 21;
  const HeadlessBattleResult original = runHeadlessBattle(file, options);
  ASSERT_TRUE(original.ok) << original.failure;

  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  // The text is read into the shared inventory only to look inside it. It is cleared again before
  // the playback, which receives the replay through its own options.
  ASSERT_TRUE(replay.fromXmlString(original.replay, "written"));
  ASSERT_NE(replay.find(1), nullptr);
  EXPECT_EQ(replay.find(1)->draws, (std::vector<int>{100101, 100201}));
  EXPECT_EQ(replay.find(1)->uses, (std::vector<int>{100101, 100201}));
  EXPECT_EQ(replay.find(1)->penaltyCardId, -1);
  ASSERT_NE(replay.find(3), nullptr);
  EXPECT_TRUE(replay.find(3)->uses.empty());
  // Which card is taken is left open; any id from 0 up will do, since -1 stands for no penalty.
  EXPECT_GE(replay.find(3)->penaltyCardId, 0) << "the card the penalty took";
  replay.clear();

  // No seed is set for the playback, so the equal winner, turn count and state hash have to come
  // from the replay text.
  HeadlessBattleOptions playback;
  playback.replayIn = original.replay;
  const HeadlessBattleResult replayed = runHeadlessBattle(file, playback);
  ASSERT_TRUE(replayed.ok) << replayed.failure;
  EXPECT_EQ(replayed.winner, original.winner);
  EXPECT_EQ(replayed.turns, original.turns);
  EXPECT_EQ(replayed.stateHash, original.stateHash);
  // A played-back battle is recorded too, and its record must be the same text again, so playing a
  // replay never changes it.
  EXPECT_EQ(replayed.replay, original.replay);
}

namespace {
// Plays the scripted battle with its replay written into the folder; checks after every
// resolution that the file holds the whole battle so far. Returns the final document.
std::string playIntoFolder(const std::filesystem::path& folder, std::uint64_t seed) {
  BattleLogic& logic = BattleLogic::Singleton();
  // The clock lives on this function's stack while BattleLogic is shared and keeps a pointer to
  // it, so the pointer has to be reset before returning.
  LockstepBattleClock clock;
  logic.setClock(&clock);
  logic.seedRandom(seed);
  logic.setReplayDirectory(folder.string());
  CustomBattleSetup setup;
  std::string error;
  EXPECT_TRUE(setup.build(scriptedBattle(), false, error)) << error;
  logic.initialize(setup.getPlayers(), true);
  BattleDriver driver(logic, clock);
  driver.attach();
  // The hook compares the file with the in-memory document after each resolution, so a write that
  // is late or partial fails at the turn it happens, not just at the end.
  driver.afterResolution = [&] {
    const std::filesystem::path file = folder / (logic.getReplayFileName() + ".replay.xml");
    EXPECT_EQ(readText(file), logic.replayDocument()) << "turn " << logic.getCurrentTurn();
  };
  EXPECT_EQ(driver.run(), BattleDriver::Outcome::GameOver) << driver.getFailure();
  // The document is taken before release(), while the battle it describes is still loaded.
  const std::string document = logic.replayDocument();
  logic.release();
  // These settings outlive the battle in the shared BattleLogic. Left in place, later battles
  // would go on with this folder and with a clock that no longer exists.
  logic.setReplayDirectory({});
  logic.setClock(nullptr);
  return document;
}
}  // namespace

TEST(Replay, TheWriterWritesTheSameBytesAsAnXmlPrinter) {
  // Replays written before stay what is written now: the text equals tinyxml2's printing
  // of the same elements, for each optional part and for values that need escaping.
  auto printed = [](const std::vector<ReplayStep>& steps, std::uint64_t seed, const std::string& pool) {
    // tinyxml2 prints attributes in the order they were first set, so the order of the calls here
    // is part of the expected bytes.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("data");
    // The seed goes in as decimal text, which carries the full unsigned 64-bit range; one case
    // below uses the largest value, 18446744073709551615.
    root->SetAttribute("seed", std::to_string(seed).c_str());
    if (!pool.empty()) root->SetAttribute("pool", pool.c_str());
    document.InsertEndChild(root);
    for (const ReplayStep& step : steps) {
      tinyxml2::XMLElement* turn = document.NewElement("turn");
      turn->SetAttribute("id", step.turnId);
      // Both lists are written even when empty, as draws="" and use="", unlike the pool, the
      // penalty and the use moments, which are left out when there is nothing to say.
      turn->SetAttribute("draws", joinIdList(step.draws).c_str());
      turn->SetAttribute("use", joinIdList(step.uses).c_str());
      if (step.penaltyCardId >= 0) turn->SetAttribute("penalty", step.penaltyCardId);
      if (!step.useMoments.empty()) {
        std::vector<int> packed;
        // Each moment becomes one number, resolved times 1000 plus used: {0, 1} gives 1 and {2, 3}
        // gives 2003. The two parts stay distinguishable only while used is below 1000.
        for (const ReplayStep::Moment& moment : step.useMoments) packed.push_back(moment.resolved * 1000 + moment.used);
        turn->SetAttribute("use-at", joinIdList(packed).c_str());
      }
      root->InsertEndChild(turn);
    }
    // A printer made without arguments is not compact, so line breaks and indentation are part of
    // the comparison too.
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr());
  };
  ReplayStep plain;
  plain.turnId = 1;
  // This step fills each optional part, while the plain one has only its id and the negative one
  // checks that minus signs survive in the turn id and in a list.
  ReplayStep full;
  full.turnId = 12;
  full.draws = {100101, 100201, 100301};
  full.uses = {100201, 100101};
  full.useMoments = {{0, 1}, {2, 3}};
  full.penaltyCardId = 100404;
  ReplayStep negative;
  negative.turnId = -3;
  negative.uses = {-1};
  struct Case {
    const char* what;
    std::vector<ReplayStep> steps;
    std::uint64_t seed;
    std::string pool;
  };
  // The first case has neither turns nor pool, so the root must be closed in a single tag. The
  // last two put markup characters and both kinds of quote into the pool, also next to each other
  // and at its ends, where an escaping loop most easily drops or doubles text.
  const Case cases[] = {
      {"nothing", {}, 0, ""},
      {"a pool only", {}, 18446744073709551615ull, "0.25 0.5 1e-05"},
      {"turns", {plain, full, negative}, 7, "0.1 0.9"},
      {"turns, no pool", {full}, 1, ""},
      {"a pool to escape", {plain}, 2, "a&b<c>d\"e'f"},
      {"escapes side by side and at both ends", {}, 3, "<\"&'<>x>"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplayStepInventory::toXml(c.steps, c.seed, c.pool), printed(c.steps, c.seed, c.pool)) << c.what;
}

TEST(Replay, EveryBattleWritesItsOwnFileHoldingEveryTurnUpToTheLastWrite) {
  loadContent();
  // The process id in the name keeps test processes running side by side out of each other's
  // folder; removing it first clears what an earlier process with the same id may have left.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quellmoor-replay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Two battles in quick succession, most often within the same second.
  const std::string first = playIntoFolder(folder, 4);
  // If both battles chose the same file name, the second would overwrite the first and the folder
  // would hold one document instead of two.
  const std::string second = playIntoFolder(folder, 5);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string().find(".replay.xml"), std::string::npos);
    files.push_back(readText(entry.path()));
  }
  // A directory is listed in no particular order, so both lists are sorted before they are
  // compared.
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
  std::filesystem::remove_all(folder);
}

// The playback is given fewer turns than the battle needs and must come back as failed, with a
// reason and without a winner.
TEST(Replay, PlaybackRunningOutOfRecordsStopsLoudly) {
  loadContent();
  HeadlessBattleOptions options;
  options.seed = 8;
  const HeadlessBattleResult original = runHeadlessBattle(loadStage("test_bed.xml"), options);
  ASSERT_TRUE(original.ok) << original.failure;
  // Keep the first three turns only.
  std::string truncated = original.replay;
  // The cut relies on turns being written in order and on this battle reaching turn 4; the
  // assertion stops the test if it does not.
  const std::size_t cut = truncated.find("<turn id=\"4\"");
  ASSERT_NE(cut, std::string::npos);
  // The closing tag goes back on so that the text still parses. The failure then comes from the
  // missing records and not from broken XML.
  truncated = truncated.substr(0, cut) + "</data>\n";
  HeadlessBattleOptions playback;
  playback.replayIn = truncated;
  const HeadlessBattleResult replayed = runHeadlessBattle(loadStage("test_bed.xml"), playback);
  EXPECT_FALSE(replayed.ok);
  EXPECT_EQ(replayed.winner, -1);
  EXPECT_FALSE(replayed.failure.empty());
}

// A replay whose turns use nothing lets the hand grow past what the rules allow; one that
// draws a card its deck does not hold could only wait. Either ends the battle with an error.
TEST(Replay, PlaybackThatCannotGoOnEndsTheBattleWithAnError) {
  loadContent();
  HeadlessBattleOptions options;
  options.seed = 8;
  const HeadlessBattleResult original = runHeadlessBattle(loadStage("test_bed.xml"), options);
  ASSERT_TRUE(original.ok) << original.failure;
  // The attributes are removed whole, name and value, while the draws stay. For use-at the
  // pattern's first choice, use, fails at the equals sign and the second one matches. The reader
  // takes a missing use as an empty list.
  const std::string noUses = std::regex_replace(original.replay, std::regex(R"((use|use-at|penalty)="[^"]*")"), "");
  // The first draw of turn 3 names a card of the other side's heroes.
  std::string foreign = original.replay;
  const std::string turn3 = "<turn id=\"3\" draws=\"";
  const std::size_t at = foreign.find(turn3);
  ASSERT_NE(at, std::string::npos);
  // The six characters after the opening quote are the first card id, so only that id changes and
  // the rest of the list stays. The new id is one the card file knows, which lets the reader
  // accept the text and leaves the problem to the playback.
  foreign.replace(at + turn3.size(), 6, "100301");
  for (const std::string& broken : {noUses, foreign}) {
    std::vector<std::string> errors;
    // Only messages at error level are kept. The sink refers to this round's errors list, so it is
    // removed right after the battle, before the list goes out of scope.
    engine::setLogSink([&](engine::LogLevel level, std::string_view, std::string_view message) {
      if (level == engine::LogLevel::Error) errors.emplace_back(message);
    });
    HeadlessBattleOptions playback;
    playback.replayIn = broken;
    const HeadlessBattleResult replayed = runHeadlessBattle(loadStage("test_bed.xml"), playback);
    engine::setLogSink({});
    EXPECT_TRUE(replayed.ok) << replayed.failure;  // ended, neither stalled nor breaking the rules
    // This has to be fatal, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    // The last error is the one that must name the end of the playback; earlier errors are
    // allowed.
    EXPECT_NE(errors.back().find("cannot go on"), std::string::npos) << errors.back();
  }
}

// Nine battles, three stages with three seeds each, are recorded and searched for system cards,
// the kind summoned units cast by themselves.
TEST(Replay, CardsCastBySummonedUnitsAreNotRecorded) {
  loadContent();
  // Counts the system cards that really resolved. Without it the test would also pass if no unit
  // had ever cast one and there had been nothing to leave out.
  int autoCasts = 0;
  for (const char* stage : {"test_bed.xml", "random_duel_a.xml", "random_duel_b.xml"}) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      HeadlessBattleOptions options;
      options.seed = seed;
      options.afterResolution = [&] {
        for (SkillCard* card : BattleLogic::Singleton().getResolvedCards())
          autoCasts += card->getCardDef()->isSystemCard() ? 1 : 0;
      };
      const HeadlessBattleResult result = runHeadlessBattle(loadStage(stage), options);
      ASSERT_TRUE(result.ok) << result.failure;
      ReplayStepInventory& replay = ReplayStepInventory::Singleton();
      ASSERT_TRUE(replay.fromXmlString(result.replay, "written"));
      for (int turn = 1; turn <= result.turns; ++turn) {
        const ReplayStep* step = replay.find(turn);
        // A turn without a record is skipped, since the test is only about what the recorded uses
        // contain.
        if (!step) continue;
        for (int id : step->uses) {
          const CardDef* definition = CardDefInventory::Singleton()->find(id);
          ASSERT_NE(definition, nullptr) << id;
          EXPECT_FALSE(definition->isSystemCard()) << stage << " turn " << turn << " card " << id;
        }
      }
      replay.clear();
    }
  }
  // The sum runs over all nine battles, so a single one without such casts is fine.
  EXPECT_GT(autoCasts, 0) << "the battles should have summoned units that cast";
}
