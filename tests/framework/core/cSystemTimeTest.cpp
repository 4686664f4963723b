// The screens' interval clock counts the frame loop's clock, which a test drives.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/FrameLoop.h"
#include "framework/core/cSystemTime.h"

TEST(cSystemTime, CountsTheFrameLoopsClockInMillisecondsFromTheBase) {
  engine::ManualClock clock(12.3456);
  engine::FrameLoop::getInstance()->setClock(&clock);
  const unsigned long start = cSystemTime::get(0);
  EXPECT_EQ(start, 12346u);
  clock.advance(3.999);
  EXPECT_EQ(cSystemTime::get(start), 3999u);
  clock.advance(0.002);
  EXPECT_EQ(cSystemTime::get(start), 4001u);
  engine::FrameLoop::getInstance()->setClock(nullptr);
}
