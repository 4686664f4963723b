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
#include "model/AssetPaths.h"
#include "model/HeroDef.h"
#include "model/ProjectileDef.h"
#include "model/ProjectileDefInventory.h"

namespace {

constexpr int kStatusOverlayAnimation = 2001;
constexpr int kPoseIdle = 0;
constexpr int kPoseWalk = 21;
constexpr int kPoseHurt = 22;
constexpr int kPoseVictory = 24;
constexpr int kPoseDown = 25;
constexpr int kPoseDash = 27;
constexpr float kTweenHitDelay = 0.3f;
constexpr float kTweenRecover = 0.25f;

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

HeroWidget* HeroWidget::setUp(HeroWidget* widget) {
  widget->init();
  widget->build();
  widget->autorelease();
  return widget;
}

void HeroWidget::build() {
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  setName("hero-widget");
  setScale(mSettings.unitScale);
  const int heroId = mUnit ? mUnit->getDefId() : 0;
  if (engine::Node* shadow = makeBattleSprite("Battle/character_shadow.png")) addChild(shadow, -2);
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
  mHPFrame = makeBattleSprite("Battle/hp_frontrow.png");
  if (mHPFrame) {
    mHPFrame->setPosition({0, mSettings.lifeBarY});
    addChild(mHPFrame, 2);
  }
  mHPLabel = makeBattleLabel(BattleFonts::kNumbers, "", 30);
  mHPLabel->setPosition({0, mSettings.lifeBarY});
  addChild(mHPLabel, 3);
  mStatusNode = engine::Node::create();
  mStatusNode->setPosition({0, mSettings.lifeBarY + 34});
  addChild(mStatusNode, 3);
  setShownHP(mUnit ? mUnit->getHP() : 0);
  if (mUnit && mUnit->getSpiritForm()) setSpiritFormEnabled(true);
  updateStatusEffectFromLogic();
}

engine::Node* HeroWidget::getBarrierAura() const { return mAura ? mAura->getNode() : nullptr; }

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
  if (target == mAuraOpacity) return;
  mAuraOpacity = target;
  mAura->getNode()->stopAllActions();
  mAura->getNode()->runAction(engine::FadeTo::create(0.2f, static_cast<std::uint8_t>(target)));
}

bool HeroWidget::showPose(int pose, bool loop) {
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
  if (mPose == pose && loop) return true;
  for (auto& [other, held] : mPoses)
    if (held && other != pose) {
      held->listener = nullptr;
      held->stop(true);
    }
  mPose = pose;
  item->listener = nullptr;
  if (!loop && pose != kPoseDown) {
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

void HeroWidget::setShownHP(int hp) {
  mShownHP = std::max(0, hp);
  refreshHPLabel();
}

void HeroWidget::refreshHPLabel() {
  if (!mHPLabel) return;
  mHPLabel->setString(std::to_string(mShownHP));
  mHPLabel->setVisible(mShownHP > 0 && !mSpiritForm);  // the label sits on the frame
  if (mHPFrame) mHPFrame->setVisible(mShownHP > 0 && !mSpiritForm);
}

bool HeroWidget::atStandingPosition() const { return getPosition().distance(mStandingPos) < 0.5f; }

void HeroWidget::restorePosition() {
  if (mState == HeroVisualState::Down || atStandingPosition()) return;
  mState = HeroVisualState::Walk;
}

void HeroWidget::setFacingLeft(bool left) {
  mFacingLeft = left;
  if (mFlip) mFlip->setScaleX(left ? -1.0f : 1.0f);
}

void HeroWidget::update(float dt) {
  if (mState == HeroVisualState::Walk) {
    const engine::Vec2 to = mStandingPos - getPosition();
    const float distance = to.length();
    const float stepLength = std::max(1.0f, mSettings.walkSpeed) * dt;
    if (distance <= stepLength) {
      setPosition(mStandingPos);
      mState = HeroVisualState::Idle;
      if (!mAnimating) showPose(kPoseIdle, true);
    } else {
      setPosition(getPosition() + to * (stepLength / distance));
      if (!mAnimating) showPose(kPoseWalk, true);
    }
  } else if (mState == HeroVisualState::Idle && mShownHP > 0 && !mAnimating && !atStandingPosition()) {
    mState = HeroVisualState::Walk;
  }
  updateBarrierAura();
  setLocalZOrder(static_cast<int>(-getPositionY()));
  if (mSettings.depthScaleAmount != 0)
    setScale(mSettings.unitScale * (1.0f - mSettings.depthScaleAmount * getPositionY() * 0.01f));
}

engine::Vec2 HeroWidget::approachPoint(BattleStep* step) const {
  for (BattleImpact* impact : step->getImpacts()) {
    BattleHero* target = impact->getTarget();
    if (!target || target->getOwner() == (mUnit ? mUnit->getOwner() : nullptr)) continue;
    if (HeroWidget* widget = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, target)) {
      const float side = widget->getPositionX() < getPositionX() ? 1.0f : -1.0f;
      return widget->getPosition() + engine::Vec2(side * 90.0f, 0);
    }
  }
  return getPosition();
}

void HeroWidget::beginSkillAction() {
  stopActionByTag(kSkillActionTag);
  mState = HeroVisualState::SkillAction;
  mAnimating = true;
  mImpactsDelivered = false;
}

void HeroWidget::playBattleStep(BattleStep* step) {
  beginSkillAction();
  SkillCard* card = step->getCard();
  const AnimationDef* skill = card ? AnimationDefInventory::Singleton()->find(card->getCardId()) : nullptr;
  if (skill)
    mSkill.reset(AnimationItem::create(skill, false));
  else
    mSkill.reset();
  if (mSpiritForm) applySpiritBlend(mSkill.get());
  const SkillExtraInfo* extra = card ? SkillExtraInfoInventory::Singleton().find(card->getCardId()) : nullptr;
  if (mSkill && extra && extra->melee) {
    // A melee caster dashes to its target first and walks back after.
    const engine::Vec2 target = approachPoint(step);
    const float seconds = getPosition().distance(target) / std::max(1.0f, mSettings.dashSpeed);
    showPose(kPoseDash, true);
    auto* dash = engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                          engine::CallFunc::create([this, step] { playSkillItem(step); }));
    dash->setTag(kSkillActionTag);
    runAction(dash);
    return;
  }
  if (mSkill) {
    playSkillItem(step);
    return;
  }
  // No skill animation: a tweened lunge toward the first enemy target.
  const engine::Vec2 home = getPosition();
  const engine::Vec2 target = approachPoint(step);
  const engine::Vec2 lunge = home + (target - home) * 0.35f;
  auto* action = engine::Sequence::create(engine::EaseOut::create(engine::MoveTo::create(kTweenHitDelay, lunge), 2.0f),
                                          engine::CallFunc::create([this, step] { deliverImpacts(step); }),
                                          engine::EaseIn::create(engine::MoveTo::create(kTweenRecover, home), 2.0f),
                                          engine::CallFunc::create([this, step] { endSkillAction(step); }));
  action->setTag(kSkillActionTag);
  runAction(action);
}

void HeroWidget::stopPoses() {
  for (auto& [pose, held] : mPoses)
    if (held) {
      held->listener = nullptr;
      held->stop(true);
    }
  mPose = -1;
}

void HeroWidget::playSkillItem(BattleStep* step) {
  mFlip->addChild(mSkill->getNode(), 1);
  stopPoses();
  mSkill->listener = [this, step](AnimationItem*, const std::string& name, const std::vector<std::string>* args) {
    onSkillEvent(step, name, args);
  };
  mSkill->play(false);
}

void HeroWidget::onSkillEvent(BattleStep* step, const std::string& name, const std::vector<std::string>* args) {
  if (name == "summon") {
    deliverImpacts(step, args ? *args : std::vector<std::string>(), true);
  } else if (name == "hit") {
    deliverImpacts(step);
  } else if (name == "shoot") {
    shootProjectiles(step);
  } else if (name == "play-sound" && args && !args->empty()) {
    BattleViewHooks::call(BattleViewHooks::Singleton().playSound, args->front(), false);
  } else if (name == "dim" && args && !args->empty()) {
    const float t = std::strtof(args->front().c_str(), nullptr);
    const int grey = args->size() > 1 ? std::atoi((*args)[1].c_str()) : 64;
    BattleViewHooks::call(BattleViewHooks::Singleton().onDimStageRequest, t, grey, this);
  } else if (name == "shake" && args && !args->empty()) {
    const float t = std::strtof(args->front().c_str(), nullptr);
    BattleViewHooks::call(BattleViewHooks::Singleton().onShakeRequest, t, 8.0f, 8.0f);
  } else if (name == "end" || name == "force-end") {
    deliverImpacts(step);  // an animation without a hit still delivers
    if (mSkill) {
      auto* node = mSkill->getNode();
      mSkill->listener = nullptr;
      if (node) node->setVisible(false);
    }
    finishSkillAction(step);
  }
}

void HeroWidget::finishSkillAction(BattleStep* step) {
  mAnimating = false;
  if (mState == HeroVisualState::Down) {
    // Killed during its own action: it stays down where it fell.
  } else if (!atStandingPosition()) {
    mState = HeroVisualState::Walk;
    showPose(kPoseWalk, true);
  } else {
    showPose(kPoseIdle, true);
  }
  endSkillAction(step);
}

void HeroWidget::shootProjectiles(BattleStep* step) {
  if (mImpactsDelivered) return;
  SkillCard* card = step->getCard();
  const ProjectileDef* def = card ? ProjectileDefInventory::Singleton()->find(card->getCardId()) : nullptr;
  if (!def || !getParent()) {
    deliverImpacts(step);
    return;
  }
  mImpactsDelivered = true;
  const float facing = mFacingLeft ? -1.0f : 1.0f;
  const engine::Vec2 from = getPosition() + engine::Vec2(def->getSrcOffset().x * facing, def->getSrcOffset().y);
  for (BattleImpact* impact : std::vector<BattleImpact*>(step->getImpacts())) {
    HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, impact->getTarget());
    if (!target || target == this || target->getParent() != getParent()) {
      BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
      continue;
    }
    const engine::Vec2 to = target->getPosition() + engine::Vec2(def->getDstOffset().x, def->getDstOffset().y);
    getParent()->addChild(ProjectileWidget::create(def, impact, from, to, false), getLocalZOrder() + 1);
  }
}

void HeroWidget::deliverImpacts(BattleStep* step, const std::vector<std::string>& args, bool summonEvent) {
  if (mImpactsDelivered) return;
  mImpactsDelivered = true;
  // A "summon" frame places the units it brings where its arguments say.
  for (BattleImpact* impact : std::vector<BattleImpact*>(step->getImpacts())) {
    if (summonEvent && impact->getSummonUnit()) {
      BattleViewHooks::call(BattleViewHooks::Singleton().onSummon, impact, args);
    } else {
      BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
    }
  }
}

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
  if (!mAnimating && mState != HeroVisualState::Walk) showPose(kPoseHurt, false);
  mFlip->stopAllActions();
  mFlip->runAction(engine::Sequence::create(engine::TintTo::create(0.05f, 255, 64, 64),
                                            engine::TintTo::create(0.25f, 255, 255, 255)));
}

void HeroWidget::onHeal(int /*amount*/) {
  if (mState == HeroVisualState::Down || !mBody) return;
  mFlip->runAction(engine::Sequence::create(engine::TintTo::create(0.1f, 128, 255, 128),
                                            engine::TintTo::create(0.3f, 255, 255, 255)));
}

void HeroWidget::goDown() {
  if (mState == HeroVisualState::Down) return;
  engine::log("Hero(%s) Visual Down!", mUnit ? mUnit->toString().c_str() : "?");
  if (mUnit) {
    // Heroes that have a cry of defeat give it as they fall.
    const std::string sound = engine::stringFormat("battle/%d/%d_Defeat.mp3", mUnit->getDefId(), mUnit->getDefId());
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
  setOpacity(0);
  runAction(engine::FadeIn::create(0.4f));
}

void HeroWidget::setHighlighted(bool on) {
  mHighlighted = on;
  if (mHighlight) mHighlight->setVisible(on);
}

bool HeroWidget::onTakeStatusEffect(int type, int power) {
  using enum StatusEffectType;
  if (type == static_cast<int>(NoCardsLeft) &&
      !(BattleGlobal::Singleton().getNoCardStatusEnabled() && mUnit && mUnit->getUnitType() == UnitType::Hero))
    return false;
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
  mStatusNode->setPositionX(kSpacing * static_cast<float>(shown - 1) * -0.5f);
}
