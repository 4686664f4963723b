#pragma once
// The battle view's stand-in for the debug screens' tests: registered as screen 13, it
// records the battle each switch to it asked for.

#include <vector>

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/RefPtr.h"
#include "framework/screen/cBaseLayer.h"

namespace debug_test {

class BattleArrival : public cBaseLayer {
 public:
  explicit BattleArrival(std::vector<engine::RefPtr<BattleSceneArgs>>& battles) : mBattles(battles) { init(); }
  void onInit(engine::Ref* argument) override { mBattles.emplace_back(dynamic_cast<BattleSceneArgs*>(argument)); }

 private:
  std::vector<engine::RefPtr<BattleSceneArgs>>& mBattles;
};

}  // namespace debug_test
