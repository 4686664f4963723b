/*
 * Keeps the clock of timed actions and the done flag of instant ones. Starting resets that state,
 * so an action can run again; each step advances it and passes the progress to update, after which
 * isDone reports completion.
 */
#include "engine/scene/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  _originalTarget = target;
  _target = target;
}

void Action::stop() { _target = nullptr; }

bool Action::isDone() const { return true; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
  _duration = std::max(duration, 0.0f);
  _elapsed = 0.0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _elapsed = 0.0;
}

float ActionInterval::progressAt(double elapsed) const {
  // Testing for zero first avoids a division by zero. With a duration of 2, 0.5 s gives 0.25 and
  // 1.9999995 s already gives 1.
  if (_duration <= 0.0f || elapsed + kActionTimeEpsilon >= _duration) return 1.0f;
  return static_cast<float>(std::clamp(elapsed / _duration, 0.0, 1.0));
}

void ActionInterval::step(float dt) {
  _elapsed += dt;
  update(progressAt(_elapsed));
}

bool ActionInterval::isDone() const { return _elapsed + kActionTimeEpsilon >= _duration; }

float ActionInterval::getOverrun() const {
  return static_cast<float>(std::max(0.0, _elapsed - static_cast<double>(_duration)));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  _done = false;
}

void ActionInstant::step(float) {
  _done = true;
  update(1.0f);
}

}  // namespace engine
