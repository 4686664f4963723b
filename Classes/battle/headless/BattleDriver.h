#pragma once
// Stands in for the battle view: pushes the view states, plays (drains) the recorded
// steps, starts and ends turns and uses the selected cards, frame by frame, exactly as
// the battle screen does. The screen follows the same protocol; tools and tests run whole
// battles with this alone. Stalls fail loudly: a turn cap and a no-progress detector.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/rules/BattleEventListener.h"

class BattleClock;
class BattleLogic;

class BattleDriver : public BattleEventListener {
 public:
  struct Options {
    int maxTurns = 300;
    int maxIdleFrames = 20000;  // frames without any progress before the driver gives up
    // And, when above 0, seconds of the clock without progress: on a real clock frames
    // run freely, and a worker the machine keeps waiting is not a stalled battle.
    double maxIdleSeconds = 0.0;
    float frameSeconds = 1.0f / 60.0f;
  };
  enum class Outcome { Running, GameOver, Stalled, TurnCapReached };

  BattleDriver(BattleLogic& logic, BattleClock& clock, Options options);
  BattleDriver(BattleLogic& logic, BattleClock& clock) : BattleDriver(logic, clock, Options{}) {}

  // Registers as the view listener; call after BattleLogic::initialize.
  void attach();
  // One frame: the rules step and the view's answers under a BattleLogic::FrameLock (left
  // out while a computer player holds the rules), then the clock's afterFrame. Returns the
  // outcome so far.
  Outcome frame();
  // Frames until the battle ends or fails.
  Outcome run();
  // Called after every frame in which a card resolved.
  std::function<void()> afterResolution;

  Outcome getOutcome() const { return mOutcome; }
  const std::string& getFailure() const { return mFailure; }
  std::uint64_t getFrameCount() const { return mFrames; }

  void onPreTurnBegin() override;
  void onTurnBegin(BattlePlayer* active) override;
  int getListenPriority() override { return 99; }
  bool followsSimulations() override { return false; }

 private:
  // The view's part of a frame, under the frame's lock; true when a card resolved.
  bool viewStep();
  void setState(int state);
  void drainRecorder();
  // What moves when the battle makes progress, compared whole from frame to frame.
  struct Progress {
    static constexpr int kSides = 2;
    int phase = -1, turn = -1, tasks = -1, selected = -1, queued = -1, resolveStep = -1, sceneState = -1;
    int sides[kSides][3] = {{-1, -1, -1}, {-1, -1, -1}};  // hand, pending draws, mana used
    std::uint64_t others = 0;                             // the sides past kSides, mixed
    bool operator==(const Progress&) const = default;
  };
  Progress progressSignature() const;
  void fail(Outcome outcome, const std::string& why);

  BattleLogic& mLogic;
  BattleClock& mClock;
  Options mOptions;
  Outcome mOutcome = Outcome::Running;
  std::string mFailure;
  bool mPreTurnPending = false;
  bool mSceneTurnBegun = false;
  bool mReadySent = false;
  std::uint64_t mFrames = 0;
  Progress mLastSignature;
  int mIdleFrames = 0;
  double mIdleSince = 0.0;
};
