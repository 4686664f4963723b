/*
 * Keeps a current value and a target, moves the current one toward the target frame by frame, and
 * shows the wrapped result by clipping the bar image. An animated setProgress schedules onFrame,
 * which unschedules itself on arrival; a direct one jumps and cuts a running animation. Both paths
 * redraw through updateUI, which announces the redraw before the bar changes.
 */
#include "framework/widgets/cProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "framework/layout/WidgetHelper.h"

namespace {
constexpr const char* kFrameKey = "cProgressBar.frame";
constexpr float kSliver = 4.0f;
}  // namespace

cProgressBar::cBar* cProgressBar::cBar::create(const std::string& imageFile, PB_DIR direction) {
  auto* bar = new cBar();
  bar->init();
  bar->mDirection = direction;
  bar->mSprite = engine::Sprite::create(imageFile);
  // A missing image gives an empty sprite, so the code below can use mSprite without a check.
  if (!bar->mSprite) bar->mSprite = engine::Sprite::create();
  bar->mSprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  bar->mSprite->setPosition(engine::Vec2::ZERO);
  bar->addChild(bar->mSprite);
  // Must come before setProgress, which works out the shown region from the content size.
  bar->setContentSize(bar->mSprite->getContentSize());
  bar->setProgress(1.0f);
  bar->autorelease();
  return bar;
}

void cProgressBar::cBar::setProgress(float value) {
  mValue = value;
  const engine::Size size = getContentSize();
  const float full = std::max(size.width, kSliver);
  const float tall = std::max(size.height, kSliver);
  // On a 200-wide horizontal bar 0.5 shows 100, 0.01 would be 2 and is raised to 4, and 0 or less
  // shows nothing.
  auto part = [&](float length) { return value <= 0 ? 0.0f : std::max(value * length, kSliver); };
  mShown = mDirection == 0 ? engine::Size(part(size.width), tall) : engine::Size(full, part(size.height));
  WidgetHelper::UpdateClippingNodeRegion(this, engine::Vec2::ZERO, mShown);
}

cProgressBar* cProgressBar::create(const char* backgroundFile, const std::string& barFile,
                                   const engine::Vec2& barPosition, const char* frameFile, double progress,
                                   PB_DIR direction) {
  auto* bar = new cProgressBar();
  bar->init();
  bar->setCascadeOpacityEnabled(true);
  auto place = [bar](engine::Node* part) {
    part->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    bar->addChild(part);
  };
  if (backgroundFile && *backgroundFile) {
    // An image that can't be loaded leaves the member null and the part is skipped. The order of
    // adding puts the background below the bar and the frame on top.
    if ((bar->mBackground = engine::Sprite::create(backgroundFile))) place(bar->mBackground);
  }
  bar->mBar = cBar::create(barFile, direction);
  place(bar->mBar);
  bar->mBar->setPosition(barPosition);
  if (frameFile && *frameFile) {
    if ((bar->mFrame = engine::Sprite::create(frameFile))) place(bar->mFrame);
  }
  engine::Size size;
  // The largest width and height among the parts that exist; the bar's offset inside is not
  // counted.
  for (engine::Node* part : {static_cast<engine::Node*>(bar->mBackground), static_cast<engine::Node*>(bar->mBar),
                             static_cast<engine::Node*>(bar->mFrame)}) {
    if (!part) continue;
    size.width = std::max(size.width, part->getContentSize().width);
    size.height = std::max(size.height, part->getContentSize().height);
  }
  bar->setContentSize(size);
  bar->setProgress(progress, false);
  bar->autorelease();
  return bar;
}

cProgressBar::~cProgressBar() { unschedule(kFrameKey); }

double cProgressBar::wrap(double value) {
  // Whole turns come off at once: single steps would never end for infinity or for
  // values so large that taking one off leaves them as they were.
  if (!std::isfinite(value)) return 0;
  if (value < 0) {
    value = std::fmod(value, 1.0);
    if (value < 0) value += 1;
  } else if (value > 1) {
    value = std::fmod(value, 1.0);
    // A whole number of turns above 1 reads as full: 2.0 leaves 0 and becomes 1, while 2.25
    // becomes 0.25. Below zero, -0.25 becomes 0.75.
    if (value == 0) value = 1;
  }
  return value;
}

void cProgressBar::setProgress(double value, bool animated) {
  if (animated) {
    if (!mAnimating) {
      schedule([this](float dt) { onFrame(dt); }, kFrameKey);
      engine::RefPtr<cProgressBar> self(this);
      dispatchEvent(kProgressAnimationStarted);
    }
    // The target stays unwrapped so that the bar can run through the end: from 0.8 to 1.3 it fills
    // up, starts again and stops at 0.3. A call during an animation only moves the target and
    // sends no second start event.
    mTarget = value;
    mAnimating = true;
    return;
  }
  mCurrent = mTarget = wrap(value);
  if (mAnimating) {
    unschedule(kFrameKey);
    mAnimating = false;
    dispatchEvent(kProgressAnimationCut);
  }
  updateUI();
}

void cProgressBar::onFrame(float dt) {
  // A target equal to the current value takes the downward direction, and the first real step then
  // passes it and ends the animation.
  const double direction = mTarget > mCurrent ? 1.0 : -1.0;
  // mProgressTime is the milliseconds for one full bar: at 2000, a frame of 0.1 s moves the value
  // by 0.05.
  const double next = mCurrent + dt * 1000.0 * direction / mProgressTime;
  if (next == mCurrent) return;
  engine::RefPtr<cProgressBar> self(this);
  if ((direction > 0 && next >= mTarget) || (direction < 0 && next <= mTarget)) {
    // An overshoot lands exactly on the target, which is wrapped only now, so 1.3 is stored as 0.3
    // once the animation is over.
    mTarget = wrap(mTarget);
    mCurrent = mTarget;
    updateUI();
    mAnimating = false;
    unschedule(kFrameKey);
    // Sent after the flag and the schedule are cleared, so a listener can start the next animation
    // from here without having its frame callback removed.
    dispatchEvent(kProgressAnimationEnded);
    return;
  }
  mCurrent = next;
  // These go out on every frame that is still moving outside 0..1, not just at the crossing; the
  // arriving frame sends neither.
  if (next < 0) dispatchEvent(kProgressBelowZero);
  if (next > 1) dispatchEvent(kProgressAboveOne);
  updateUI();
}

void cProgressBar::updateUI() {
  // A listener already reads the new value from getProgress, but the bar still has its previous
  // shown size.
  dispatchEvent(kProgressRedrawn);
  mBar->setProgress(static_cast<float>(getProgress()));
}
