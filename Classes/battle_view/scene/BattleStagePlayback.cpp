/*
 * Shows the rules' recorded battle steps on the stage, one after another. When nothing is acting,
 * checkBattleAnimation takes the step at the recorder's front and playBattleStep hands it to the
 * widget of the card's owner; onUnitImpact turns the impacts into shown life, statuses, summons,
 * revivals and counters. The rules run ahead of the display, so a widget's shown life is kept
 * apart from its unit's real life. mActingWidgets holds back the next queued step until it is
 * empty, and widgets leaving the stage wait on mRemovalList for the next animateStage.
 */
#include "battle_view/scene/BattleStagePlayback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/preload/BattleAssetPreload.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/AnimatedEffectWidget.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "battle_view/widgets/HeroWidgetFactory.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/widgets/cActions.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/ProjectileDef.h"

namespace {

// Cosmetic jitter of texts, apart from the rules' generator so it never changes a battle.
std::minstd_rand& cosmeticRandom() {
  // Seeded once with a constant, so the jitter sequence is the same in each run of the program.
  static std::minstd_rand random(12345);
  return random;
}

// Gives the text key for a status that pops up over a unit. Null means the status has no such
// text, and popStatusEffectText then shows nothing.
const char* statusNameKey(int type) {
  switch (type) {
    case 1:
      return "BATTLE_STATUS_EFFECT_NAME_STUN";
    case 2:
      return "BATTLE_STATUS_EFFECT_NAME_SILENCE";
    case 4:
      return "BATTLE_STATUS_EFFECT_NAME_ARMOR";
    case 5:
      return "BATTLE_STATUS_EFFECT_NAME_WEAK";
    case 6:
      return "BATTLE_STATUS_EFFECT_NAME_BUFF";
    case 7:
      return "BATTLE_STATUS_EFFECT_NAME_ENCHANT";
    case 8:
      return "BATTLE_STATUS_EFFECT_NAME_WARMTH";
    case 9:
      return "BATTLE_STATUS_EFFECT_NAME_POISONED";
    case 12:
      return "BATTLE_STATUS_EFFECT_NAME_LAST_STAND";
    case 17:
      return "BATTLE_STATUS_EFFECT_NAME_BREAK";
    case 19:
      return "BATTLE_STATUS_EFFECT_NAME_SLOW";
    default:
      return nullptr;
  }
}

}  // namespace

void BattleStagePlayback::animateStage(float dt) {
  // Removal is put off to the start of a frame because a widget is often still inside its own
  // action when it is listed. The acting and reform lists hold plain pointers and are cleared of
  // it first; the stage's own reference goes last, since the widget's unit is still read after it
  // has left its parent.
  for (HeroWidget* widget : mRemovalList) {
    std::erase(mActingWidgets, widget);
    std::erase(mReformWidgets, widget);
    widget->removeFromParent();
    onUnitWidgetRemoved(widget->getUnit());
    std::erase_if(mStageWidgets, [widget](const auto& held) { return held.get() == widget; });
  }
  mRemovalList.clear();
  // The loops run over copies that hold references, so an update may add or drop stage widgets or
  // projectiles without breaking the iteration or freeing the object being updated.
  for (const auto& widget : std::vector<engine::RefPtr<HeroWidget>>(mStageWidgets)) widget->update(dt);
  for (const auto& projectile : std::vector<engine::RefPtr<ProjectileWidget>>(mProjectiles)) projectile->update(dt);
  if (!mScene.mDamageTextLayer) return;
  for (engine::Node* child : std::vector<engine::Node*>(mScene.mDamageTextLayer->getChildren())) {
    auto* text = dynamic_cast<DamageTextWidget*>(child);
    if (!text) continue;
    text->update(dt);
    // Only a Bounce text that has started and used up its display time is faded out here. Marking
    // it as expiring keeps the next frame from starting a second fade during the 0.3 seconds
    // before it removes itself.
    if (text->getType() == DamageTextAnimationType::Bounce && text->getStarted() && !text->isExpiring() &&
        text->getRemainingDisplayTime() <= 0) {
      text->setExpiring();
      text->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    }
  }
}

// Decides what the stage does next; the order of the checks is the priority. Simulation, acting
// widgets and drawn-card animations each end the pass and leave their number in mBusyReason (3, 1
// and 2). After that come queued steps, then projectiles, then game over, a queued card, and last
// the turn flow.
void BattleStagePlayback::checkBattleAnimation() {
  if (mScene.mLogic->getSimulationEnabled()) {
    mScene.mBusyReason = 3;
    return;
  }
  if (!mActingWidgets.empty()) {
    mScene.mBusyReason = 1;
    return;
  }
  if (!mScene.mHand->mDrawnCardAnimations.empty()) {
    mScene.mBusyReason = 2;
    return;
  }
  mScene.mBusyReason = 0;
  // Lifts any pause of the rules' resolve check left by an earlier step; playBattleStep may set it
  // again further down in this same pass.
  mScene.mLogic->setSkipResolveCheck(false);
  BattleRecorder& recorder = BattleRecorder::Singleton();
  // While quitting, the remaining steps are marked resolved without being shown, until pop returns
  // null.
  if (mScene.mEndRouting->mQuitting) {
    while (BattleStep* step = recorder.pop()) step->setResolved(true);
  }
  if (recorder.available()) {
    // Steps stay in the queue while the view is still in its pre-turn state, and nothing below
    // runs either.
    if (mScene.mViewState == BattleSceneState::PreTurnBegin) return;
    while (BattleStep* step = recorder.peek()) {
      // Steps already played, such as counters started from an impact, and steps meant to be
      // triggered by hand are dropped from the front. The first other step is started and ends the
      // pass, so one call starts at most one step.
      if (step->getResolved() || step->getManualTrigger()) {
        recorder.pop();
        continue;
      }
      playBattleStep(step, false);
      return;
    }
  }
  // Projectiles in flight hold back the idle work below but not the queued steps above.
  if (!mProjectiles.empty()) return;
  if (mScene.mSelectBlocked && mScene.mHand->mFlyingCards.empty()) {
    engine::log("[Scene] unblock select card (all animation done.)");
    mScene.mSelectBlocked = false;
  }
  if (!mScene.mIsIdle && mScene.mHand->mFlyingCards.empty()) {
    engine::log("[Scene] Idle ! (not resolving / animating)");
    mScene.mIsIdle = true;
  }
  // Reached only when the steps, acting widgets and projectiles are all done, so the last blow is
  // seen before the game-over display. It comes before tryQueuedCard so that no waiting card is
  // played into a finished battle.
  if (mScene.mLogic->getCurrentPhase() == BattlePhase::GameOver) {
    mScene.mEndRouting->showGameOver();
    return;
  }
  if (mScene.mHand->tryQueuedCard()) return;
  // With nothing left to show, the units that acted go back to their places together. Forgetting
  // the last step means the next one counts as unchained and gets the full delay.
  if (!mScene.mLogic->isGameOver()) {
    for (HeroWidget* widget : mReformWidgets) widget->restorePosition();
    mReformWidgets.clear();
    mLastPlayedStep = nullptr;
  }
  mScene.mTurnFlow->checkDrawPhaseDone();
  // Read after checkDrawPhaseDone, so a phase change made there already counts.
  const BattlePhase phase = mScene.mLogic->getCurrentPhase();
  if (phase == BattlePhase::PreTurnBegin || phase == BattlePhase::ActionComplete) mScene.mTurnFlow->checkEndTurnReady();
}

// Plays one step in one of three ways: a dummy only shows its card, a step with a card goes to the
// owner's widget, and a step without a card applies its impacts at once. With trigger set, the
// step is a counter started from an impact rather than taken from the queue.
void BattleStagePlayback::playBattleStep(BattleStep* step, bool trigger) {
  BattleRecorder& recorder = BattleRecorder::Singleton();
  if (step->getDummy()) {
    // A triggered step may sit deeper in the queue or not be in it, so only a matching front entry
    // is popped; a blind pop would lose some other step.
    if (recorder.peek() == step) recorder.pop();
    step->setResolved(true);
    if (step->getCard()) mScene.mHand->showBattleStepCardWidget(step->getCard());
    return;
  }
  SkillCard* card = step->getCard();
  if (card) {
    HeroWidget* widget = findHeroWidget(card->getOwner());
    // With no widget to act it out, the impacts are applied directly so that shown life and
    // statuses still follow the rules.
    if (!widget) {
      engine::log("Error: failed to find HeroWidget for %s",
                  card->getOwner() ? card->getOwner()->toString().c_str() : "?");
      if (recorder.peek() == step) recorder.pop();
      step->setResolved(true);
      for (BattleImpact* impact : step->getImpacts()) onUnitImpact(impact);
      return;
    }
    // A queued step sends the other acting widgets back to their places and stops waiting for
    // them. A counter leaves them alone, since the unit it answers may still be in its action. The
    // loop uses a copy because it erases from the list.
    if (!trigger) {
      for (HeroWidget* other : std::vector<HeroWidget*>(mActingWidgets)) {
        if (other == widget) continue;
        other->restorePosition();
        std::erase(mActingWidgets, other);
      }
    }
    // This must stay ahead of the pop and of setResolved: the step then remains at the front,
    // unresolved, and the next checkBattleAnimation finds it again. Counters do not wait for the
    // walk.
    if (widget->isWalking() && !trigger) return;  // played on a later frame
    if (recorder.peek() == step) recorder.pop();
    step->setResolved(true);
    engine::log("[Scene] ## Play Battle Step: Resolve-Num(%d) %s", step->getResolveSeq(), card->toString().c_str());
    const bool killingBlow = step->isKillingBlow();
    if (killingBlow && card->getOwner()) {
      const int id = card->getOwner()->getDefId();
      const std::string sound = engine::stringFormat("battle/%d/%d_KillingBlow.mp3", id, id);
      if (engine::FileUtils::getInstance()->isFileExist("audio/sfx/" + sound)) mScene.playSound(sound, false);
    }
    if (card != mScene.mHand->mShownStepCard) mScene.mHand->showBattleStepCardWidget(card);
    // Steps that belong together follow without a pause: those with the same resolve number, or
    // with the same card id as the step before. For example, numbers 7 and 7 run back to back,
    // while 7 and then 8 with another card id wait for battleStepDelay. A killing blow is never
    // chained, so it keeps its pause.
    const bool chained = mLastPlayedStep && !killingBlow &&
                         (mLastPlayedStep->getResolveSeq() == step->getResolveSeq() ||
                          (mLastPlayedStep->getCard() && mLastPlayedStep->getCard()->getCardId() == card->getCardId()));
    const float delay = chained ? 0.0f : mScene.tunable("battleStepDelay");
    // Listed before the delay begins, so checkBattleAnimation sees the stage as busy during the
    // pause and starts no further step.
    if (std::find(mActingWidgets.begin(), mActingWidgets.end(), widget) == mActingWidgets.end())
      mActingWidgets.push_back(widget);
    mLastPlayedStep = step;
    // The lambda may run after the delay, when the widget could already have left the stage; this
    // reference keeps it alive until then.
    engine::RefPtr<HeroWidget> keep(widget);
    auto play = [this, keep, step, killingBlow] {
      // The scene may have been released during the delay, and then nothing may be played any
      // more.
      if (mScene.mReleased) return;
      if (killingBlow) keep->playKillingBlowEffect();
      keep->playBattleStep(step);
    };
    if (delay <= 0)
      play();
    else
      mScene.runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(play)));
    return;
  }
  if (recorder.peek() == step) recorder.pop();
  step->setResolved(true);
  for (BattleImpact* impact : step->getImpacts()) onUnitImpact(impact);
  // While more steps wait to be shown, the rules' resolve check is paused; the next free pass of
  // checkBattleAnimation lifts the pause.
  if (recorder.available()) mScene.mLogic->setSkipResolveCheck(true);
}

// Runs when a widget has finished a skill action. The walk back is only noted here;
// checkBattleAnimation carries it out once the queue is empty, so a unit with several steps in a
// row does not run back and forth between them.
void BattleStagePlayback::onUnitSkillActionEnd(HeroWidget* widget, BattleStep* /*step*/) {
  if (std::find(mReformWidgets.begin(), mReformWidgets.end(), widget) == mReformWidgets.end())
    mReformWidgets.push_back(widget);
  // A widget that has already begun another animation stays on the acting list and keeps blocking
  // the next queued step.
  if (!widget->isAnimating()) {
    std::erase(mActingWidgets, widget);
    engine::log("[Scene] Remain animating heros: %d", static_cast<int>(mActingWidgets.size()));
  }
  if (!mScene.mLogic) return;
  // The recorder alone decides this: steps still waiting pause the rules' resolve check, and an
  // empty queue resumes it and tells the tutorial that the skill has ended.
  if (BattleRecorder::Singleton().available()) {
    engine::log("[Scene] Animation task(s) pending. Pausing resolve check.");
    mScene.mLogic->setSkipResolveCheck(true);
  } else {
    engine::log("[Scene] All animation task done. Resuming resolve check.");
    mScene.mLogic->setSkipResolveCheck(false);
    mScene.mTutorialWiring->onSceneSkillEnded();
  }
}

// Compares units by address and returns a plain pointer without a reference. Callers must handle
// null, because units that were removed or not yet summoned have no widget.
HeroWidget* BattleStagePlayback::findHeroWidget(const BattleHero* unit) const {
  for (const auto& widget : mStageWidgets)
    if (widget->getUnit() == unit) return widget.get();
  return nullptr;
}

// Does not look for an existing widget, so callers either search with findHeroWidget first or
// clear the stage. mStageWidgets keeps the reference; units of player index 1 face left.
HeroWidget* BattleStagePlayback::addHeroWidget(BattleHero* unit) {
  HeroWidget* widget = HeroWidgetFactory::create(unit, mHeroSettings);
  mStageWidgets.emplace_back(widget);
  if (unit->getOwner() && unit->getOwner()->getIndex() == 1) widget->setFacingLeft(true);
  if (mScene.mHeroContainer) mScene.mHeroContainer->addChild(widget);
  return widget;
}

// Rebuilds the stage from the rules' living units. The formation is computed before the widgets
// are placed, because the starting points are measured from the standing positions.
void BattleStagePlayback::initHeroWidgets() {
  engine::log("[Scene][%06d] initializing hero widget...", 0);
  for (const auto& widget : mStageWidgets) widget->removeFromParent();
  mStageWidgets.clear();
  for (BattlePlayer* player : mScene.mLogic->getPlayers()) {
    for (BattleHero* unit : player->getHeroArray())
      if (!unit->isDead()) addHeroWidget(unit);
    maintainUnitPosition(player, 0, 0);
  }
  for (const auto& widget : mStageWidgets) {
    const engine::Vec2 stand = widget->getStandingPos();
    const bool skip = mScene.mArgs && mScene.mArgs->skipWalking;
    // Units start 400 points behind their place and walk in: one standing at x 300 and facing
    // right starts at -100, one at 900 facing left starts at 1300. With skipWalking they stand in
    // place at once.
    widget->setPosition(skip ? stand : stand + engine::Vec2(widget->isFacingLeft() ? 400.0f : -400.0f, 0));
    // A lower y gives a higher order, so units nearer the bottom are drawn in front: y 100 gives
    // -100, which lies above the -200 of y 200.
    widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
    if (!skip) widget->restorePosition();
  }
  updateCamera(0, 0.5f);
  engine::log("[Scene][%06d] done", 0);
}

// Recomputes the standing places of one player's units, or of both sides when player is null, and
// returns whether any widget is away from its place. Delay and duration affect only the camera,
// not the walking.
bool BattleStagePlayback::maintainUnitPosition(BattlePlayer* player, float delay, float duration) {
  bool moving = false;
  for (BattlePlayer* side : mScene.mLogic->getPlayers()) {
    if (player && side != player) continue;
    std::vector<HeroWidget*> widgets;
    std::vector<FormationUnit> units;
    for (const auto& widget : mStageWidgets) {
      BattleHero* unit = widget->getUnit();
      // Units shown as fallen or waiting for removal take no place in the formation, so the others
      // close the gap. Shown life counts here, not the rules' life, so a unit keeps its place
      // until its death has been seen.
      if (!unit || unit->getOwner() != side || widget->getShownHP() <= 0) continue;
      if (std::find(mRemovalList.begin(), mRemovalList.end(), widget.get()) != mRemovalList.end()) continue;
      widgets.push_back(widget.get());
      units.push_back({unit->getStandingLocation(), unit->getStandingLocationValue()});
    }
    const std::vector<engine::Vec2> points = computeFormation(units, side->getIndex(), mFormation);
    // widgets, units and points run in parallel, so index i means the same unit in all three.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      widgets[i]->setStandingPos(points[i]);
      if (!widgets[i]->atStandingPosition()) {
        moving = true;
        // A widget in the middle of an action only gets its new place and is not pulled away; it
        // walks there after the action, through the reform list.
        if (!widgets[i]->isAnimating()) widgets[i]->restorePosition();
      }
    }
  }
  updateCamera(delay, duration);
  return moving;
}

// Frames the units still shown alive. It uses their standing places instead of their current
// positions, so the camera heads for the final formation and does not follow every step.
void BattleStagePlayback::updateCamera(float delay, float duration) {
  if (!mScene.mCamera || !mScene.getData_Bool("common.dynamic-camera", false)) return;
  std::vector<float> xs;
  for (const auto& widget : mStageWidgets)
    if (widget->getShownHP() > 0) xs.push_back(widget->getStandingPos().x);
  const float width = engine::Director::getInstance()->getVisibleSize().width;
  const CameraView view = computeCamera(xs, width, mScene.tunable("CANVAS_ZOOM"));
  // The home position is recorded once, before the first move. Each target is home plus an offset;
  // reading the position again later would add the offsets up.
  if (!mCameraHomeSet) {
    mCameraHome = mScene.mCamera->getPosition();
    mCameraHomeSet = true;
  }
  // Ends a camera move still under way, which would otherwise pull against the new one.
  mScene.mCamera->stopAllActions();
  mScene.mCamera->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay),
                               engine::Spawn::create(engine::MoveTo::create(duration, mCameraHome + view.position),
                                                     engine::ScaleTo::create(duration, view.scale))));
}

// Brings one impact onto the stage. Summon, transform and revive are handled first and return; the
// remaining impacts go through damage, attached animation, status, counters and fall, in that
// order.
void BattleStagePlayback::onUnitImpact(BattleImpact* impact) {
  if (!impact || !mScene.mLogic || mScene.mReleased) return;
  if (BattleHero* summoned = impact->getSummonUnit()) {
    onSummonImpact(summoned);
    return;
  }
  if (BattleHero* transformed = impact->getTransformUnit()) {
    BattleStep* step = impact->getStep();
    if (step && step->getCard())
      if (HeroWidget* old = findHeroWidget(step->getCard()->getOwner())) {
        // The old form leaves the acting list at once so that it cannot block the next step, but
        // it is only queued for removal, as this impact may come from its own running action.
        std::erase(mActingWidgets, old);
        mRemovalList.push_back(old);
      }
    onSummonImpact(transformed);
    return;
  }
  if (BattleHero* revived = impact->getReviveUnit()) {
    engine::log("[Scene] reviving unit.");
    HeroWidget* widget = findHeroWidget(revived);
    if (!widget) widget = addHeroWidget(revived);
    // The unit rises where its corpse lay; the corpse goes (after its action, this frame).
    BattleStep* step = impact->getStep();
    HeroWidget* corpse = step && step->getCard() ? findHeroWidget(step->getCard()->getOwner()) : nullptr;
    if (corpse && corpse != widget) {
      widget->setStandingPos(corpse->getStandingPos());
      widget->setPosition(corpse->getPosition());
      corpse->setVisible(false);
      std::erase(mActingWidgets, corpse);
      // Listed before maintainUnitPosition runs below, so the corpse takes no place beside the
      // revived unit. The search avoids a second entry for the same widget.
      if (std::find(mRemovalList.begin(), mRemovalList.end(), corpse) == mRemovalList.end())
        mRemovalList.push_back(corpse);
    }
    widget->setVisible(true);
    widget->revive(revived->getHP());
    widget->playSummonAppear();
    maintainUnitPosition(revived->getOwner(), 0, 0.5f);
    return;
  }
  HeroWidget* target = findHeroWidget(impact->getTarget());
  if (target) {
    // Self-damage and hits taken by a barrier still go through the damage text but cause no hurt
    // reaction.
    const bool hurt = !impact->isSelfDamage() && !impact->barrier;
    if (impact->damageType != 5 && impact->damageType != -1)
      damageHeroWidget(target, impact->damageAmount, impact->damageType, hurt);
    if (impact->attached.animationId > 0) {
      // A copy, so that filling in the target as the default unit does not change the impact
      // itself.
      AttachedAnimationArgs attached = impact->attached;
      if (attached.units.empty()) attached.units.push_back(impact->getTarget());
      onPlayAttachedAnimation(attached);
    }
    if (impact->statusType != 0 && impact->statusType != 14 && impact->statusType != -1) {
      applyStatusToHeroWidget(target, impact->statusType, impact->statusValue);
    } else if (impact->barrier) {
      // The barrier took the hit: one charge fewer shows on it.
      constexpr int kBarrier = static_cast<int>(StatusEffectType::Barrier);
      // A barrier shown with 3 charges goes to 2. The check keeps the count from being lowered on
      // a unit that shows no barrier.
      if (target->isStatusEffectActive(kBarrier))
        target->onUpdateStatusEffect(kBarrier, target->getStatusEffectPower(kBarrier) - 1);
    }
  }
  // Noted while the counters are started, because a target that strikes back must not fall before
  // its strike has been played.
  bool targetCounters = false;
  if (!mScene.mEndRouting->mQuitting)
    for (BattleStep* counter : std::vector<BattleStep*>(impact->getCounterSteps())) {
      if (counter->getResolved()) continue;
      if (counter->getCard() && counter->getCard()->getOwner() == impact->getTarget()) targetCounters = true;
      playBattleStep(counter, true);
    }
  if (target) fallAfterImpact(target, targetCounters);
  // Impacts may be shown out of order, so the highest number wins: after 12, an impact with 9
  // leaves 12 in place.
  mScene.mResolveStep = std::max(mScene.mResolveStep, impact->resolveStep);
  mScene.mHand->updateManaPool();
}

// Lets the target fall only when its shown life is used up and the rules also count it as dead;
// one that is already down is left alone.
void BattleStagePlayback::fallAfterImpact(HeroWidget* target, bool countering) {
  if (target->getShownHP() > 0 || target->getVisualState() == HeroVisualState::Down) return;
  // The rules are ahead of the stage: a unit they have already brought back stays up.
  if (!target->getUnit() || !target->getUnit()->isDead()) return;
  // A unit hit down in the middle of its own action, or striking back with its last
  // breath, falls when that action ends (the widget's action end does it); holding the
  // fall keeps the action, and the step the rules wait on, from being cut off.
  if (countering || target->isAnimating()) return;
  target->goDown();
}

// Handles a summon triggered from an animation. The arguments are text: x and y offsets from the
// caster, then an optional appear time. With fewer than two arguments, or no caster widget, the
// unit simply appears at its standing place.
void BattleStagePlayback::onSummon(BattleImpact* impact, const std::vector<std::string>& args) {
  BattleHero* unit = impact ? impact->getSummonUnit() : nullptr;
  if (!unit || mScene.mReleased) return;
  BattleStep* step = impact->getStep();
  HeroWidget* caster = step && step->getCard() ? findHeroWidget(step->getCard()->getOwner()) : nullptr;
  engine::Vec2 start;
  const bool placed = caster && args.size() >= 2;
  float appearTime = 0;
  if (placed) {
    float x = std::strtof(args[0].c_str(), nullptr);
    const float y = std::strtof(args[1].c_str(), nullptr);
    const bool firstSide = caster->getUnit()->getOwner()->getIndex() == 0;
    const bool backwards = caster->isFacingLeft() == firstSide;
    // The two flags together mirror x exactly when the caster faces left, whichever side it is on:
    // an offset of 80 becomes -80 for a left-facing caster and stays 80 for a right-facing one.
    if (firstSide == backwards) x = -x;
    start = caster->getPosition() + engine::Vec2(x, y);
    if (args.size() >= 3) appearTime = std::max(0.0f, std::strtof(args[2].c_str(), nullptr));
  }
  // A battle file may give a summoned unit its own life (the first entry of its id).
  if (const BattleSceneArgs* battle = mScene.getArgs(); battle && mScene.mLogic && !findHeroWidget(unit))
    for (const HeroInitParams& params : battle->getHeroInitParams())
      if (params.heroId == unit->getDefId() && params.life > 0) {
        // Set before the widget is made, so that it is created from a unit that already has this
        // life. Units already on the stage are passed over, which keeps a repeated call from
        // resetting their life.
        mScene.mLogic->setHeroLife(unit, params.life);
        break;
      }
  onSummonImpact(unit, placed ? &start : nullptr, appearTime);
  if (mScene.mTutorialWiring->mTutorial) mScene.mTutorialWiring->mTutorial->script().onSummon(unit);
}

// Puts a new unit on the stage, or returns its widget if it is already there, so a summon reported
// twice shows one widget. A start point is used only together with an appear time above zero.
HeroWidget* BattleStagePlayback::onSummonImpact(BattleHero* unit, const engine::Vec2* start, float appearTime) {
  if (HeroWidget* shown = findHeroWidget(unit)) return shown;
  BattlePlayer* owner = unit->getOwner();
  UnitType replaced = UnitType::Unknown;
  for (const auto& widget : std::vector<engine::RefPtr<HeroWidget>>(mStageWidgets)) {
    BattleHero* other = widget->getUnit();
    if (!other || other == unit || other->getOwner() != owner || widget->getVisualState() == HeroVisualState::Down)
      continue;
    // A summoned unit can take the slot of an older one of the same type, owner and location. The
    // older one is already dead in the rules, so its widget is emptied and brought down here;
    // heroes are exempt.
    if (other->getUnitType() != UnitType::Hero && other->getUnitType() == unit->getUnitType() &&
        other->getStandingLocation() == unit->getStandingLocation() && other->isDead()) {
      widget->setShownHP(0);
      widget->goDown();
      replaced = other->getUnitType();
    }
  }
  if (owner == mScene.mOwnPlayer && replaced != UnitType::Unknown) {
    const char* key = replaced == UnitType::Trap    ? "BATTLE_SUMMON_REPLACE_TRAP"
                      : replaced == UnitType::Totem ? "BATTLE_SUMMON_REPLACE_TOTEM"
                                                    : "BATTLE_SUMMON_REPLACE_UNIT";
    mScene.mTurnFlow->showNotification(cLocalization::sharedLocalization()->getText("userInterface", key));
  }
  HeroWidget* widget = addHeroWidget(unit);
  // Gives the new widget its standing position, which both ways of appearing below depend on.
  maintainUnitPosition(owner, 0, 0.5f);
  if (start && appearTime > 0)
    widget->appearFrom(*start, appearTime);
  else
    widget->setPosition(widget->getStandingPos());
  widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
  widget->playSummonAppear();
  return widget;
}

// Frees a hero's animation sheets once its widget has left the stage, if the setting allows it and
// no other living unit uses the same hero id. Ids 9007 and 9008 are always kept.
void BattleStagePlayback::onUnitWidgetRemoved(BattleHero* unit) {
  if (!unit || !unit->getHeroDef() || !mScene.mLogic) return;
  const int id = unit->getHeroDef()->getId();
  if (!mScene.getData_Bool("common.hero-active-unload", false) || id == 9007 || id == 9008) return;
  for (BattlePlayer* player : mScene.mLogic->getPlayers())
    for (BattleHero* other : player->getHeroArray())
      if (other != unit && !other->isDead() && other->getHeroDef() && other->getHeroDef()->getId() == id) {
        engine::log("[Scene][Mem] Skip releasing Hero(%d) animations.", id);
        return;
      }
  engine::log("[Scene][Mem] Releasing Hero(%d) animations...", id);
  const std::unique_ptr<SkillSheetCache> caches = SkillSheetCache::engineCaches();
  // Hero 12 has its sheets looked up under animations 1200, 1224 and 1225.
  for (int animation : {id * 100, id * 100 + 24, id * 100 + 25})
    if (const AnimationDef* def = AnimationDefInventory::Singleton()->find(animation); def && !def->plist.empty()) {
      const std::string plist = "image/" + def->plist;
      // The texture name is the plist name with its ending replaced: image/a/b.plist goes with
      // image/a/b.pvr.ccz.
      caches->unload(plist, plist.substr(0, plist.rfind('.')) + ".pvr.ccz");
    }
}

// Adds only the one-shot hit effects, just in front of the target and mirrored for player index 0;
// life and statuses change in onUnitImpact.
void BattleStagePlayback::onProjectileImpact(BattleImpact* impact, const ProjectileDef* def) {
  HeroWidget* target = impact ? findHeroWidget(impact->getTarget()) : nullptr;
  if (!target || !def || !mScene.mHeroContainer) return;
  for (int id : def->getImpactAnimationIds()) {
    auto* effect = AnimatedEffectWidget::create(AnimationDefInventory::Singleton()->find(id), 1);
    if (!effect) continue;
    effect->setPosition(target->getPosition());
    if (target->getUnit()->getOwner()->getIndex() == 0) effect->setScaleX(-1);
    mScene.mHeroContainer->addChild(effect, target->getLocalZOrder() + 1);
  }
}

void BattleStagePlayback::onPlayAttachedAnimation(const AttachedAnimationArgs& args) {
  const AnimationDef* def = AnimationDefInventory::Singleton()->find(args.animationId);
  if (!def) {
    engine::log("Warning: animation with ID(%d) not found!", args.animationId);
    return;
  }
  for (BattleHero* unit : args.units) {
    HeroWidget* widget = findHeroWidget(unit);
    if (!widget || !mScene.mHeroContainer) continue;
    // A count of -1 repeats the animation, 1 plays it once. The effect is added to the hero
    // container, not to the widget, so it does not follow a unit that walks on.
    auto* effect = AnimatedEffectWidget::create(def, args.loop ? -1 : 1);
    if (!effect) continue;
    effect->setPosition(widget->getPosition());
    effect->setScale(widget->getScale());
    // The effect is mirrored when the unit faces its side's usual way: player 0 facing right, or
    // player 1 facing left. The sign is turned after setScale, which would otherwise overwrite it.
    const bool flipped = (unit->getOwner()->getIndex() == 0) != widget->isFacingLeft();
    if (flipped) effect->setScaleX(-effect->getScaleX());
    mScene.mHeroContainer->addChild(effect, widget->getLocalZOrder() + (args.above ? 1 : -1));
    engine::log("[Scene] Playing attached-animation(%s) %s on %s", def->name.c_str(),
                flipped ? "flipped" : "non-flipped", unit->toString().c_str());
  }
}

// Changes the shown life and pops up the number. Types 3 and 4 heal, type 2 is damage with its own
// colour and motion, and type 5 shows nothing.
void BattleStagePlayback::damageHeroWidget(HeroWidget* widget, int amount, int damageType, bool hurt) {
  if (!widget || damageType == 5) return;
  auto& random = cosmeticRandom();
  std::uniform_real_distribution<float> jitter(-20.0f, 20.0f);
  // The point is taken in world space because the text lives in another layer than the heroes. It
  // lies 120 above the unit's position, shifted by up to 20 each way so that numbers in quick
  // succession do not cover each other.
  const engine::Vec2 at = widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition()) +
                                                    engine::Vec2(0, 120) + engine::Vec2(jitter(random), jitter(random))
                                              : widget->getPosition();
  const bool heal = damageType == 3 || damageType == 4;
  // A negative amount is shown as 0 and leaves the shown life as it is, so damage cannot heal and
  // healing cannot hurt.
  const int shown = std::max(0, amount);
  engine::Color3B color = engine::Color3B::WHITE;
  DamageTextAnimationType kind = DamageTextAnimationType::Bounce;
  if (damageType == 2) {
    color = {200, 30, 200};
    kind = DamageTextAnimationType::Pop;
  } else if (heal) {
    color = {64, 255, 64};
    kind = DamageTextAnimationType::Rise;
  }
  if (heal) {
    widget->setShownHP(widget->getShownHP() + shown);
    widget->onHeal(shown);
  } else {
    widget->setShownHP(widget->getShownHP() - shown);
    if (shown > 0) widget->shakeHpWidget();
    if (hurt) widget->onDamage(shown);
  }
  auto* text = DamageTextWidget::create(mScene.mDamageTextLayer ? mScene.mDamageTextLayer->convertToNodeSpace(at) : at,
                                        heal ? engine::stringFormat("+%d", shown) : std::to_string(shown), color, kind);
  // Only damage strictly above the limit shakes the stage, plays the big-hit sound and enlarges
  // the number.
  if (!heal && static_cast<float>(amount) > mScene.tunable("LARGE_DMG_VALUE")) {
    onShakeRequest(0.4f, 8, 8);
    mScene.playSound("battle/BattleBigHit.mp3", false);
    text->setExtraScale(1.5f);
  }
  if (mScene.mDamageTextLayer) {
    mScene.mDamageTextLayer->addChild(text);
    text->doAnimation();
  }
  // Asks the rules' unit, not the shown life, so a death is flagged even if the display has not
  // caught up with it.
  if (widget->getUnit() && widget->getUnit()->isDead()) mScene.mUnitDownPending = true;
}

void BattleStagePlayback::applyStatusToHeroWidget(HeroWidget* widget, int statusType, int power) {
  if (!widget->onTakeStatusEffect(statusType, power)) return;
  statusType = shownStatus(statusType, power).first;
  // Spaces the status texts of one unit 0.75 seconds apart. With the last text at 10.0 and the
  // time now 10.2, the next waits 0.55 and takes 10.75; another in the same frame waits 1.3 and
  // takes 11.5.
  const float delay = std::max(0.0f, widget->lastStatusPopTime + 0.75f - mScene.mElapsedTime);
  widget->lastStatusPopTime = mScene.mElapsedTime + delay;
  popStatusEffectText(widget, statusType, delay);
}

void BattleStagePlayback::popStatusEffectText(HeroWidget* widget, int statusType, float delay) {
  const char* key = statusNameKey(statusType);
  if (!key || !mScene.mDamageTextLayer || !widget->getParent()) return;
  const engine::Vec2 at = widget->getParent()->convertToWorldSpace(widget->getPosition()) + engine::Vec2(0, 60);
  auto* text = DamageTextWidget::create(mScene.mDamageTextLayer->convertToNodeSpace(at),
                                        cLocalization::sharedLocalization()->getText("userInterface", key),
                                        engine::Color3B::YELLOW, DamageTextAnimationType::Rise);
  mScene.mDamageTextLayer->addChild(text);
  // The action runs on the text itself, so it ends with the text and the captured pointer cannot
  // be used after the text is gone.
  text->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([text] { text->doAnimation(); })));
}

// Runs when a widget has finished falling. A unit waiting to be revived keeps its widget, hidden
// behind a corpse, and its hand cards are only dimmed; any other unit loses its cards and is
// queued for removal. After game over, a pending revival no longer counts.
void BattleStagePlayback::onSceneUnitDown(HeroWidget* widget) {
  BattleHero* unit = widget->getUnit();
  if (unit && unit->getRevivePending() && mScene.mLogic && !mScene.mLogic->isGameOver()) {
    engine::log("[Scene] %s is down AND waiting to be revived.", unit->toString().c_str());
    initCorpseWidget(mScene.mLogic->getCorpseForUnit(unit), widget);
    for (const auto& card : mScene.mHand->mCardWidgets)
      if (card->getCard()->getOwner() == unit && card->getCard()->getLocation() == CardLocation::Hand)
        card->setDim(true);
    return;
  }
  engine::log("[Scene] %s down.", unit ? unit->toString().c_str() : "?");
  if (unit) mScene.mHand->removeHandCardWidgets(unit);
  // Entered once only: animateStage gives up the stage's reference at the first entry, so a second
  // one could point to a freed widget.
  if (std::find(mRemovalList.begin(), mRemovalList.end(), widget) == mRemovalList.end()) mRemovalList.push_back(widget);
}

HeroWidget* BattleStagePlayback::initCorpseWidget(BattleHero* corpse, HeroWidget* fallen) {
  // The rules may already have used the corpse up (a revive shown before the fall ended).
  if (!corpse || corpse->isDead()) return nullptr;
  if (HeroWidget* shown = findHeroWidget(corpse)) return shown;
  // The corpse takes over the fallen unit's scale and place, without a new formation, so the other
  // units do not shift.
  HeroWidget* widget = addHeroWidget(corpse);
  widget->setScale(fallen->getScale());
  widget->setStandingPos(fallen->getStandingPos());
  widget->setPosition(fallen->getStandingPos());
  widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
  widget->playSummonAppear();
  // The corpse stands in for the fallen unit until it rises again.
  fallen->setVisible(false);
  return widget;
}

// Gives the distance in x from the average of the player's living units to the average of the
// other side's; positive means the enemy is to the right. Own units at 100 and 200 and others at
// 500 and 700 give 600 - 150 = 450. A side with no living units counts as 0.
float BattleStagePlayback::getEnemyDirection(BattlePlayer* player) const {
  if (!mScene.mLogic || !player) return 0;
  float own = 0, other = 0;
  int ownCount = 0, otherCount = 0;
  for (const auto& widget : mStageWidgets) {
    if (!widget->getUnit() || widget->getUnit()->isDead()) continue;
    if (widget->getUnit()->getOwner() == player) {
      own += widget->getPositionX();
      ++ownCount;
    } else {
      other += widget->getPositionX();
      ++otherCount;
    }
  }
  if (ownCount == 0 && otherCount == 0) return 0;
  return (otherCount ? other / static_cast<float>(otherCount) : 0) -
         (ownCount ? own / static_cast<float>(ownCount) : 0);
}

void BattleStagePlayback::onShakeRequest(float duration, float x, float y) {
  if (!mScene.mCanvas) return;
  // The fixed tag lets a new shake replace the one still running, so two never move the canvas at
  // once.
  mScene.mCanvas->stopActionByTag(4711);
  auto* shake = cShakeAnimate::createWithStrength(duration, x, y);
  shake->setTag(4711);
  mScene.mCanvas->runAction(shake);
}

// Darkens the background and all units except the bright node, holds, then returns to full white.
// The fades come on top of the duration: 1 second of dimming takes 1.55 seconds in all.
void BattleStagePlayback::onDimStageRequest(float duration, int grey, engine::Node* bright) {
  const auto level = static_cast<uint8_t>(std::clamp(grey, 0, 255));
  auto dim = [&](engine::Node* node) {
    if (!node || node == bright) return;
    node->runAction(engine::Sequence::create(engine::TintTo::create(0.15f, level, level, level),
                                             engine::DelayTime::create(duration),
                                             engine::TintTo::create(0.4f, 255, 255, 255)));
  };
  dim(mScene.tryGetNode("bgLayers"));
  dim(mScene.tryGetNode("background-placeholder"));
  for (const auto& widget : mStageWidgets) dim(widget.get());
}

// Brings shown life back in line with the rules and returns how many widgets had to be corrected.
// Units already down or on their way off the stage are skipped.
int BattleStagePlayback::correctViewModelConsistency() {
  int wrong = 0;
  std::string report;
  for (const auto& widget : mStageWidgets) {
    BattleHero* unit = widget->getUnit();
    if (!unit || widget->getVisualState() == HeroVisualState::Down) continue;
    // A widget on its way off the stage (a used-up corpse) shows nothing more.
    if (std::find(mRemovalList.begin(), mRemovalList.end(), widget.get()) != mRemovalList.end()) continue;
    // Life below zero counts as 0, so a unit at -4 that is shown with 0 is not reported as wrong.
    const int actual = std::max(0, unit->getHP());
    if (widget->getShownHP() == actual) continue;
    ++wrong;
    report += engine::stringFormat("    %-30s : Corrected (Display=%2d Data=(%2d)\n", unit->toString().c_str(),
                                   widget->getShownHP(), actual);
    widget->setShownHP(actual);
    if (unit->isDead()) widget->goDown();
  }
  if (wrong > 0) engine::log("%sResult: %d inconsistency found.\n", report.c_str(), wrong);
  return wrong;
}
