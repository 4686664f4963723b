/*
 * Runs timed and per-frame callbacks for targets known only by address, which this code compares
 * but never dereferences. Schedule calls add heap-allocated entries, unschedule calls mark them
 * dead, and update() walks the lists, calls what is due and then sweeps. While update() runs,
 * additions collect in _newTimers and _newUpdates and nothing is erased, so a callback may change
 * the schedule, its own entry included; outside update() those two lists are empty. There is at
 * most one live timer per target and key, and one live update per target, because scheduling first
 * unschedules.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Timer {
  const void* target;
  std::string key;
  Callback callback;
  float interval;
  float delay;
  // Firings after the first: 0 fires once, 2 fires three times.
  unsigned repeat;
  bool waitingForDelay;
  unsigned timesFired = 0;
  // Scaled seconds since the last firing, or since scheduling before the first; stands still while
  // the target is paused.
  float elapsed = 0.0f;
  bool dead = false;
};

struct Scheduler::Update {
  const void* target;
  int priority;
  uint64_t order;
  Callback callback;
  bool dead = false;
};

// Defined here, where Timer and Update are complete types: the unique_ptr lists cannot destroy
// their entries from the header's forward declarations alone.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

namespace {
template <class List, class Match>
auto* findLive(const List& list, Match match) {
  for (const auto& entry : list) {
    if (!entry->dead && match(*entry)) return entry.get();
  }
  // The cast gives both returns the same pointer type, which the deduced return type requires.
  return static_cast<typename List::value_type::pointer>(nullptr);
}
}  // namespace

bool Scheduler::hasEntries(const void* target) const {
  auto byTarget = [target](const auto& entry) { return entry.target == target; };
  return findLive(_timers, byTarget) || findLive(_newTimers, byTarget) || findLive(_updates, byTarget) ||
         findLive(_newUpdates, byTarget);
}

// Must run after a replaced entry is marked dead and before the new one is added. Replacing a
// target's only timer thus counts as a first entry and `paused` applies; with another live entry
// the present state stays.
void Scheduler::applyPausedOnFirstEntry(const void* target, bool paused) {
  if (hasEntries(target)) return;
  if (paused) {
    _pausedTargets.insert(target);
  } else {
    _pausedTargets.erase(target);
  }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  // An empty callback is ignored before anything changes, so a timer already under this key keeps
  // running.
  if (!callback) return;
  unschedule(key, target);
  applyPausedOnFirstEntry(target, paused);
  // Negative times count as 0. A delay stands in for the first interval: interval 2 with delay 5
  // is due at 5, 7 and 9 seconds, with delay 0 at 2, 4 and 6.
  auto timer = std::make_unique<Timer>(
      Timer{target, key, std::move(callback), std::max(interval, 0.0f), std::max(delay, 0.0f), repeat, delay > 0.0f});
  (_updating ? _newTimers : _timers).push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
  schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
  // Passing the target's present state on makes applyPausedOnFirstEntry leave it as it is, even
  // when this is the first entry.
  const bool paused = isTargetPaused(target);
  schedule(std::move(callback), target, 0.0f, 0, delay, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  auto match = [&](const Timer& timer) { return timer.target == target && timer.key == key; };
  if (auto* timer = findLive(_timers, match)) timer->dead = true;
  if (auto* timer = findLive(_newTimers, match)) timer->dead = true;
  // Erasing during update() would shift the entries its loops index and could destroy the callback
  // that is just running, so the sweep then waits for the end of the frame.
  if (!_updating) removeDead();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  auto match = [&](const Timer& timer) { return timer.target == target && timer.key == key; };
  return findLive(_timers, match) || findLive(_newTimers, match);
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
  if (!callback) return;
  unscheduleUpdate(target);
  applyPausedOnFirstEntry(target, paused);
  auto update = std::make_unique<Update>(Update{target, priority, _nextOrder++, std::move(callback)});
  if (_updating) {
    _newUpdates.push_back(std::move(update));
    return;
  }
  insertByPriority(std::move(update));
}

void Scheduler::insertByPriority(std::unique_ptr<Update> update) {
  // After its equals: equal priorities run in the order they were scheduled.
  auto position = std::upper_bound(_updates.begin(), _updates.end(), update,
                                   [](const auto& a, const auto& b) { return a->priority < b->priority; });
  _updates.insert(position, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
  auto match = [target](const Update& update) { return update.target == target; };
  if (auto* update = findLive(_updates, match)) update->dead = true;
  if (auto* update = findLive(_newUpdates, match)) update->dead = true;
  if (!_updating) removeDead();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
  auto match = [target](const Update& update) { return update.target == target; };
  return findLive(_updates, match) || findLive(_newUpdates, match);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto* list : {&_timers, &_newTimers}) {
    for (auto& timer : *list) {
      if (timer->target == target) timer->dead = true;
    }
  }
  for (auto* list : {&_updates, &_newUpdates}) {
    for (auto& update : *list) {
      if (update->target == target) update->dead = true;
    }
  }
  _pausedTargets.erase(target);
  if (!_updating) removeDead();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&_timers, &_newTimers}) {
    for (auto& timer : *list) timer->dead = true;
  }
  for (auto* list : {&_updates, &_newUpdates}) {
    for (auto& update : *list) update->dead = true;
  }
  _pausedTargets.clear();
  if (!_updating) removeDead();
}

void Scheduler::pauseTarget(const void* target) { _pausedTargets.insert(target); }

void Scheduler::resumeTarget(const void* target) { _pausedTargets.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return _pausedTargets.count(target) != 0; }

std::vector<const void*> Scheduler::pauseAllTargets() {
  std::vector<const void*> paused;
  auto add = [&](const void* target) {
    // Targets paused earlier stay out of the result, so resumeTargets will not wake them. The
    // check also lists a target with several entries only once.
    if (!isTargetPaused(target)) {
      _pausedTargets.insert(target);
      paused.push_back(target);
    }
  };
  for (auto* list : {&_timers, &_newTimers}) {
    for (auto& timer : *list) {
      if (!timer->dead) add(timer->target);
    }
  }
  for (auto* list : {&_updates, &_newUpdates}) {
    for (auto& update : *list) {
      if (!update->dead) add(update->target);
    }
  }
  return paused;
}

void Scheduler::resumeTargets(const std::vector<const void*>& targets) {
  for (const void* target : targets) resumeTarget(target);
}

void Scheduler::setTimeScale(float scale) { _timeScale = std::max(scale, 0.0f); }

void Scheduler::update(float dt) {
  if (_updating) return;  // no re-entry from a callback
  dt *= _timeScale;
  _updating = true;

  // Indexes, not iterators: the lists do not grow while updating (additions wait in
  // the _new lists), and entries are only marked dead, so pointers stay valid.
  for (std::size_t i = 0; i < _updates.size(); ++i) {
    Update& update = *_updates[i];
    if (!update.dead && !isTargetPaused(update.target)) update.callback(dt);
  }

  for (std::size_t i = 0; i < _timers.size(); ++i) {
    Timer& timer = *_timers[i];
    if (timer.dead || isTargetPaused(timer.target)) continue;
    timer.elapsed += dt;
    const float due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed < due) continue;
    // The whole elapsed time goes to the callback and the count restarts at 0, with no overshoot
    // carried over. With interval 0.5 and frames of 0.3, the timer fires in the second frame with
    // 0.6, and again two frames later.
    const float sinceLast = timer.elapsed;
    timer.elapsed = 0.0f;
    timer.waitingForDelay = false;
    ++timer.timesFired;
    // Marked dead before the call so a one-shot that schedules its own key again keeps
    // the new timer.
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.dead = true;
    timer.callback(sinceLast);
  }

  _updating = false;
  // Sweep first, then merge: the new entries join after both loops are done, so none of them runs
  // in the frame that added it. Those unscheduled again before the merge are dropped by the checks
  // below.
  removeDead();
  for (auto& timer : _newTimers) {
    if (!timer->dead) _timers.push_back(std::move(timer));
  }
  _newTimers.clear();
  for (auto& update : _newUpdates) {
    // Taking the new updates in list order keeps equal priorities in the order they were
    // scheduled.
    if (!update->dead) insertByPriority(std::move(update));
  }
  _newUpdates.clear();
}

void Scheduler::removeDead() {
  std::erase_if(_timers, [](const auto& timer) { return timer->dead; });
  std::erase_if(_updates, [](const auto& update) { return update->dead; });
}

}  // namespace engine
