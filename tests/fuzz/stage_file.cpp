// Custom battle files (tutorial stages, test beds, computer teams).
#include "FuzzSupport.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  // With the shipped cards and heroes read, the checks of named cards run too.
  static const bool loaded = [] {
    std::string error;
    return loadBattleContent(QUELLMOOR_RESOURCES_DIR, error);
  }();
  (void)loaded;
  CustomBattleFile file;
  std::string error;
  CustomBattleFile::parse(fuzz::text(data, size), "fuzz.xml", file, error);
  fuzz::endRun();
  return 0;
}
