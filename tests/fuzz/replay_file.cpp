// Battle replay files.
#include "FuzzSupport.h"
#include "battle/replay/ReplayStepInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  replay.fromXmlString(fuzz::text(data, size), "fuzz.xml");
  replay.find(1);
  replay.clear();
  fuzz::endRun();
  return 0;
}
