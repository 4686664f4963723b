#pragma once
// The services the battle screen lends its widgets (and the rules) while it lives: 22
// hooks, bound when the screen starts and cleared when it goes. Calling a hook that is
// not bound does nothing and answers the type's empty value, so a widget that outlives
// its screen cannot reach freed memory.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class BattleHero;
class BattleImpact;
class BattlePlayer;
class BattleStep;
class HeroWidget;
class ProjectileDef;
class ProjectileWidget;
struct AttachedAnimationArgs;
struct DialogItem;

namespace engine {
class Node;
}

struct BattleViewHooks {
  static BattleViewHooks& Singleton();

  std::function<void(BattleImpact*)> onUnitImpact;                               // 0
  std::function<void(BattleImpact*, const ProjectileDef*)> onProjectileImpact;   // 1
  std::function<void(BattleImpact*, const std::vector<std::string>&)> onSummon;  // 2
  std::function<void(HeroWidget*, BattleStep*)> onUnitSkillActionEnd;            // 3
  std::function<void(const AttachedAnimationArgs&)> onPlayAttachedAnimation;     // 4
  std::function<void(ProjectileWidget*)> onCreateProjectile;                     // 5
  std::function<void(ProjectileWidget*)> onDeleteProjectile;                     // 6
  std::function<void(BattleHero*)> onUnitWidgetRemoved;                          // 7
  std::function<void(HeroWidget*)> onSceneUnitDown;                              // 8
  std::function<void(float, float, float)> onShakeRequest;                       // 9
  std::function<void(float, int, engine::Node*)> onDimStageRequest;              // 10
  std::function<HeroWidget*(BattleHero*)> findHeroWidget;                        // 11
  std::function<int()> getBattleMode;                                            // 12
  std::function<int()> getSceneState;                                            // 13
  std::function<float()> getElapsedTime;                                         // 14
  std::function<float(BattlePlayer*)> getEnemyDirection;                         // 15
  std::function<void(BattleStep*)> onTriggerBattleStep;                          // 16
  std::function<void(const DialogItem*)> onEnterDialog;                          // 17
  std::function<void(const DialogItem*)> onExitDialog;                           // 18
  std::function<int(const std::string&, bool)> playSound;                        // 19
  std::function<void(int)> stopSound;                                            // 20
  std::function<bool()> isSceneIdle;                                             // 21

  static constexpr int kHookCount = 22;
  // How many hooks are bound (tests check the whole table is filled and emptied).
  int boundCount() const;
  void clear();

  // Calls that are safe whether or not the hook is bound.
  template <typename Hook, typename... Args>
  static auto call(const Hook& hook, Args&&... args) -> decltype(hook(std::forward<Args>(args)...)) {
    using Result = decltype(hook(std::forward<Args>(args)...));
    if (!hook) {
      if constexpr (std::is_void_v<Result>)
        return;
      else
        return Result{};
    }
    return hook(std::forward<Args>(args)...);
  }
};
