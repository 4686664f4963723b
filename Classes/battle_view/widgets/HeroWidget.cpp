/*
 * Draws one battle unit and turns what the battle rules report into poses, movement, skills, a
 * life bar and status icons. update advances walking, the hurt timer, depth and the barrier aura,
 * guided by mState and mAnimating, which the other methods set. playBattleStep takes the step's
 * impacts into mPendingImpacts; events of the skill animation hand them out, and its end lands
 * what is left before onUnitSkillActionEnd is called. The HP and statuses kept here are the view's
 * own copies and can lag behind the unit. Effects beyond the widget go through BattleViewHooks.
 */
#include "battle_view/widgets/HeroWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/widgets/BattleLabels.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cActions.h"
#include "model/AssetPaths.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/ProjectileDef.h"
#include "model/ProjectileDefInventory.h"

namespace {

constexpr int kStatusOverlayAnimation = 2001;
constexpr int kHighlightAnimation = 400007;
constexpr int kHpShakeTag = 8802;
// Poses are offsets into the hero's block of animation ids: showPose looks for heroId * 100 +
// pose, so hero 12 walking is 1221 and its idle is 1200.
constexpr int kPoseIdle = 0;
constexpr int kPoseWalk = 21;
constexpr int kPoseHurt = 22;
constexpr int kPoseHurtRecover = 23;
constexpr float kHurtHold = 0.75f;
constexpr int kPoseVictory = 24;
constexpr int kPoseDown = 25;
constexpr int kPoseSummonAppear = 26;
constexpr int kPoseDash = 27;
constexpr int kPoseJumpBack = 28;
constexpr int kDashTrailAnimation = 400005;
constexpr int kJumpBackTag = 8803;

engine::Color4B classColor(const BattleHero* unit) {
  const HeroDef* def = unit ? unit->getHeroDef() : nullptr;
  switch (def ? def->getClassType() : HeroClassType::Unknown) {
    case HeroClassType::Basic:
      return {150, 100, 60, 255};
    case HeroClassType::Rare:
      return {60, 100, 190, 255};
    case HeroClassType::Dust:
      return {180, 50, 50, 255};
    default:
      return {110, 110, 110, 255};
  }
}

// The life bar of the unit's row (front, middle, back); a unit of another row has the front's.
std::string lifeBarImage(const BattleHero* unit) {
  const HeroDef* def = unit ? unit->getHeroDef() : nullptr;
  switch (def ? def->getHeroPosition() : 1) {
    case 2:
      return "Battle/hp_midrow.png";
    case 3:
      return "Battle/hp_backrow.png";
    default:
      return "Battle/hp_frontrow.png";
  }
}

// The power an icon shows beside it, and in which colour.
bool statusQuantityColor(int type, engine::Color3B& color) {
  switch (type) {
    case 4:
    case 6:
    case 7:
    case 25:
      color = engine::Color3B::WHITE;
      return true;
    case 9:
      color = {255, 64, 255};
      return true;
    case 17:
      color = {255, 128, 128};
      return true;
    default:
      return false;
  }
}

}  // namespace

// A negative armour or haste is shown as its opposite with a positive amount: Armored -3 becomes
// ArmorBreak 3, Haste -1 becomes Slow 1. Other pairs pass through unchanged.
std::pair<int, int> shownStatus(int type, int power) {
  if (power < 0 && type == static_cast<int>(StatusEffectType::Armored))
    return {static_cast<int>(StatusEffectType::ArmorBreak), -power};
  if (power < 0 && type == static_cast<int>(StatusEffectType::Haste))
    return {static_cast<int>(StatusEffectType::Slow), -power};
  return {type, power};
}

HeroWidget::HeroWidget(BattleHero* unit, const HeroWidgetSettings& settings) : mUnit(unit), mSettings(settings) {}

HeroWidget::~HeroWidget() = default;

HeroWidget* HeroWidget::create(BattleHero* unit, const HeroWidgetSettings& settings) {
  return setUp(new HeroWidget(unit, settings));
}

// Building waits until the object is constructed and initialised. The widget comes back
// autoreleased, so the caller has to add it to a parent or retain it before the pool drains.
HeroWidget* HeroWidget::setUp(HeroWidget* widget) {
  widget->init();
  widget->build();
  widget->autorelease();
  return widget;
}

// The flip node has to exist before the first showPose, which adds its animation there, and the
// labels and status node before the HP and statuses are filled in at the end. The body is the
// first of three that can be had: the idle animation, a still picture, or a coloured block with
// the hero id.
void HeroWidget::build() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  setName("hero-widget");
  setScale(mSettings.unitScale);
  const int heroId = mUnit ? mUnit->getDefId() : 0;
  mShadow = makeBattleSprite("Battle/character_shadow.png");
  if (mShadow) {
    mShadow->setName("shadow");
    addChild(mShadow, -2);
  }
  // What is mirrored for the facing sits under this node; the shadow, life bar, labels and icons
  // are outside it, so their text is not turned round.
  mFlip = engine::Node::create();
  mFlip->setCascadeOpacityEnabled(true);
  mFlip->setCascadeColorEnabled(true);
  addChild(mFlip, 0);
  if (showPose(kPoseIdle, true)) {
    mIdle = mPoses[kPoseIdle].get();
    mBody = mIdle->getNode();
  }
  if (!mBody) {
    mBody = makeBattleSprite(engine::stringFormat("Hero/%d.png", heroId));
    if (mBody) {
      mBody->setAnchorPoint({0.5f, 0.13913043f});
    } else {
      auto* block = makeSpriteOrBlock("", classColor(mUnit), {90, 130});
      block->setAnchorPoint({0.5f, 0.0f});
      auto* initial = engine::Label::createWithSystemFont(std::to_string(heroId), "Bree Serif", 22);
      initial->setAnchorPoint({0.5f, 0.5f});
      initial->setPosition({45, 65});
      block->addChild(initial);
      mBody = block;
    }
    mFlip->addChild(mBody);
  }
  // The unit's name tag is a picture of its sheet kept off the flip node, so the side that
  // faces left reads it the right way round.
  if (engine::SpriteFrame* tagFrame =
          engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(engine::stringFormat("%d_tag.png", heroId))) {
    auto* tag = engine::Sprite::createWithSpriteFrame(tagFrame);
    tag->setName("unit-tag");
    tag->setPosition({0, -14});
    addChild(tag, -1);
  }
  mHighlight = makeBattleSprite("Battle/character_highlight_01.png");
  if (mHighlight) {
    mHighlight->setVisible(false);
    addChild(mHighlight, -1);
  }
  // The life bar of the unit's row, the heart and the HP on it; a corpse shows none.
  mHPFrame = makeBattleSprite(lifeBarImage(mUnit));
  mHPLabel = makeBattleLabel(BattleFonts::kNumbers, "", 30);
  if (mHPFrame) {
    mHPFrame->setPosition({0, mSettings.lifeBarY});
    mHPFrame->setCascadeOpacityEnabled(true);
    mHPFrame->setCascadeColorEnabled(true);
    addChild(mHPFrame, 2);
    if (engine::Node* heart = makeBattleSprite("Battle/heart_life.png")) {
      heart->setPosition({26, 20});
      mHPFrame->addChild(heart);
    }
    mHPLabel->setScale(0.65f);
    mHPLabel->setPosition({56, 22});
    mHPFrame->addChild(mHPLabel, 1);
  } else {
    mHPLabel->setPosition({0, mSettings.lifeBarY});
    addChild(mHPLabel, 3);
  }
  mHPLabel->setName("hp-value");
  // The debug lines over the unit: its name (hidden) and what it is doing.
  mDebugInfo = engine::Node::create();
  addChild(mDebugInfo, 3);
  mNameLabel = makeBattleLabel(BattleFonts::kNames24, mUnit ? getHeroName(heroId) : "", 20);
  mNameLabel->setName("name");
  mNameLabel->setMaxLineWidth(100);
  mNameLabel->setPosition({0, 60});
  mNameLabel->setScale(0.8f);
  mNameLabel->setVisible(false);
  mDebugInfo->addChild(mNameLabel);
  mStatusLabel = makeBattleLabel(BattleFonts::kNames26, "", 20);
  mStatusLabel->setName("status");
  mStatusLabel->setPosition({0, 100});
  mStatusLabel->setColor({196, 196, 255});
  mStatusLabel->setScale(0.8f);
  mDebugInfo->addChild(mStatusLabel);
  mStatusNode = engine::Node::create();
  mStatusNode->setPosition({0, mSettings.lifeBarY + 50});
  addChild(mStatusNode, 3);
  // The unit's HP is read here to start with; later values come in through setShownHP or goDown
  // and need not match the unit's at that moment.
  setShownHP(mUnit ? mUnit->getHP() : 0);
  if (mUnit && mUnit->getSpiritForm()) setSpiritFormEnabled(true);
  updateStatusEffectFromLogic();
}

engine::Node* HeroWidget::getBarrierAura() const { return mAura ? mAura->getNode() : nullptr; }

// Runs from update on each frame. The aura is made the first time Barrier is among the statuses
// and then kept, fading out and in as the status goes and comes. With no HP shown it is left as it
// is.
void HeroWidget::updateBarrierAura() {
  constexpr int kBarrierAura = 2101;
  if (mShownHP < 1 || !mFlip) return;
  const bool barrier = mStatuses.count(static_cast<int>(StatusEffectType::Barrier)) > 0;
  if (!mAura) {
    if (!barrier) return;
    const AnimationDef* def = AnimationDefInventory::Singleton()->find(kBarrierAura);
    if (!def) return;
    mAura.reset(AnimationItem::create(def, false));
    mAura->getNode()->setPosition({0, 80});
    mAura->getNode()->setOpacity(0);
    mFlip->addChild(mAura->getNode(), 2);
    mAura->play(true);
  }
  const int target = barrier ? 255 : 0;
  // Comparing with the last target lets a fade finish; without it each frame would stop the
  // running fade and start a new 0.2 second one.
  if (target == mAuraOpacity) return;
  mAuraOpacity = target;
  mAura->getNode()->stopAllActions();
  mAura->getNode()->runAction(engine::FadeTo::create(0.2f, static_cast<std::uint8_t>(target)));
}

// Makes a pose the first time it is asked for and keeps it in mPoses, a missing definition
// included, so the search is not repeated. Returns false when the hero has no such animation,
// which callers use to choose a fallback. With prepareOnly the pose is loaded but what is on show
// does not change.
bool HeroWidget::showPose(int pose, bool loop, bool prepareOnly) {
  const int heroId = mUnit ? mUnit->getDefId() : 0;
  auto it = mPoses.find(pose);
  if (it == mPoses.end()) {
    const AnimationDef* def = AnimationDefInventory::Singleton()->find(heroId * 100 + pose);
    AnimationItem* item = def ? AnimationItem::create(def, false) : nullptr;
    it = mPoses.emplace(pose, std::unique_ptr<AnimationItem>(item)).first;
    if (item) {
      item->hide();
      if (mSpiritForm) applySpiritBlend(item);
      mFlip->addChild(item->getNode());
    }
  }
  AnimationItem* item = it->second.get();
  if (!item) return false;
  // update asks for the walking loop in each frame of a walk; returning here keeps it from
  // starting over at its first frame.
  if (prepareOnly || (mPose == pose && loop)) return true;
  for (auto& [other, held] : mPoses)
    if (held && other != pose) {
      // The listener goes before the stop, so an event raised by stopping cannot send the unit
      // back to idle over the new pose.
      held->listener = nullptr;
      held->stop(true);
    }
  mPose = pose;
  item->listener = nullptr;
  // A fallen unit keeps its down pose, and the hurt pose is ended by the mHurtLeft timer in
  // update, so neither goes back by itself.
  if (!loop && pose != kPoseDown && pose != kPoseHurt) {
    // A one-off pose goes back to standing idle.
    item->listener = [this](AnimationItem*, const std::string& name, const std::vector<std::string>*) {
      if (name == "end" && mState != HeroVisualState::Down)
        runAction(engine::CallFunc::create([this] {
          if (mState != HeroVisualState::Down && !mAnimating) showPose(kPoseIdle, true);
        }));
    };
  }
  item->play(loop);
  return true;
}

int HeroWidget::getCurrentPoseAnimation() const {
  auto it = mPoses.find(mPose);
  return it != mPoses.end() && it->second ? it->second->getDef()->id : -1;
}

void HeroWidget::setShownHP(int hp) {
  mShownHP = std::max(0, hp);
  refreshHPLabel();
}

void HeroWidget::refreshHPLabel() {
  if (!mHPLabel) return;
  mHPLabel->setString(std::to_string(mShownHP));
  const bool shown = mShownHP > 0 && !mSpiritForm && !(mUnit && mUnit->getUnitType() == UnitType::Corpse);
  mHPLabel->setVisible(shown);
  if (mHPFrame) mHPFrame->setVisible(shown);
}

bool HeroWidget::atStandingPosition() const { return getPosition().distance(mStandingPos) < 0.5f; }

// Slides the unit in to its standing place. While mAppearLeft runs, update takes no walking steps,
// which would otherwise move the unit at the same time as the MoveTo.
void HeroWidget::appearFrom(const engine::Vec2& start, float time) {
  setPosition(start);
  if (mState == HeroVisualState::Walk) mState = HeroVisualState::Idle;
  mAppearLeft = time;
  runAction(engine::MoveTo::create(time, mStandingPos));
}

// Just changes the state; update does the walking. A fallen unit stays where it is, and a jump
// back is already bringing the unit home.
void HeroWidget::restorePosition() {
  if (mState == HeroVisualState::Down || mState == HeroVisualState::JumpBack || atStandingPosition()) return;
  mState = HeroVisualState::Walk;
}

void HeroWidget::setFacingLeft(bool left) {
  mFacingLeft = left;
  if (mFlip) mFlip->setScaleX(left ? -1.0f : 1.0f);
}

void HeroWidget::faceWalkDirection() {
  if (!mSettings.walkingBackwardFlip || !mFlip) return;
  // A unit walking away from its enemies turns to where it goes; straight up or down it
  // keeps facing them.
  const float dx = mStandingPos.x - getPositionX();
  if (std::abs(dx) >= 0.5f) mFlip->setScaleX(dx < 0 ? -1.0f : 1.0f);
}

void HeroWidget::update(float dt) {
  // The hurt pose gives way only if it is still the one on show; a skill or fall that has replaced
  // it is left alone. Heroes without a recovery animation go directly to idle.
  if (mHurtLeft > 0 && (mHurtLeft -= dt) <= 0 && mPose == kPoseHurt) {
    if (!showPose(kPoseHurtRecover, false)) showPose(kPoseIdle, true);
  }
  if (mAppearLeft > 0) {
    mAppearLeft -= dt;
  } else if (mState == HeroVisualState::Walk) {
    const engine::Vec2 to = mStandingPos - getPosition();
    const float distance = to.length();
    // At speed 300 and a frame of 0.02 s the step is 6: from 100 away the unit moves 6 hundredths
    // of the way, and at 6 or less it is put exactly on its place, so it does not overshoot and
    // turn back. The floor of 1 keeps a unit moving when the setting is zero.
    const float stepLength = std::max(1.0f, mSettings.walkSpeed) * dt;
    if (distance <= stepLength) {
      setPosition(mStandingPos);
      mState = HeroVisualState::Idle;
      // Arrived, it faces its enemies again.
      if (mFlip && mSettings.walkingBackwardFlip) mFlip->setScaleX(mFacingLeft ? -1.0f : 1.0f);
      if (!mAnimating) showPose(kPoseIdle, true);
    } else {
      faceWalkDirection();
      setPosition(getPosition() + to * (stepLength / distance));
      if (!mAnimating) showPose(kPoseWalk, true);
    }
  } else if (mState == HeroVisualState::Idle && mShownHP > 0 && !mAnimating && !atStandingPosition()) {
    mState = HeroVisualState::Walk;
  }
  updateBarrierAura();
  // Units lower on the stage are drawn in front: y 80 gives order -80, above the -120 of a unit at
  // y 120.
  setLocalZOrder(static_cast<int>(-getPositionY()));
  // With an amount of 0.1 a unit at y 100 is drawn at 0.9 of unitScale. With 0 the scale set in
  // build stays.
  if (mSettings.depthScaleAmount != 0)
    setScale(mSettings.unitScale * (1.0f - mSettings.depthScaleAmount * getPositionY() * 0.01f));
}

// Finds the place a melee caster strikes from. False means there is no dash to make: either no
// struck unit has a widget, and destination is untouched, or the caster is already there.
bool HeroWidget::approachDestination(BattleStep* step, const SkillExtraInfo& extra, engine::Vec2& destination) const {
  // The enemies the caster strikes: hits it deals to units other than itself.
  std::vector<HeroWidget*> targets;
  for (BattleImpact* impact : step->getImpacts()) {
    const int kind = impact->damageType;
    if (impact->getSource() != mUnit || impact->isSelfDamage() || !(kind == 0 || kind == 1 || kind == 2 || kind == 6))
      continue;
    if (HeroWidget* widget = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, impact->getTarget()))
      targets.push_back(widget);
  }
  if (targets.empty()) {
    engine::log("[Hero] No impact for approach-enmey!");
    return false;
  }
  // Several targets: the caster stops by the nearest edge of their group, at their mean depth.
  engine::Vec2 point = targets.front()->getPosition();
  if (targets.size() > 1) {
    point = {0, 0};
    for (HeroWidget* target : targets) {
      const float x = target->getPositionX();
      if ((x > 0 && point.x >= 0) || (x <= 0 && point.x <= 0)) point.x = x;
      point.y += target->getPositionY();
    }
    point.y /= static_cast<float>(targets.size());
  }
  point.y -= 5;
  // The x offset is mirrored with the direction of the attack. With an offset of -60 a target at
  // 150 is struck from 90 when coming from the left, and one at -150 from -90 when coming from the
  // right.
  const float side = point.x < getPositionX() ? -1.0f : 1.0f;
  destination = point + engine::Vec2(extra.triggerOffset.x * side, extra.triggerOffset.y);
  return destination != getPosition();
}

// The time follows the distance: 600 units at speed 1200 take 0.5 s, and the floor of 1 keeps the
// divisor from being zero. arrived runs once the move is over and mState is SkillAction; the tag
// lets beginSkillAction cancel the dash together with its callback.
void HeroWidget::dashTo(const engine::Vec2& destination, const std::function<void()>& arrived) {
  mState = HeroVisualState::Dash;
  const float seconds = getPosition().distance(destination) / std::max(1.0f, mSettings.dashSpeed);
  showPose(kPoseDash, true);
  BattleViewHooks::call(BattleViewHooks::Singleton().playSound, std::string("battle/HeroDash.mp3"), false);
  AttachedAnimationArgs trail;
  trail.animationId = kDashTrailAnimation;
  trail.units.push_back(mUnit);
  BattleViewHooks::call(BattleViewHooks::Singleton().onPlayAttachedAnimation, trail);
  auto* dash = engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(seconds, destination), 0.9f),
                                        engine::CallFunc::create([this, arrived] {
                                          mState = HeroVisualState::SkillAction;
                                          arrived();
                                        }));
  dash->setTag(kSkillActionTag);
  runAction(dash);
}

bool HeroWidget::canJumpBack() { return showPose(kPoseJumpBack, true, /*prepareOnly=*/true); }

// The jump lasts as long as the distance asks for at the global speed. The shadow's three steps
// take 0.1, 0.8 and 0.1 of that time, so it is back to full as the unit lands.
void HeroWidget::jumpBack() {
  engine::log("[Hero] Jump Back");
  mState = HeroVisualState::JumpBack;
  const float t = getPosition().distance(mStandingPos) / std::max(1.0f, BattleGlobal::Singleton().getJumpBackSpeed());
  showPose(kPoseJumpBack, true);
  if (mShadow) {
    mShadow->stopAllActions();
    mShadow->runAction(engine::Sequence::create(engine::FadeTo::create(0.1f * t, 192),
                                                engine::DelayTime::create(0.8f * t),
                                                engine::FadeTo::create(0.1f * t, 255)));
  }
  auto* jump =
      engine::Sequence::create(engine::JumpTo::create(t, mStandingPos, 20, 1), engine::CallFunc::create([this] {
                                 // Something else may have taken over the unit during the jump,
                                 // such as a fall, and its state is then not to be overwritten
                                 // with idle.
                                 if (mState != HeroVisualState::JumpBack) return;
                                 mState = HeroVisualState::Idle;
                                 if (!mAnimating) showPose(kPoseIdle, true);
                               }));
  jump->setTag(kJumpBackTag);
  runAction(jump);
}

// Clears what the last action left, so its launches and pending impacts are not counted for this
// one. mAnimating stays true until the action finishes and keeps idle, walk and hurt poses from
// being shown over the skill. A null step gives no impacts.
void HeroWidget::beginSkillAction(BattleStep* step) {
  stopActionByTag(kSkillActionTag);
  mState = HeroVisualState::SkillAction;
  mAnimating = true;
  mPendingImpacts = step ? step->getImpacts() : std::vector<BattleImpact*>();
  mBackwardSkill = false;
  mPendingLaunches = 0;
  mEndAfterLaunches = nullptr;
}

// Chooses among three courses: dash then skill, skill in place, or a plain lunge when the card has
// no animation. Each leads to endSkillAction. The callbacks hold the step as a bare pointer, so it
// must live until then.
void HeroWidget::playBattleStep(BattleStep* step) {
  beginSkillAction(step);
  SkillCard* card = step->getCard();
  const AnimationDef* skill = card ? AnimationDefInventory::Singleton()->find(card->getCardId()) : nullptr;
  if (skill)
    mSkill.reset(AnimationItem::create(skill, false));
  else
    mSkill.reset();
  if (mSpiritForm) applySpiritBlend(mSkill.get());
  const SkillExtraInfo* extra = card ? SkillExtraInfoInventory::Singleton().find(card->getCardId()) : nullptr;
  mBackwardSkill = mSkill && extra && extra->backward;
  if (mSkill && extra && extra->melee) {
    // A melee caster dashes to its targets first (and jumps or walks back after).
    engine::Vec2 destination;
    if (approachDestination(step, *extra, destination)) {
      dashTo(destination, [this, step] { playSkillItem(step); });
      return;
    }
  }
  if (mSkill) {
    playSkillItem(step);
    return;
  }
  // No skill animation: a tweened step forward, the impacts, and back.
  const engine::Vec2 home = getPosition();
  const engine::Vec2 lunge = home + engine::Vec2(mFacingLeft ? -50.0f : 50.0f, 0);
  engine::log("%s ACTION-BEGIN", mUnit ? mUnit->toString().c_str() : "?");
  auto* action = engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(0.2f, lunge), 0.5f),
                                          engine::CallFunc::create([this, step] { deliverImpacts(step); }),
                                          engine::MoveTo::create(0.3f, home), engine::CallFunc::create([this, step] {
                                            engine::log("%s ACTION-END", mUnit ? mUnit->toString().c_str() : "?");
                                            endSkillAction(step);
                                          }));
  action->setTag(kSkillActionTag);
  runAction(action);
}

void HeroWidget::onUnloadSkill(int skillId) {
  if (!mSkill || !mSkill->getDef() || mSkill->getDef()->id != skillId) return;
  if (mAnimating) return;  // its step is still on show
  mSkill.reset();
}

void HeroWidget::stopPoses() {
  for (auto& [pose, held] : mPoses)
    if (held) {
      held->listener = nullptr;
      held->stop(true);
    }
  // With no current pose, the next showPose of idle really starts it; a remembered idle would be
  // taken as still looping and skipped.
  mPose = -1;
}

void HeroWidget::playSkillItem(BattleStep* step) {
  mFlip->addChild(mSkill->getNode(), 1);
  stopPoses();
  // A skill that faces backward turns the caster away from its enemies while it plays.
  mFlip->setScaleX(mFacingLeft != mBackwardSkill ? -1.0f : 1.0f);
  mSkill->listener = [this, step](AnimationItem*, const std::string& name, const std::vector<std::string>* args) {
    onSkillEvent(step, name, args);
  };
  mSkill->play(false);
}

namespace {

float floatArg(const std::vector<std::string>& args, std::size_t i, float fallback) {
  return i < args.size() && !args[i].empty() ? std::strtof(args[i].c_str(), nullptr) : fallback;
}

}  // namespace

AnimationAttachTarget parseAnimationTarget(const std::string& word) {
  if (word == "caster") return AnimationAttachTarget::Caster;
  if (word == "target") return AnimationAttachTarget::Target;
  if (word == "target_x") return AnimationAttachTarget::OthersThanCaster;
  if (word == "target_enemies") return AnimationAttachTarget::Enemies;
  if (word == "target_1_enemy") return AnimationAttachTarget::OneEnemy;
  if (word == "target_allies") return AnimationAttachTarget::Allies;
  return AnimationAttachTarget::ByActionName;
}

// Returns the matching impacts in their order and leaves the list as it was. For an ally A and
// enemies B and C, "target_enemies" gives B and C, "target_1_enemy" just B. Sides are told by
// comparing the target's owner with the caster's; an impact without a target counts for neither
// side.
std::vector<BattleImpact*> HeroWidget::selectImpacts(const std::vector<BattleImpact*>& impacts,
                                                     const std::string& word) const {
  using enum AnimationAttachTarget;
  const AnimationAttachTarget kind = parseAnimationTarget(word);
  const BattlePlayer* own = mUnit ? mUnit->getOwner() : nullptr;
  std::vector<BattleImpact*> chosen;
  for (BattleImpact* impact : impacts) {
    const BattleHero* target = impact->getTarget();
    bool take = false;
    switch (kind) {
      case ByActionName:
        take = impact->action && impact->action->getName() == word;
        break;
      case Caster:
        take = target == mUnit;
        break;
      case Target:
        take = true;
        break;
      case OthersThanCaster:
        take = target != mUnit;
        break;
      case Enemies:
      case OneEnemy:
        take = target && target->getOwner() != own;
        break;
      case Allies:
        take = target && target->getOwner() == own;
        break;
    }
    if (!take) continue;
    chosen.push_back(impact);
    if (kind == OneEnemy) break;
  }
  return chosen;
}

void HeroWidget::onImpact(const std::vector<std::string>& args) {
  if (mPendingImpacts.empty()) {
    engine::log("Warning: played impact = empty @ HeroWidget::onImpact()");
    return;
  }
  // Impacts leave the pending list as they land, so three frames of "hit" with "target_1_enemy"
  // strike three enemies in turn, given one impact each, and the end has nothing left to repeat.
  // The loop runs over the vector selectImpacts returned, so erasing does not disturb it.
  for (BattleImpact* impact : selectImpacts(mPendingImpacts, args.empty() ? "target" : args.front())) {
    std::erase(mPendingImpacts, impact);
    BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
  }
}

// The arguments are an animation id, a target word and then flags. It picks from all the step's
// impacts, not the pending ones, so a unit already hit can still get the animation; a unit struck
// several times gets it once.
void HeroWidget::playAttachedAnimation(BattleStep* step, const std::vector<std::string>& args) {
  if (args.empty()) return;
  AttachedAnimationArgs request;
  request.animationId = std::atoi(args[0].c_str());
  const std::string word = args.size() > 1 ? args[1] : "";
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "bottom") request.above = false;
    if (args[i] == "loop") request.loop = true;
  }
  if (parseAnimationTarget(word) == AnimationAttachTarget::Caster) {
    request.units.push_back(mUnit);
  } else {
    for (BattleImpact* impact : selectImpacts(step->getImpacts(), word))
      if (impact->getTarget() &&
          std::find(request.units.begin(), request.units.end(), impact->getTarget()) == request.units.end())
        request.units.push_back(impact->getTarget());
  }
  if (request.units.empty()) {
    engine::log("Warning: attached animation has NO target.");
    return;
  }
  BattleViewHooks::call(BattleViewHooks::Singleton().onPlayAttachedAnimation, request);
}

void HeroWidget::onShadowEvent(const std::vector<std::string>& args) {
  if (!mShadow) return;
  // Commands one after the other: "move" t x y, "fade" t opacity.
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == "move" && i + 3 < args.size()) {
      const float t = floatArg(args, i + 1, 0);
      // The shadow is not under the flip node, so the offset is mirrored by hand.
      const engine::Vec2 to(floatArg(args, i + 2, 0) * (mFacingLeft ? -1.0f : 1.0f), floatArg(args, i + 3, 0));
      if (t <= 0)
        mShadow->setPosition(to);
      else
        mShadow->runAction(engine::MoveTo::create(t, to));
      i += 4;
    } else if (args[i] == "fade" && i + 2 < args.size()) {
      const float t = floatArg(args, i + 1, 0);
      const auto opacity = static_cast<std::uint8_t>(std::clamp(std::atoi(args[i + 2].c_str()), 0, 255));
      if (t <= 0)
        mShadow->setOpacity(opacity);
      else
        mShadow->runAction(engine::FadeTo::create(t, opacity));
      i += 3;
    } else {
      i += 2;
    }
  }
}

void HeroWidget::onSkillEvent(BattleStep* step, const std::string& name, const std::vector<std::string>* events) {
  const std::vector<std::string> none;
  const std::vector<std::string>& args = events ? *events : none;
  auto& hooks = BattleViewHooks::Singleton();
  if (name == "summon") {
    deliverImpacts(step, args, true);
  } else if (name == "hit") {
    onImpact(args);
  } else if (name == "shoot") {
    shootProjectiles(step, args);
  } else if (name == "play-sound" && !args.empty()) {
    BattleViewHooks::call(hooks.playSound, args.front(), false);
  } else if (name == "play-animation") {
    playAttachedAnimation(step, args);
  } else if (name == "shadow") {
    onShadowEvent(args);
  } else if (name == "dim" && !args.empty()) {
    const int grey = args.size() > 1 ? std::atoi(args[1].c_str()) : 128;
    BattleViewHooks::call(hooks.onDimStageRequest, floatArg(args, 0, 0), grey, this);
  } else if (name == "shake" && !args.empty()) {
    BattleViewHooks::call(hooks.onShakeRequest, floatArg(args, 0, 0), floatArg(args, 1, 3.0f), floatArg(args, 2, 3.0f));
  } else if (name == "end" || name == "force-end") {
    deliverImpacts(step);  // what no frame delivered still lands: the rules wait on it
    if (mSkill) {
      auto* node = mSkill->getNode();
      mSkill->listener = nullptr;
      if (node) node->setVisible(false);
    }
    // Projectiles still to leave go first; then the action ends.
    if (mPendingLaunches > 0)
      mEndAfterLaunches = step;
    else
      endAfterSkillItem(step);
  }
}

// mAnimating is still true during this wait, so a hit does not replace the idle with the hurt
// pose. The wait carries the skill tag, so a new action cancels it.
void HeroWidget::endAfterSkillItem(BattleStep* step) {
  // Some skills keep the caster idling where it struck for a moment.
  SkillCard* card = step->getCard();
  const SkillExtraInfo* extra = card ? SkillExtraInfoInventory::Singleton().find(card->getCardId()) : nullptr;
  if (extra && extra->skillEndIdle > 0 && mState != HeroVisualState::Down) {
    engine::log(" Skill-end delay idle duration: %.1f", extra->skillEndIdle);
    showPose(kPoseIdle, true);
    auto* idle = engine::Sequence::create(engine::DelayTime::create(extra->skillEndIdle),
                                          engine::CallFunc::create([this, step] { finishSkillAction(step); }));
    idle->setTag(kSkillActionTag);
    runAction(idle);
    return;
  }
  finishSkillAction(step);
}

// Picks the way home: a jump if the hero has that animation, otherwise a walk, or idle when it is
// already there. The state is set before endSkillAction, which turns only SkillAction into Idle
// and so leaves a jump, a walk or a fall alone. The action counts as ended while the unit is still
// on its way.
void HeroWidget::finishSkillAction(BattleStep* step) {
  mAnimating = false;
  mBackwardSkill = false;
  if (mFlip) mFlip->setScaleX(mFacingLeft ? -1.0f : 1.0f);
  if (mState == HeroVisualState::Down) {
    // Killed during its own action: it stays down where it fell.
  } else if (!atStandingPosition() && canJumpBack()) {
    jumpBack();
  } else if (!atStandingPosition()) {
    mState = HeroVisualState::Walk;
    showPose(kPoseWalk, true);
  } else {
    showPose(kPoseIdle, true);
  }
  endSkillAction(step);
}

void HeroWidget::shootProjectiles(BattleStep* step, const std::vector<std::string>& args) {
  SkillCard* card = step->getCard();
  const ProjectileDef* def = card ? ProjectileDefInventory::Singleton()->find(card->getCardId()) : nullptr;
  if (!def || !getParent()) {
    deliverImpacts(step);
    return;
  }
  const bool dummy = args.size() > 1 && args[1] == "dummy";
  const float facing = mFacingLeft ? -1.0f : 1.0f;
  const float depth =
      mSettings.depthScaleAmount != 0 ? 1.0f - mSettings.depthScaleAmount * getPositionY() * 0.01f : 1.0f;
  const engine::Vec2 from = getPosition() + engine::Vec2(def->getSrcOffset().x * facing, def->getSrcOffset().y) * depth;
  // Every impact is shot once in a step; with an interval they leave one after the other.
  int shots = 0;
  for (BattleImpact* impact : selectImpacts(step->getImpacts(), args.empty() ? "target_enemies" : args.front())) {
    if (impact->shot) continue;
    impact->shot = true;
    HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, impact->getTarget());
    // The impact now goes with the projectile or lands just below; left pending, it would land a
    // second time when the animation ends.
    std::erase(mPendingImpacts, impact);
    if (!target || target == this || target->getParent() != getParent()) {
      BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
      continue;
    }
    const engine::Vec2 to = target->getPosition() + engine::Vec2(def->getDstOffset().x, def->getDstOffset().y);
    // The places are taken now, so a delayed shot is given the positions of this moment even if
    // units move meanwhile. The parent is checked at launch, as the widget may have left the stage
    // during the delay.
    auto launch = [this, def, impact, from, to, dummy] {
      if (!getParent()) return;
      engine::log("[View] Creating Projectile Widget: Id=%d %s", def->getId(), dummy ? "(dummy)" : "");
      ProjectileWidget* projectile = ProjectileWidget::create(def, impact, from, to, dummy);
      if (dummy) projectile->setVisible(false);
      getParent()->addChild(projectile, getLocalZOrder() + 1);
    };
    // With an interval of 0.2 the shots leave after 0, 0.2 and 0.4 s; the first goes at once and
    // is not counted in mPendingLaunches.
    const float delay = def->getInterval() * static_cast<float>(shots++);
    if (delay <= 0) {
      launch();
      continue;
    }
    ++mPendingLaunches;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, launch] {
                                         launch();
                                         // The last delayed shot ends the action, but only if the
                                         // skill animation is already over and has left its step
                                         // in mEndAfterLaunches; otherwise the end event does it.
                                         if (--mPendingLaunches > 0 || !mEndAfterLaunches) return;
                                         BattleStep* ended = mEndAfterLaunches;
                                         mEndAfterLaunches = nullptr;
                                         endAfterSkillItem(ended);
                                       })));
  }
}

void HeroWidget::deliverImpacts(BattleStep* step, const std::vector<std::string>& args, bool summonEvent) {
  (void)step;
  // A "summon" frame places the units it brings where its arguments say.
  const std::vector<BattleImpact*> impacts = std::move(mPendingImpacts);
  // The list is taken out before the hooks run, so a call coming back into the widget finds
  // nothing pending and no impact lands twice. A moved-from vector has no guaranteed content,
  // hence the clear.
  mPendingImpacts.clear();
  for (BattleImpact* impact : impacts) {
    // A summon frame lands the other pending impacts too. At the end of the skill, a summoning
    // impact still pending goes the ordinary way.
    if (summonEvent && impact->getSummonUnit()) {
      BattleViewHooks::call(BattleViewHooks::Singleton().onSummon, impact, args);
    } else {
      BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
    }
  }
}

// A unit whose HP ran out during its action falls now. The hook comes last, so it sees the state
// the action left, be it idle, walking, jumping or down.
void HeroWidget::endSkillAction(BattleStep* step) {
  mAnimating = false;
  if (mState == HeroVisualState::SkillAction) mState = HeroVisualState::Idle;
  if (mShownHP <= 0) goDown();
  BattleViewHooks::call(BattleViewHooks::Singleton().onUnitSkillActionEnd, this, step);
}

void HeroWidget::playKillingBlowEffect() {
  if (!mIdle || !mFlip || !mUnit) return;
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
      engine::stringFormat("%d_idle_01.png", mUnit->getDefId()));
  if (!frame) return;
  const AnimationDef* idle = mIdle->getDef();
  const engine::Vec2 at =
      mIdle->getNode()->getPosition() + (mIdle->getSprite() ? mIdle->getSprite()->getPosition() : engine::Vec2());
  const engine::Color3B tints[] = {{255, 196, 196}, {196, 196, 255}};
  // The second ghost starts growing 0.3 s after the first, so the effect takes 0.8 s in all.
  for (int n = 0; n < 2; ++n) {
    auto* ghost = engine::Sprite::createWithSpriteFrame(frame);
    ghost->setName("killing-blow-ghost");
    ghost->setAnchorPoint({idle->anchorX, idle->anchorY});
    ghost->setPosition(at);
    ghost->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ghost->setOpacity(192);
    ghost->setColor(tints[n]);
    mFlip->addChild(ghost, 99);
    ghost->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f * static_cast<float>(n)),
        engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.3f), engine::FadeOut::create(0.5f)),
        engine::RemoveSelf::create()));
  }
}

void HeroWidget::applySpiritBlend(AnimationItem* item) const {
  if (!item) return;
  const engine::BlendFunc blend =
      mSpiritForm ? engine::BlendFunc::ADDITIVE : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
  if (item->getNode()) item->getNode()->setBlendFunc(blend);
  if (item->getSprite()) item->getSprite()->setBlendFunc(blend);
}

// The flag is set first because applySpiritBlend reads it. Poses and skills made later get the
// blend when they are created, in showPose and playBattleStep; a still body has no animation item
// and is treated here.
void HeroWidget::setSpiritFormEnabled(bool on) {
  mSpiritForm = on;
  for (auto& [pose, item] : mPoses) applySpiritBlend(item.get());
  applySpiritBlend(mSkill.get());
  if (!mIdle && mBody)
    mBody->setBlendFunc(on ? engine::BlendFunc::ADDITIVE : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
  refreshHPLabel();
}

void HeroWidget::onDamage(int /*amount*/) {
  if (mState == HeroVisualState::Down || !mBody) return;
  // The hurt pose holds for a moment, then the unit recovers into its idle.
  if (!mAnimating && !isWalking() && showPose(kPoseHurt, false)) mHurtLeft = kHurtHold;
  // A tint still running is dropped so that two do not fight over the colour; the new one ends at
  // white, which is the untinted body.
  mFlip->stopAllActions();
  mFlip->runAction(engine::Sequence::create(engine::TintTo::create(0.05f, 255, 64, 64),
                                            engine::TintTo::create(0.25f, 255, 255, 255)));
}

void HeroWidget::onHeal(int /*amount*/) {
  if (mState == HeroVisualState::Down || !mBody) return;
  mFlip->runAction(engine::Sequence::create(engine::TintTo::create(0.1f, 128, 255, 128),
                                            engine::TintTo::create(0.3f, 255, 255, 255)));
}

// A second call does nothing, so the cry, the fade and the unit-down call are not repeated for one
// fall. The state turns to Down before the pose is shown, and callbacks waiting to show idle check
// it and hold back.
void HeroWidget::goDown() {
  if (mState == HeroVisualState::Down) return;
  engine::log("Hero(%s) Visual Down!", mUnit ? mUnit->toString().c_str() : "?");
  if (mUnit) {
    // Heroes that have a cry of defeat give it as they fall.
    const std::string sound = engine::stringFormat("battle/%d/%d_Defeat.mp3", mUnit->getDefId(), mUnit->getDefId());
    // Hero 12 has its cry at "audio/sfx/battle/12/12_Defeat.mp3"; the hook gets the path without
    // "audio/sfx/".
    if (engine::FileUtils::getInstance()->isFileExist("audio/sfx/" + sound))
      BattleViewHooks::call(BattleViewHooks::Singleton().playSound, sound, false);
  }
  mState = HeroVisualState::Down;
  mShownHP = 0;
  refreshHPLabel();
  mStatuses.clear();
  updateStatusIcons();
  showPose(kPoseDown, false);
  runAction(engine::Sequence::create(engine::FadeTo::create(0.4f, 90), engine::CallFunc::create([this] {
                                       BattleViewHooks::call(BattleViewHooks::Singleton().onSceneUnitDown, this);
                                     })));
}

void HeroWidget::revive(int hp) {
  if (mState == HeroVisualState::Down) {
    stopAllActions();  // the fade and its unit-down call
    mState = HeroVisualState::Idle;
    if (!mAnimating) showPose(kPoseIdle, true);
  }
  setOpacity(255);
  setShownHP(hp);
}

void HeroWidget::playVictory() {
  mStatuses.clear();
  updateStatusIcons();
  if (mState == HeroVisualState::Down) return;
  mState = HeroVisualState::Victory;
  if (!showPose(kPoseVictory, true)) runAction(engine::JumpBy::create(0.6f, {0, 0}, 30, 2));
}

void HeroWidget::playSummonAppear() {
  if (mState != HeroVisualState::Down && showPose(kPoseSummonAppear, false)) {
    // The unit's own entrance; its life bar comes once it has arrived.
    const float seconds = mPoses[kPoseSummonAppear]->getDuration();
    if (mHPFrame) {
      mHPFrame->stopAllActions();
      mHPFrame->setOpacity(0);
      mHPFrame->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeIn::create(0.3f)));
    }
    return;
  }
  // Without one it grows out of the ground.
  if (!mFlip) return;
  // The mirroring is part of the scale, so the growing has to end at -1 for a unit facing left, or
  // it would come out turned round.
  mFlip->setScale(0);
  mFlip->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, mFacingLeft ? -1.0f : 1.0f, 1.0f)));
}

void HeroWidget::shakeHpWidget() {
  if (!mHPFrame) return;
  mHPFrame->stopActionByTag(kHpShakeTag);
  // A shake cut short can leave the frame off its place, so it is put back before the next one;
  // otherwise repeated shakes could make it drift.
  mHPFrame->setPosition({0, mSettings.lifeBarY});
  auto* shake = cShakeAnimate::createWithStrength(0.2f, 6, 6);
  shake->setTag(kHpShakeTag);
  mHPFrame->runAction(shake);
}

void HeroWidget::setHighlighted(bool on) {
  mHighlighted = on;
  if (mHighlight) mHighlight->setVisible(on);
  // The glow that turns round the highlighted unit.
  if (on && !mHighlightGlow) {
    if (AnimationItem* glow =
            AnimationItem::create(AnimationDefInventory::Singleton()->find(kHighlightAnimation), false)) {
      mHighlightGlow.reset(glow);
      glow->getNode()->setName("highlight-glow");
      addChild(glow->getNode(), 4);
      glow->play(true);
    }
  } else if (!on && mHighlightGlow) {
    mHighlightGlow->getNode()->removeFromParent();
    mHighlightGlow.reset();
  }
}

// Takes in a gained status and returns whether one was added or grew. The removing kinds act on
// the others at once and are not stored. A kind already there that does not stack keeps its power
// and gives false; a stackable one at 3 gaining 2 goes to 5.
bool HeroWidget::onTakeStatusEffect(int type, int power) {
  using enum StatusEffectType;
  if (type == static_cast<int>(NoCardsLeft) &&
      !(BattleGlobal::Singleton().getNoCardStatusEnabled() && mUnit && mUnit->getUnitType() == UnitType::Hero))
    return false;
  // Turned round before the search, so Armored -2 meets an ArmorBreak already there instead of
  // making a second entry with the same icon.
  if (power < 0 && (type == static_cast<int>(Armored) || type == static_cast<int>(Haste)))
    std::tie(type, power) = shownStatus(type, power);
  bool grew = false;
  if (auto it = mStatuses.find(type); it == mStatuses.end()) {
    if (type == static_cast<int>(RemoveDebuffs)) {
      removeStatusEffects(StatusEffectCategory::Harmful);
    } else if (type == static_cast<int>(RemoveBuffs)) {
      removeStatusEffects(StatusEffectCategory::Helpful);
    } else if (type == static_cast<int>(ClearStatus)) {
      mStatuses.clear();
    } else {
      mStatuses.emplace(type, power);
      grew = true;
    }
  } else if (StatusEffectUtils::isStackable(static_cast<StatusEffectType>(type))) {
    it->second += power;
    grew = true;
  }
  updateStatusIcons();
  return grew;
}

// Sets the power outright, unlike onTakeStatusEffect, which adds; 0 or less drops the status.
void HeroWidget::onUpdateStatusEffect(int type, int power) {
  if (power > 0)
    mStatuses[type] = power;
  else
    mStatuses.erase(type);
  updateStatusIcons();
}

void HeroWidget::removeStatusEffects(int category) {
  constexpr int kEveryCategory = 6;
  std::erase_if(mStatuses, [category](const auto& entry) {
    return category == kEveryCategory ||
           qeuryStatueEffectCategory(static_cast<StatusEffectType>(entry.first), entry.second) == category;
  });
}

std::vector<int> HeroWidget::getStatusEffects() const {
  std::vector<int> types;
  for (const auto& [type, power] : mStatuses) types.push_back(shownStatus(type, power).first);
  return types;
}

int HeroWidget::getStatusEffectPower(int type) const {
  auto it = mStatuses.find(type);
  return it == mStatuses.end() ? 0 : it->second;
}

// Rebuilds the view's statuses from the unit, passing each through onTakeStatusEffect so that the
// same filters and sign change apply. The first parameter is the power, or 0 when there is none.
void HeroWidget::readStatusesFromUnit() {
  mStatuses.clear();
  if (!mUnit) return;
  for (StatusEffectInstance* status : mUnit->getStatusEffects())
    onTakeStatusEffect(static_cast<int>(status->getType()), status->getParamCount() > 0 ? status->getParamInt(0) : 0);
}

void HeroWidget::updateStatusEffectFromLogic() {
  readStatusesFromUnit();
  updateStatusIcons();
}

void HeroWidget::onTurnBegin() {
  readStatusesFromUnit();
  // Being out of cards is worked out from the unit here, so it is added after the map has been
  // rebuilt; the clearing would otherwise wipe it.
  if (mUnit && mShownHP > 0 && mUnit->isCardDepleted())
    onTakeStatusEffect(static_cast<int>(StatusEffectType::NoCardsLeft), 1);
  updateStatusIcons();
}

engine::Node* HeroWidget::findStatusIcon(int type) {
  if (auto it = mStatusIcons.find(type); it != mStatusIcons.end()) return it->second.get();
  engine::Node* icon = makeStatusIcon(type);
  mStatusIcons.emplace(type, icon);
  if (icon && mStatusNode) mStatusNode->addChild(icon);
  return icon;
}

engine::Node* HeroWidget::makeStatusIcon(int type) {
  // A still picture is looked up without the first folder of this path: "a/b.png" gives "b.png",
  // and a name without a slash stays whole because npos + 1 is 0.
  const std::string file = getStatusIconFile(type);
  const int animation = getStatusEffectIconAnimeId(type);
  if (file.empty() && animation < 1) return nullptr;
  engine::Node* icon = engine::Node::create();
  icon->setCascadeOpacityEnabled(true);
  icon->setCascadeColorEnabled(true);
  icon->setTag(type);
  icon->setName(type == static_cast<int>(StatusEffectType::NoCardsLeft) ? "status-no-cards"
                                                                        : engine::stringFormat("status-%d", type));
  auto* inventory = AnimationDefInventory::Singleton();
  AnimationItem* looping = animation >= 1 ? AnimationItem::create(inventory->find(animation), false) : nullptr;
  if (looping) {
    mStatusIconItems.emplace_back(looping);
    icon->addChild(looping->getNode());
    looping->play(true);
    if (AnimationItem* sparkle = AnimationItem::create(inventory->find(kStatusOverlayAnimation), false)) {
      mStatusIconItems.emplace_back(sparkle);
      sparkle->getNode()->setScale(2.0f);
      sparkle->getNode()->setPositionX(2.0f);
      icon->addChild(sparkle->getNode());
      sparkle->play(true);
    }
  } else if (engine::Node* still = file.empty() ? nullptr : makeBattleSprite(file.substr(file.find('/') + 1))) {
    still->setAnchorPoint({0.5f, 0.5f});
    icon->addChild(still);
  } else {
    icon->addChild(makeSpriteOrBlock("", {120, 120, 120, 255}, {32, 32}));
  }
  engine::Color3B quantityColor;
  if (statusQuantityColor(type, quantityColor)) {
    engine::Label* quantity = makeBattleLabel(BattleFonts::kSmall, "0", 18);
    quantity->setName("qty");
    quantity->setColor(quantityColor);
    quantity->setPosition({10, -14});
    icon->addChild(quantity, 2);
  }
  engine::Label* plus = makeBattleLabel(BattleFonts::kSmall, "+", 18);
  plus->setName("plus");
  plus->setPosition({-10, 14});
  plus->setVisible(false);
  icon->addChild(plus, 2);
  icon->setVisible(false);
  return icon;
}

// Hides all icons and then shows those of the current statuses, reusing the ones made before. A
// kind without an icon takes no slot, so the row has no gaps.
void HeroWidget::updateStatusIcons() {
  if (!mStatusNode) return;
  for (auto& [type, icon] : mStatusIcons)
    if (icon) icon->setVisible(false);
  constexpr float kSpacing = 48.0f;
  int shown = 0;
  for (const auto& [type, power] : mStatuses) {
    const auto [shownType, shownPower] = shownStatus(type, power);
    engine::Node* icon = findStatusIcon(shownType);
    if (!icon) continue;
    const int turnsLeft = mUnit ? mUnit->getStatusEffectDuration(static_cast<StatusEffectType>(shownType)) : 0;
    icon->setVisible(true);
    icon->setPosition({kSpacing * static_cast<float>(shown++), 0});
    if (auto* quantity = dynamic_cast<engine::Label*>(icon->getChildByName("qty")))
      quantity->setString(std::to_string(shownPower));
    if (engine::Node* plus = icon->getChildByName("plus")) plus->setVisible(turnsLeft > 2);
  }
  // Centres the row: three icons at 0, 48 and 96 with the node at -48 stand at -48, 0 and 48; a
  // single one stays in the middle.
  mStatusNode->setPositionX(kSpacing * static_cast<float>(shown - 1) * -0.5f);
  // Only the icons on show keep their loops turning.
  for (const auto& item : mStatusIconItems) {
    engine::Node* icon = item->getNode() ? item->getNode()->getParent() : nullptr;
    if (!icon || !item->getSprite()) continue;
    // Loops already turning are not started over, so a refresh does not make them jump.
    const bool running = item->getSprite()->getNumberOfRunningActions() > 0;
    if (icon->isVisible() && !running)
      item->play(true);
    else if (!icon->isVisible() && running)
      item->stop(false);
  }
}
