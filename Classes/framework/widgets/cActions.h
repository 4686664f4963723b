#pragma once
// Timed and instant actions of the game beside the engine's: a decaying random shake,
// an instant remove and an instant show/hide, a skew-to, a bezier move that turns the
// node along its path, and frame animations built from a texture grid or a sheet.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

namespace engine {
class Animate;
}

class cShakeAnimate : public engine::ActionInterval {
 public:
  static cShakeAnimate* create(float duration, float strength);
  static cShakeAnimate* createWithStrength(float duration, float strengthX, float strengthY);
  cShakeAnimate* clone() const override;
  cShakeAnimate* reverse() const override;
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  cShakeAnimate() = default;
  float mStrengthX = 0;
  float mStrengthY = 0;
  engine::Vec2 mStart;
};

// Removes the given node (the action's own target when null) with clean-up.
class cRemoveNodeAnimate : public engine::CallFuncN {
 public:
  static cRemoveNodeAnimate* create(engine::Node* node);
  cRemoveNodeAnimate* clone() const override;
  void execute() override;

 private:
  cRemoveNodeAnimate() = default;
  engine::RefPtr<engine::Node> mNode;
};

// Shows or hides the given node (the action's own target when null).
class cVisibilityAnimate : public engine::CallFuncN {
 public:
  static cVisibilityAnimate* create(bool visible, engine::Node* node);
  cVisibilityAnimate* clone() const override;
  void execute() override;

 private:
  cVisibilityAnimate() = default;
  bool mVisible = true;
  engine::RefPtr<engine::Node> mNode;
};

// Skews to the end angles the short way round: the engine's skew with the game's
// one-angle form.
class cSkewTo : public engine::SkewTo {
 public:
  static cSkewTo* create(float duration, float skew);
  static cSkewTo* create(float duration, float skewX, float skewY);
  cSkewTo* clone() const override;

 private:
  cSkewTo() = default;
};

// A bezier move to a point that turns the node to face along its path.
class cBezierRotateToAnimate : public engine::ActionInterval {
 public:
  static cBezierRotateToAnimate* create(float duration, const engine::BezierConfig& config);
  cBezierRotateToAnimate* clone() const override;
  cBezierRotateToAnimate* reverse() const override;  // null
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  cBezierRotateToAnimate() = default;
  engine::BezierConfig mConfig;
  engine::RefPtr<engine::BezierTo> mMove;
};

class cSpriteAnimate {
 public:
  // Frames cut from a texture laid out in a grid, indices first to last, played once.
  static engine::Animate* create(const std::string& textureFile, const engine::Size& frameSize, int columns,
                                 int firstIndex, int lastIndex, float delayPerFrame);
  // Frames named by a format with the frame number, from a sheet; missing names are skipped.
  static engine::Animate* create(const std::string& sheetFile, const std::string& frameNameFormat, int first, int last,
                                 float delayPerFrame);
};
