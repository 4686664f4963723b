// JSON text (backend replies, settings, stored arrays) into engine values and back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/RefPtr.h"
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

// The last value of the tree, depth first: a value that sits in the middle of the reply.
engine::Ref* lastLeaf(engine::Ref* value) {
  for (int depth = 0; depth < 64; ++depth) {
    engine::Ref* next = nullptr;
    if (auto* array = dynamic_cast<engine::Array*>(value)) next = array->lastObject();
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(value); dictionary && !dictionary->empty()) {
      next = (dictionary->end() - 1)->value.get();
    }
    if (!next) break;
    value = next;
  }
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Where the fast reader accepts, the full one must read the same tree: parseJson keeps
  // the full reader's errors and leniencies only if the fast one refuses the rest.
  engine::RefPtr<engine::Ref> fast = engine::json_readers::readFast(text, {});
  if (fast) {
    const engine::JsonResult full = engine::json_readers::readFull(text, {});
    if (!full.ok() || !engine::valuesEqual(fast.get(), full.value.get())) __builtin_trap();
  }
  engine::JsonResult parsed = engine::parseJson(text);
  if (!parsed.ok()) return 0;
  readAll(parsed.value.get(), 0);
  const std::string again = engine::toJson(parsed.value.get());
  const engine::JsonResult reparsed = engine::parseJson(again);
  if (!reparsed.ok()) __builtin_trap();  // what we write we must read
  // A value kept from a reply outlives the rest of it and can still be changed.
  engine::RefPtr<engine::Ref> kept = lastLeaf(parsed.value.get());
  const std::string keptText = engine::toJson(kept.get());
  parsed.value = nullptr;
  fast = nullptr;
  if (engine::toJson(kept.get()) != keptText) __builtin_trap();
  if (auto* array = dynamic_cast<engine::Array*>(kept.get())) {
    for (int i = 0; i < 9; ++i) array->addObject(engine::Null::getInstance());
  } else if (auto* dictionary = dynamic_cast<engine::Dictionary*>(kept.get())) {
    for (int i = 0; i < 20; ++i) dictionary->setInteger(i, i);
  }
  engine::AutoreleasePool::getInstance()->clear();
  return 0;
}
