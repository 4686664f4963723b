#pragma once
// A hand card and a large card of it (the detail card's face), flown together in the first
// round's draws: the large card shows first, then flips over into the small one.

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

class SkillCardWidget;

class CardAnimationObject : public engine::Node {
 public:
  // Holds both: the large card at `largeScale` (the object's scale value), the small one
  // squeezed to no width.
  static CardAnimationObject* create(SkillCardWidget* small, engine::Node* large, float largeScale);

  // The large card squeezes away greying in t/2, then the small one widens brightening in
  // t/2; for t of 0 or less both take their end states at once.
  void flipToSkillCard(float t);

  SkillCardWidget* getSmallCard() const { return mSmall.get(); }
  engine::Node* getLargeCard() const { return mLarge.get(); }
  float getScaleValue() const { return mScaleValue; }

 private:
  engine::RefPtr<SkillCardWidget> mSmall;
  engine::RefPtr<engine::Node> mLarge;
  float mScaleValue = 1.0f;
};
