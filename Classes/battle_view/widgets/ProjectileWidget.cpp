/*
 * Moves a node to its target in a time proportional to the distance, then reports the hit through
 * the view hooks and removes the node. A dummy flies the same path and delivers the same impact,
 * but is hidden and has neither animation nor sound.
 */
#include "battle_view/widgets/ProjectileWidget.h"

#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/ProjectileDef.h"

ProjectileWidget::~ProjectileWidget() = default;

float ProjectileWidget::flightSeconds(const ProjectileDef* def, float distance) {
  // A speed of 2 over 500 units takes 2 * 500 * 0.001 = 1 second, so a larger speed means a slower
  // flight.
  return def ? def->getSpeed() * distance * 0.001f : 0.0f;
}

ProjectileWidget* ProjectileWidget::create(const ProjectileDef* def, BattleImpact* impact, const engine::Vec2& from,
                                           const engine::Vec2& to, bool dummy) {
  auto* widget = new ProjectileWidget();
  widget->init();
  widget->autorelease();
  widget->mDef = def;
  widget->mImpact = impact;
  widget->mDummy = dummy;
  widget->mFlyingY = from.y;
  widget->setPosition(from);
  if (to.x < from.x) widget->setScaleX(-1);
  if (!dummy && def) {
    widget->mItem.reset(AnimationItem::create(AnimationDefInventory::Singleton()->find(def->getAnimationId()), false));
    if (widget->mItem) {
      widget->addChild(widget->mItem->getNode());
      widget->mItem->play(true);
    }
  }
  widget->setVisible(!dummy);
  widget->runAction(engine::Sequence::create(engine::MoveTo::create(flightSeconds(def, from.distance(to)), to),
                                             engine::CallFunc::create([widget] { widget->onHitTarget(); })));
  BattleViewHooks::call(BattleViewHooks::Singleton().onCreateProjectile, widget);
  return widget;
}

void ProjectileWidget::update(float /*dt*/) {
  // Higher on the screen means further behind: at launch height the order is 2, and 10 units above
  // it is -(10 - 2) = -8.
  if (!mDummy) setLocalZOrder(static_cast<int>(-(getPositionY() - mFlyingY - 2)));
}

void ProjectileWidget::onHitTarget() {
  // Keeps the widget alive to the end of this method, since a hook or removeFromParent may drop
  // the last other reference.
  engine::RefPtr<ProjectileWidget> keep(this);
  BattleViewHooks& hooks = BattleViewHooks::Singleton();
  if (!mDummy && mDef && !mDef->getImpactSound().empty())
    BattleViewHooks::call(hooks.playSound, mDef->getImpactSound(), false);
  BattleViewHooks::call(hooks.onProjectileImpact, mImpact, mDef);
  BattleViewHooks::call(hooks.onUnitImpact, mImpact);
  BattleViewHooks::call(hooks.onDeleteProjectile, this);
  removeFromParent();
}
