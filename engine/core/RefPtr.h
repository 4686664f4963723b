#pragma once
// An owning intrusive pointer to a Ref: holds one reference for as long as it lives.
// `RefPtr<T> p(T::create())` keeps an autoreleased object past the end of the frame;
// `makeRef<T>(...)` takes over the creator's reference of a fresh object.

#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : _object(object) { safeRetain(toRef(_object)); }
  RefPtr(const RefPtr& other) : RefPtr(other._object) {}
  RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  RefPtr(RefPtr<U>&& other) noexcept : _object(other.detach()) {}
  ~RefPtr() { safeRelease(toRef(_object)); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }

  // Takes over a reference that the caller already holds (no retain).
  static RefPtr adopt(T* object) {
    RefPtr pointer;
    pointer._object = object;
    return pointer;
  }
  // Gives up the reference without releasing it; the caller now owns it.
  T* detach() { return std::exchange(_object, nullptr); }
  void reset(T* object = nullptr) { *this = RefPtr(object); }

  T* get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }

  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a._object == b._object; }
  friend bool operator==(const RefPtr& a, std::nullptr_t) { return a._object == nullptr; }

 private:
  // Works for const T as well.
  static Ref* toRef(T* object) { return const_cast<Ref*>(static_cast<const Ref*>(object)); }

  T* _object = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
