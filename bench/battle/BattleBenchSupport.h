#pragma once
// Shared set-up of the battle benchmarks: a shipped stage, and whole battles played with
// the rule checks off, a failed one ending the benchmark with its reason.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Log.h"

namespace battlebench {

inline bool loadStage(benchmark::State& state, const char* stage, CustomBattleFile& file) {
  engine::setLogLevel(engine::LogLevel::Warning);
  std::string error;
  if (loadBattleContent(QUELLMOOR_RESOURCES_DIR, error) &&
      CustomBattleFile::load(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + stage, file, error))
    return true;
  state.SkipWithError(error.c_str());
  return false;
}

inline bool playBattle(benchmark::State& state, const CustomBattleFile& file, HeadlessBattleOptions options,
                       HeadlessBattleResult& result) {
  options.checkInvariants = false;
  result = runHeadlessBattle(file, options);
  if (!result.ok) state.SkipWithError(result.failure.c_str());
  return result.ok;
}

}  // namespace battlebench
