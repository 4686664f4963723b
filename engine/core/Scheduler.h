#pragma once
// Per-frame updates and timers, keyed by target (a node or any object's address).
//
// Each frame: per-frame updates run first, by priority (lower first; equal priorities in
// the order they were scheduled), then timers in the order they were scheduled. A timer
// fires at most once per frame and gets the time since it last fired. Callbacks may
// schedule and unschedule anything, themselves included: what is added during a frame
// starts in the next one, what is removed never runs again.
//
// Pausing is per target and covers its updates and timers. The `paused` argument of a
// schedule call sets the target's state when the target has nothing scheduled yet (a
// node that is not on stage schedules paused and resumes on entering); it is ignored
// otherwise. Unscheduling everything of a target forgets its paused state: call
// unscheduleAllForTarget when a target is destroyed, so that a new object at the same
// address starts fresh.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A timer that fires after `delay`, then every `interval` seconds (0: every frame),
  // `repeat` more times (kRepeatForever: until unscheduled). Scheduling a key the target
  // already has replaces that timer.
  void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  // Every `interval` seconds until unscheduled.
  void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
  // Once, after `delay` seconds.
  void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // The target's per-frame update (one per target; scheduling again replaces it).
  void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
  // Calls target->update(dt) every frame.
  template <class T>
  void scheduleUpdate(T* target, int priority, bool paused) {
    scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
  }
  void unscheduleUpdate(const void* target);
  bool isUpdateScheduled(const void* target) const;

  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;
  // Pauses every target that has something scheduled; returns them for resumeTargets.
  std::vector<const void*> pauseAllTargets();
  void resumeTargets(const std::vector<const void*>& targets);

  // Multiplies every dt given to update(); 1 is real time, 0 freezes game time.
  void setTimeScale(float scale);
  float getTimeScale() const { return _timeScale; }

  // Advances everything by dt seconds of real time (scaled here by the time scale).
  void update(float dt);

 private:
  struct Timer;
  struct Update;

  bool hasEntries(const void* target) const;
  void applyPausedOnFirstEntry(const void* target, bool paused);
  void removeDead();
  void insertByPriority(std::unique_ptr<Update> update);

  std::vector<std::unique_ptr<Update>> _updates;  // kept sorted by priority, then order
  std::vector<std::unique_ptr<Timer>> _timers;    // in scheduling order
  std::vector<std::unique_ptr<Update>> _newUpdates;
  std::vector<std::unique_ptr<Timer>> _newTimers;
  std::unordered_set<const void*> _pausedTargets;
  float _timeScale = 1.0f;
  bool _updating = false;
  uint64_t _nextOrder = 0;
};

}  // namespace engine
