#pragma once
// `create` functions hand a fresh object to the release pool and return it typed.

#include "engine/core/Ref.h"

namespace engine {

template <class T>
T* autoreleased(T* object) {
  object->autorelease();
  return object;
}

}  // namespace engine
