#pragma once
// Bump allocation for the values of one reply. A reader that builds thousands of small
// values makes them in an arena instead of one heap block each: the values live in shared
// chunks, and a chunk is freed when the last value or container buffer in it is gone (the
// values stay ordinary reference-counted objects; a value kept from a reply keeps only its
// own chunk). While a `ValueArena::Scope` is active on a thread, the buffers of the Arrays
// and Dictionaries it fills come from the arena as well.
//
// Chunks start at 4 KB and grow to 64 KB; an arena told to expect megabytes of values (or
// that has filled a few megabytes of small chunks) moves on to 2 MB chunks mapped on their
// own and offered huge pages, so that a large reply faults its memory in a few hundred
// steps instead of tens of thousands. A value kept from such a reply keeps its 2 MB chunk.
// Freed chunks wait for the next read (see trimCache for how many).
//
// An arena is used by one thread and lives for one read; the values it made may outlive it
// and may be released on any thread that owns them.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/core/RefPtr.h"

namespace engine {

class ValueArena {
 public:
  // `expectedBytes`: about how much the values will take (0 when not known).
  explicit ValueArena(std::size_t expectedBytes = 0);
  ValueArena(const ValueArena&) = delete;
  ValueArena& operator=(const ValueArena&) = delete;
  // Gives up the chunk being filled; the values keep it alive.
  ~ValueArena();

  // A fresh object, its one reference held by the returned pointer.
  template <class T, class... Args>
  RefPtr<T> make(Args&&... args) {
    Slot slot = allocate(sizeof(T), alignof(T));
    T* object = slot.chunk ? new (slot.memory) T(std::forward<Args>(args)...) : new T(std::forward<Args>(args)...);
    if (slot.chunk) commit(*object, slot);
    return RefPtr<T>::adopt(object);
  }

  // Makes this arena the source of container buffers on this thread while it lives.
  class Scope {
   public:
    explicit Scope(ValueArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ValueArena* _previous;
  };

  // Container buffers: from the thread's active arena, or the heap when there is none.
  static void* allocateBuffer(std::size_t bytes);
  static void freeBuffer(void* buffer) noexcept;

  // Called by Ref when an arena-made object is gone (its destructor has run). Inline for the
  // common case, a neighbour of the last release in a batch.
  static void releaseObject(void* chunk) noexcept {
    PendingReleases& pending = pendingReleases;
    if (pending.batches != 0 && pending.chunk == chunk) {
      ++pending.count;  // the chunk cannot be freed meanwhile: these uses still count
      return;
    }
    releaseObjectSlowly(chunk);
  }

  // While one is alive on a thread, the releases of arena memory on that thread are summed
  // per chunk and applied when the outermost one ends: dropping a tree then changes a
  // chunk's shared count once per run of neighbours instead of once per value.
  class ReleaseBatch {
   public:
    ReleaseBatch() noexcept { ++pendingReleases.batches; }
    ~ReleaseBatch() {
      if (--pendingReleases.batches == 0 && pendingReleases.chunk) flushReleases();
    }
    ReleaseBatch(const ReleaseBatch&) = delete;
    ReleaseBatch& operator=(const ReleaseBatch&) = delete;
  };

  // Chunks still held by values or an arena, in the whole process (leak checks in tests).
  static std::size_t getLiveChunkCount();
  // Bytes of freed chunks waiting for the next read, in the whole process.
  static std::size_t getCachedBytes();
  // Freed chunks of huge pages wait for the next read, up to 128 MB while large replies keep
  // coming; this gives back all but 8 MB of them (readers call it on a small reply).
  static void trimCache();

 private:
  struct Chunk;
  struct Slot {
    void* memory;
    Chunk* chunk;  // null when the object was too large for a chunk and came from the heap
  };

  Slot allocate(std::size_t bytes, std::size_t alignment) {
    const uintptr_t start = (_next + alignment - 1) & ~(alignment - 1);
    if (start + bytes > _end) return allocateInNewChunk(bytes, alignment);
    _next = start + bytes;
    return {reinterpret_cast<void*>(start), _chunk};
  }
  Slot allocateInNewChunk(std::size_t bytes, std::size_t alignment);
  void commit(Ref& object, const Slot& slot) {
    object._arenaOffset = static_cast<uint32_t>(static_cast<char*>(slot.memory) - reinterpret_cast<char*>(slot.chunk));
    ++_madeInChunk;
  }
  void retireChunk() noexcept;
  // Gives up `count` uses of a chunk, freeing it with its last.
  static void dropUses(void* chunk, uint32_t count) noexcept;
  static void flushReleases() noexcept;
  static void releaseObjectSlowly(void* chunk) noexcept;

  // Releases summed while a ReleaseBatch is alive on this thread.
  struct PendingReleases {
    void* chunk = nullptr;
    uint32_t count = 0;
    unsigned batches = 0;
  };
  static thread_local constinit PendingReleases pendingReleases;

  Chunk* _chunk = nullptr;
  uintptr_t _next = 0;  // the chunk's free bytes
  uintptr_t _end = 0;
  uint32_t _madeInChunk = 0;  // allocations from the chunk so far
  std::size_t _nextChunkBytes = 0;
  std::size_t _smallChunksMade = 0;
  bool _largeChunks = false;
};

// A standard allocator for Array and Dictionary storage that draws on the active arena.
template <class T>
struct ValueBufferAllocator {
  using value_type = T;
  using is_always_equal = std::true_type;

  ValueBufferAllocator() = default;
  template <class U>
  ValueBufferAllocator(const ValueBufferAllocator<U>&) {}

  T* allocate(std::size_t count) { return static_cast<T*>(ValueArena::allocateBuffer(count * sizeof(T))); }
  void deallocate(T* buffer, std::size_t) noexcept { ValueArena::freeBuffer(buffer); }

  template <class U>
  friend bool operator==(const ValueBufferAllocator&, const ValueBufferAllocator<U>&) {
    return true;
  }
};

}  // namespace engine
