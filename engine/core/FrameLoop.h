#pragma once
// The core of the frame loop. One frame is: run the tasks posted to the main-thread
// queue, advance the scheduler (which applies its time scale), run the end-of-frame
// hooks (the director draws there), then clear the release pool. Windowing and input
// belong to the layers above; they call tick() or step() once per frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"

namespace engine {

class FrameLoop {
 public:
  // The game's loop. Tests may build their own.
  static FrameLoop* getInstance();
  FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  Scheduler& getScheduler() { return _scheduler; }
  MainThreadQueue& getMainThreadQueue() { return _queue; }

  // The monotonic clock tick() measures with (not owned; nullptr: the steady clock).
  void setClock(Clock* clock);
  const Clock& getClock() const { return *_clock; }
  // Longest dt a measured frame may have, so a stall (a debugger, a slow load) does not
  // jump the game ahead. 0 turns the limit off.
  void setMaxDt(float seconds) { _maxDt = seconds; }

  // Runs one frame with the given real-time dt. Does nothing and returns false while
  // stopped.
  bool step(float dt);
  // Runs one frame with the dt measured since the previous tick (0 for the first tick
  // after construction or restart).
  bool tick();

  // Stops running frames; posted tasks wait until restart.
  void stop() { _running = false; }
  // Runs frames again; the time spent stopped does not count as a frame's dt.
  void restart();
  bool isRunning() const { return _running; }

  // Called after the scheduler in every frame, in the order added, with the scaled dt.
  int addEndOfFrameHook(std::function<void(float dt)> hook);
  void removeEndOfFrameHook(int id);

  uint64_t getFrameCount() const { return _frames; }
  float getLastDt() const { return _lastDt; }         // scaled
  double getTotalTime() const { return _totalTime; }  // sum of scaled dts

 private:
  struct Hook {
    int id;
    std::function<void(float)> function;
  };

  Scheduler _scheduler;
  MainThreadQueue _queue;
  SteadyClock _steadyClock;
  Clock* _clock = &_steadyClock;
  std::vector<Hook> _hooks;
  int _nextHookId = 1;
  bool _running = true;
  bool _haveLastTick = false;
  double _lastTick = 0.0;
  float _maxDt = 0.25f;
  uint64_t _frames = 0;
  float _lastDt = 0.0f;
  double _totalTime = 0.0;
};

}  // namespace engine
