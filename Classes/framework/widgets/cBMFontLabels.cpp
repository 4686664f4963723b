/*
 * Both labels are nodes that wrap an engine label as a child and write their text into it. The
 * counting label moves through a small state machine: setNumber() either shows a value at once or
 * stores a range and schedules step(), which advances mCurrent each frame until finish() sets the
 * exact end. mCounting tells whether that schedule is live, and listeners learn of the start, cut
 * and finish through events. addNumber() and subNumber() go through setNumber() as well.
 */
#include "framework/widgets/cBMFontLabels.h"

#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/IntervalActions.h"

namespace {

// Scheduling and unscheduling must use the same key, or the step would go on running after the
// count.
constexpr const char* kStepKey = "cBMFontNumAnim.step";

// A bitmap-font label, or an empty system-font one when the font cannot be read.
engine::Label* makeLabel(const std::string& text, const std::string& fontFile, float width,
                         engine::TextHAlignment hAlign, const engine::Vec2& imageOffset) {
  engine::Label* label = engine::Label::createWithBMFont(fontFile, text, hAlign, width, imageOffset);
  return label ? label : engine::Label::createWithSystemFont(text, "arial", 20);
}

}  // namespace

cBMFontAnim* cBMFontAnim::create(const std::string& text, const std::string& fontFile, float width,
                                 engine::TextHAlignment hAlign, const engine::Vec2& imageOffset) {
  auto* label = new cBMFontAnim();
  label->init();
  label->mLabel = makeLabel(text, fontFile, width, hAlign, imageOffset);
  label->addChild(label->mLabel);
  label->autorelease();
  return label;
}

void cBMFontAnim::setStringAnim(const std::string& text) {
  mLabel->setString(text);
  runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.2f, 1.5f), 1.0f),
                                     engine::EaseOut::create(engine::ScaleTo::create(0.2f, 1.0f), 1.0f)));
}

cBMFontNumAnim* cBMFontNumAnim::create(int number, const std::string& fontFile, float width,
                                       engine::TextHAlignment hAlign, const engine::Vec2& imageOffset) {
  auto* label = new cBMFontNumAnim();
  label->init();
  label->mLabel = makeLabel("", fontFile, width, hAlign, imageOffset);
  label->addChild(label->mLabel);
  label->mCurrent = number == 0 ? 1 : 0;  // so that the first set always shows
  label->setNumber(number, false);
  label->autorelease();
  return label;
}

cBMFontNumAnim::~cBMFontNumAnim() { unschedule(kStepKey); }

void cBMFontNumAnim::setNumber(int number, bool animate, float duration, float delay) {
  if (number == mCurrent) return;
  // An event listener may drop the last reference to this label; this one keeps it alive for the
  // writes after the dispatch.
  engine::RefPtr<cBMFontNumAnim> self(this);
  if (!animate) {
    if (mCounting) {
      unschedule(kStepKey);
      // Sent before mCurrent changes, so listeners still read the number the count had reached.
      dispatchEvent(kNumberAnimCut);
      mCounting = false;
    }
    mElapsed = mDuration = 0;
    mCurrent = number;
    updateUI();
    return;
  }
  // A new target during a count reuses the running schedule and sends no second start event. The
  // count goes on from the number shown: at 40 on the way to 100, a call with 10 counts from 40
  // down to 10.
  if (!mCounting) {
    schedule([this](float dt) { step(dt); }, kStepKey);
    dispatchEvent(kNumberAnimStarted);
  }
  mCounting = true;
  mStart = mCurrent;
  mEnd = number;
  mElapsed = 0;
  mDuration = duration;
  mDelay = delay;
}

void cBMFontNumAnim::addNumber(int n, bool animate, float duration, float delay) {
  // Adds to the pending end, so quick calls add up: showing 30 on the way to 50, adding 10 gives
  // 60, not 40.
  setNumber((mCounting ? mEnd : mCurrent) + n, animate, duration, delay);
}

void cBMFontNumAnim::subNumber(int n, bool animate, float duration, float delay) {
  setNumber((mCounting ? mEnd : mCurrent) - n, animate, duration, delay);
}

void cBMFontNumAnim::setPrefix(const std::string& text) {
  mPrefix = text;
  updateUI();
}

void cBMFontNumAnim::setPostfix(const std::string& text) {
  mPostfix = text;
  updateUI();
}

void cBMFontNumAnim::updateUI() { mLabel->setString(mPrefix + std::to_string(mCurrent) + mPostfix); }

void cBMFontNumAnim::step(float dt) {
  mDelay -= dt;
  if (mDelay > 0) return;
  // The part of the frame left after the delay counts as running time: a delay of 0.1 and a frame
  // of 0.25 leave 0.15. On later frames mDelay is 0, so this is the whole frame.
  const float afterDelay = -mDelay;
  mDelay = 0;
  const int previous = mCurrent;
  // Uses the time before this frame, so a timed count begins at share 0. A zero duration gives
  // share 1 and ends on the first step after the delay.
  const float share = mDuration > 0 ? mElapsed / mDuration : 1.0f;
  // The cast drops the fraction in both directions: at share 0.55, 10 to 20 shows 15, and so does
  // 20 to 10.
  mCurrent = mStart + static_cast<int>(static_cast<float>(mEnd - mStart) * share);
  mElapsed += afterDelay;
  if (mCurrent == previous) return;
  // The share is not capped, so a long frame can overshoot: 0 to 100 at share 1.2 gives 120, which
  // is never shown because finish() sets 100.
  const bool shortOfEnd = mEnd > mStart ? mCurrent < mEnd : mCurrent > mEnd;
  if (shortOfEnd) {
    updateUI();
  } else {
    finish();
  }
}

void cBMFontNumAnim::manualFinish() {
  // Jumps to the end and sends the finished event as a full count would; when idle it does
  // nothing.
  if (mCounting) finish();
}

void cBMFontNumAnim::finish() {
  engine::RefPtr<cBMFontNumAnim> self(this);
  mCurrent = mEnd;
  mElapsed = mDuration = 0;
  updateUI();
  mCounting = false;
  unschedule(kStepKey);
  // Comes last, with the state settled and the step unscheduled, so a listener can start a new
  // count from inside the event without having it undone here.
  dispatchEvent(kNumberAnimFinished);
}
