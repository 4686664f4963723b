// JSON text (backend replies, settings, stored arrays) into engine values and back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"

namespace {

void readAll(const engine::Ref* value, int depth) {
  if (depth > 64) return;
  engine::toInt64(value);
  engine::toDouble(value);
  engine::toBool(value);
  engine::toText(value);
  if (const auto* array = dynamic_cast<const engine::Array*>(value)) {
    for (const auto& item : *array) readAll(item.get(), depth + 1);
  } else if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value)) {
    for (const auto& entry : *dictionary) readAll(entry.value.get(), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::JsonResult parsed = engine::parseJson(text);
  if (!parsed.ok()) return 0;
  readAll(parsed.value.get(), 0);
  const std::string again = engine::toJson(parsed.value.get());
  const engine::JsonResult reparsed = engine::parseJson(again);
  if (!reparsed.ok()) __builtin_trap();  // what we write we must read
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
