#pragma once
// Actions change a node over time. The bases here are meant to be derived from:
//
// - ActionInterval: runs for a duration. Each frame its elapsed time grows by the
//   frame's (scaled) dt and update(t) is called with t = elapsed / duration, clamped to
//   [0, 1]; the frame in which t reaches 1 is the frame it completes in, and stop() is
//   called right after that update.
// - ActionInstant: does its work in update(1) at its first step and is done at once.
//
// Timing: an action run during a frame first advances in the next pass of the action
// manager (an action run from a callback of another action waits for the next frame),
// by that pass's whole dt. So an action of 1 s run before a frame loop of 60 frames at
// 1/60 s completes in the 60th frame.
//
// Subclasses override startWithTarget (call the base first), update(t), stop (call the
// base last), clone and reverse. `reverse` may return null for actions that have none.

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual Action* clone() const = 0;
  virtual Action* reverse() const = 0;

  // Binds the action to its node; called when it starts running on it.
  virtual void startWithTarget(Node* target);
  // Called when the action ends or is stopped; unbinds it.
  virtual void stop();
  virtual bool isDone() const;
  // Advances the action by dt seconds of scaled frame time.
  virtual void step(float dt) = 0;
  // Applies the state at progress t (0 at the start, 1 at the end; easings may go
  // beyond either end).
  virtual void update(float t);

  Node* getTarget() const { return _target; }
  void setTarget(Node* target) { _target = target; }
  // The node the action was run on; composite actions pass it to their children.
  Node* getOriginalTarget() const { return _originalTarget; }

  int getTag() const { return _tag; }
  void setTag(int tag) { _tag = tag; }

 protected:
  Action() = default;

  Node* _target = nullptr;
  Node* _originalTarget = nullptr;
  int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return _duration; }
  void setDuration(float duration) { _duration = duration; }

  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override = 0;

 protected:
  FiniteTimeAction() = default;
  float _duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
 public:
  // A negative or zero duration completes at the first step.
  bool initWithDuration(float duration);

  // Seconds since the action started.
  float getElapsed() const { return static_cast<float>(_elapsed); }
  // Seconds of the last step beyond the duration (what a following action may use).
  float getOverrun() const;

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override = 0;

  // Progress for an elapsed time: clamped to [0, 1], exactly 1 once the duration is
  // reached (within a microsecond, so float frame times add up to whole durations).
  float progressAt(double elapsed) const;

 protected:
  ActionInterval() = default;
  double _elapsed = 0.0;
};

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return _done; }

  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override = 0;

 protected:
  ActionInstant() = default;
  bool _done = false;
};

// Time tolerance of completions: a microsecond.
inline constexpr double kActionTimeEpsilon = 1e-6;

}  // namespace engine
