#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<std::size_t> liveCount{0};
}

Ref::Ref() { ++liveCount; }

Ref::~Ref() { --liveCount; }

void Ref::retain() {
  assert(_referenceCount > 0 && "retain of a freed object");
  ++_referenceCount;
}

void Ref::release() {
  if (_referenceCount == 0) {
    ENGINE_LOGE("ref", "release of an object with no references left");
    assert(false && "release of a freed object");
    return;
  }
  if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

std::size_t Ref::getLiveCount() { return liveCount; }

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
