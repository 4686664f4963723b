/*
 * Builds a motionless picture of one unit from values copied out of the rules and the stage.
 * create runs build, which first fixes the shown HP and its difference to the live widget, then
 * lets makePose choose a figure from them, and last adds the life bar, status icons and, for a
 * non-zero difference, the coloured number and pulsing overlay. The figure and overlay hang under
 * mFlip, apart from the labels, so setFacingLeft can mirror them alone.
 */
#include "battle_view/preview/PreviewHeroWidget.h"

#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/shader/cShaderProgram.h"
#include "battle_view/widgets/BattleLabels.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/AssetPaths.h"

namespace {

// Offsets added to hero id × 100 in makePose: hero 12 looks for animation 1223 after a loss and
// 1225 at zero HP.
constexpr int kPoseHurtRecover = 23;
constexpr int kPoseDown = 25;

engine::RepeatForever* pulse(engine::FiniteTimeAction* there, engine::FiniteTimeAction* back) {
  return engine::RepeatForever::create(engine::Sequence::create(there, back));
}

}  // namespace

PreviewHeroWidget* PreviewHeroWidget::create(const BattleHero& unit, const HeroWidget* live, bool simulated,
                                             const HeroWidgetSettings& settings) {
  auto* widget = new PreviewHeroWidget();
  widget->mSettings = settings;
  widget->init();
  widget->build(unit, live, simulated);
  // Autoreleased: the caller has to give it a parent or retain it to keep it.
  widget->autorelease();
  return widget;
}

engine::Sprite* PreviewHeroWidget::createSpriteFromAnimDef(const AnimationDef& def, bool lastFrame) {
  if (!def.plist.empty()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("image/" + def.plist);
  const std::vector<int> frames = def.frameNumbers();
  if (frames.empty()) return nullptr;
  const std::string name = def.frameName(lastFrame ? frames.back() : frames.front());
  // Checked before the sprite is made, so a frame the sheet lacks gives null and makePose falls
  // back to the portrait.
  if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return nullptr;
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint({def.anchorX, def.anchorY});
  if (def.flip) sprite->setScaleX(-1);
  sprite->setOpacity(static_cast<std::uint8_t>(def.alpha));
  if (def.blend == "add") sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  return sprite;
}

const std::string& PreviewHeroWidget::getHPText() const {
  // Static, so the returned reference outlives the call when there is no label.
  static const std::string none;
  return mHPLabel ? mHPLabel->getString() : none;
}

engine::Node* PreviewHeroWidget::makePose(const BattleHero& unit) {
  const int base = mHeroId * 100;
  int id = base;
  bool last = false;
  // With 10 HP on the stage, 4 left gives the first frame of the hurt pose and 0 left the last
  // frame of the down pose; no change or a gain keeps the standing one.
  if (mDifference < 0) {
    id = mShownHP <= 0 ? base + kPoseDown : base + kPoseHurtRecover;
    last = mShownHP <= 0;
  }
  const AnimationDefInventory& defs = *AnimationDefInventory::Singleton();
  const AnimationDef* def = defs.find(id);
  if (!def) {
    def = defs.find(base);
    // The last frame was meant for the down pose; the standing one starts at its first.
    last = false;
  }
  if (def)
    if (engine::Sprite* sprite = createSpriteFromAnimDef(*def, last)) {
      mPoseId = def->id;
      return sprite;
    }
  // No animation set: the portrait, else a block as the stage draws it.
  mPoseId = 0;
  engine::Node* portrait = makeBattleSprite(engine::stringFormat("Hero/%d.png", unit.getDefId()));
  if (portrait) {
    portrait->setAnchorPoint({0.5f, 0.13913043f});
    return portrait;
  }
  auto* block = makeSpriteOrBlock("", {120, 120, 130, 255}, {90, 130});
  block->setAnchorPoint({0.5f, 0.0f});
  return block;
}

void PreviewHeroWidget::build(const BattleHero& unit, const HeroWidget* live, bool simulated) {
  setCascadeOpacityEnabled(true);
  setName("preview-hero-widget");
  setScale(mSettings.unitScale);
  mHeroId = unit.getDefId();
  // HP below zero counts as zero: -3 against 8 on the stage is a difference of -8. Without a live
  // widget the difference is 0, so a newly brought unit gets no number or pulse.
  mShownHP = std::max(0, unit.getHP());
  mDifference = live ? mShownHP - live->getShownHP() : 0;
  for (const StatusEffectInstance* status : unit.getStatusEffects())
    if (status) mStatuses[static_cast<int>(status->getType())] = status->getRemainTurn();

  if (engine::Node* shadow = makeBattleSprite("Battle/character_shadow.png")) addChild(shadow, -2);
  mFlip = engine::Node::create();
  mFlip->setCascadeOpacityEnabled(true);
  addChild(mFlip, 0);
  engine::Node* pose = makePose(unit);
  mFlip->addChild(pose, 0);

  engine::Node* frame = makeBattleSprite("Battle/hp_frontrow.png");
  if (frame) {
    frame->setPosition({0, mSettings.lifeBarY});
    addChild(frame, 2);
  }
  mHPLabel = makeBattleLabel(BattleFonts::kNumbers, simulated ? std::to_string(mShownHP) : "?", 30);
  mHPLabel->setPosition({0, mSettings.lifeBarY});
  addChild(mHPLabel, 3);

  // Small icons of the statuses the unit would carry, above the life bar.
  float x = -static_cast<float>(mStatuses.size() - 1) * 14.0f;
  // Three icons sit at x -28, 0 and 28; a status without an icon file takes no place.
  for (const auto& [type, turns] : mStatuses) {
    (void)turns;
    const std::string icon = getStatusIconFile(type);
    if (icon.empty() || !engine::FileUtils::getInstance()->isFileExist(icon)) continue;
    engine::Sprite* sprite = engine::Sprite::create(icon);
    sprite->setScale(0.5f);
    sprite->setPosition({x, mSettings.lifeBarY + 34});
    addChild(sprite, 3);
    x += 28.0f;
  }

  if (mDifference == 0) return;
  const bool loses = mDifference < 1;
  // "%d" brings its own minus sign, so -5 and +3 both read with a sign.
  mDifferenceLabel =
      makeBattleLabel(BattleFonts::kNumbers, engine::stringFormat(loses ? "%d" : "+%d", mDifference), 30);
  mDifferenceLabel->setColor(loses ? engine::Color3B(255, 255, 0) : engine::Color3B(64, 255, 64));
  mDifferenceLabel->setAnchorPoint({0.5f, 0.5f});
  mDifferenceLabel->setPosition({0, mSettings.lifeBarY + 64});
  addChild(mDifferenceLabel, 4);
  mHPLabel->setColor(loses ? engine::Color3B(255, 128, 64) : engine::Color3B(64, 255, 64));
  if (frame) frame->runAction(pulse(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1.0f)));

  // The same pose again, added on top and pulsing: red for a loss.
  auto* sprite = dynamic_cast<engine::Sprite*>(pose);
  // A figure that is not a sprite has no texture to copy, so it goes without the overlay.
  if (!sprite) return;
  mOverlay = engine::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
  mOverlay->setAnchorPoint(sprite->getAnchorPoint());
  mOverlay->setScaleX(sprite->getScaleX());
  mOverlay->setBlendFunc(engine::BlendFunc::ADDITIVE);
  if (loses) cShaderProgram::applyFillColor(mOverlay, false);
  mOverlay->setName("preview-overlay");
  mOverlay->setOpacity(0);
  mFlip->addChild(mOverlay, 1);
  mOverlay->runAction(pulse(engine::FadeTo::create(0.5f, 96), engine::FadeTo::create(0.5f, 0)));
}

void PreviewHeroWidget::setFacingLeft(bool left) {
  if (mFlip) mFlip->setScaleX(left ? -1.0f : 1.0f);
}

void PreviewHeroWidget::update(float /*dt*/) {
  // With scale 1 and amount 0.1, a unit at y 100 is drawn at 0.9; higher up means smaller.
  if (mSettings.depthScaleAmount != 0)
    setScale(mSettings.unitScale * (1.0f - mSettings.depthScaleAmount * getPositionY() * 0.01f));
}
