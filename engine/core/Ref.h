#pragma once
// Reference-counted base of every engine object that lives in the node tree or in the
// value types. A new object starts with one reference held by its creator; `autorelease`
// hands that reference to the release pool, which gives it up at the end of the frame.
// Counts are not atomic: engine objects belong to the main thread.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

class ValueArena;

namespace ref_counting {
// This thread's count of live objects, null until its first (see Ref::getLiveCount).
extern thread_local constinit std::atomic<int64_t>* threadLiveCount;
void countLiveSlowly(int64_t change);
// Only the owning thread writes its count, so no locked instruction is needed.
inline void countLive(int64_t change) {
  if (std::atomic<int64_t>* own = threadLiveCount) {
    own->store(own->load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
  } else {
    countLiveSlowly(change);
  }
}
}  // namespace ref_counting

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() {
    assert(_referenceCount > 0 && "retain of a freed object");
    ++_referenceCount;
  }
  // Drops one reference; the object deletes itself when none are left.
  void release() {
    if (_referenceCount == 0) {
      releaseOfFreedObject();
    } else if (--_referenceCount == 0) {
      destroy();
    }
  }
  // Gives one reference to the current release pool; returns this for chaining.
  Ref* autorelease();

  unsigned int getReferenceCount() const { return _referenceCount; }

  // Number of engine objects alive in the process (leak checks in tests).
  static std::size_t getLiveCount();

 protected:
  Ref() { ref_counting::countLive(1); }
  virtual ~Ref() { ref_counting::countLive(-1); }

 private:
  friend class ValueArena;
  void destroy();
  void releaseOfFreedObject();

  unsigned int _referenceCount = 1;
  // Where the object sits in its ValueArena chunk; 0 for an object of its own on the heap.
  uint32_t _arenaOffset = 0;
};

// Retains/releases that accept null, for owners that hold raw pointers.
inline void safeRetain(Ref* object) {
  if (object) object->retain();
}
inline void safeRelease(Ref* object) {
  if (object) object->release();
}

}  // namespace engine
