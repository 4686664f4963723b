#pragma once
// Paces a frame loop: frames fall due one interval apart on a monotonic clock, and the
// time up to the next one is slept away instead of spun. A frame that overran keeps the
// schedule when it is less than an interval late (the average rate holds); one that is
// later still starts the schedule again from now, so a stall (a slow load, a debugger) is
// not followed by a burst of frames catching up. The clock and the sleeper are injected:
// tests drive both by hand and nothing sleeps for real.

#include "engine/core/Clock.h"

namespace engine {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void sleepFor(double seconds) = 0;
};

// Sleeps the calling thread.
class ThreadSleeper final : public Sleeper {
 public:
  void sleepFor(double seconds) override;
};

class FramePacer {
 public:
  FramePacer(const Clock& clock, Sleeper& sleeper) : _clock(clock), _sleeper(sleeper) {}

  // Seconds between frames; not below a millisecond, so a zero never turns into a spin.
  void setInterval(double seconds);
  double getInterval() const { return _interval; }

  // Called once a frame is done: sleeps until the next one is due (not at all when it is
  // due already). The first call starts the schedule.
  void waitForNextFrame();
  // When the frame after the last wait is due, on the pacer's clock.
  double getNextFrameTime() const { return _next; }

 private:
  const Clock& _clock;
  Sleeper& _sleeper;
  double _interval = 1.0 / 60.0;
  double _next = 0.0;
  bool _started = false;
};

}  // namespace engine
