// The settings file (UserDefault.json) as it may be found on a device.
#include <unistd.h>

#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/UserDefault.h"

// Writes the input to a per-process file, points the settings singleton at it and calls the typed
// getters on a few keys, then destroys the singleton so the next input starts anew.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const std::string path = "/tmp/quellmoor-fuzz-settings-" + std::to_string(getpid()) + ".json";
  // The temporary stream flushes and closes as this statement ends, before the path is handed on.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  auto* settings = engine::UserDefault::getInstance();
  settings->setFilePath(path);
  for (const char* key : {"count", "volume", "name", "flag", "a", ""}) {
    settings->getBoolForKey(key);
    settings->getIntegerForKey(key);
    settings->getInt64ForKey(key);
    settings->getFloatForKey(key);
    settings->getDoubleForKey(key);
    settings->getStringForKey(key);
  }
  engine::UserDefault::destroyInstance();
  fuzz::endRun();
  return 0;
}
