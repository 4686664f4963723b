// Battle replay files.
#include "FuzzSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/replay/ReplayStepInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  // With the shipped cards and heroes read, the checks of named cards run too.
  static const bool loaded = [] {
    std::string error;
    return loadBattleContent(QUELLMOOR_RESOURCES_DIR, error);
  }();
  (void)loaded;
  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  replay.fromXmlString(fuzz::text(data, size), "fuzz.xml");
  replay.find(1);
  replay.clear();
  fuzz::endRun();
  return 0;
}
