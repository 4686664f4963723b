// Unit widgets on the stage: formation, camera, impacts, damage and status texts, and the
// check of shown HP against the rules.
#include <algorithm>
#include <cmath>
#include <random>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/AnimatedEffectWidget.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "battle_view/widgets/HeroWidgetFactory.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/widgets/cActions.h"
#include "model/ProjectileDef.h"

namespace {

// Cosmetic jitter of texts, apart from the rules' generator so it never changes a battle.
std::minstd_rand& cosmeticRandom() {
  static std::minstd_rand random(12345);
  return random;
}

// Types without a text give null, and popStatusEffectText then shows nothing.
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

// Compares by identity. A unit whose widget was never made or has left the list gives null, so
// callers must test the result.
HeroWidget* cBattleScene::findHeroWidget(const BattleHero* unit) const {
  for (const auto& widget : mStageWidgets)
    if (widget->getUnit() == unit) return widget.get();
  return nullptr;
}

// Doesn't look for an existing widget: callers check with findHeroWidget or clear the list first,
// or a unit would stand on the stage twice. Placing the widget is also left to the caller.
HeroWidget* cBattleScene::addHeroWidget(BattleHero* unit) {
  HeroWidget* widget = HeroWidgetFactory::create(unit, mHeroSettings);
  mStageWidgets.emplace_back(widget);
  if (unit->getOwner() && unit->getOwner()->getIndex() == 1) widget->setFacingLeft(true);
  if (mHeroContainer) mHeroContainer->addChild(widget);
  return widget;
}

// Rebuilds the stage from the rules' living units. The standing places must be known before the
// second loop, which places each widget by them.
void cBattleScene::initHeroWidgets() {
  engine::log("[Scene][%06d] initializing hero widget...", 0);
  for (const auto& widget : mStageWidgets) widget->removeFromParent();
  mStageWidgets.clear();
  for (BattlePlayer* player : mLogic->getPlayers()) {
    for (BattleHero* unit : player->getHeroArray())
      if (!unit->isDead()) addHeroWidget(unit);
    maintainUnitPosition(player, 0, 0);
  }
  for (const auto& widget : mStageWidgets) {
    const engine::Vec2 stand = widget->getStandingPos();
    const bool skip = mArgs && mArgs->skipWalking;
    // Units start 400 outside their place, behind their back: one facing right with its place at
    // 300 starts at -100, one facing left at 900 starts at 1300.
    widget->setPosition(skip ? stand : stand + engine::Vec2(widget->isFacingLeft() ? 400.0f : -400.0f, 0));
    widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
    if (!skip) widget->restorePosition();
  }
  updateCamera(0, 0.5f);
  engine::log("[Scene][%06d] done", 0);
}

// Gives the widgets of one side, or of both when the player is null, their places in the
// formation. The result tells whether any of them still has to move.
bool cBattleScene::maintainUnitPosition(BattlePlayer* player, float delay, float duration) {
  bool moving = false;
  for (BattlePlayer* side : mLogic->getPlayers()) {
    if (player && side != player) continue;
    std::vector<HeroWidget*> widgets;
    std::vector<FormationUnit> units;
    for (const auto& widget : mStageWidgets) {
      BattleHero* unit = widget->getUnit();
      // The shown HP decides, not the rules' HP: a unit the rules have already killed keeps its
      // place until the stage has shown the blow.
      if (!unit || unit->getOwner() != side || widget->getShownHP() <= 0) continue;
      if (std::find(mRemovalList.begin(), mRemovalList.end(), widget.get()) != mRemovalList.end()) continue;
      widgets.push_back(widget.get());
      units.push_back({unit->getStandingLocation(), unit->getStandingLocationValue()});
    }
    const std::vector<engine::Vec2> points = computeFormation(units, side->getIndex(), mFormation);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      widgets[i]->setStandingPos(points[i]);
      if (!widgets[i]->atStandingPosition()) {
        moving = true;
        // A widget in the middle of an action isn't interrupted. It has its new place and still
        // counts as moving, so a later call can send it there.
        if (!widgets[i]->isAnimating()) widgets[i]->restorePosition();
      }
    }
  }
  updateCamera(delay, duration);
  return moving;
}

// Frames the standing places of the units with shown HP, not their present positions, so the
// camera doesn't follow a unit that steps forward to strike.
void cBattleScene::updateCamera(float delay, float duration) {
  if (!mCamera || !getData_Bool("common.dynamic-camera", false)) return;
  std::vector<float> xs;
  for (const auto& widget : mStageWidgets)
    if (widget->getShownHP() > 0) xs.push_back(widget->getStandingPos().x);
  const float width = engine::Director::getInstance()->getVisibleSize().width;
  const CameraView view = computeCamera(xs, width, tunable("CANVAS_ZOOM"));
  // Must happen before the first move, because later offsets are all measured from this position.
  if (!mCameraHomeSet) {
    mCameraHome = mCamera->getPosition();
    mCameraHomeSet = true;
  }
  mCamera->stopAllActions();
  mCamera->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay),
                               engine::Spawn::create(engine::MoveTo::create(duration, mCameraHome + view.position),
                                                     engine::ScaleTo::create(duration, view.scale))));
}

// Summoning, transforming and reviving each end the call. Any other impact goes in a fixed order:
// damage, attached animation, status, counter steps, and last the fall, which depends on whether
// the target strikes back.
void cBattleScene::onUnitImpact(BattleImpact* impact) {
  if (!impact || !mLogic || mReleased) return;
  if (BattleHero* summoned = impact->getSummonUnit()) {
    onSummonImpact(summoned);
    return;
  }
  if (BattleHero* transformed = impact->getTransformUnit()) {
    // The unit that transforms is the owner of the step's card. Its old widget joins the removal
    // list first, so the formation computed in onSummonImpact no longer keeps a place for it.
    BattleStep* step = impact->getStep();
    if (step && step->getCard())
      if (HeroWidget* old = findHeroWidget(step->getCard()->getOwner())) {
        std::erase(mActingWidgets, old);
        mRemovalList.push_back(old);
      }
    onSummonImpact(transformed);
    return;
  }
  if (BattleHero* revived = impact->getReviveUnit()) {
    engine::log("[Scene] reviving unit.");
    HeroWidget* widget = findHeroWidget(revived);
    // The unit's old widget is used again if it is still on the stage.
    if (!widget) widget = addHeroWidget(revived);
    // The unit rises where its corpse lay; the corpse goes (after its action, this frame).
    BattleStep* step = impact->getStep();
    HeroWidget* corpse = step && step->getCard() ? findHeroWidget(step->getCard()->getOwner()) : nullptr;
    if (corpse && corpse != widget) {
      widget->setStandingPos(corpse->getStandingPos());
      widget->setPosition(corpse->getPosition());
      corpse->setVisible(false);
      // A corpse left in the acting list would go on counting as an animating unit, which also
      // refuses card previews.
      std::erase(mActingWidgets, corpse);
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
    // Self-damage and hits on a barrier still change the shown HP and show a number, but the
    // widget doesn't play its reaction.
    const bool hurt = !impact->isSelfDamage() && !impact->barrier;
    if (impact->damageType != 5 && impact->damageType != -1)
      damageHeroWidget(target, impact->damageAmount, impact->damageType, hurt);
    if (impact->attached.animationId > 0) {
      AttachedAnimationArgs attached = impact->attached;
      // An animation that names no units plays on the target.
      if (attached.units.empty()) attached.units.push_back(impact->getTarget());
      onPlayAttachedAnimation(attached);
    }
    if (impact->statusType != 0 && impact->statusType != 14 && impact->statusType != -1)
      applyStatusToHeroWidget(target, impact->statusType, impact->statusValue);
  }
  bool targetCounters = false;
  if (!mQuitting)
    for (BattleStep* counter : std::vector<BattleStep*>(impact->getCounterSteps())) {
      // The loop runs over a copy, so a change to the impact's own list while a step plays can't
      // disturb it. Steps already resolved aren't played again.
      if (counter->getResolved()) continue;
      // Only a counter by the target itself holds back its fall; one by another unit doesn't.
      if (counter->getCard() && counter->getCard()->getOwner() == impact->getTarget()) targetCounters = true;
      playBattleStep(counter, true);
    }
  if (target) fallAfterImpact(target, targetCounters);
  // The number only rises: after 7, a late impact with 5 leaves it at 7.
  mResolveStep = std::max(mResolveStep, impact->resolveStep);
  updateManaPool();
}

// Brings a unit down only when the stage shows no HP, the rules hold it dead and it has no action
// to finish. A widget already down isn't brought down twice.
void cBattleScene::fallAfterImpact(HeroWidget* target, bool countering) {
  if (target->getShownHP() > 0 || target->getVisualState() == HeroVisualState::Down) return;
  // The rules are ahead of the stage: a unit they have already brought back stays up.
  if (!target->getUnit() || !target->getUnit()->isDead()) return;
  // A unit hit down in the middle of its own action, or striking back with its last
  // breath, falls when that action ends (the widget's action end does it); holding the
  // fall keeps the action, and the step the rules wait on, from being cut off.
  if (countering || target->isAnimating()) return;
  target->goDown();
}

// A unit that already has a widget is left alone, so an impact reported twice adds nothing.
void cBattleScene::onSummonImpact(BattleHero* unit) {
  if (findHeroWidget(unit)) return;
  BattlePlayer* owner = unit->getOwner();
  // Works on a copy of the list, whose references also keep the widgets alive while they go down.
  for (const auto& widget : std::vector<engine::RefPtr<HeroWidget>>(mStageWidgets)) {
    BattleHero* other = widget->getUnit();
    if (!other || other == unit || other->getOwner() != owner || widget->getVisualState() == HeroVisualState::Down)
      continue;
    // A new unit that isn't a hero takes the place of a dead one of the same type and location on
    // its side. The old widget goes down first, so that two don't share the spot.
    if (other->getUnitType() != UnitType::Hero && other->getUnitType() == unit->getUnitType() &&
        other->getStandingLocation() == unit->getStandingLocation() && other->isDead()) {
      widget->setShownHP(0);
      widget->goDown();
    }
  }
  HeroWidget* widget = addHeroWidget(unit);
  // Works out the new unit's place, which the next line needs. The others walk to close or open
  // the row, while the new one appears right on its spot.
  maintainUnitPosition(owner, 0, 0.5f);
  widget->setPosition(widget->getStandingPos());
  widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
  widget->playSummonAppear();
}

// Plays each of the projectile's impact animations once at the target, one layer above it. Ids
// without a definition or effect are skipped singly, so the rest still play.
void cBattleScene::onProjectileImpact(BattleImpact* impact, const ProjectileDef* def) {
  HeroWidget* target = impact ? findHeroWidget(impact->getTarget()) : nullptr;
  if (!target || !def || !mHeroContainer) return;
  for (int id : def->getImpactAnimationIds()) {
    auto* effect = AnimatedEffectWidget::create(AnimationDefInventory::Singleton()->find(id), 1);
    if (!effect) continue;
    effect->setPosition(target->getPosition());
    // Effects on units of the player with index 0 are mirrored.
    if (target->getUnit()->getOwner()->getIndex() == 0) effect->setScaleX(-1);
    mHeroContainer->addChild(effect, target->getLocalZOrder() + 1);
  }
}

// Plays one animation on every listed unit; units without a widget are passed over.
void cBattleScene::onPlayAttachedAnimation(const AttachedAnimationArgs& args) {
  const AnimationDef* def = AnimationDefInventory::Singleton()->find(args.animationId);
  if (!def) {
    engine::log("Warning: animation with ID(%d) not found!", args.animationId);
    return;
  }
  for (BattleHero* unit : args.units) {
    HeroWidget* widget = findHeroWidget(unit);
    if (!widget || !mHeroContainer) continue;
    auto* effect = AnimatedEffectWidget::create(def, args.loop ? -1 : 1);
    if (!effect) continue;
    effect->setPosition(widget->getPosition());
    effect->setScale(widget->getScale());
    // A unit of player 0 facing right and one of player 1 facing left are flipped. If either is
    // turned around, the two conditions cancel out and the effect keeps its own direction.
    const bool flipped = (unit->getOwner()->getIndex() == 0) != widget->isFacingLeft();
    // Only the sign changes, so the scale taken from the widget is kept.
    if (flipped) effect->setScaleX(-effect->getScaleX());
    mHeroContainer->addChild(effect, widget->getLocalZOrder() + (args.above ? 1 : -1));
    engine::log("[Scene] Playing attached-animation(%s) %s on %s", def->name.c_str(),
                flipped ? "flipped" : "non-flipped", unit->toString().c_str());
  }
}

// Moves the shown HP by the amount of this one hit instead of reading the rules, which may be
// several steps ahead. Any difference left over is put right by correctViewModelConsistency.
void cBattleScene::damageHeroWidget(HeroWidget* widget, int amount, int damageType, bool hurt) {
  if (!widget || damageType == 5) return;
  auto& random = cosmeticRandom();
  std::uniform_real_distribution<float> jitter(-20.0f, 20.0f);
  // The point is taken in world space because the text goes into another layer. The jitter of up
  // to 20 each way keeps the numbers of quick hits from covering each other.
  const engine::Vec2 at = widget->getParent() ? widget->getParent()->convertToWorldSpace(widget->getPosition()) +
                                                    engine::Vec2(0, 120) + engine::Vec2(jitter(random), jitter(random))
                                              : widget->getPosition();
  const bool heal = damageType == 3 || damageType == 4;
  // A negative amount shows as 0 and leaves the HP unchanged.
  const int shown = std::max(0, amount);
  engine::Color3B color = engine::Color3B::WHITE;
  DamageTextAnimationType kind = DamageTextAnimationType::Bounce;
  // Type 2 takes HP like ordinary damage; only colour and movement of the number differ.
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
    if (hurt) widget->onDamage(shown);
  }
  auto* text = DamageTextWidget::create(mDamageTextLayer ? mDamageTextLayer->convertToNodeSpace(at) : at,
                                        heal ? engine::stringFormat("+%d", shown) : std::to_string(shown), color, kind);
  // The limit itself still counts as ordinary: with a value of 10, a hit of 10 stays quiet and one
  // of 11 shakes the stage. Healing never does.
  if (!heal && static_cast<float>(amount) > tunable("LARGE_DMG_VALUE")) {
    onShakeRequest(0.4f, 8, 8);
    playSound("battle/BattleBigHit.mp3", false);
    text->setExtraScale(1.5f);
  }
  if (mDamageTextLayer) {
    mDamageTextLayer->addChild(text);
    text->doAnimation();
  }
  // Asks the rules and not the shown HP, so it can be set while the widget still shows some.
  if (widget->getUnit() && widget->getUnit()->isDead()) mUnitDownPending = true;
}

// The widget decides whether the status is worth a text; on false nothing pops up and the waiting
// time isn't used.
void cBattleScene::applyStatusToHeroWidget(HeroWidget* widget, int statusType, int duration) {
  if (!widget->applyStatus(statusType, duration)) return;
  // Texts on one unit keep 0.75 s apart. With the last one at 10.0 and the clock at 10.25, the
  // next waits 0.5 s and is noted for 10.75; a third at the same moment waits 1.25 s.
  const float delay = std::max(0.0f, widget->lastStatusPopTime + 0.75f - mElapsedTime);
  widget->lastStatusPopTime = mElapsedTime + delay;
  popStatusEffectText(widget, statusType, delay);
}

void cBattleScene::popStatusEffectText(HeroWidget* widget, int statusType, float delay) {
  const char* key = statusNameKey(statusType);
  if (!key || !mDamageTextLayer || !widget->getParent()) return;
  const engine::Vec2 at = widget->getParent()->convertToWorldSpace(widget->getPosition()) + engine::Vec2(0, 60);
  auto* text = DamageTextWidget::create(mDamageTextLayer->convertToNodeSpace(at),
                                        cLocalization::sharedLocalization()->getText("userInterface", key),
                                        engine::Color3B::YELLOW, DamageTextAnimationType::Rise);
  text->setScale(0.6f);  // a word, smaller than the numbers
  mDamageTextLayer->addChild(text);
  // The wait runs on the text itself, so the pointer in the callback is valid for as long as the
  // action can run.
  text->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([text] { text->doAnimation(); })));
}

// A unit that waits for its revival leaves a corpse, and its hand cards stay, dimmed. Any other
// loses its hand cards and goes on the removal list. Once the game is over, a pending revival no
// longer counts.
void cBattleScene::onSceneUnitDown(HeroWidget* widget) {
  BattleHero* unit = widget->getUnit();
  if (unit && unit->getRevivePending() && mLogic && !mLogic->isGameOver()) {
    engine::log("[Scene] %s is down AND waiting to be revived.", unit->toString().c_str());
    initCorpseWidget(mLogic->getCorpseForUnit(unit), widget);
    for (const auto& card : mCardWidgets)
      if (card->getCard()->getOwner() == unit && card->getCard()->getLocation() == CardLocation::Hand)
        card->setDim(true);
    return;
  }
  engine::log("[Scene] %s down.", unit ? unit->toString().c_str() : "?");
  if (unit) removeHandCardWidgets(unit);
  // The list must not hold a widget twice; onUnitImpact may have added it already.
  if (std::find(mRemovalList.begin(), mRemovalList.end(), widget) == mRemovalList.end()) mRemovalList.push_back(widget);
}

// Gives null when there is no usable corpse, and then the fallen widget stays visible. A corpse
// already on the stage is returned unchanged.
HeroWidget* cBattleScene::initCorpseWidget(BattleHero* corpse, HeroWidget* fallen) {
  // The rules may already have used the corpse up (a revive shown before the fall ended).
  if (!corpse || corpse->isDead()) return nullptr;
  if (HeroWidget* shown = findHeroWidget(corpse)) return shown;
  HeroWidget* widget = addHeroWidget(corpse);
  widget->setScale(fallen->getScale());
  // The corpse takes over the fallen unit's standing place, from which onUnitImpact later lets the
  // revived unit rise.
  widget->setStandingPos(fallen->getStandingPos());
  widget->setPosition(fallen->getStandingPos());
  widget->setLocalZOrder(static_cast<int>(-widget->getPositionY()));
  widget->playSummonAppear();
  // The corpse stands in for the fallen unit until it rises again.
  fallen->setVisible(false);
  return widget;
}

// Takes the unit's cards out of the hands, in the own row or the opponent's. The gaps are closed
// after the loop, once for each hand, however many cards went.
void cBattleScene::removeHandCardWidgets(BattleHero* unit) {
  bool ownRow = false;
  BattlePlayer* other = nullptr;
  for (const auto& widget : mCardWidgets) {
    SkillCard* card = widget->getCard();
    if (card->getOwner() != unit || card->getLocation() != CardLocation::Hand) continue;
    // Only cards lying in a hand: a selected card is in flight or queued for the rules.
    const bool inOwnRow = std::find(mHandRow.begin(), mHandRow.end(), widget.get()) != mHandRow.end();
    const bool inOtherHand = mEnemyHandCards && widget->getParent() == mEnemyHandCards;
    if (!inOwnRow && !inOtherHand) continue;
    if (inOwnRow) {
      // Only the row loses its entry here. The list being looped over isn't touched, so the loop
      // stays valid.
      std::erase(mHandRow, widget.get());
      ownRow = true;
    } else {
      other = unit->getOwner();
    }
    widget->removeByUnitDown();
  }
  if (ownRow) layoutHandRow(0.3f);
  if (other) rearrangeHandCards(other, tunable("OPP_HAND_CARD_DIST"), 0.25f);
}

// True only for a dead owner with no revival to come. A card without an owner, or no card at all,
// gives false.
bool cBattleScene::cardOwnerGone(const SkillCard* card) {
  const BattleHero* owner = card ? card->getOwner() : nullptr;
  return owner && owner->isDead() && !owner->getRevivePending();
}

// The counterpart of cardOwnerGone: for a dead owner exactly one of the two is true, for a living
// one neither.
bool cBattleScene::cardOwnerAwaitsRevive(const SkillCard* card) {
  const BattleHero* owner = card ? card->getOwner() : nullptr;
  return owner && owner->isDead() && owner->getRevivePending();
}

// The sign tells the side: with the player's units around 300 and the others around 900 the result
// is 600, so the enemy stands to the right. The living units' present positions count, and a side
// without any enters as 0.
float cBattleScene::getEnemyDirection(BattlePlayer* player) const {
  if (!mLogic || !player) return 0;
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

void cBattleScene::onShakeRequest(float duration, float x, float y) {
  if (!mCanvas) return;
  // The tag stops only an earlier shake, so a slide of the canvas goes on.
  mCanvas->stopActionByTag(4711);
  auto* shake = cShakeAnimate::createWithStrength(duration, x, y);
  shake->setTag(4711);
  mCanvas->runAction(shake);
}

// Darkens the backgrounds and all units except the bright node, holds, and returns to full white.
// With a duration of 1 that takes 1.55 s in all.
void cBattleScene::onDimStageRequest(float duration, int grey, engine::Node* bright) {
  // Without the limit, a value such as 300 would wrap to 44 in eight bits and come out dark
  // instead of bright.
  const auto level = static_cast<uint8_t>(std::clamp(grey, 0, 255));
  auto dim = [&](engine::Node* node) {
    if (!node || node == bright) return;
    node->runAction(engine::Sequence::create(engine::TintTo::create(0.15f, level, level, level),
                                             engine::DelayTime::create(duration),
                                             engine::TintTo::create(0.4f, 255, 255, 255)));
  };
  dim(tryGetNode("bgLayers"));
  dim(tryGetNode("background-placeholder"));
  for (const auto& widget : mStageWidgets) dim(widget.get());
}

// Sets each shown HP that differs from the rules to the true value and returns how many there
// were. It belongs at a moment when no impact is still to be shown, or it would give that result
// away early.
int cBattleScene::correctViewModelConsistency() {
  int wrong = 0;
  std::string report;
  for (const auto& widget : mStageWidgets) {
    BattleHero* unit = widget->getUnit();
    if (!unit || widget->getVisualState() == HeroVisualState::Down) continue;
    // A widget on its way off the stage (a used-up corpse) shows nothing more.
    if (std::find(mRemovalList.begin(), mRemovalList.end(), widget.get()) != mRemovalList.end()) continue;
    // The rules' HP may lie below 0, which counts as 0 here, so overkill isn't reported as a
    // difference.
    const int actual = std::max(0, unit->getHP());
    if (widget->getShownHP() == actual) continue;
    ++wrong;
    report += engine::stringFormat("    %-30s : Corrected (Display=%2d Data=(%2d)\n", unit->toString().c_str(),
                                   widget->getShownHP(), actual);
    widget->setShownHP(actual);
    // A unit whose death the stage missed falls now, after its HP has been set.
    if (unit->isDead()) widget->goDown();
  }
  if (wrong > 0) engine::log("%sResult: %d inconsistency found.\n", report.c_str(), wrong);
  return wrong;
}
