#pragma once
// A shipped stage played to its end without a screen, by the driver that stands in for
// the view, with the test's own listeners registered after it and a hook after each frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/headless/BattleDriver.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"

namespace battleview_test {

struct HeadlessStageRun {
  std::uint64_t seed = 11;
  std::vector<BattleEventListener*> listeners;
  std::function<void()> afterFrame;  // while the battle runs
  std::function<void()> atEnd;       // before the rules let go of the battle
};

// True when the battle reached its game over.
inline bool playHeadlessStage(const std::string& stage, const HeadlessStageRun& run) {
  std::string error;
  EXPECT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
  CustomBattleFile file;
  EXPECT_TRUE(CustomBattleFile::load(std::string(QUELLMOOR_RESOURCES_DIR) + "/stages/" + stage, file, error)) << error;
  BattleLogic& logic = BattleLogic::Singleton();
  LockstepBattleClock clock;
  logic.setClock(&clock);
  logic.seedRandom(run.seed);
  logic.setReplayDirectory({});
  logic.setSaveReplayData(true);
  CustomBattleSetup setup;
  EXPECT_TRUE(setup.build(file, false, error)) << error;
  logic.initialize(setup.getPlayers(), true);
  BattleDriver driver(logic, clock);
  for (BattleEventListener* listener : run.listeners) logic.addEventListener(listener);
  driver.attach();
  while (driver.frame() == BattleDriver::Outcome::Running)
    if (run.afterFrame) run.afterFrame();
  const bool finished = driver.getOutcome() == BattleDriver::Outcome::GameOver;
  if (run.atEnd) run.atEnd();
  logic.release();
  logic.setClock(nullptr);
  return finished;
}

}  // namespace battleview_test
