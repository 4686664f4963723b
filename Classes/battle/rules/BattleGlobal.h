#pragma once
// A few tunables the battle view sets for the rules side and reads back for its
// animations.

#include <chrono>
#include <cstdint>

class BattleGlobal {
 public:
  static BattleGlobal& Singleton() {
    static BattleGlobal global;
    return global;
  }
  float getDashSpeed() const { return mDashSpeed; }
  void setDashSpeed(float speed) { mDashSpeed = speed; }
  float getJumpBackSpeed() const { return mJumpBackSpeed; }
  void setJumpBackSpeed(float speed) { mJumpBackSpeed = speed; }
  float getLifeBarY() const { return mLifeBarY; }
  void setLifeBarY(float y) { mLifeBarY = y; }
  bool getNoCardStatusEnabled() const { return mNoCardStatusEnabled; }
  void setNoCardStatusEnabled(bool on) { mNoCardStatusEnabled = on; }
  bool getLogAnimatinEvent() const { return mLogAnimationEvent; }
  void setLogAnimatinEvent(bool on) { mLogAnimationEvent = on; }
  std::int64_t getGameStartSystemTime() const { return mGameStartMs; }
  void setGameStartSystemTime(std::int64_t ms) { mGameStartMs = ms; }
  // Milliseconds of the wall clock since the game-start time.
  std::int64_t getElapsedMsTime() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() - mGameStartMs;
  }

 private:
  float mDashSpeed = 0.0f;
  float mJumpBackSpeed = 0.0f;
  float mLifeBarY = 0.0f;
  bool mNoCardStatusEnabled = true;
  bool mLogAnimationEvent = true;
  std::int64_t mGameStartMs = 0;
};
