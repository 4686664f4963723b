#pragma once
// A projectile flying from its caster to its target; on arrival it delivers the impact
// it carries through the view hooks and leaves.

#include <memory>

#include "engine/scene/Node.h"

class AnimationItem;
class BattleImpact;
class ProjectileDef;

class ProjectileWidget : public engine::Node {
 public:
  static ProjectileWidget* create(const ProjectileDef* def, BattleImpact* impact, const engine::Vec2& from,
                                  const engine::Vec2& to, bool dummy);
  ~ProjectileWidget() override;
  BattleImpact* getInteraction() const { return mImpact; }
  bool getIsDummy() const { return mDummy; }
  void update(float dt) override;
  // Seconds of flight for a distance (the definition's speed is seconds per 1000 units).
  static float flightSeconds(const ProjectileDef* def, float distance);

 private:
  ProjectileWidget() = default;
  void onHitTarget();
  const ProjectileDef* mDef = nullptr;
  BattleImpact* mImpact = nullptr;
  bool mDummy = false;
  float mFlyingY = 0;
  std::unique_ptr<AnimationItem> mItem;
};
