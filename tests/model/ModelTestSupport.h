#pragma once
// Shared helpers of the model tests: log capture and small fixture files.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace model_test {

// Collects every warning and error logged while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view, std::string_view message) {
      if (level >= engine::LogLevel::Warning) problems.emplace_back(message);
      all.emplace_back(message);
    });
  }
  ~LogCapture() { engine::setLogSink({}); }

  bool contains(std::string_view text) const {
    for (const std::string& line : all) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> problems;
  std::vector<std::string> all;
};

inline std::string resources(const std::string& name) { return std::string(QUELLMOOR_RESOURCES_DIR) + "/" + name; }

}  // namespace model_test
