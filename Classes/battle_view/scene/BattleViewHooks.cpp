/*
 * Keeps the one shared table of callbacks through which widgets reach the battle screen. The
 * screen fills it during set-up and empties it on release, and call() in the header covers the
 * time when a hook is empty.
 */
#include "battle_view/scene/BattleViewHooks.h"

BattleViewHooks& BattleViewHooks::Singleton() {
  static BattleViewHooks hooks;
  return hooks;
}

int BattleViewHooks::boundCount() const {
  // The list is written by hand, so a new hook must be added here and in kHookCount.
  const bool bound[] = {bool(onUnitImpact),
                        bool(onProjectileImpact),
                        bool(onSummon),
                        bool(onUnitSkillActionEnd),
                        bool(onPlayAttachedAnimation),
                        bool(onCreateProjectile),
                        bool(onDeleteProjectile),
                        bool(onUnitWidgetRemoved),
                        bool(onSceneUnitDown),
                        bool(onShakeRequest),
                        bool(onDimStageRequest),
                        bool(findHeroWidget),
                        bool(getBattleMode),
                        bool(getSceneState),
                        bool(getElapsedTime),
                        bool(getEnemyDirection),
                        bool(onTriggerBattleStep),
                        bool(onEnterDialog),
                        bool(onExitDialog),
                        bool(playSound),
                        bool(stopSound),
                        bool(isSceneIdle)};
  int count = 0;
  for (bool on : bound) count += on ? 1 : 0;
  return count;
}

// Assigning a fresh object drops every callback together with what it captured; repeating it is
// harmless.
void BattleViewHooks::clear() { *this = BattleViewHooks{}; }
