/*
 * Reads the two std::chrono clocks as seconds in a double and routes wall time through one
 * replaceable atomic pointer.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

double SteadyClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

namespace {
SystemClock systemClock;
std::atomic<Clock*> currentWallClock{&systemClock};
}  // namespace

Clock& wallClock() { return *currentWallClock.load(); }

void setWallClock(Clock* clock) { currentWallClock = clock ? clock : &systemClock; }

// floor rounds towards the past on both sides of the epoch: -0.5 gives -1, where a plain cast
// would give 0.
int64_t wallClockSeconds() { return static_cast<int64_t>(std::floor(wallClock().now())); }

int64_t wallClockMillis() { return static_cast<int64_t>(std::floor(wallClock().now() * 1000.0)); }

}  // namespace engine
