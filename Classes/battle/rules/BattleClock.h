#pragma once
// Time and waiting for the players that think on worker threads (computer and replay
// players). The rules never read the wall clock themselves: whoever drives a battle
// hands one of these to BattleLogic, so tests and tools can play at full speed.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class BattleClock {
 public:
  virtual ~BattleClock() = default;

  // Seconds on a monotonic scale; only differences matter.
  virtual double nowSeconds() = 0;
  // A worker thread waits (poll intervals, the computer's human-like pauses).
  virtual void sleepMs(int ms) = 0;
  // A worker polls every pollMs until ready (true) or stop (false) holds.
  virtual bool waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs);

  // A clock that runs workers itself takes the body and returns true; otherwise the rules
  // start a thread for it.
  virtual bool runWorker(std::function<void()>& /*body*/) { return false; }
  // After cancel: runs the clock's own workers to their end.
  virtual void finishWorkers() {}
  // The driver brackets every frame step with these two.
  virtual void beforeFrame() {}
  virtual void afterFrame() {}
  // Wakes every waiting worker for good; used when a battle is torn down.
  virtual void cancel() {}
  virtual void reset() {}
};

// The wall clock and real sleeps: what the battle screen uses. A cancel cuts every sleep
// short, so releasing a battle never waits out a computer player's pause.
class RealBattleClock : public BattleClock {
 public:
  double nowSeconds() override;
  void sleepMs(int ms) override;
  void cancel() override;
  void reset() override;

 private:
  std::mutex mMutex;
  std::condition_variable mWake;
  bool mCancelled = false;
};

// Manual time that only moves when a worker sleeps or polls, and workers that run as fibers
// on the driving thread: after every frame (afterFrame) the driver itself runs each sleeping
// worker, and each waiting worker whose condition now holds, until it sleeps, waits or ends
// again. Worker steps and frames never overlap, a battle plays out identically at any
// machine speed, and neither thinking nor waiting costs a thread switch.
class LockstepBattleClock : public BattleClock {
 public:
  LockstepBattleClock();
  ~LockstepBattleClock() override;
  double nowSeconds() override { return mNow; }
  void sleepMs(int ms) override;
  // Time moves one poll per frame while the condition does not hold, as if the worker
  // polled itself.
  bool waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs) override;
  bool runWorker(std::function<void()>& body) override;
  void finishWorkers() override;
  void afterFrame() override;
  void cancel() override;
  void reset() override;
  // Workers started and not yet ended.
  int getWorkerCount() const;

 private:
  struct Worker;
  Worker* currentWorker() const { return mCurrent; }
  void run(Worker& worker);
  void dropFinished();

  double mNow = 0.0;
  bool mCancelled = false;
  std::vector<std::unique_ptr<Worker>> mWorkers;
  Worker* mCurrent = nullptr;
  std::vector<Worker*> mGoing;  // afterFrame's list, kept from frame to frame
};
