#pragma once
// An ordered list of engine objects. It holds one reference to each element and never
// holds null (the Null placeholder stands for "nothing").

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/ValueArena.h"

namespace engine {

class Array final : public Ref {
 public:
  static Array* create();
  Array() = default;

  std::size_t count() const { return _items.size(); }
  bool empty() const { return _items.empty(); }

  // Null is refused (logged); the array is left unchanged.
  void addObject(Ref* object);
  // The same, taking over the reference it is given.
  void addObject(RefPtr<Ref>&& object);
  void insertObject(Ref* object, std::size_t index);
  void setObjectAtIndex(Ref* object, std::size_t index);
  // Null when the index is out of range.
  Ref* objectAtIndex(std::size_t index) const;
  Ref* lastObject() const;
  // Typed element: null when out of range or of another kind.
  template <class T>
  T* objectAtIndexAs(std::size_t index) const {
    return dynamic_cast<T*>(objectAtIndex(index));
  }

  bool containsObject(const Ref* object) const;
  // Index of the first occurrence, or npos.
  std::size_t indexOfObject(const Ref* object) const;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  void removeObjectAtIndex(std::size_t index);
  // Removes every occurrence.
  void removeObject(const Ref* object);
  void removeAllObjects() { _items.clear(); }
  // Room for this many elements without growing (readers that know the count).
  void reserve(std::size_t count) { _items.reserve(count); }

  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  std::vector<RefPtr<Ref>, ValueBufferAllocator<RefPtr<Ref>>> _items;
};

}  // namespace engine
