#pragma once
// Reference-counted base of every engine object that lives in the node tree or in the
// value types. A new object starts with one reference held by its creator; `autorelease`
// hands that reference to the release pool, which gives it up at the end of the frame.
// Counts are not atomic: engine objects belong to the main thread.

#include <cstddef>
#include <cstdint>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  // Drops one reference; the object deletes itself when none are left.
  void release();
  // Gives one reference to the current release pool; returns this for chaining.
  Ref* autorelease();

  unsigned int getReferenceCount() const { return _referenceCount; }

  // Number of engine objects alive in the process (leak checks in tests).
  static std::size_t getLiveCount();

 protected:
  Ref();
  virtual ~Ref();

 private:
  unsigned int _referenceCount = 1;
};

// Retains/releases that accept null, for owners that hold raw pointers.
inline void safeRetain(Ref* object) {
  if (object) object->retain();
}
inline void safeRelease(Ref* object) {
  if (object) object->release();
}

}  // namespace engine
