#pragma once
// Leaving, the game-over display and the routing of the result to the next screen.
// A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"

class BattleEndRouting {
 public:
  explicit BattleEndRouting(cBattleScene& scene) : mScene(scene) {}
  BattleEndRouting(const BattleEndRouting&) = delete;
  BattleEndRouting& operator=(const BattleEndRouting&) = delete;

  void onGameOver(BattlePlayer* winner);
  void onLeave(BattlePlayer* player);
  void showGameOver();
  void quitBattle(bool won);
  // Every switch away from the battle closes the camera overlay first.
  void switchFromBattle(int id, engine::Ref* argument);

  bool mQuitting = false;
  bool mGameOverShown = false;

 private:
  cBattleScene& mScene;
};
