// One frame of the scheduler with many nodes updating and many timers ticking.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Scheduler.h"

namespace {

void BM_SchedulerFrame(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  engine::Scheduler scheduler;
  std::vector<int> targets(count);
  int sink = 0;
  for (std::size_t i = 0; i < count; ++i) {
    scheduler.scheduleUpdate([&sink](float) { ++sink; }, &targets[i], static_cast<int>(i % 3), false);
    scheduler.schedule([&sink](float) { ++sink; }, &targets[i], 0.5f, false, "tick");
  }
  for (auto _ : state) {
    scheduler.update(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_SchedulerFrame)->Arg(100)->Arg(1000);

}  // namespace
