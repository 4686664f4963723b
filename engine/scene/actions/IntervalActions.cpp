/*
 * Drives one node property over time: position, scale, rotation, skew, opacity or color, with a
 * plain delay beside them. Creation stores only the goal or the change; startWithTarget then reads
 * the node's present value and fixes the start, and update(t) writes the value for progress t, so
 * startWithTarget has to run before update. Types given a change can build a reverse, while those
 * given an end value return null, except the two fades that reverse into each other. Position
 * actions also re-read the node in each update to pick up movement made by others.
 */
#include "engine/scene/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// A rotation or skew angle brought into (-360, 360) keeping its sign, and the turn from
// it to `end` taken the short way round.
void shortestTurn(float current, float end, float& start, float& delta) {
  // std::fmod takes the sign of its first argument, so 725 becomes 5 and -725 becomes -5.
  start = current > 0 ? std::fmod(current, 360.0f) : std::fmod(current, -360.0f);
  // From 350 to 10 the raw difference is -340, which becomes +20. The node then finishes at 370,
  // the same pose as 10, without spinning back through a near full circle.
  delta = end - start;
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
}

// Takes ints so that `to` may lie outside a byte, as it can for TintBy. The clamp must come before
// the cast, because converting an out-of-range float to uint8_t is undefined. The cast drops the
// fraction: 0 to 255 at t = 0.5 gives 127.
uint8_t lerpByte(int from, int to, float t) {
  float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

// Weighted sum of the four points. At t = 0 only a counts and at t = 1 only d, so the curve meets
// its ends exactly, while b and c merely pull it; at t = 0.5 the weights are 1/8, 3/8, 3/8 and
// 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  float u = 1.0f - t;
  return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

// ---- DelayTime

DelayTime* DelayTime::create(float duration) {
  auto* action = new DelayTime();
  action->initWithDuration(duration);
  return autoreleased(action);
}
DelayTime* DelayTime::clone() const { return create(_duration); }
// Waiting is the same backwards, so the reverse is an equal delay.
DelayTime* DelayTime::reverse() const { return create(_duration); }

// ---- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  auto* action = new MoveBy();
  action->initWithDuration(duration);
  action->_delta = delta;
  return autoreleased(action);
}
// Goes through create with the original parameters only. The copy carries no start position or
// progress and has to be started on a node itself.
MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both are set to the same point so that the first update measures no outside movement. A
  // previous position left from an earlier run would be taken for a shift and throw the path off.
  _startPosition = _previousPosition = target->getPosition();
}

void MoveBy::update(float t) {
  if (!_target) return;
  // Whatever else moved the node since the last step moves the path along.
  _startPosition += _target->getPosition() - _previousPosition;
  // With a start of 0 and a delta of 100, t = 0.25 puts the node at 25. If something else then
  // pushes it to 30, the next step moves the start to 5, and t = 0.5 gives 55 instead of 50.
  Vec2 position = _startPosition + _delta * t;
  _target->setPosition(position);
  // Must hold exactly what this action wrote, so that the next difference contains only movement
  // made by others.
  _previousPosition = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  auto* action = new MoveTo();
  action->initWithDuration(duration);
  action->_endPosition = position;
  return autoreleased(action);
}
MoveTo* MoveTo::clone() const { return create(_duration, _endPosition); }
MoveTo* MoveTo::reverse() const { return nullptr; }

void MoveTo::startWithTarget(Node* target) {
  // The base call records the start position; only the delta has to be worked out afterwards, and
  // MoveBy::update then serves both types.
  MoveBy::startWithTarget(target);
  // Fixed once at the start. If something else shifts the node by 5 during the run, it ends 5 away
  // from _endPosition, since the shift is carried along.
  _delta = _endPosition - target->getPosition();
}

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleTo();
  action->initWithDuration(duration);
  action->_endX = scaleX;
  action->_endY = scaleY;
  return autoreleased(action);
}
ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }
ScaleTo* ScaleTo::reverse() const { return nullptr; }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start and not in create, so an action queued behind others begins from the scale they
  // left.
  _startX = target->getScaleX();
  _startY = target->getScaleY();
  _deltaX = _endX - _startX;
  _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
  if (_target) _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  auto* action = new ScaleBy();
  action->initWithDuration(duration);
  // In this class the inherited _endX and _endY hold factors, not final scales; startWithTarget
  // turns them into deltas.
  action->_endX = scaleX;
  action->_endY = scaleY;
  return autoreleased(action);
}
ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
// Undoes a factor by its inverse: doubling is reversed by scaling by 0.5.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.0f / _endX, 1.0f / _endY); }

void ScaleBy::startWithTarget(Node* target) {
  // The base call reads the start scale but also computes deltas as if the factors were final
  // scales, so both deltas must be overwritten after it. Start 3 with factor 2 gives a delta of 3
  // * 2 - 3 = 3, ending at 6.
  ScaleTo::startWithTarget(target);
  _deltaX = _startX * _endX - _startX;
  _deltaY = _startY * _endY - _startY;
}

// ---- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
  auto* action = new RotateTo();
  action->initWithDuration(duration);
  action->_end = degrees;
  return autoreleased(action);
}
RotateTo* RotateTo::clone() const { return create(_duration, _end); }
RotateTo* RotateTo::reverse() const { return nullptr; }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // _start is the wrapped angle, not the node's raw one: a node at 730 is first set to about 10,
  // which looks the same.
  shortestTurn(target->getRotation(), _end, _start, _delta);
}

void RotateTo::update(float t) {
  if (_target) _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
  auto* action = new RotateBy();
  action->initWithDuration(duration);
  action->_delta = degrees;
  return autoreleased(action);
}
RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The raw angle is kept without wrapping or shortening, so a change of 720 really makes two full
  // turns.
  _start = target->getRotation();
}

void RotateBy::update(float t) {
  if (_target) _target->setRotation(_start + _delta * t);
}

// ---- SkewTo / SkewBy

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
  auto* action = new SkewTo();
  action->initWithDuration(duration);
  action->_endX = skewX;
  action->_endY = skewY;
  return autoreleased(action);
}
SkewTo* SkewTo::clone() const { return create(_duration, _endX, _endY); }
SkewTo* SkewTo::reverse() const { return nullptr; }

void SkewTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Each axis picks its own short way, so the two may turn in opposite directions.
  shortestTurn(target->getSkewX(), _endX, _startX, _deltaX);
  shortestTurn(target->getSkewY(), _endY, _startY, _deltaY);
}

void SkewTo::update(float t) {
  if (!_target) return;
  _target->setSkewX(_startX + _deltaX * t);
  _target->setSkewY(_startY + _deltaY * t);
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
  auto* action = new SkewBy();
  action->initWithDuration(duration);
  action->_byX = deltaX;
  action->_byY = deltaY;
  return autoreleased(action);
}
SkewBy* SkewBy::clone() const { return create(_duration, _byX, _byY); }
SkewBy* SkewBy::reverse() const { return create(_duration, -_byX, -_byY); }

void SkewBy::startWithTarget(Node* target) {
  // Skips SkewTo::startWithTarget on purpose of the result: that one would shorten the turn, and a
  // change of 270 would come out as -90.
  ActionInterval::startWithTarget(target);
  _startX = target->getSkewX();
  _startY = target->getSkewY();
  // The requested change stays in _byX and _byY, which clone and reverse read; the deltas are what
  // the inherited update works from.
  _deltaX = _byX;
  _deltaY = _byY;
  _endX = _startX + _byX;
  _endY = _startY + _byY;
}

// ---- Fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  auto* action = new FadeTo();
  action->initWithDuration(duration);
  action->_to = opacity;
  return autoreleased(action);
}
FadeTo* FadeTo::clone() const { return create(_duration, _to); }
FadeTo* FadeTo::reverse() const { return nullptr; }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The fade begins at whatever opacity the node has now, so starting it never causes a jump.
  _from = target->getOpacity();
}

void FadeTo::update(float t) {
  if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
  auto* action = new FadeIn();
  action->initWithDuration(duration);
  // Only the goal is fixed. A node at opacity 100 fades from 100 to 255 and is not made
  // transparent first.
  action->_to = 255;
  return autoreleased(action);
}
FadeIn* FadeIn::clone() const { return create(_duration); }
// Declared as FadeTo* because the result is a FadeOut, which is a sibling of FadeIn and shares
// only that base.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
  auto* action = new FadeOut();
  action->initWithDuration(duration);
  action->_to = 0;
  return autoreleased(action);
}
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

// ---- Tints

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return create(duration, Color3B(red, green, blue));
}
TintTo* TintTo::create(float duration, const Color3B& color) {
  auto* action = new TintTo();
  action->initWithDuration(duration);
  action->_to = color;
  return autoreleased(action);
}
TintTo* TintTo::clone() const { return create(_duration, _to); }
TintTo* TintTo::reverse() const { return nullptr; }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _from = target->getColor();
}

void TintTo::update(float t) {
  if (!_target) return;
  _target->setColor({lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)});
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
  auto* action = new TintBy();
  action->initWithDuration(duration);
  action->_deltaR = deltaRed;
  action->_deltaG = deltaGreen;
  action->_deltaB = deltaBlue;
  return autoreleased(action);
}
TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }
TintBy* TintBy::reverse() const {
  // Negating an int16_t promotes it to int, hence the casts back.
  return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  const Color3B& color = target->getColor();
  // The channels are kept wider than a byte so that adding a delta cannot wrap around.
  _fromR = color.r;
  _fromG = color.g;
  _fromB = color.b;
}

void TintBy::update(float t) {
  if (!_target) return;
  // The end value may leave 0 to 255 and is clamped at each step: 200 with a delta of 100 reaches
  // 255 at t = 0.55 and stays there. A reverse started afterwards counts down from 255, ending at
  // 155 and not 200.
  _target->setColor({lerpByte(_fromR, _fromR + _deltaR, t), lerpByte(_fromG, _fromG + _deltaG, t),
                     lerpByte(_fromB, _fromB + _deltaB, t)});
}

// ---- Jumps

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  auto* action = new JumpBy();
  action->initWithDuration(duration);
  action->_delta = delta;
  action->_height = height;
  // Zero jumps is valid: the fraction in update stays 0, the arc vanishes and a straight move is
  // left. Negative counts are treated the same way.
  action->_jumps = std::max(jumps, 0);
  return autoreleased(action);
}
JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = _previousPosition = target->getPosition();
}

void JumpBy::update(float t) {
  if (!_target) return;
  // Progress within the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first hop,
  // and t = 1 gives 2 mod 1 = 0, so the node lands exactly on the delta.
  float fraction = std::fmod(t * static_cast<float>(_jumps), 1.0f);
  // 4 * f * (1 - f) is a parabola that is 0 at both ends of a hop and 1 in its middle, so each hop
  // peaks at _height above the sloped line to the target.
  float y = _height * 4.0f * fraction * (1.0f - fraction) + _delta.y * t;
  // Same carrying of outside movement as in MoveBy::update; it has to come before the new position
  // is computed.
  _startPosition += _target->getPosition() - _previousPosition;
  Vec2 position = _startPosition + Vec2(_delta.x * t, y);
  _target->setPosition(position);
  _previousPosition = position;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  auto* action = new JumpTo();
  action->initWithDuration(duration);
  action->_endPosition = position;
  action->_height = height;
  action->_jumps = std::max(jumps, 0);
  return autoreleased(action);
}
JumpTo* JumpTo::clone() const { return create(_duration, _endPosition, _height, _jumps); }
JumpTo* JumpTo::reverse() const { return nullptr; }

void JumpTo::startWithTarget(Node* target) {
  // The base call records the start position but leaves _delta alone, so the delta is derived here
  // on every start.
  JumpBy::startWithTarget(target);
  _delta = _endPosition - target->getPosition();
}

// ---- Bezier moves

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  auto* action = new BezierBy();
  action->initWithDuration(duration);
  action->_config = config;
  return autoreleased(action);
}
BezierBy* BezierBy::clone() const { return create(_duration, _config); }
BezierBy* BezierBy::reverse() const {
  BezierConfig reversed;
  // The way back starts at the old end, so each point is re-expressed relative to that end and the
  // control points swap. On one axis, end 10 with controls 2 and 7 becomes end -10 with controls
  // -3 and -8.
  reversed.endPosition = -_config.endPosition;
  reversed.controlPoint1 = _config.controlPoint2 - _config.endPosition;
  reversed.controlPoint2 = _config.controlPoint1 - _config.endPosition;
  return create(_duration, reversed);
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _startPosition = _previousPosition = target->getPosition();
}

void BezierBy::update(float t) {
  if (!_target) return;
  // The first curve point is 0 because the configured points are offsets from the start position,
  // which is added below.
  float x = bezierAt(0, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t);
  float y = bezierAt(0, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t);
  _startPosition += _target->getPosition() - _previousPosition;
  Vec2 position = _startPosition + Vec2(x, y);
  _target->setPosition(position);
  _previousPosition = position;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  auto* action = new BezierTo();
  action->initWithDuration(duration);
  action->_toConfig = config;
  return autoreleased(action);
}
BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }
BezierTo* BezierTo::reverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 start = target->getPosition();
  // update reads _config, so the offsets are rebuilt from _toConfig on each start. _toConfig
  // itself is never altered, which lets the action restart from another position and lets clone
  // copy the original points.
  _config.controlPoint1 = _toConfig.controlPoint1 - start;
  _config.controlPoint2 = _toConfig.controlPoint2 - start;
  _config.endPosition = _toConfig.endPosition - start;
}

}  // namespace engine
