// Whole battles headless with logging off: the novice, the random and the one-level
// players. Per battle, the wall time and the CPU time of the whole process (every thread:
// the benchmark's own CPU figure counts only the calling thread and would hide workers),
// battles per CPU-second and the ratio of wall to CPU time. Targets on this machine:
// random at least 2,000 battles per CPU-second, one-level at least 100, novices no slower
// than before, and wall time within 1.3 times CPU time for all three.

#include <sys/resource.h>

#include <chrono>
#include <string>

#include "BattleBenchSupport.h"

namespace {

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long voluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

void runBattles(benchmark::State& state, const std::string& path) {
  CustomBattleFile file;
  if (!battlebench::loadBattleFile(state, path, file)) return;
  std::uint64_t seed = 1;
  std::int64_t turns = 0;
  const double cpuStart = processCpuSeconds();
  const long switchesStart = voluntarySwitches();
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    HeadlessBattleOptions options;
    options.seed = seed++;
    HeadlessBattleResult result;
    if (!battlebench::playBattle(state, file, options, result)) return;
    turns += result.turns;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = processCpuSeconds() - cpuStart;
  const double battles = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.counters["turns_per_battle"] = static_cast<double>(turns) / battles;
  state.counters["wall_ms_per_battle"] = wall * 1000.0 / battles;
  state.counters["cpu_ms_per_battle"] = cpu * 1000.0 / battles;
  state.counters["battles_per_cpu_s"] = cpu > 0.0 ? battles / cpu : 0.0;
  state.counters["wall_over_cpu"] = cpu > 0.0 ? wall / cpu : 0.0;
  state.counters["switches_per_battle"] = static_cast<double>(voluntarySwitches() - switchesStart) / battles;
}

std::string stage(const char* name) { return std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + name; }

void BM_BattleNovices(benchmark::State& state) { runBattles(state, stage("novice_duel_a.xml")); }
void BM_BattleRandomPlayers(benchmark::State& state) { runBattles(state, stage("random_duel_a.xml")); }
// No shipped stage has five heroes a side, the random player's busiest listing: the
// benchmark's own file (bench/battle/random_five_a_side.xml).
void BM_BattleRandomPlayersFiveASide(benchmark::State& state) {
  runBattles(state, std::string(QUELLMOOR_SOURCE_DIR) + "/bench/battle/random_five_a_side.xml");
}
void BM_BattleOneLevelPlayers(benchmark::State& state) { runBattles(state, stage("scoring_duel_a.xml")); }

BENCHMARK(BM_BattleNovices)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleRandomPlayers)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleRandomPlayersFiveASide)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleOneLevelPlayers)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
