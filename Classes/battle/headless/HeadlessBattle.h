#pragma once
// A whole battle without a screen: the sides of a custom battle file, the driver in place
// of the view, a lockstep clock so computer players think at full speed, and checks after
// every resolution. Used by the command-line tool, the tests and the benchmarks.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/headless/CustomBattleFile.h"

class BattleClock;

// Reads the card and hero files of a content folder ("<dir>/data/Card.xml", ...) unless
// they are read already.
bool loadBattleContent(const std::string& resourcesDir, std::string& error);

struct HeadlessBattleOptions {
  std::uint64_t seed = 1;
  // A replay document to play back instead of the file's players (its seed and pool
  // replace the options' seed).
  std::string replayIn;
  bool checkInvariants = true;
  int maxTurns = 300;
  // One line per turn when set.
  std::function<void(const std::string&)> turnLog;
  // Called after every resolution, with the rules in a settled state.
  std::function<void()> afterResolution;
  // The clock the computer players think on; none: a lockstep clock of the run's own, so
  // battles play at full speed and the same seed gives the same battle. With a real clock
  // the workers run on threads beside the frames.
  BattleClock* clock = nullptr;
  // Checks the rules after every frame as well, not only after resolutions.
  bool checkEveryFrame = false;
  // With a real clock: seconds without progress before the battle counts as stalled.
  double maxIdleSeconds = 30.0;
};

struct HeadlessBattleResult {
  bool ok = false;
  std::string failure;
  std::uint64_t seed = 0;  // the seed the battle ran with (a replay's own)
  int winner = -1;
  int turns = 0;
  std::uint64_t stateHash = 0;
  std::uint64_t traceHash = 0;
  std::uint64_t frames = 0;
  std::string replay;  // the replay document of the battle
};

HeadlessBattleResult runHeadlessBattle(const CustomBattleFile& file, const HeadlessBattleOptions& options);
