// What a computer decision leans on: the cost of one snapshot save and one restore at the
// mid-battle states where the one-level player thinks, and the peak memory of long battles.

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BattleBenchSupport.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/rules/BattleLogic.h"

namespace {

void BM_SnapshotSaveAndRestore(benchmark::State& state) {
  CustomBattleFile file;
  if (!battlebench::loadStage(state, "scoring_duel_a.xml", file)) return;
  using Clock = std::chrono::steady_clock;
  double saveSeconds = 0.0;
  double restoreSeconds = 0.0;
  std::int64_t pairs = 0;
  for (auto _ : state) {
    HeadlessBattleOptions options;
    options.seed = 3;
    options.afterResolution = [&] {
      for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
        auto* thinker = dynamic_cast<BattlePlayerAI_1LevelScoring*>(player);
        if (!thinker || thinker->onThinkStart) continue;
        thinker->onThinkStart = [&] {
          BattleLogic& logic = BattleLogic::Singleton();
          for (int i = 0; i < 20; ++i) {
            const auto start = Clock::now();
            logic.saveSnapShot("bench");
            const auto saved = Clock::now();
            logic.loadSnapShot("bench");
            restoreSeconds += std::chrono::duration<double>(Clock::now() - saved).count();
            saveSeconds += std::chrono::duration<double>(saved - start).count();
            ++pairs;
          }
        };
      }
    };
    HeadlessBattleResult result;
    if (!battlebench::playBattle(state, file, options, result)) return;
    state.SetIterationTime(saveSeconds + restoreSeconds);
  }
  if (pairs == 0) return;
  state.counters["save_us"] = saveSeconds / static_cast<double>(pairs) * 1e6;
  state.counters["restore_us"] = restoreSeconds / static_cast<double>(pairs) * 1e6;
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_SnapshotSaveAndRestore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Long battles of one-level players (every decision saves a snapshot and simulates
// hundreds of orders): the process's peak resident size and the objects left at the end.
void BM_LongBattleMemory(benchmark::State& state) {
  CustomBattleFile file;
  if (!battlebench::loadStage(state, "scoring_duel_b.xml", file)) return;
  const long before = peakResidentKb();
  int cardsAtEnd = 0;
  int turns = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    HeadlessBattleOptions options;
    options.seed = seed++;
    HeadlessBattleResult result;
    if (!battlebench::playBattle(state, file, options, result)) return;
    turns = std::max(turns, result.turns);
    cardsAtEnd = SkillCardFactory::Singleton().getCount();
  }
  state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKb());
  state.counters["rss_growth_kb"] = static_cast<double>(peakResidentKb() - before);
  state.counters["longest_turns"] = turns;
  state.counters["cards_left_after_release"] = cardsAtEnd;
}
BENCHMARK(BM_LongBattleMemory)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
