// Replay files played, not only read: the shipped test bed's sides played back from the
// input (a whole headless battle, bounded in turns), as the battle screen plays a replay.
#include "FuzzSupport.h"
#include "battle/headless/HeadlessBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const CustomBattleFile stage = [] {
    std::string error;
    if (!loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) std::abort();
    CustomBattleFile file;
    if (!CustomBattleFile::load(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/test_bed.xml", file, error))
      std::abort();
    return file;
  }();
  HeadlessBattleOptions options;
  options.replayIn = fuzz::text(data, size);
  if (options.replayIn.empty()) return 0;
  options.maxTurns = 40;
  const HeadlessBattleResult result = runHeadlessBattle(stage, options);
  // A replay may fail to reach its end, but never by breaking the rules.
  if (result.failure.rfind("invariant broken", 0) == 0) std::abort();
  fuzz::endRun();
  return 0;
}
