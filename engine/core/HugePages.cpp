/*
 * Maps anonymous memory starting on a 2 MB boundary by asking for more than needed and unmapping
 * both ends.
 */
#include "engine/core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kHugePageBytes = 2 << 20;

}  // namespace

// Rounds up: 3 MB becomes 4 MB, and 4 MB stays as it is.
std::size_t hugePageBytes(std::size_t bytes) { return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1); }

void* mapHugePages(std::size_t bytes) {
  const std::size_t size = hugePageBytes(bytes);
  // Mapped with a huge page to spare, then trimmed to an aligned start.
  void* region = mmap(nullptr, size + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(region);
  const uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (aligned > start) munmap(region, aligned - start);
  // For 4 MB mapped at address 5 MB, the region spans 5 to 11: the head up to 6 and the tail from
  // 10 are given back.
  if (const std::size_t tail = start + kHugePageBytes - aligned) munmap(reinterpret_cast<void*>(aligned + size), tail);
#ifdef MADV_HUGEPAGE
  // Only a hint: if the kernel declines, the memory still works with ordinary pages.
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void unmapHugePages(void* memory, std::size_t bytes) noexcept {
  // Rounded as in mapHugePages, so that the whole mapping goes.
  if (memory) munmap(memory, hugePageBytes(bytes));
}

}  // namespace engine
