/*
 * Checks who keeps a reference-counted object alive: the autorelease pool, a RefPtr or a
 * container. Destruction is seen through a counter that a probe raises, or through the count of
 * live objects, which must return to its earlier value.
 */
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

// The counter lives outside the object so that it can still be read once the object is gone.
class Probe : public Ref {
 public:
  explicit Probe(int* destroyed) : _destroyed(destroyed) {}
  ~Probe() override { ++*_destroyed; }

 private:
  int* _destroyed;
};

TEST(RefTest, AutoreleasedObjectLivesUntilThePoolIsCleared) {
  int destroyed = 0;
  auto* probe = new Probe(&destroyed);
  probe->autorelease();
  EXPECT_TRUE(AutoreleasePool::getInstance()->contains(probe));
  EXPECT_EQ(destroyed, 0);
  AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, OwnerKeepsAnAutoreleasedObjectPastTheFrame) {
  int destroyed = 0;
  RefPtr<Probe> owner;
  {
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    owner = probe;
  }
  AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(destroyed, 0);
  // The owner took its own reference on assignment and the clear dropped the pool's, which leaves
  // 1.
  EXPECT_EQ(owner->getReferenceCount(), 1u);
  owner.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(RefTest, RefPtrCopiesMovesAndAdoptsWithoutLeaking) {
  const auto before = Ref::getLiveCount();
  {
    RefPtr<Integer> a = makeRef<Integer>(7);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    RefPtr<Integer> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    RefPtr<Ref> c = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    c = c;  // self-assignment keeps the object
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // detach gives up the pointer without releasing and adopt takes it without retaining, so the
    // count stays at 2, for again and c.
    Integer* raw = a.detach();
    RefPtr<Integer> again = RefPtr<Integer>::adopt(raw);
    EXPECT_EQ(again->getReferenceCount(), 2u);
  }
  EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST(RefTest, ObjectsAutoreleasedByDestructorsDuringClearAreReleasedToo) {
  struct Chain : Ref {
    // This string enters the pool while it is being cleared, so clear has to go on until nothing
    // is left.
    ~Chain() override { String::create("made while clearing"); }
  };
  AutoreleasePool::getInstance()->clear();  // what earlier tests left there is not counted
  const auto before = Ref::getLiveCount();
  (new Chain())->autorelease();
  AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
  EXPECT_EQ(Ref::getLiveCount(), before);
}

TEST(RefTest, ContainersRetainTheirElementsAndReleaseThemOnRemoval) {
  int destroyed = 0;
  auto array = makeRef<Array>();
  auto dictionary = makeRef<Dictionary>();
  auto probe = makeRef<Probe>(&destroyed);
  array->addObject(probe.get());
  dictionary->setObject(probe.get(), "p");
  EXPECT_EQ(probe->getReferenceCount(), 3u);
  // The detached reference is released by hand, 3 to 2. The dictionary's reference keeps raw valid
  // after the array lets go.
  Probe* raw = probe.detach();
  raw->release();
  array->removeObject(raw);
  EXPECT_EQ(destroyed, 0);
  dictionary->removeObjectForKey("p");
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine
