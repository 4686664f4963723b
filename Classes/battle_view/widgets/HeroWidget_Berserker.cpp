/*
 * Stages one skill, the Frenzy, through a BerserkerFrenzy runner and leaves every other step to
 * the base widget. The runner is built once with hooks to the stage, then started with the step's
 * impacts; frame events and the per-frame update feed it until its end hook closes the skill
 * action. mFrenzyStep holds the step being shown from the start to that end.
 */
#include "battle_view/widgets/HeroWidget_Berserker.h"

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/widgets/BerserkerFrenzy.h"

namespace {
// Where the hero stops against a target when the skill data does not say.
const engine::Vec2 kDefaultOffset{-90, 0};
}  // namespace

HeroWidget_Berserker::HeroWidget_Berserker(BattleHero* unit, const HeroWidgetSettings& settings)
    : HeroWidget(unit, settings) {}

HeroWidget_Berserker::~HeroWidget_Berserker() = default;

HeroWidget_Berserker* HeroWidget_Berserker::create(BattleHero* unit, const HeroWidgetSettings& settings) {
  return static_cast<HeroWidget_Berserker*>(setUp(new HeroWidget_Berserker(unit, settings)));
}

// Gives a hidden item under the flip node, so it turns with the hero's facing, or null when none
// can be created. The caller takes ownership; the listener holds a bare `this`, so the item must
// not outlive the widget.
AnimationItem* HeroWidget_Berserker::makeFrenzyItem(int animationId) {
  AnimationItem* item = AnimationItem::create(AnimationDefInventory::Singleton()->find(animationId), false);
  if (!item) return nullptr;
  item->hide();
  item->listener = [this](AnimationItem* played, const std::string& name, const std::vector<std::string>* args) {
    onFrenzyEvent(played, name, args);
  };
  getFlipNode()->addChild(item->getNode(), 1);
  return item;
}

void HeroWidget_Berserker::build() {
  HeroWidget::build();
  // Only the first item is required: the other two may be null and reach the runner that way.
  mFrenzySkill.reset(makeFrenzyItem(BerserkerFrenzy::kSkillId));
  mFrenzyLoop.reset(makeFrenzyItem(BerserkerFrenzy::kLoopAnimation));
  mFrenzyFinish.reset(makeFrenzyItem(BerserkerFrenzy::kFinishAnimation));
  // Without its skill animation the Frenzy is shown as any skill without one.
  if (!mFrenzySkill) return;

  BerserkerFrenzy::Hooks hooks;
  hooks.deliver = [](BattleImpact* impact) {
    BattleViewHooks::call(BattleViewHooks::Singleton().onUnitImpact, impact);
  };
  hooks.hitAnimation = [](BattleImpact* impact) {
    if (!impact->getTarget()) return;
    AttachedAnimationArgs args;
    args.animationId = BerserkerFrenzy::kHitAnimation;
    args.units.push_back(impact->getTarget());
    BattleViewHooks::call(BattleViewHooks::Singleton().onPlayAttachedAnimation, args);
  };
  // When no widget is found for the target, the hero's own position stands in.
  hooks.targetPosition = [this](BattleImpact* impact) {
    HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, impact->getTarget());
    return target ? target->getPosition() : getPosition();
  };
  hooks.playSound = [](const std::string& name, bool loop) {
    return BattleViewHooks::call(BattleViewHooks::Singleton().playSound, name, loop);
  };
  hooks.stopSound = [](int id) { BattleViewHooks::call(BattleViewHooks::Singleton().stopSound, id); };
  hooks.shake = [](float t, float x, float y) {
    BattleViewHooks::call(BattleViewHooks::Singleton().onShakeRequest, t, x, y);
  };
  hooks.actionEnd = [this] { onFrenzyEnd(); };
  const SkillExtraInfo* extra = SkillExtraInfoInventory::Singleton().find(BerserkerFrenzy::kSkillId);
  // The runner gets plain pointers; this widget keeps owning the three items, so they must not be
  // replaced while it exists.
  mFrenzy = std::make_unique<BerserkerFrenzy>(this, hooks, mFrenzySkill.get(), mFrenzyLoop.get(), mFrenzyFinish.get(),
                                              extra ? extra->triggerOffset : kDefaultOffset);
}

bool HeroWidget_Berserker::isFrenzyRunning() const { return mFrenzy && mFrenzy->isRunning(); }

void HeroWidget_Berserker::playBattleStep(BattleStep* step) {
  SkillCard* card = step ? step->getCard() : nullptr;
  if (!mFrenzy || !card || card->getCardId() != BerserkerFrenzy::kSkillId) {
    HeroWidget::playBattleStep(step);
    return;
  }
  beginSkillAction(step);
  stopPoses();
  // Set before start(), because sound events and the end hook both read it.
  mFrenzyStep = step;
  // Enemies are rushed at one by one; what lands on the own side (or on no unit) comes
  // a moment after the step starts.
  std::vector<FrenzyHit> hits;
  // For impacts on an enemy, an ally and no unit, the flags come out false, true, true.
  const BattlePlayer* side = getUnit() ? getUnit()->getOwner() : nullptr;
  for (BattleImpact* impact : step->getImpacts()) {
    BattleHero* target = impact->getTarget();
    hits.push_back({impact, !target || target->getOwner() == side});
  }
  mFrenzy->start(hits);
}

// The runner sees each event first. What it declines is dropped unless it is a sound, so a "hit"
// never reaches the base handling, which would deliver impacts itself.
void HeroWidget_Berserker::onFrenzyEvent(AnimationItem* item, const std::string& name,
                                         const std::vector<std::string>* args) {
  if (!mFrenzy || mFrenzy->onAnimationEvent(item, name)) return;
  // The Frenzy leaves sounds (and nothing else) to the usual handling.
  if (mFrenzyStep && name == "play-sound") onSkillEvent(mFrenzyStep, name, args);
}

void HeroWidget_Berserker::onFrenzyEnd() {
  // The member is cleared before finishSkillAction reports the end, so a step started from that
  // report would not have its own pointer wiped.
  BattleStep* step = mFrenzyStep;
  mFrenzyStep = nullptr;
  for (AnimationItem* item : {mFrenzySkill.get(), mFrenzyLoop.get(), mFrenzyFinish.get()})
    if (item) item->stop(true);
  // The hero stands where its last step back ended; walking home is the stage's work.
  finishSkillAction(step);
}

void HeroWidget_Berserker::update(float dt) {
  HeroWidget::update(dt);
  if (mFrenzy) mFrenzy->update();
}

// The runner hears of the fall before the base changes the widget's state.
void HeroWidget_Berserker::goDown() {
  if (mFrenzy) mFrenzy->onDown();
  HeroWidget::goDown();
}
