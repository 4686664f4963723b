/*
 * Turns the frame loop clock's seconds into whole milliseconds counted from a caller's base.
 */
#include "framework/core/cSystemTime.h"

#include <cmath>

#include "engine/core/FrameLoop.h"

namespace cSystemTime {

unsigned long get(unsigned long base) {
  const double seconds = engine::FrameLoop::getInstance()->getClock().now();
  // Rounded to the nearest millisecond: 1.0006 seconds give 1001.
  const auto millis = static_cast<unsigned long>(std::llround(seconds * 1000.0));
  return millis - base;
}

}  // namespace cSystemTime
