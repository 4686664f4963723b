#pragma once
// Shared set-up of the battle benchmarks: a shipped stage, and whole battles played with
// the rule checks off, a failed one ending the benchmark with its reason.

#include <benchmark/benchmark.h>

#include <string>

#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"
#include "engine/core/Log.h"

namespace battlebench {

// A battle file by path, with the shipped content.
inline bool loadBattleFile(benchmark::State& state, const std::string& path, CustomBattleFile& file) {
  engine::setLogLevel(engine::LogLevel::Warning);
  std::string error;
  if (loadBattleContent(QUELLMOOR_RESOURCES_DIR, error) && CustomBattleFile::load(path, file, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

// A shipped stage of Resources/stages.
inline bool loadStage(benchmark::State& state, const char* stage, CustomBattleFile& file) {
  return loadBattleFile(state, std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + stage, file);
}

inline bool playBattle(benchmark::State& state, const CustomBattleFile& file, HeadlessBattleOptions options,
                       HeadlessBattleResult& result) {
  options.checkInvariants = false;
  result = runHeadlessBattle(file, options);
  if (!result.ok) state.SkipWithError(result.failure.c_str());
  return result.ok;
}

}  // namespace battlebench
