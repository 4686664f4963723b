/*
 * Keeps one table for the process from an object's address to its version, with a mutex held
 * around each access. A change stores the next value of a shared counter, and an address without
 * an entry reads as 0.
 */
#include "engine/render/ContentVersion.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Versions {
  std::mutex mutex;
  std::unordered_map<const void*, uint64_t> of;
  uint64_t counter = 0;
};

Versions& versions() {
  static Versions* table = new Versions();  // never destroyed: textures die in static destruction too
  return *table;
}

uint64_t lookUp(const void* thing) {
  if (!thing) return 0;
  Versions& table = versions();
  std::lock_guard<std::mutex> lock(table.mutex);
  const auto found = table.of.find(thing);
  return found == table.of.end() ? 0 : found->second;
}

}  // namespace

uint64_t contentVersion(const Texture* texture) { return lookUp(texture); }
uint64_t contentVersion(const ShaderProgram* program) { return lookUp(program); }

namespace content_version {

void changed(const void* thing) {
  Versions& table = versions();
  std::lock_guard<std::mutex> lock(table.mutex);
  // Incrementing first makes the earliest version 1, which leaves 0 to mean no entry.
  table.of[thing] = ++table.counter;
}

// The counter is not turned back, so a later object at this address gets a higher version.
void forget(const void* thing) {
  Versions& table = versions();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.of.erase(thing);
}

}  // namespace content_version

}  // namespace engine
