#pragma once
// Injectable clocks. Game code never reads the system time directly: the frame loop
// measures dt with a monotonic clock, dates come from the wall clock, and tests put a
// ManualClock in either place so that nothing sleeps for real.

#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds. Only differences matter for a monotonic clock; the wall clock counts
  // from the Unix epoch.
  virtual double now() const = 0;
};

// Monotonic seconds; the frame loop's default.
class SteadyClock final : public Clock {
 public:
  double now() const override;
};

// Seconds since the Unix epoch (UTC).
class SystemClock final : public Clock {
 public:
  double now() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : _now(start) {}
  double now() const override { return _now; }
  void advance(double seconds) { _now += seconds; }
  void set(double seconds) { _now = seconds; }

 private:
  double _now;
};

// The process-wide wall clock (a SystemClock unless replaced). Replace it before other
// threads read it; nullptr puts the system clock back. The clock is not owned.
Clock& wallClock();
void setWallClock(Clock* clock);
// Whole seconds / milliseconds since the Unix epoch, 64-bit (no 2038 limit).
int64_t wallClockSeconds();
int64_t wallClockMillis();

}  // namespace engine
