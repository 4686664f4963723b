// A battle on the real clock: computer players think on their worker threads while frames
// run as fast as the test can push them, with the rules checked after every frame. Under
// scripts/check-threads (ThreadSanitizer) this is the test that shows frames and
// simulations never touch the rules at the same time.

#include <atomic>
#include <string>
#include <thread>

#include "BattleTestSupport.h"
#include "battle/rules/BattleClock.h"

using namespace battletest;

namespace {

// The battle screen's clock with its pauses cut to a yield: the threads and the races are
// the real ones, the waits are not (tests never sleep).
class UnpausedRealClock : public RealBattleClock {
 public:
  void sleepMs(int /*ms*/) override {
    ++sleeps;
    std::this_thread::yield();
  }
  std::atomic<int> sleeps{0};
};

}  // namespace

TEST(RealClock, ComputerPlayersThinkWhileFramesRunAndEveryFrameSeesWholeRules) {
  loadContent();
  for (const char* stage : {"scoring_duel_a.xml", "random_duel_b.xml"}) {
    UnpausedRealClock clock;
    HeadlessBattleOptions options;
    options.seed = 3;
    options.clock = &clock;
    options.checkEveryFrame = true;
    int simulatingFrames = 0;
    options.afterResolution = [&] {
      // A frame that saw the rules saw them out of simulation mode.
      BattleLogic::FrameLock frame(BattleLogic::Singleton());
      if (frame && BattleLogic::Singleton().getSimulationEnabled()) ++simulatingFrames;
    };
    const HeadlessBattleResult result = runHeadlessBattle(loadStage(stage), options);
    ASSERT_TRUE(result.ok) << stage << ": " << result.failure;
    EXPECT_GE(result.winner, 0) << stage;
    if (std::string(stage).starts_with("scoring")) {
      EXPECT_GT(clock.sleeps.load(), 0) << "the one-level players paced their moves on the real clock";
    }
    EXPECT_EQ(simulatingFrames, 0) << stage;
  }
}
