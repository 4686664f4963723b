// Whole battles through the battle screen: a scripted person taps the local side's cards
// and buttons, the computer plays the other; the replay of it plays back on the screen.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/SkillCardWidget.h"

namespace {

using battleview_test::BattleScreenTest;

struct TurnRecord {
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
            if (state == BattleSceneState::PreTurnBegin) outcome.turnStates.emplace_back();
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

// The view states of a turn: pre-turn begin, turn begin, the draw phase (skipped by a
// turn without draws), the use phase, then for the local side its confirmed end (6, or 5
// once no card is affordable).
void expectTurnSequences(const std::vector<TurnRecord>& turns) {
    ASSERT_GT(turns.size(), 2u);
    for (std::size_t i = 0; i + 1 < turns.size(); ++i) {
        std::vector<int> s = turns[i].states;
        ASSERT_GE(s.size(), 3u) << "turn " << i + 1;
        EXPECT_EQ(s[0], 1) << "turn " << i + 1;
        EXPECT_EQ(s[1], 2) << "turn " << i + 1;
        std::size_t k = 2;
        if (s[k] == 3) ++k;
        ASSERT_LT(k, s.size()) << "turn " << i + 1;
        EXPECT_EQ(s[k], 4) << "turn " << i + 1;
        for (++k; k < s.size(); ++k) EXPECT_TRUE(s[k] == 6 || s[k] == 5) << "turn " << i + 1 << " state " << s[k];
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

}  // namespace
