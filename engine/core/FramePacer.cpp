#include "engine/core/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {
constexpr double kShortestInterval = 0.001;
}  // namespace

void ThreadSleeper::sleepFor(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void FramePacer::setInterval(double seconds) { _interval = std::max(seconds, kShortestInterval); }

void FramePacer::waitForNextFrame() {
  const double now = _clock.now();
  if (!_started) {
    // The frame just done began about now: the next one is an interval later.
    _started = true;
    _next = now;
  }
  _next += _interval;
  if (_next > now) {
    _sleeper.sleepFor(_next - now);
  } else if (now - _next >= _interval) {
    _next = now;  // too far behind to catch up: the schedule starts again
  }
}

}  // namespace engine
