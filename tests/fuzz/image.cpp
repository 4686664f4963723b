// Image files (PNG, JPEG, ETC1 .pkm), downloaded content included.
#include "engine/render/Image.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  engine::Image image;
  if (image.initWithFileData(data, size)) image.flipVertically();
  return 0;
}
