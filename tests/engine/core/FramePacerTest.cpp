// The frame loop's pacing on a manual clock: frames fall due one interval apart whatever
// each one costs, the wait is slept (never spun), a frame that overran a little is made up
// and a stall restarts the schedule instead of bursting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FramePacer.h"

namespace engine {
namespace {

// Sleeping moves the manual clock on by the time asked.
class ManualSleeper final : public Sleeper {
 public:
  explicit ManualSleeper(ManualClock& clock) : _clock(clock) {}
  void sleepFor(double seconds) override {
    sleeps.push_back(seconds);
    _clock.advance(seconds);
  }
  std::vector<double> sleeps;

 private:
  ManualClock& _clock;
};

struct PacedLoop {
  ManualClock clock{1000.0};
  ManualSleeper sleeper{clock};
  FramePacer pacer{clock, sleeper};

  // Runs one frame that costs `work` seconds; answers when it began.
  double frame(double work) {
    const double began = clock.now();
    clock.advance(work);
    pacer.waitForNextFrame();
    return began;
  }
};

TEST(FramePacerTest, FramesBeginOneIntervalApartWhateverTheyCost) {
  PacedLoop loop;
  loop.pacer.setInterval(0.02);
  const std::vector<double> costs = {0.0, 0.005, 0.019, 0.001, 0.0125};
  std::vector<double> began;
  for (double cost : costs) began.push_back(loop.frame(cost));
  for (std::size_t i = 0; i < began.size(); ++i) EXPECT_NEAR(began[i], 1000.0 + 0.02 * i, 1e-9) << "frame " << i;
  ASSERT_EQ(loop.sleeper.sleeps.size(), costs.size());
  for (std::size_t i = 0; i < costs.size(); ++i) EXPECT_NEAR(loop.sleeper.sleeps[i], 0.02 - costs[i], 1e-9);
}

TEST(FramePacerTest, AnIdleLoopRunsSixtyFramesASecondAndSleepsAllOfIt) {
  PacedLoop loop;
  int frames = 0;
  while (loop.clock.now() < 1001.0 - 1e-9) {
    loop.frame(0.0);
    ++frames;
  }
  EXPECT_EQ(frames, 60);
  double slept = 0.0;
  for (double sleep : loop.sleeper.sleeps) slept += sleep;
  EXPECT_NEAR(slept, 1.0, 1e-9);
}

TEST(FramePacerTest, ALateFrameIsMadeUpAndAStallRestartsTheSchedule) {
  PacedLoop loop;
  loop.pacer.setInterval(0.02);
  loop.frame(0.0);   // due at 1000.02
  loop.frame(0.03);  // ends at 1000.05, 0.01 late for 1000.04: no sleep
  EXPECT_EQ(loop.sleeper.sleeps.size(), 1u);
  EXPECT_NEAR(loop.pacer.getNextFrameTime(), 1000.04, 1e-9);
  loop.frame(0.0);  // the next is due at 1000.06: a short sleep keeps the rate
  EXPECT_NEAR(loop.sleeper.sleeps.back(), 0.01, 1e-9);

  loop.frame(2.0);  // a stall of two seconds: no hundred frames to catch up
  const double afterStall = loop.clock.now();
  EXPECT_NEAR(loop.pacer.getNextFrameTime(), afterStall, 1e-9);
  loop.frame(0.005);
  EXPECT_NEAR(loop.sleeper.sleeps.back(), 0.015, 1e-9);
  EXPECT_NEAR(loop.clock.now(), afterStall + 0.02, 1e-9);
}

TEST(FramePacerTest, IntervalsApplyFromTheNextFrameAndNeverReachZero) {
  struct Case {
    double asked;
    double slept;
  };
  for (const Case& c : {Case{1.0 / 30, 1.0 / 30}, Case{1.0 / 144, 1.0 / 144}, Case{0.0, 0.001}, Case{-1.0, 0.001}}) {
    PacedLoop loop;
    loop.frame(0.0);
    loop.pacer.setInterval(c.asked);
    loop.frame(0.0);
    loop.frame(0.0);
    EXPECT_NEAR(loop.sleeper.sleeps.back(), c.slept, 1e-12) << c.asked;
  }
}

}  // namespace
}  // namespace engine
