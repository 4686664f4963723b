#pragma once
// Shared set-up of the game's tests: a temporary writable folder with its own settings
// file, a manual wall clock and a capture of the log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Clock.h"

namespace quellmoor::test {

class GameTest : public testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  // Lines logged since the start of the test that contain `part`.
  std::vector<std::string> logLinesWith(const std::string& part) const;
  const std::vector<std::string>& logLines() const { return _lines; }

  TempFolder folder;
  engine::ManualClock wall{1798761600.0};  // 2027-01-01 00:00:00 UTC

 private:
  std::vector<std::string> _lines;
};

}  // namespace quellmoor::test
