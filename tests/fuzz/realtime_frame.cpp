// Frames from the realtime server: bounded MessagePack unpacking and the field reads of
// the messages, room properties included.
#include "FuzzSupport.h"
#include "services/realtime/detail/ClientCore.h"
#include "services/realtime/detail/Wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace realtime::detail;
  const std::string bytes = fuzz::text(data, size);
  std::size_t offset = 0;
  try {
    while (offset < bytes.size()) {
      msgpack::object_handle handle = unpackBounded(bytes, offset);
      const msgpack::object& message = handle.get();
      stringField(message, "op");
      intField(message, "code");
      boolField(message, "ok");
      bytesField(message, "data");
      for (const msgpack::object& item : arrayItems(field(message, "players"))) asInt(item);
      std::string error;
      unpackProperties(field(message, "properties"), error);
    }
  } catch (const std::exception&) {
    // Malformed frames are refused with an exception: that is the reader's answer.
  }
  return 0;
}
