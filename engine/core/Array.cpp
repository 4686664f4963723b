/*
 * Stores the elements as RefPtrs in one vector, so entering the list takes a reference and leaving
 * it drops one. Null is turned away on each way in, and an index out of range is clamped, refused
 * or ignored depending on the method. Lookups compare pointers, not contents.
 */
#include "engine/core/Array.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"

namespace engine {

Array* Array::create() { return autoreleased(new Array()); }

// The RefPtr takes a reference of its own; a null passes on to the other overload, which refuses
// it.
void Array::addObject(Ref* object) { addObject(RefPtr<Ref>(object)); }

void Array::addObject(RefPtr<Ref>&& object) {
  if (!object) {
    ENGINE_LOGW("values", "an array cannot hold null; use the Null placeholder");
    return;
  }
  _items.push_back(std::move(object));
}

void Array::insertObject(Ref* object, std::size_t index) {
  if (!object) {
    ENGINE_LOGW("values", "an array cannot hold null; use the Null placeholder");
    return;
  }
  // An index past the end appends: 9 in a list of 3 becomes 3.
  index = std::min(index, _items.size());
  _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

void Array::setObjectAtIndex(Ref* object, std::size_t index) {
  if (!object || index >= _items.size()) {
    ENGINE_LOGW("values", "array set refused (null object or index %zu of %zu)", index, _items.size());
    return;
  }
  _items[index] = object;
}

Ref* Array::objectAtIndex(std::size_t index) const { return index < _items.size() ? _items[index].get() : nullptr; }

Ref* Array::lastObject() const { return _items.empty() ? nullptr : _items.back().get(); }

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

std::size_t Array::indexOfObject(const Ref* object) const {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    if (_items[i].get() == object) return i;
  }
  return npos;
}

void Array::removeObjectAtIndex(std::size_t index) {
  if (index < _items.size()) _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
}

void Array::removeObject(const Ref* object) {
  std::erase_if(_items, [object](const RefPtr<Ref>& item) { return item.get() == object; });
}

}  // namespace engine
