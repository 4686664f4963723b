#pragma once
// The per-frame release pool: objects given to it with `autorelease` lose that reference
// when the frame loop clears the pool at the end of the frame.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  // Releases every pooled reference once per `autorelease` call. Objects autoreleased
  // while clearing (by destructors) are released in the same call.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return _objects.size(); }

 private:
  std::vector<Ref*> _objects;
  bool _clearing = false;
};

}  // namespace engine
