// Whole battles per second, headless with logging off, for the simple computer players
// (the novice and the random player) and, for comparison, the one-level player.

#include "BattleBenchSupport.h"

namespace {

void runBattles(benchmark::State& state, const char* stage) {
    CustomBattleFile file;
    if (!battlebench::loadStage(state, stage, file)) return;
    std::uint64_t seed = 1;
    std::int64_t turns = 0;
    for (auto _ : state) {
        HeadlessBattleOptions options;
        options.seed = seed++;
        HeadlessBattleResult result;
        if (!battlebench::playBattle(state, file, options, result)) return;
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
