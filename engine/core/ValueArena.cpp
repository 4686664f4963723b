#include "engine/core/ValueArena.h"

#include "engine/core/HugePages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// A chunk counts the objects and buffers that still use it. While the arena fills it, the
// count also carries a large hold, so that values dropped during the read (a replaced
// duplicate key, a read given up half-way) never free it under the arena; the arena
// swaps the hold for the number it handed out when it moves on.
struct alignas(16) ValueArena::Chunk {
  std::atomic<uint32_t> live;
  uint32_t bytes;
};

namespace {

constexpr uint32_t kHold = 1u << 31;
constexpr std::size_t kFirstChunkBytes = 4 << 10;
constexpr std::size_t kLargestChunkBytes = 64 << 10;  // under malloc's mmap threshold
// Anything larger gets a heap block of its own rather than a chunk mostly wasted.
constexpr std::size_t kLargestPiece = kLargestChunkBytes / 8;
// One huge page. Arenas that expect this much, or have filled this much in small chunks,
// take chunks of this size.
constexpr std::size_t kLargeChunkBytes = 2 << 20;
constexpr std::size_t kSmallChunksBeforeLarge = 32;

// In front of every container buffer: the chunk it lives in, or null for a heap block.
struct alignas(16) BufferHeader {
  void* chunk;
};

thread_local ValueArena* activeArena = nullptr;
std::atomic<std::size_t> liveChunks{0};

// Freed chunks of the largest size wait here for the next read, up to a few megabytes: a
// reply read and dropped again and again would otherwise hand its memory back to the
// system each time and fault it in again.
// Address-sanitised builds keep none, so that a value used after its chunk is freed is caught.
// Large chunks wait as well: up to 128 MB, enough for the values of a 20 MB reply, while
// large replies keep coming (the kernel zeroes every fresh one), and four (8 MB, the values
// of a 1 MB reply) once trimCache has run.
#if defined(__SANITIZE_ADDRESS__)
#define QUELLMOOR_CACHE_CHUNKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLMOOR_CACHE_CHUNKS 0
#endif
#endif
#ifndef QUELLMOOR_CACHE_CHUNKS
#define QUELLMOOR_CACHE_CHUNKS 1
#endif
constexpr std::size_t kCachedChunks = QUELLMOOR_CACHE_CHUNKS ? 64 : 0;
constexpr std::size_t kCachedLargeChunks = QUELLMOOR_CACHE_CHUNKS ? 64 : 0;
constexpr std::size_t kWarmLargeChunks = QUELLMOOR_CACHE_CHUNKS ? 4 : 0;

struct ChunkCache {
  std::mutex mutex;
  std::vector<void*> chunks;
  std::vector<void*> largeChunks;
  // Whether more than the warm large chunks wait (read without the lock by trimCache).
  std::atomic<bool> pastWarm{false};
};

ChunkCache& chunkCache() {
  static auto* cache = new ChunkCache();  // never destroyed: values may be freed at exit
  return *cache;
}

void* takeCached(std::vector<void*>& chunks) {
  ChunkCache& cache = chunkCache();
  std::lock_guard lock(cache.mutex);
  if (chunks.empty()) return nullptr;
  void* chunk = chunks.back();
  chunks.pop_back();
  return chunk;
}

bool putCached(std::vector<void*>& chunks, void* chunk, std::size_t limit) {
  ChunkCache& cache = chunkCache();
  std::lock_guard lock(cache.mutex);
  if (chunks.size() >= limit) return false;
  chunks.push_back(chunk);
  if (&chunks == &cache.largeChunks && chunks.size() > kWarmLargeChunks) {
    cache.pastWarm.store(true, std::memory_order_relaxed);
  }
  return true;
}

// Null when a large chunk cannot be had.
void* newChunk(std::size_t bytes) {
  void* chunk = nullptr;
  if (bytes == kLargeChunkBytes) {
    chunk = takeCached(chunkCache().largeChunks);
    if (!chunk) chunk = mapHugePages(kLargeChunkBytes);
    if (!chunk) return nullptr;
  } else if (bytes == kLargestChunkBytes) {
    chunk = takeCached(chunkCache().chunks);
  }
  if (!chunk) chunk = ::operator new(bytes);
  ++liveChunks;
  return chunk;
}

void freeChunk(void* chunk, std::size_t bytes) {
  --liveChunks;
  if (bytes == kLargeChunkBytes) {
    if (!putCached(chunkCache().largeChunks, chunk, kCachedLargeChunks)) unmapHugePages(chunk, kLargeChunkBytes);
    return;
  }
  if (bytes == kLargestChunkBytes && putCached(chunkCache().chunks, chunk, kCachedChunks)) return;
  ::operator delete(chunk);
}

}  // namespace

ValueArena::ValueArena(std::size_t expectedBytes) : _largeChunks(expectedBytes >= kLargeChunkBytes) {}

ValueArena::~ValueArena() { retireChunk(); }

ValueArena::Slot ValueArena::allocateInNewChunk(std::size_t bytes, std::size_t alignment) {
  if (bytes + alignment > kLargestPiece) return {nullptr, nullptr};
  retireChunk();
  void* memory = nullptr;
  if (_largeChunks || _smallChunksMade >= kSmallChunksBeforeLarge) {
    _nextChunkBytes = kLargeChunkBytes;
    memory = newChunk(_nextChunkBytes);
    _largeChunks = memory != nullptr;
  }
  if (!memory) {
    _nextChunkBytes = _nextChunkBytes ? std::min(_nextChunkBytes * 2, kLargestChunkBytes) : kFirstChunkBytes;
    memory = newChunk(_nextChunkBytes);
    ++_smallChunksMade;
  }
  _chunk = new (memory) Chunk{{kHold}, static_cast<uint32_t>(_nextChunkBytes)};
  _madeInChunk = 0;
  _next = reinterpret_cast<uintptr_t>(_chunk) + sizeof(Chunk);
  _end = reinterpret_cast<uintptr_t>(_chunk) + _nextChunkBytes;
  return allocate(bytes, alignment);
}

void ValueArena::retireChunk() noexcept {
  if (!_chunk) return;
  const uint32_t hold = kHold - _madeInChunk;
  if (_chunk->live.fetch_sub(hold, std::memory_order_acq_rel) == hold) freeChunk(_chunk, _chunk->bytes);
  _chunk = nullptr;
  _next = _end = 0;
}

void ValueArena::dropUses(void* chunk, uint32_t count) noexcept {
  auto* owner = static_cast<Chunk*>(chunk);
  if (owner->live.fetch_sub(count, std::memory_order_acq_rel) == count) freeChunk(owner, owner->bytes);
}

thread_local constinit ValueArena::PendingReleases ValueArena::pendingReleases;

void ValueArena::releaseObjectSlowly(void* chunk) noexcept {
  PendingReleases& pending = pendingReleases;
  if (pending.batches == 0) {
    dropUses(chunk, 1);
  } else {
    if (pending.chunk) dropUses(pending.chunk, pending.count);
    pending.chunk = chunk;
    pending.count = 1;
  }
}

void ValueArena::flushReleases() noexcept {
  void* chunk = std::exchange(pendingReleases.chunk, nullptr);
  dropUses(chunk, std::exchange(pendingReleases.count, 0));
}

std::size_t ValueArena::getLiveChunkCount() { return liveChunks; }

std::size_t ValueArena::getCachedBytes() {
  ChunkCache& cache = chunkCache();
  std::lock_guard lock(cache.mutex);
  return cache.chunks.size() * kLargestChunkBytes + cache.largeChunks.size() * kLargeChunkBytes;
}

void ValueArena::trimCache() {
  ChunkCache& cache = chunkCache();
  if (!cache.pastWarm.load(std::memory_order_relaxed)) return;
  std::vector<void*> extra;
  {
    std::lock_guard lock(cache.mutex);
    if (cache.largeChunks.size() > kWarmLargeChunks) {
      extra.assign(cache.largeChunks.begin() + kWarmLargeChunks, cache.largeChunks.end());
      cache.largeChunks.resize(kWarmLargeChunks);
    }
    cache.pastWarm.store(false, std::memory_order_relaxed);
  }
  for (void* chunk : extra) unmapHugePages(chunk, kLargeChunkBytes);
}

ValueArena::Scope::Scope(ValueArena& arena) : _previous(activeArena) { activeArena = &arena; }

ValueArena::Scope::~Scope() { activeArena = _previous; }

void* ValueArena::allocateBuffer(std::size_t bytes) {
  const std::size_t total = bytes + sizeof(BufferHeader);
  BufferHeader* header = nullptr;
  if (ValueArena* arena = activeArena) {
    const Slot slot = arena->allocate(total, alignof(BufferHeader));
    if (slot.chunk) {
      ++arena->_madeInChunk;
      header = new (slot.memory) BufferHeader{slot.chunk};
    }
  }
  if (!header) header = new (::operator new(total)) BufferHeader{nullptr};
  return header + 1;
}

void ValueArena::freeBuffer(void* buffer) noexcept {
  if (!buffer) return;
  BufferHeader* header = static_cast<BufferHeader*>(buffer) - 1;
  if (header->chunk) {
    releaseObject(header->chunk);
  } else {
    ::operator delete(header);
  }
}

}  // namespace engine
