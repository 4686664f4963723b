// Battle files played, not only read: the input parsed and, when it is accepted, played as
// a whole headless battle (bounded in turns), as modes 5 and 8 of the battle screen do.
#include "FuzzSupport.h"
#include "battle/headless/HeadlessBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const bool loaded = [] {
    std::string error;
    if (!loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) std::abort();
    return true;
  }();
  (void)loaded;
  CustomBattleFile file;
  std::string error;
  if (!CustomBattleFile::parse(fuzz::text(data, size), "fuzz.xml", file, error)) return 0;
  // Only computer sides play by themselves: a human side would wait for taps.
  for (const CustomBattlePlayer& side : file.players)
    if (side.type != "ai" && side.type != "ai_noob" && side.type != "ai_1lv" && side.type != "ai_random") return 0;
  HeadlessBattleOptions options;
  options.maxTurns = 30;
  const HeadlessBattleResult result = runHeadlessBattle(file, options);
  // An accepted file plays to its end or to the turn cap: it never stalls or breaks the rules.
  if (result.failure.find("invariant broken") != std::string::npos ||
      result.failure.find("no progress") != std::string::npos)
    std::abort();
  fuzz::endRun();
  return 0;
}
