#pragma once
// One animation played a number of times (or for ever) where an effect lands; it leaves
// its parent when done.

#include <memory>

#include "engine/scene/Node.h"

class AnimationItem;
struct AnimationDef;

class AnimatedEffectWidget : public engine::Node {
 public:
  // Null when the animation cannot be played. `loops` below 0 repeats for ever.
  static AnimatedEffectWidget* create(const AnimationDef* def, int loops);
  ~AnimatedEffectWidget() override;
  int getLoopTotal() const { return mLoopTotal; }
  int getLoopDone() const { return mLoopDone; }

 private:
  AnimatedEffectWidget() = default;
  std::unique_ptr<AnimationItem> mItem;
  int mLoopTotal = 1;
  int mLoopDone = 0;
};
