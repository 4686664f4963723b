/*
 * Shows a number or word over a unit, either as timed actions or as a small per-frame simulation.
 * Both create overloads construct, init and build the hidden widget, then hand it to the
 * autorelease pool. doAnimation reveals it and starts the motion its type asks for; update does
 * nothing before that call. Timed actions work on the widget as a whole, while a bounce moves the
 * label inside it, so the widget's own position stays as given.
 */
#include "battle_view/widgets/DamageTextWidget.h"

#include "battle_view/widgets/BattleLabels.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/services/cFont.h"

int DamageTextWidget::mInstanceCount = 0;

DamageTextWidget::~DamageTextWidget() { --mInstanceCount; }

DamageTextWidget* DamageTextWidget::create(const engine::Vec2& position, const std::string& text,
                                           const engine::Color3B& color, DamageTextAnimationType type) {
  auto* widget = new DamageTextWidget(type);
  widget->init();
  widget->build(position, text, color, false);
  widget->autorelease();
  return widget;
}

DamageTextWidget* DamageTextWidget::create(const engine::Vec2& position, int number, const engine::Color3B& color,
                                           DamageTextAnimationType type) {
  auto* widget = new DamageTextWidget(type);
  widget->init();
  // The number flag keeps even a rising value large: 25 passed as an int with Rise gets size 42,
  // while the text "25" gets 26.
  widget->build(position, std::to_string(number), color, true);
  widget->autorelease();
  return widget;
}

void DamageTextWidget::build(const engine::Vec2& position, const std::string& text, const engine::Color3B& color,
                             bool number) {
  setName("damage-text");
  // The fades run on this node but the text is a child label, so without the cascade the text
  // would stay opaque.
  setCascadeOpacityEnabled(true);
  setVisible(false);
  setPosition(position);
  // A rise (heals, status names) is written small. Numbers and the Latin locales' words use
  // the bitmap fonts; other scripts are not in them, so their words take the locale's system
  // font, outlined to stand out over the stage.
  const bool small = !number && mType == DamageTextAnimationType::Rise;
  const float size = small ? 26.0f : 42.0f;
  if (number || cFont::usesGameFontFiles(cLocalization::sharedLocalization()->getLocale())) {
    mLabel = makeBattleLabel(small ? BattleFonts::kSmall : BattleFonts::kNumbers, text, size);
  } else {
    mLabel =
        engine::Label::createWithSystemFont(text, cFont::sharedFont()->fontNameForCurrentLocale("Bree Serif"), size);
    mLabel->enableOutline(engine::Color4B::BLACK, 1);
    mLabel->setAnchorPoint({0.5f, 0.5f});
  }
  mLabel->setColor(color);
  addChild(mLabel);
}

void DamageTextWidget::doAnimation() {
  mStarted = true;
  setVisible(true);
  switch (mType) {
    case DamageTextAnimationType::Rise:
      setOpacity(255);
      runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveBy::create(1.0f, {0, 60}),
                                                               engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                                                        engine::FadeOut::create(0.5f))),
                                         engine::RemoveSelf::create()));
      break;
    case DamageTextAnimationType::Pop:
      // The extra scale is read here, so setExtraScale has to come before doAnimation.
      setScale(mExtraScale * 0.25f);
      runAction(engine::Sequence::create(
          engine::FadeIn::create(0.1f),
          engine::Spawn::create(engine::MoveBy::create(0.6f, {0, 15}),
                                engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, mExtraScale * 0.75f))),
          engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.1f), engine::FadeOut::create(0.2f)),
          engine::RemoveSelf::create()));
      break;
    case DamageTextAnimationType::Bounce:
      setScale(mExtraScale * 1.2f);
      break;
  }
}

void DamageTextWidget::update(float dt) {
  if (!mStarted || mType != DamageTextAnimationType::Bounce) return;
  // Counted before the return below, so the display time goes on running after the last bounce has
  // died out.
  mRemaining -= dt;
  if (mUpForce <= 0) return;
  mLabel->setPositionY(mTextY);
  // The first hop climbs 9, 17, 24 up to 45 and is back at 0 after 19 calls. The next ones start
  // at 6.5, then about 4.2, 2.7 and 1.8; 1.16 is under the 1.5 threshold and ends the bouncing.
  mUpAcceleration -= mGravity;
  mTextY += mUpAcceleration;
  if (mTextY <= 0) {
    mTextY = 0;
    mUpForce *= 0.65f;
    if (mUpForce < mDampThreshold) mUpForce = 0;
    mUpAcceleration = mUpForce;
  }
}
