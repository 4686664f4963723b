// Hexadecimal colour texts.
#include "FuzzSupport.h"
#include "framework/core/ValueTypes.h"

// Feeds raw input to setHexString on a fresh colour, ignoring the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  RGBA32 colour;
  colour.setHexString(fuzz::text(data, size));
  return 0;
}
