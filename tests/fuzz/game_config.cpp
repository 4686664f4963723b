// The model's reader of GameConfig files (data/*.xml), built in and downloaded.
#include "FuzzSupport.h"
#include "model/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  GameConfig::Singleton()->fromXmlString(fuzz::text(data, size), "fuzz.xml");
  fuzz::endRun();
  return 0;
}
