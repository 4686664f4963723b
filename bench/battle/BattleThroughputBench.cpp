// Whole battles per second, headless with logging off, for the simple computer players
// (the novice and the random player) and, for comparison, the one-level player.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/CustomBattleFile.h"
#include "battle/HeadlessBattle.h"
#include "engine/core/Log.h"

namespace {

void runBattles(benchmark::State& state, const char* stage) {
    engine::setLogLevel(engine::LogLevel::Warning);
    std::string error;
    CustomBattleFile file;
    if (!loadBattleContent(QUELLMOOR_RESOURCES_DIR, error) ||
        !CustomBattleFile::load(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + stage, file, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::uint64_t seed = 1;
    std::int64_t turns = 0;
    for (auto _ : state) {
        HeadlessBattleOptions options;
        options.seed = seed++;
        options.checkInvariants = false;
        const HeadlessBattleResult result = runHeadlessBattle(file, options);
        if (!result.ok) {
            state.SkipWithError(result.failure.c_str());
            return;
        }
        turns += result.turns;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns_per_battle"] =
        benchmark::Counter(static_cast<double>(turns) / static_cast<double>(state.iterations()));
}

void BM_BattleNovices(benchmark::State& state) { runBattles(state, "novice_duel_a.xml"); }
void BM_BattleRandomPlayers(benchmark::State& state) { runBattles(state, "random_duel_a.xml"); }
void BM_BattleOneLevelPlayers(benchmark::State& state) { runBattles(state, "scoring_duel_a.xml"); }

BENCHMARK(BM_BattleNovices)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleRandomPlayers)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOneLevelPlayers)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
