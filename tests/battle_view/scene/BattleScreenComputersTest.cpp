// Two one-level computer players on the screen with the real battle clock: their
// workers think and pause in real time while the frames go on, and the battle ends.
#include <chrono>
#include <thread>

#include "BattleViewTestSupport.h"

namespace {

using battleview_test::BattleScreenTest;

TEST_F(BattleScreenTest, TwoComputerPlayersOnTheRealClockFinishWithoutStalling) {
  BattleSceneOptions& options = BattleSceneOptions::shared();
  options.makeClock = [] { return std::make_unique<RealBattleClock>(); };
  double sinceChange = 0;
  int changes = 0;
  options.onState = [&](BattleSceneState) {
    sinceChange = 0;
    ++changes;
  };
  auto* args = BattleSceneArgs::create(true, "stages/ai1_duel.xml", "", BattleMode::Custom, false, 0);
  ASSERT_NE(open(args), nullptr);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  // Frames follow the wall clock, so a simulated minute is a real one.
  while (arrivals.empty()) {
    const auto now = Clock::now();
    const float dt = std::min(0.05f, std::chrono::duration<float>(now - last).count());
    if (dt < 1.0f / 120.0f) {
      std::this_thread::yield();
      continue;
    }
    last = now;
    driver->advance(1, dt);
    sinceChange += dt;
    ASSERT_LT(sinceChange, 60.0) << "no view state change for a minute";
    ASSERT_LT(now - start, std::chrono::seconds(180)) << "the battle did not end in time";
  }
  EXPECT_EQ(arrivals.front().first, 15);
  EXPECT_GT(changes, 8);
}

}  // namespace
