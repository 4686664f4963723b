#pragma once
// Memory of megabytes mapped on its own and offered to the kernel as huge pages: a large
// buffer touched once (a reply's copy, a chunk of its values) then faults in a few steps
// instead of one per 4 KB page.

#include <cstddef>

namespace engine {

// The whole number of huge pages that holds `bytes`.
std::size_t hugePageBytes(std::size_t bytes);
// `hugePageBytes(bytes)` of zeroed memory aligned to a huge page; null when the system has
// no room for the mapping.
void* mapHugePages(std::size_t bytes);
// Gives back what mapHugePages(bytes) returned.
void unmapHugePages(void* memory, std::size_t bytes) noexcept;

}  // namespace engine
