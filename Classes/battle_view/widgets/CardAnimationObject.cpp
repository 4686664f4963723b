/*
 * Stacks two cards at one point of a node and fakes a turn by scaling their widths, one closing
 * before the other opens. Either card may be null, and the flip then plays for the one there is.
 */
#include "battle_view/widgets/CardAnimationObject.h"

#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/scene/actions/IntervalActions.h"

namespace {
constexpr std::uint8_t kGrey = 64;
}  // namespace

CardAnimationObject* CardAnimationObject::create(SkillCardWidget* small, engine::Node* large, float largeScale) {
  auto* object = new CardAnimationObject();
  object->init();
  object->autorelease();
  object->mSmall = small;
  object->mLarge = large;
  object->mScaleValue = largeScale;
  // Lets a fade run on this object reach both cards.
  object->setCascadeOpacityEnabled(true);
  if (large) {
    large->setPosition({0, 0});
    large->setScale(largeScale);
    object->addChild(large, 1);
  }
  if (small) {
    small->setPosition({0, 0});
    // No width but full height: the small card is unseen until the flip widens it.
    small->setScale(0.0f, 1.0f);
    object->addChild(small, 2);
  }
  return object;
}

void CardAnimationObject::flipToSkillCard(float t) {
  if (t <= 0) {
    if (mLarge) {
      mLarge->setScale(0.0f, 0.5f);
      mLarge->setColor({kGrey, kGrey, kGrey});
    }
    if (mSmall) {
      mSmall->setScale(1.0f);
      mSmall->setColor({255, 255, 255});
    }
    return;
  }
  // For t of 0.4 the large card is grey after 0.1 s and gone after 0.2 s; the small one waits
  // those 0.2 s, then opens in the rest.
  if (mLarge)
    mLarge->runAction(engine::Spawn::create(engine::ScaleTo::create(t / 2, 0.0f, 0.5f),
                                            engine::TintTo::create(t / 4, kGrey, kGrey, kGrey)));
  if (mSmall)
    mSmall->runAction(engine::Sequence::create(engine::DelayTime::create(t / 2),
                                               engine::Spawn::create(engine::ScaleTo::create(t / 2, 1.0f, 1.0f),
                                                                     engine::TintTo::create(t / 2, 255, 255, 255))));
}
