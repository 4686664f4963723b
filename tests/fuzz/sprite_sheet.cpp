// Sprite sheet property lists read into frame records.
#include "FuzzSupport.h"
#include "engine/render/SpriteSheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  engine::readSpriteSheet(fuzz::text(data, size));
  return 0;
}
