// The one-level computer player's decision time: every decision of a fixed set of
// scoring battles (fixed stages and seeds, so the same mid-battle states every run), timed,
// with the orders it listed and simulated.

#include <algorithm>
#include <vector>

#include "BattleBenchSupport.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/rules/BattleLogic.h"

namespace {

struct Decision {
  double milliseconds = 0.0;
  int orders = 0;
  int simulated = 0;
};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Plays the battle and notes every decision of a one-level player: the wall time of its
// thinking, the orders it listed and those it simulated.
void collectDecisions(const CustomBattleFile& file, std::uint64_t seed, std::vector<Decision>& out) {
  HeadlessBattleOptions options;
  options.seed = seed;
  options.checkInvariants = false;
  // Hooked once the players exist (the first resolution; the opening decision is left out).
  options.afterResolution = [&out] {
    for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
      auto* thinker = dynamic_cast<BattlePlayerAI_1LevelScoring*>(player);
      if (!thinker || thinker->onThinkEnd) continue;
      thinker->onThinkEnd = [thinker, &out] {
        out.push_back(
            {thinker->getLastThinkSeconds() * 1000.0, thinker->getLastOrderCount(), thinker->getLastSimulationCount()});
      };
    }
  };
  const HeadlessBattleResult result = runHeadlessBattle(file, options);
  if (!result.ok) out.clear();
}

void BM_OneLevelDecision(benchmark::State& state) {
  std::vector<CustomBattleFile> files;
  for (const char* stage : {"scoring_duel_a.xml", "scoring_duel_b.xml", "test_bed.xml"}) {
    CustomBattleFile file;
    if (!battlebench::loadStage(state, stage, file)) return;
    files.push_back(std::move(file));
  }
  std::vector<Decision> decisions;
  for (auto _ : state) {
    decisions.clear();
    double total = 0.0;
    for (const CustomBattleFile& file : files) {
      for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        std::vector<Decision> battle;
        collectDecisions(file, seed, battle);
        if (battle.empty()) {
          state.SkipWithError("a benchmark battle did not finish");
          return;
        }
        for (const Decision& d : battle) total += d.milliseconds;
        decisions.insert(decisions.end(), battle.begin(), battle.end());
      }
    }
    state.SetIterationTime(total / 1000.0);
  }
  std::vector<double> times;
  std::vector<double> orders;
  std::vector<double> simulated;
  int capped = 0;
  for (const Decision& d : decisions) {
    times.push_back(d.milliseconds);
    orders.push_back(d.orders);
    simulated.push_back(d.simulated);
    capped += d.simulated >= BattlePlayerAI_1LevelScoring::kMaxSimulations ? 1 : 0;
  }
  state.counters["decisions"] = static_cast<double>(decisions.size());
  state.counters["p50_ms"] = percentile(times, 0.5);
  state.counters["p95_ms"] = percentile(times, 0.95);
  state.counters["max_ms"] = percentile(times, 1.0);
  state.counters["orders_p50"] = percentile(orders, 0.5);
  state.counters["orders_max"] = percentile(orders, 1.0);
  state.counters["simulated_p50"] = percentile(simulated, 0.5);
  state.counters["simulated_p95"] = percentile(simulated, 0.95);
  state.counters["capped"] = capped;
}
BENCHMARK(BM_OneLevelDecision)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
