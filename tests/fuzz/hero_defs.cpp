// The model's reader of HeroDefInventory files (data/*.xml), built in and downloaded.
#include "FuzzSupport.h"
#include "model/HeroDefInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  HeroDefInventory::Singleton()->fromXmlString(fuzz::text(data, size), "fuzz.xml");
  fuzz::endRun();
  return 0;
}
