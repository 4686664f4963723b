/*
 * Runs the rush sequence as a state machine moved on by animation events, by callbacks at the end
 * of moves and by the frame update. start queues the enemy hits, the end of the skill animation
 * sends the hero to the first, and each hit leads to the next until the queue is empty. The
 * closing animation then plays, and its end reports the action over. The callbacks hold a bare
 * pointer to this object, so it must outlive the moves it runs on the widget.
 */
#include "battle_view/widgets/BerserkerFrenzy.h"

#include <cmath>

#include "battle_view/animation/AnimationItem.h"
#include "engine/core/Log.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

BerserkerFrenzy::BerserkerFrenzy(engine::Node* widget, Hooks hooks, AnimationItem* skill, AnimationItem* loop,
                                 AnimationItem* finish, engine::Vec2 offset)
    : mWidget(widget), mHooks(std::move(hooks)), mSkill(skill), mLoop(loop), mFinish(finish), mOffset(offset) {}

void BerserkerFrenzy::start(const std::vector<FrenzyHit>& hits) {
  mFinishPending = false;
  mRestoreSaved = false;
  mPending.clear();
  mCurrent = nullptr;
  mRunning = true;
  for (const FrenzyHit& hit : hits) {
    if (!hit.ownSide) {
      mPending.push_back(hit.impact);
      continue;
    }
    BattleImpact* impact = hit.impact;
    // Own-side buffs run on their own timer, beside the rushes and not in their queue.
    run(engine::Sequence::create(engine::DelayTime::create(kOwnSideDelay), engine::CallFunc::create([this, impact] {
                                   if (mHooks.deliver) mHooks.deliver(impact);
                                 })));
  }
  if (mSkill) {
    mSkill->play(false);
  } else {
    onAnimationEvent(nullptr, "end");  // no skill item: straight to the rushes
  }
}

bool BerserkerFrenzy::onAnimationEvent(AnimationItem* item, const std::string& name) {
  if (!mRunning || name == "play-sound" || name == "play-animation") return false;
  if (name == "frenzy-rotate-begin") {
    if (mHooks.playSound) mSoundId = mHooks.playSound("battle/1008/Frenzy.mp3", true);
    return true;
  }
  if (name != "end") return item == mSkill || item == mLoop || item == mFinish;
  // A null item equals a null mSkill, which is how start gets through here without a skill
  // animation.
  if (item == mSkill) {
    if (mSkill) mSkill->stop(true);
    if (mLoop) mLoop->play(true);
    rushToTarget(false);
  } else if (item == mLoop && mFinishPending) {
    // Either this event or update may start the finish; whichever comes first clears the flag, so
    // the other does not start it again.
    mFinishPending = false;
    if (mFinish) mFinish->play(false);
  } else if (item == mFinish) {
    finished();
  }
  return true;
}

void BerserkerFrenzy::rushToTarget(bool again) {
  // Uses endAction and not finished, because finished would stop the tagged delay that still has
  // to deliver the buff.
  if (mPending.empty()) {
    // Nothing to rush at: the action ends here, leaving a buff still on its way.
    endAction();
    return;
  }
  mCurrent = mPending.front();
  mPending.erase(mPending.begin());
  const engine::Vec2 target = mHooks.targetPosition ? mHooks.targetPosition(mCurrent) : mWidget->getPosition();
  const engine::Vec2 here = mWidget->getPosition();
  engine::Vec2 offset = mOffset;
  // With an offset of -60, a target at x 480 is met at 420 from the left, and one at -300 is met
  // at -240 from the right.
  if (target.x < here.x) offset.x = -offset.x;
  const engine::Vec2 destination{target.x + offset.x, target.y + offset.y};
  mRush = {destination.x - here.x, destination.y - here.y};
  // Only the first rush saves the position: later ones start from wherever the last step back
  // ended.
  if (!again && !mRestoreSaved) {
    mRestore = here;
    mRestoreSaved = true;
  }
  const float distance = std::sqrt(mRush.x * mRush.x + mRush.y * mRush.y);
  // Time follows distance, so a rush of 190 units takes half a second and a longer one takes
  // proportionally more.
  run(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveTo::create(distance / kRushSpeed, destination), 0.75f),
      engine::CallFunc::create([this] { onHitTarget(); })));
}

void BerserkerFrenzy::onHitTarget() {
  if (mHooks.playSound) mHooks.playSound("battle/1008/Frenzy_Hit_01.mp3", false);
  if (mCurrent) {
    if (mHooks.deliver) mHooks.deliver(mCurrent);
    if (mHooks.hitAnimation) mHooks.hitAnimation(mCurrent);
  }
  mCurrent = nullptr;
  if (mHooks.shake) mHooks.shake(0.5f, 4.0f, 4.0f);
  const float length = std::sqrt(mRush.x * mRush.x + mRush.y * mRush.y);
  // Scales the reversed rush to 80 units: a rush of (300, 400) has length 500 and gives (-48,
  // -64). A rush of no length has no direction, so the hero stays put.
  const engine::Vec2 back =
      length > 0 ? engine::Vec2{-mRush.x / length * kStepBack, -mRush.y / length * kStepBack} : engine::Vec2{0, 0};
  run(engine::Sequence::create(engine::EaseIn::create(engine::MoveBy::create(kStepBackTime, back), 0.75f),
                               engine::DelayTime::create(kPause),
                               engine::CallFunc::create([this] { onHitNextReady(); })));
}

void BerserkerFrenzy::onHitNextReady() {
  if (!mPending.empty()) {
    engine::log("Frenzy try next target.");
    rushToTarget(true);
    return;
  }
  mFinishPending = true;
}

void BerserkerFrenzy::update() {
  if (!mRunning || !mFinishPending) return;
  mFinishPending = false;
  if (mLoop) mLoop->stop(true);
  if (mFinish) {
    mFinish->play(false);
  } else {
    finished();
  }
}

void BerserkerFrenzy::run(engine::Action* action) {
  // The tag lets finished stop these actions and leave the widget's others running.
  action->setTag(kActionTag);
  mWidget->runAction(action);
}

void BerserkerFrenzy::finished() {
  if (!mRunning) return;
  // Only the Frenzy's own moves stop: a fade to down the widget runs goes on.
  mWidget->stopAllActionsByTag(kActionTag);
  endAction();
}

void BerserkerFrenzy::endAction() {
  if (!mRunning) return;
  // Cleared before the items are stopped, so an event raised by a stop is ignored and actionEnd is
  // not called twice.
  mRunning = false;
  if (mLoop) mLoop->stop(true);
  if (mFinish) mFinish->stop(true);
  if (mSoundId >= 0 && mHooks.stopSound) mHooks.stopSound(mSoundId);
  mSoundId = -1;
  if (mHooks.actionEnd) mHooks.actionEnd();
}

// Stops only the sound; the sequence itself stays running. Resetting the id keeps endAction from
// stopping the same sound again.
void BerserkerFrenzy::onDown() {
  if (mSoundId >= 0 && mHooks.stopSound) mHooks.stopSound(mSoundId);
  mSoundId = -1;
}
