/*
 * Checks that wall clock readings in seconds and milliseconds are rounded down from whichever
 * clock is installed.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace engine {
namespace {

TEST(ClockTest, WallClockReadsTheInstalledClockInWholeUnits) {
  ManualClock clock;
  setWallClock(&clock);
  struct Case {
    double now;
    int64_t seconds;
    int64_t millis;
  };
  const Case cases[] = {
      {12.3456, 12, 12345},
      {4102444800.25, 4102444800, 4102444800250},  // past 2038
      {-0.5, -1, -500},                            // before 1970: floor, not truncation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    clock.set(c.now);
    EXPECT_EQ(wallClockSeconds(), c.seconds);
    EXPECT_EQ(wallClockMillis(), c.millis);
  }
  // Null brings back the system clock; the manual one is a local and must not stay installed after
  // the test.
  setWallClock(nullptr);
  EXPECT_GT(wallClockSeconds(), 1700000000);  // the system clock again
}

}  // namespace
}  // namespace engine
