// Values carried by the realtime service (room properties, event payloads): MessagePack
// decoded, and what decodes encoded again.
#include "FuzzSupport.h"
#include "services/realtime/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const auto value = realtime::decodeValue(fuzz::text(data, size), &error);
  if (value) {
    const std::string again = realtime::encodeValue(*value);
    if (!realtime::decodeValue(again)) __builtin_trap();  // what we write we must read
  }
  return 0;
}
