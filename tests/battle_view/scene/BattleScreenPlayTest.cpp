// Whole battles through the battle screen: a scripted person taps the local side's cards
// and buttons, the computer plays the other; the replay of it plays back on the screen.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace {

using battleview_test::BattleScreenTest;

struct TurnRecord {
  bool local = false;
  std::vector<int> states;
};

struct PlayOutcome {
  bool finished = false;
  int winner = -1;
  std::uint64_t stateHash = 0;
  int turns = 0;
  int inconsistencies = 0;
  int recorderLeftAtTurnEnd = 0;
  int taps = 0;
  std::vector<TurnRecord> turnStates;
  std::vector<std::string> replayFiles;
};

class BattleScreenPlay : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options.onState = [this](BattleSceneState state) {
      if (state == BattleSceneState::PreTurnBegin) {
        outcome.turnStates.emplace_back();
        BattlePlayer* active = BattleLogic::Singleton().getActivePlayer();
        outcome.turnStates.back().local = active && active->getType() == PlayerType::Local;
      }
      if (!outcome.turnStates.empty()) outcome.turnStates.back().states.push_back(static_cast<int>(state));
    };
    options.onTurnEndChecked = [this](int wrong, std::size_t steps) {
      outcome.inconsistencies += wrong;
      outcome.recorderLeftAtTurnEnd += static_cast<int>(steps);
    };
    options.onBattleEnd = [this](int winner, std::uint64_t hash, int turns) {
      outcome.winner = winner;
      outcome.stateHash = hash;
      outcome.turns = turns;
    };
  }

  void playLocalSide(cBattleScene* screen) { outcome.taps += person.act(*driver, screen); }

  // Frames until the screen has switched to the battle's destination.
  void playToResult(int maxFrames) {
    for (int frame = 0; frame < maxFrames && arrivals.empty(); ++frame) {
      frames(1);
      if (cBattleScene* screen = scene()) playLocalSide(screen);
    }
    outcome.finished = !arrivals.empty();
    for (const auto& entry : std::filesystem::directory_iterator(writable))
      if (entry.path().string().ends_with(".replay.xml")) outcome.replayFiles.push_back(entry.path().string());
  }

  PlayOutcome outcome;
  battleview_test::ScriptedPerson person;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The view states of a turn: pre-turn begin, turn begin, the draw phase (which the local
// side skips in a turn without draws; the computer side always passes it, its opening
// draws included), the use phase, then for the local side its confirmed end (6, or 5
// once no card is affordable).
void expectTurnSequences(const std::vector<TurnRecord>& turns) {
  ASSERT_GT(turns.size(), 2u);
  for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
    std::vector<int> s = turns[i].states;
    ASSERT_GE(s.size(), 3u) << "turn " << i + 1;
    EXPECT_EQ(s[0], 1) << "turn " << i + 1;
    EXPECT_EQ(s[1], 2) << "turn " << i + 1;
    std::size_t k = 2;
    if (!turns[i].local) {
      EXPECT_EQ(s[k], 3) << "turn " << i + 1;
    }
    if (s[k] == 3) ++k;
    ASSERT_LT(k, s.size()) << "turn " << i + 1;
    EXPECT_EQ(s[k], 4) << "turn " << i + 1;
    for (++k; k < s.size(); ++k) {
      EXPECT_TRUE(turns[i].local) << "turn " << i + 1 << " of the computer side ends through the rules alone";
      EXPECT_TRUE(s[k] == 6 || s[k] == 5) << "turn " << i + 1 << " state " << s[k];
    }
  }
}

TEST_F(BattleScreenPlay, APersonTappingTheLocalSidePlaysAWholeBattleToTheResultScreen) {
  auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->isInitialized());
  playToResult(60 * 60 * 40);
  ASSERT_TRUE(outcome.finished) << "no result after " << outcome.turns << " turns";
  EXPECT_EQ(arrivals.front(), std::make_pair(15, -1));  // a custom battle returns to the main menu
  EXPECT_GE(outcome.winner, 0);
  EXPECT_GT(outcome.taps, 10);
  EXPECT_EQ(outcome.inconsistencies, 0);
  EXPECT_EQ(outcome.recorderLeftAtTurnEnd, 0);
  expectTurnSequences(outcome.turnStates);
  ASSERT_EQ(outcome.replayFiles.size(), 1u);
}

TEST_F(BattleScreenPlay, TheSameSeedGivesTheSameReplayAndTheReplayPlaysBackToTheSameEnd) {
  auto* first = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  ASSERT_NE(open(first), nullptr);
  playToResult(60 * 60 * 40);
  ASSERT_TRUE(outcome.finished);
  const PlayOutcome original = outcome;
  ASSERT_EQ(original.replayFiles.size(), 1u);
  const std::string replay = readFile(original.replayFiles.front());

  outcome = PlayOutcome{};
  arrivals.clear();
  person = battleview_test::ScriptedPerson{};
  auto* second = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  ASSERT_NE(open(second), nullptr);
  playToResult(60 * 60 * 40);
  ASSERT_TRUE(outcome.finished);
  ASSERT_EQ(outcome.replayFiles.size(), 2u);
  std::string again;
  for (const std::string& file : outcome.replayFiles)
    if (file != original.replayFiles.front()) again = readFile(file);
  EXPECT_EQ(again, replay);

  outcome = PlayOutcome{};
  arrivals.clear();
  const std::string name = std::filesystem::path(original.replayFiles.front()).filename().string();
  auto* playback = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", name, BattleMode::Custom, false, 0);
  ASSERT_NE(open(playback), nullptr);
  playToResult(60 * 60 * 40);
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.winner, original.winner);
  EXPECT_EQ(outcome.stateHash, original.stateHash);
  EXPECT_EQ(outcome.inconsistencies, 0);
}

// The player model's teams: practice against the computer's practice team, and the
// campaign team against a stage's enemy, each to its own result screen.
class BattleScreenModelPlay : public BattleScreenPlay {
 protected:
  void SetUp() override {
    BattleScreenPlay::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(testsupport::kResources, error)) << error;
    cGamePlayer* player = cGamePlayer::singleton();
    player->reset();
    team(HeroTeamType::Practice, {1001, 1005, 1002});
    team(HeroTeamType::PracticeOpponent, {1004, 1007, 1011});
    team(HeroTeamType::Campaign, {1001, 1005, 1002});
  }
  void team(HeroTeamType type, const std::vector<int>& ids) { battleview_test::equipTeam(type, ids); }
};

TEST_F(BattleScreenModelPlay, APracticeBattleGoesBackToTheAdventureScreen) {
  ASSERT_NE(open(BattleSceneArgs::create(true, "", "", BattleMode::Practice, false, 0)), nullptr);
  ASSERT_TRUE(scene()->isInitialized());
  EXPECT_EQ(BattleLogic::Singleton().getPlayer(1)->getType(), PlayerType::AI1Level);
  playToResult(60 * 60 * 60);
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(arrivals.front(), std::make_pair(24, 4));
  EXPECT_EQ(outcome.inconsistencies, 0);
  expectTurnSequences(outcome.turnStates);
}

TEST_F(BattleScreenModelPlay, ACampaignStageGoesToTheResultScreen) {
  ASSERT_NE(open(BattleSceneArgs::create(true, "PVE_01.xml", "", BattleMode::PVE, false, 0)), nullptr);
  ASSERT_TRUE(scene()->isInitialized());
  playToResult(60 * 60 * 60);
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(arrivals.front(), std::make_pair(23, 3));
  EXPECT_EQ(outcome.inconsistencies, 0);
}

TEST_F(BattleScreenPlay, WithoutTheCoinAnimationTheFirstTurnStillBegins) {
  // A store that is not empty is not read again: this one has no "coin-drop".
  auto* stand = new AnimationDef();
  stand->id = 1;
  stand->pattern = "x_%d.png";
  AnimationDefInventory::Singleton()->insert(1, std::unique_ptr<AnimationDef>(stand));
  testsupport::LogCapture log;
  ASSERT_NE(open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0)), nullptr);
  // (who goes first is read for as long as after a coin before turn 1 begins)
  for (int frame = 0; frame < 60 * 20 && BattleLogic::Singleton().getCurrentTurn() < 2; ++frame) {
    frames(1);
    if (cBattleScene* screen = scene()) playLocalSide(screen);
  }
  EXPECT_TRUE(log.contains("No playable \"coin-drop\""));
  EXPECT_GE(BattleLogic::Singleton().getCurrentTurn(), 2);
}

TEST_F(BattleScreenPlay, ALocalSideThatNeverActsHasItsTurnEndedAfterSixtySecondsOfGameClock) {
  BattleSceneOptions::shared().forceTurnTimers = true;
  ASSERT_NE(open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0)), nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  const double start = driver->getClock().now();
  // Nobody taps: the local side's turns (with their draws, from the second on) end by time.
  int localTurnsEnded = 0;
  int lastTurn = 0;
  for (int frame = 0; frame < 60 * 60 * 8 && logic.getCurrentTurn() < 6; ++frame) {
    frames(1);
    if (logic.getCurrentTurn() != lastTurn) {
      if (lastTurn % 2 == 1) ++localTurnsEnded;
      lastTurn = logic.getCurrentTurn();
    }
  }
  EXPECT_GE(logic.getCurrentTurn(), 6);
  EXPECT_GE(localTurnsEnded, 2);
  EXPECT_GT(driver->getClock().now() - start, 2 * 60.0);  // each local turn waited out its minute
  EXPECT_EQ(outcome.inconsistencies, 0);
  EXPECT_EQ(outcome.taps, 0);
}

}  // namespace
