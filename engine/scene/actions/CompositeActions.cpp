// Sequence, Spawn, Repeat and RepeatForever: actions made of actions.

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/IntervalActions.h"

namespace engine {

namespace {

std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions.size());
  // No null check is needed, because create() left null entries out of the list.
  for (FiniteTimeAction* action : actions) copies.push_back(action->clone());
  return copies;
}

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions) action->retain();
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* action : actions) action->release();
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* sequence = new Sequence();
  double total = 0.0;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    sequence->_actions.push_back(action);
    // Pushed in step with _actions, so one index serves both lists. Durations of 1, 2 and 0.5 give
    // starts of 0, 1 and 3 and a total of 3.5. The sum is kept in double to limit rounding over
    // long lists.
    sequence->_starts.push_back(total);
    total += action->getDuration();
  }
  retainAll(sequence->_actions);
  sequence->initWithDuration(static_cast<float>(total));
  return autoreleased(sequence);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(std::vector<FiniteTimeAction*>{first, second});
}

Sequence::~Sequence() { releaseAll(_actions); }

Sequence* Sequence::clone() const { return create(cloneAll(_actions)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
    FiniteTimeAction* action = (*it)->reverse();
    // One child without a reverse makes the whole result null, so callers have to check it.
    if (!action) return nullptr;
    reversed.push_back(action);
  }
  return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // -1 means that no child has been started; the first update() starts child 0.
  _current = -1;
}

void Sequence::stop() {
  // Only the current child can be running: earlier ones were stopped as they finished and later
  // ones have not been started.
  if (_current >= 0 && _current < static_cast<int>(_actions.size())) _actions[_current]->stop();
  // An index past the end makes a second stop() pass over the children.
  _current = static_cast<int>(_actions.size());
  ActionInterval::stop();
}

void Sequence::update(float t) {
  Node* target = _target;
  if (!target) return;
  const int count = static_cast<int>(_actions.size());
  // In the last frame this flag completes the children, not the comparison of times, so rounding
  // cannot leave the last one short.
  const bool end = t >= 1.0f;
  const double time = end ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;

  // An easing took time back before the running action: restart from the one that
  // holds the time now.
  if (_current >= 0 && _current < count && time + kActionTimeEpsilon < _starts[_current]) {
    // With starts of 0, 1 and 3, let child 1 be running when the time falls back to 0.5. It is put
    // to its beginning and stopped, _current drops to 0 and child 0 is started again.
    _actions[_current]->update(0.0f);
    _actions[_current]->stop();
    while (_current > 0 && time + kActionTimeEpsilon < _starts[_current]) --_current;
    _actions[_current]->startWithTarget(target);
  }
  if (_current < 0) {
    _current = 0;
    if (count > 0) _actions[0]->startWithTarget(target);
  }

  // Several children can finish in one update. With starts of 0, 1 and 3 and a last child of 0.5
  // seconds, a jump to time 3.2 while child 0 runs completes children 0 and 1 and gives child 2 a
  // progress of 0.2 / 0.5 = 0.4.
  while (_current < count) {
    FiniteTimeAction* action = _actions[_current];
    double finish = _starts[_current] + action->getDuration();
    if (!end && time + kActionTimeEpsilon < finish) {
      action->update(static_cast<float>((time - _starts[_current]) / action->getDuration()));
      return;
    }
    // This one completes in this frame; the next starts with the time that is left.
    action->update(1.0f);
    if (_target != target) return;  // a callback stopped the sequence
    action->stop();
    ++_current;
    // Started only now, so it begins from the state in which the previous child left the node.
    if (_current < count) _actions[_current]->startWithTarget(target);
  }
}

// ---- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* spawn = new Spawn();
  float longest = 0.0f;
  for (FiniteTimeAction* action : actions) {
    if (!action) continue;
    spawn->_actions.push_back(action);
    longest = std::max(longest, action->getDuration());
  }
  retainAll(spawn->_actions);
  spawn->initWithDuration(longest);
  return autoreleased(spawn);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(std::vector<FiniteTimeAction*>{first, second});
}

Spawn::~Spawn() { releaseAll(_actions); }

Spawn* Spawn::clone() const { return create(cloneAll(_actions)); }

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (FiniteTimeAction* action : _actions) {
    FiniteTimeAction* back = action->reverse();
    if (!back) return nullptr;
    // Shorter actions end together with the longest when reversed.
    float wait = _duration - action->getDuration();
    // With children of 1 and 3 seconds, the short one ran in the first second. Reversed, it waits
    // 2 seconds and runs in the last one, which mirrors the original timing.
    reversed.push_back(wait > 0.0f ? Sequence::create(DelayTime::create(wait), back) : back);
  }
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // A flag is set once its child has had its final update and stop; the child is then left alone
  // for the rest of the run.
  _finished.assign(_actions.size(), false);
  for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    // Children that ended were stopped in update(). The size test covers a stop() before the first
    // start, when there are no flags yet.
    if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
  }
  _finished.assign(_actions.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  Node* target = _target;
  if (!target) return;
  const bool end = t >= 1.0f;
  const double time = end ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
  for (std::size_t i = 0; i < _actions.size(); ++i) {
    if (_finished[i]) continue;
    FiniteTimeAction* action = _actions[i];
    // A child without duration fails this test for times from 0 up, so it completes in the first
    // update and is not used as a divisor.
    if (!end && time + kActionTimeEpsilon < action->getDuration()) {
      action->update(static_cast<float>(time / action->getDuration()));
      continue;
    }
    action->update(1.0f);
    // If a callback stopped the spawn, stop() has dealt with the children already, this one
    // included.
    if (_target != target) return;
    action->stop();
    _finished[i] = true;
  }
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  auto* repeat = new Repeat();
  if (action) {
    repeat->_inner = action;
    action->retain();
  } else {
    ENGINE_LOGE("actions", "Repeat: null action");
    repeat->_inner = DelayTime::create(0.0f);
    repeat->_inner->retain();
  }
  repeat->_times = times;
  // The length is fixed here: 4 rounds of 0.5 seconds make 2 seconds. With 0 times it is 0 and
  // update() never starts the inner action.
  repeat->initWithDuration(repeat->_inner->getDuration() * static_cast<float>(times));
  return autoreleased(repeat);
}

Repeat::~Repeat() { safeRelease(_inner); }

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* back = _inner->reverse();
  return back ? create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _completed = 0;
  // The inner action is started by update() at the beginning of each round, not here.
  _innerRunning = false;
}

void Repeat::stop() {
  if (_innerRunning) _inner->stop();
  _innerRunning = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  Node* target = _target;
  if (!target) return;
  const bool end = t >= 1.0f;
  const double round = _inner->getDuration();
  const double time = end ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
  while (_completed < _times) {
    if (!_innerRunning) {
      _inner->startWithTarget(target);
      _innerRunning = true;
    }
    // With rounds of 0.5 seconds, a jump from 0.4 to 1.2 completes the rounds ending at 0.5 and
    // 1.0, and the third gets (1.2 - 1.0) / 0.5 = 0.4. Rounds without duration all run in a single
    // update.
    double finish = round * (_completed + 1);
    if (!end && time + kActionTimeEpsilon < finish) {
      _inner->update(static_cast<float>((time - round * _completed) / round));
      return;
    }
    _inner->update(1.0f);
    // When a callback has stopped the repeat, going on would stop the inner action twice and start
    // another round.
    if (_target != target) return;
    _inner->stop();
    _innerRunning = false;
    ++_completed;
  }
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  auto* repeat = new RepeatForever();
  if (action) {
    repeat->_inner = action;
  } else {
    ENGINE_LOGE("actions", "RepeatForever: null action");
    // One second and not zero as in Repeat, so a round of this endless delay takes time.
    repeat->_inner = DelayTime::create(1.0f);
  }
  repeat->_inner->retain();
  return autoreleased(repeat);
}

RepeatForever::~RepeatForever() { safeRelease(_inner); }

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* back = _inner->reverse();
  return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _inner->startWithTarget(target);
}

void RepeatForever::stop() {
  _inner->stop();
  ActionInterval::stop();
}

// Works in step() and not in update(), because an endless action has no total length to measure
// progress against. The inner action gets the raw dt and keeps its own time.
void RepeatForever::step(float dt) {
  Node* target = _target;
  if (!target) return;
  _inner->step(dt);
  if (_target != target || !_inner->isDone()) return;
  // One round per frame at most for rounds without duration.
  double duration = _inner->getDuration();
  // Time past the end of a round goes into the next one, so rounds do not drift. With rounds of
  // 0.5 seconds, an overrun of 0.2 is passed on whole; an overrun of 1.2 also leaves 0.2, and the
  // two full rounds in it are not played.
  double leftover = duration > 0.0 ? std::fmod(static_cast<double>(_inner->getOverrun()), duration) : 0.0;
  _inner->stop();
  _inner->startWithTarget(target);
  _inner->step(static_cast<float>(leftover));
}

}  // namespace engine
