#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <mutex>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/ValueArena.h"

namespace engine {
namespace {

// Each thread counts the objects it makes and frees without a locked instruction (a reply
// of a million values makes and frees a million); the live count is the sum over the
// threads alive and what the ended ones left behind.
struct LiveCounts {
  std::mutex mutex;
  std::vector<const std::atomic<int64_t>*> threads;
  std::atomic<int64_t> ended{0};
};

LiveCounts& liveCounts() {
  static auto* counts = new LiveCounts();  // never destroyed: threads end after exit starts
  return *counts;
}

thread_local bool threadCountEnded = false;

struct ThreadLiveCount {
  std::atomic<int64_t> count{0};

  ThreadLiveCount() {
    std::lock_guard lock(liveCounts().mutex);
    liveCounts().threads.push_back(&count);
  }
  ~ThreadLiveCount() {
    std::lock_guard lock(liveCounts().mutex);
    liveCounts().ended += count.load(std::memory_order_relaxed);
    std::erase(liveCounts().threads, &count);
    ref_counting::threadLiveCount = nullptr;
    threadCountEnded = true;
  }
};

}  // namespace

namespace ref_counting {

thread_local constinit std::atomic<int64_t>* threadLiveCount = nullptr;

void countLiveSlowly(int64_t change) {
  if (threadCountEnded) {  // objects freed while the thread ends
    liveCounts().ended += change;
    return;
  }
  thread_local ThreadLiveCount own;
  threadLiveCount = &own.count;
  countLive(change);
}

}  // namespace ref_counting

void Ref::releaseOfFreedObject() {
  ENGINE_LOGE("ref", "release of an object with no references left");
  assert(false && "release of a freed object");
}

void Ref::destroy() {
  // A tree dropped at once gives its chunks back in one step per run of neighbours.
  ValueArena::ReleaseBatch batch;
  if (_arenaOffset == 0) {
    delete this;
    return;
  }
  void* chunk = reinterpret_cast<char*>(this) - _arenaOffset;
  this->~Ref();
  ValueArena::releaseObject(chunk);
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

std::size_t Ref::getLiveCount() {
  std::lock_guard lock(liveCounts().mutex);
  int64_t total = liveCounts().ended.load();
  for (const auto* count : liveCounts().threads) total += count->load(std::memory_order_relaxed);
  return static_cast<std::size_t>(total);
}

AutoreleasePool* AutoreleasePool::getInstance() {
  // Never destroyed: objects still pooled at exit stay reachable instead of being dropped
  // while the statics their destructors need are already gone.
  static auto* pool = new AutoreleasePool();
  return pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
  if (_clearing) return;
  _clearing = true;
  while (!_objects.empty()) {
    std::vector<Ref*> batch;
    batch.swap(_objects);
    for (Ref* object : batch) object->release();
  }
  _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
