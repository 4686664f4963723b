// Animation definitions ("data/Animation.xml", which a resource package may replace): the
// store's reading, includes and aliases, then every definition's frame numbers and names.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "battle_view/animation/AnimationDef.h"
#include "engine/core/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/fuzz-animation-XXXXXX";
    std::filesystem::path path(mkdtemp(pattern));
    std::filesystem::create_directories(path / "data");
    // An include the input may name, and one naming the input back (a circle).
    std::ofstream(path / "data/More.xml")
        << R"(<a><include file="Fuzz.xml"/><file plist="m"><animation id="9" pattern="m_%02d" range="1,3"/></file></a>)";
    engine::FileUtils::getInstance()->addSearchPath(path.string(), true);
    return path;
  }();
  std::ofstream(folder / "data/Fuzz.xml", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::FileUtils::getInstance()->purgeCachedEntries();
  AnimationDefInventory& store = *AnimationDefInventory::Singleton();
  store.fromXml("data/Fuzz.xml", true);
  for (AnimationDef* def : store.getVector()) {
    for (const std::string& name : def->frameNames()) (void)name;
    def->eventTime(1.0f);
    store.find(def->id);
    store.findByName(def->name);
  }
  store.clear(true);
  fuzz::endRun();
  return 0;
}
