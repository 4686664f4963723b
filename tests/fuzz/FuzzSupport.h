#pragma once
// Helpers shared by the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace fuzz {

inline std::string text(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The readers log every problem they meet; a million runs of that is only noise.
// FUZZ_LOGS=1 keeps the lines, for replaying one finding.
inline void quietLogs() {
  static const bool once = [] {
    if (const char* keep = std::getenv("FUZZ_LOGS"); keep && std::string_view(keep) == "1") return true;
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    return true;
  }();
  (void)once;
}

// Ends one run: what the readers autoreleased goes.
inline void endRun() { engine::AutoreleasePool::getInstance()->clear(); }

}  // namespace fuzz
