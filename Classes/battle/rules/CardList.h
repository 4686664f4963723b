#pragma once
// The card lists of the rules and the sides (selections, hands, used cards): std::list
// whose nodes are kept per thread for reuse. A simulated order moves cards between these
// lists on every play and a restore rebuilds them, so plain nodes meant a malloc and a
// free for nearly every card moved.

#include <cstddef>
#include <list>
#include <new>

class SkillCard;

namespace cardlist {

// Freed nodes of one size, per thread, linked through their own memory.
template <std::size_t Size>
class NodeFreeList {
 public:
  static constexpr std::size_t kKept = 4096;  // more than that go back to the heap

  static void* take() {
    if (tGone) return nullptr;
    NodeFreeList& list = mine();
    if (!list.mHead) return nullptr;
    Node* node = list.mHead;
    list.mHead = node->next;
    --list.mCount;
    return node;
  }
  // False when the node must go back to the heap (the list is full or already gone).
  static bool give(void* memory) {
    if (tGone) return false;
    NodeFreeList& list = mine();
    if (list.mCount >= kKept) return false;
    list.mHead = new (memory) Node{list.mHead};
    ++list.mCount;
    return true;
  }

  ~NodeFreeList() {
    tGone = true;  // nodes freed after this thread's list is gone go to the heap
    while (mHead) {
      Node* next = mHead->next;
      ::operator delete(mHead);
      mHead = next;
    }
  }

 private:
  struct Node {
    Node* next;
  };
  static NodeFreeList& mine() {
    thread_local NodeFreeList list;
    return list;
  }
  static inline thread_local bool tGone = false;
  Node* mHead = nullptr;
  std::size_t mCount = 0;
};

template <typename T>
class NodeAllocator {
 public:
  using value_type = T;
  NodeAllocator() noexcept = default;
  template <typename U>
  NodeAllocator(const NodeAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

  T* allocate(std::size_t n) {
    if (n == 1)
      if (void* memory = NodeFreeList<sizeof(T)>::take()) return static_cast<T*>(memory);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* memory, std::size_t n) noexcept {
    if (n == 1 && NodeFreeList<sizeof(T)>::give(memory)) return;
    ::operator delete(memory);
  }
  template <typename U>
  bool operator==(const NodeAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace cardlist

using CardList = std::list<SkillCard*, cardlist::NodeAllocator<SkillCard*>>;
