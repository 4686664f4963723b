/*
 * Copies a value tree depth first, offering each value to the callback before looking inside it.
 */
#include "game/util/ValueTree.h"

#include "engine/core/Array.h"

namespace {

engine::RefPtr<engine::Ref> copyEntry(const engine::DictKey* key, engine::Ref* value, const ValueReplacement& replace) {
  // A replacement goes in as it is: its children are neither copied nor offered to the callback.
  if (engine::RefPtr<engine::Ref> replaced = replace(key, value)) return replaced;
  if (auto* dictionary = dynamic_cast<engine::Dictionary*>(value)) {
    auto copy = engine::makeRef<engine::Dictionary>();
    for (const auto& entry : *dictionary)
      copy->setObject(copyEntry(&entry.key, entry.value.get(), replace).get(), entry.key);
    return copy;
  }
  if (auto* array = dynamic_cast<engine::Array*>(value)) {
    auto copy = engine::makeRef<engine::Array>();
    for (const auto& item : *array) copy->addObject(copyEntry(nullptr, item.get(), replace).get());
    return copy;
  }
  // A null value fails both casts and also ends here, coming back as null.
  return engine::RefPtr<engine::Ref>(value);
}

}  // namespace

engine::RefPtr<engine::Ref> copyValueTree(engine::Ref* value, const ValueReplacement& replace) {
  return copyEntry(nullptr, value, replace);
}
