/*
 * Adds press feedback around cButton's own touch handling: a claimed touch starts the chosen
 * effect, and touch end, cancel and the drag-exit event all go through undo to play it backwards.
 * Both effects run through runFeedback, which shares the mAnimating flag with the press handler.
 * The highlight overlay is built on the first press that needs it and then reused.
 */
#include "framework/widgets/cEffectButton.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"

cEffectButton* cEffectButton::create(float width, float height, bool swallowTouches) {
  auto* button = new cEffectButton();
  button->init(width, height, swallowTouches);
  button->autorelease();
  return button;
}

bool cEffectButton::init(float width, float height, bool swallowTouches) {
  cButton::init(width, height, swallowTouches);
  addEvent(kButtonDragExit, this, event_handler(cEffectButton::onOutSide), true);
  return true;
}

BtnEffectType cEffectButton::effectTypeFromName(const std::string& name) {
  if (name == "highlight") return kBtnEffectHighlight;
  if (name == "scale-up") return kBtnEffectScaleUp;
  return kBtnEffectNone;
}

// The closing CallFunc clears mAnimating when the step finishes. A scale step that is stopped
// midway loses its CallFunc too, so the flag is set again for the new step.
void cEffectButton::runFeedback(engine::Node* target, engine::FiniteTimeAction* step) {
  if (mAnimating) stopAllActions();
  mAnimating = true;
  target->runAction(engine::Sequence::create(step, engine::CallFunc::create([this] { mAnimating = false; })));
}

void cEffectButton::ActionScaleTo(float x, float y) {
  // A quarter of the effect time: with 0.2 s the scaling takes 0.05 s each way.
  runFeedback(this, engine::ScaleTo::create(mEffectTime / 4, x, y));
}

void cEffectButton::ActionYellowFade(bool on) {
  // There is no overlay before the first highlighted press, so an earlier fade does nothing.
  if (!mOverlay) return;
  runFeedback(mOverlay, engine::FadeTo::create(mEffectTime / 4, on ? 80 : 0));
}

void cEffectButton::buildOverlay() {
  const engine::Size size = getContentSize();
  mOverlay = engine::LayerColor::create(engine::Color4B(255, 255, 0, 0), size.width, size.height);
  mOverlay->setAnchorPoint(getAnchorPoint());
  // Layers ignore their anchor point when positioned by default; this makes the anchor set above
  // count.
  mOverlay->ignoreAnchorPointForPosition(false);
  if (mCurrentImage) {
    // The sprite frame is preferred because an image may be just a part of a larger texture; the
    // whole texture is used only when there is no frame.
    engine::Sprite* stencil = mCurrentImage->getSpriteFrame()
                                  ? engine::Sprite::createWithSpriteFrame(mCurrentImage->getSpriteFrame())
                                  : engine::Sprite::createWithTexture(mCurrentImage->getTexture());
    stencil->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    mClipper = engine::ClippingNode::create(stencil);
    mClipper->setAlphaThreshold(0.5f);
    mClipper->setContentSize(size);
    mClipper->setAnchorPoint(getAnchorPoint());
    // The clipper now carries the button's anchor, so the overlay has to start at the clipper's
    // corner. With a centred anchor on a 100 by 40 button it would otherwise sit 50 to the left
    // and 20 too low.
    mOverlay->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    mClipper->addChild(mOverlay, 2);
    addChild(mClipper);
  } else {
    addChild(mOverlay);
  }
}

bool cEffectButton::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  const bool claimed = cButton::onTouchBegan(touch, event);
  if (!claimed) return false;
  switch (mEffectType) {
    case kBtnEffectHighlight:
      if (!mOverlay) buildOverlay();
      mAnimating = true;  // a press always stops what runs on the button
      ActionYellowFade(true);
      break;
    case kBtnEffectScaleUp:
      // The resting scale is read only when no step is running. A press while the button is
      // shrinking back, say at 1.08, would otherwise save 1.08 as the resting scale and the button
      // would grow with repeated taps.
      if (!mAnimating) {
        mSavedScaleX = getScaleX();
        mSavedScaleY = getScaleY();
      }
      ActionScaleTo(mSavedScaleX * mScaleFactor, mSavedScaleY * mScaleFactor);
      break;
    default:
      break;
  }
  return true;
}

// Aims at fixed end values rather than stepping back, so a second call for the same press ends in
// the same state.
void cEffectButton::undo() {
  if (mEffectType == kBtnEffectHighlight) {
    ActionYellowFade(false);
  } else if (mEffectType == kBtnEffectScaleUp) {
    ActionScaleTo(mSavedScaleX, mSavedScaleY);
  }
}

void cEffectButton::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // The base handler may run code that releases the button; this reference keeps it alive until
  // undo has finished with its members.
  engine::RefPtr<cEffectButton> self(this);
  cButton::onTouchEnded(touch, event);
  undo();
}

void cEffectButton::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  engine::RefPtr<cEffectButton> self(this);
  cButton::onTouchCancelled(touch, event);
  undo();
}

void cEffectButton::onOutSide(engine::Ref*) { undo(); }
