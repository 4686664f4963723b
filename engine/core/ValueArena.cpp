#include "engine/core/ValueArena.h"

#include <algorithm>
#include <atomic>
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
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kCachedChunks = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t kCachedChunks = 0;
#else
constexpr std::size_t kCachedChunks = 64;
#endif
#else
constexpr std::size_t kCachedChunks = 64;
#endif

struct ChunkCache {
  std::mutex mutex;
  std::vector<void*> chunks;
};

ChunkCache& chunkCache() {
  static auto* cache = new ChunkCache();  // never destroyed: values may be freed at exit
  return *cache;
}

void* newChunk(std::size_t bytes) {
  ++liveChunks;
  if (bytes == kLargestChunkBytes) {
    ChunkCache& cache = chunkCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.chunks.empty()) {
      void* chunk = cache.chunks.back();
      cache.chunks.pop_back();
      return chunk;
    }
  }
  return ::operator new(bytes);
}

void freeChunk(void* chunk, std::size_t bytes) {
  --liveChunks;
  if (bytes == kLargestChunkBytes) {
    ChunkCache& cache = chunkCache();
    std::lock_guard lock(cache.mutex);
    if (cache.chunks.size() < kCachedChunks) {
      cache.chunks.push_back(chunk);
      return;
    }
  }
  ::operator delete(chunk);
}

}  // namespace

ValueArena::~ValueArena() { retireChunk(); }

ValueArena::Slot ValueArena::allocateInNewChunk(std::size_t bytes, std::size_t alignment) {
  if (bytes + alignment > kLargestPiece) return {nullptr, nullptr};
  retireChunk();
  _nextChunkBytes = _nextChunkBytes ? std::min(_nextChunkBytes * 2, kLargestChunkBytes) : kFirstChunkBytes;
  _chunk = new (newChunk(_nextChunkBytes)) Chunk{{kHold}, static_cast<uint32_t>(_nextChunkBytes)};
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

void ValueArena::releaseObject(void* chunk) noexcept {
  auto* owner = static_cast<Chunk*>(chunk);
  if (owner->live.fetch_sub(1, std::memory_order_acq_rel) == 1) freeChunk(owner, owner->bytes);
}

std::size_t ValueArena::getLiveChunkCount() { return liveChunks; }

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
