// BMFont descriptions (".fnt") of the bitmap-font labels.
#include "FuzzSupport.h"
#include "engine/render/BMFontParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  engine::parseBMFont(fuzz::text(data, size));
  return 0;
}
