#pragma once
// The engine's timed actions. Every `create` returns an autoreleased action.
//
// Moves, jumps and bezier moves stack: when something else moves the node while they
// run (another move, a shake), they carry that offset along instead of snapping back.

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _delta;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  MoveTo* clone() const override;
  MoveTo* reverse() const override;  // null: a move to a point has none
  void startWithTarget(Node* target) override;

 private:
  Vec2 _endPosition;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  ScaleTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float _startX = 1, _startY = 1;
  float _endX = 1, _endY = 1;
  float _deltaX = 0, _deltaY = 0;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
};

// Turns to an angle the short way round (at most 180 degrees).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  RotateTo* clone() const override;
  RotateTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _end = 0, _start = 0, _delta = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float _delta = 0, _start = 0;
};

class SkewTo : public ActionInterval {
 public:
  static SkewTo* create(float duration, float skewX, float skewY);
  SkewTo* clone() const override;
  SkewTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float _endX = 0, _endY = 0;
  float _startX = 0, _startY = 0;
  float _deltaX = 0, _deltaY = 0;
};

class SkewBy : public SkewTo {
 public:
  static SkewBy* create(float duration, float deltaX, float deltaY);
  SkewBy* clone() const override;
  SkewBy* reverse() const override;
  void startWithTarget(Node* target) override;

 private:
  float _byX = 0, _byY = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  FadeTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t _from = 255;
  uint8_t _to = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  static TintTo* create(float duration, const Color3B& color);
  TintTo* clone() const override;
  TintTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B _to;
  Color3B _from;
};

class TintBy : public ActionInterval {
 public:
  static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
  TintBy* clone() const override;
  TintBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
  int16_t _fromR = 0, _fromG = 0, _fromB = 0;
};

// Hops `jumps` times over `delta`, each hop `height` high.
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 _startPosition;
  Vec2 _delta;
  float _height = 0;
  int _jumps = 1;
  Vec2 _previousPosition;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  JumpTo* clone() const override;
  JumpTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;

 private:
  Vec2 _endPosition;
};

// A cubic bezier from the start position: two control points and the end point.
struct BezierConfig {
  Vec2 endPosition;
  Vec2 controlPoint1;
  Vec2 controlPoint2;
};

class BezierBy : public ActionInterval {
 public:
  // Points relative to the start position.
  static BezierBy* create(float duration, const BezierConfig& config);
  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig _config;
  Vec2 _startPosition;
  Vec2 _previousPosition;
};

class BezierTo : public BezierBy {
 public:
  // Points in the parent's space.
  static BezierTo* create(float duration, const BezierConfig& config);
  BezierTo* clone() const override;
  BezierTo* reverse() const override;  // null
  void startWithTarget(Node* target) override;

 private:
  BezierConfig _toConfig;
};

// Runs its actions one after another. An action that completes inside a frame hands the
// rest of the frame's time to the next one, which starts in the same frame; instant
// actions between them run in that frame too.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // Sequence::create(a, b, c); null arguments are skipped, as the engine's callers
  // write a trailing null.
  template <class... Actions>
  requires(sizeof...(Actions) > 0 &&
           (std::is_convertible_v<Actions, FiniteTimeAction*> && ...)) static Sequence* create(Actions... actions) {
    std::vector<FiniteTimeAction*> list;
    (appendAction(list, actions), ...);
    return create(list);
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

  const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

 protected:
  ~Sequence() override;

 private:
  static void appendAction(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
    if (action) list.push_back(action);
  }
  static void appendAction(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<double> _starts;              // start time of each action
  int _current = -1;                        // the action running now, -1 before the first
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  template <class... Actions>
  requires(sizeof...(Actions) > 0 &&
           (std::is_convertible_v<Actions, FiniteTimeAction*> && ...)) static Spawn* create(Actions... actions) {
    std::vector<FiniteTimeAction*> list;
    (appendAction(list, actions), ...);
    return create(list);
  }
  static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

  Spawn* clone() const override;
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  ~Spawn() override;

 private:
  static void appendAction(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
    if (action) list.push_back(action);
  }
  static void appendAction(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

  std::vector<FiniteTimeAction*> _actions;  // retained
  std::vector<bool> _finished;
};

// Runs an action `times` times in a row; each repetition restarts it on the target.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return _inner; }

 protected:
  ~Repeat() override;

 private:
  FiniteTimeAction* _inner = nullptr;  // retained
  unsigned int _times = 1;
  unsigned int _completed = 0;
  bool _innerRunning = false;
};

// Runs an interval action again and again; it is never done. Time left over when one
// round ends goes into the next.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return _inner; }

 protected:
  ~RepeatForever() override;

 private:
  ActionInterval* _inner = nullptr;  // retained
};

}  // namespace engine
