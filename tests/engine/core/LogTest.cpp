/*
 * Collects log lines through a sink to check that outside text is not read as a format, that lines
 * below the level are dropped and that long ones arrive whole.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, OutsideTextIsAnArgumentAndLevelsFilter) {
  struct Line {
    LogLevel level;
    std::string tag;
    std::string message;
  };
  std::vector<Line> lines;
  setLogSink([&](LogLevel level, std::string_view tag, std::string_view message) {
    lines.push_back({level, std::string(tag), std::string(message)});
  });
  const std::string hostile = "%s%n%x 100%";
  ENGINE_LOGW("net", "reply: %s", hostile.c_str());
  log("plain %d", 3);
  setLogLevel(LogLevel::Warning);
  ENGINE_LOGI("net", "dropped");
  ENGINE_LOGE("net", "%s", std::string(5000, 'x').c_str());  // long lines are not cut
  setLogLevel(LogLevel::Debug);
  // The sink refers to the local lines, so it must be replaced before the test returns.
  setLogSink({});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].message, "reply: %s%n%x 100%");
  EXPECT_EQ(lines[0].tag, "net");
  EXPECT_EQ(lines[1].tag, "");
  EXPECT_EQ(lines[1].message, "plain 3");
  EXPECT_EQ(lines[2].message.size(), 5000u);
}

}  // namespace
}  // namespace engine
