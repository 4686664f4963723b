#pragma once
// The hooks through which the rules reach the battle view. An empty hook counts as an
// idle view, so the rules run headless.

#include <functional>

struct BattleViewCallBacks {
  static BattleViewCallBacks& Singleton() {
    static BattleViewCallBacks hooks;
    return hooks;
  }
  std::function<bool()> isSceneIdle;
  bool sceneIsIdle() const { return !isSceneIdle || isSceneIdle(); }
};
