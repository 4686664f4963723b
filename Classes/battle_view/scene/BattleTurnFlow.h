#pragma once
// The turn's course: the opening, the banner and coin, the view states of each phase, the end of turn, the turn timers
// and the disconnect countdowns. A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"

class BattleTurnFlow {
 public:
  explicit BattleTurnFlow(cBattleScene& scene) : mScene(scene) {}
  BattleTurnFlow(const BattleTurnFlow&) = delete;
  BattleTurnFlow& operator=(const BattleTurnFlow&) = delete;

  // The rules' notifications the scene hands on.
  void onStartGame();
  void onPreTurnBegin();
  void onTurnBegin(BattlePlayer* active);
  void onConfirmEndTurn(BattlePlayer* active);
  void onTurnEnd(BattlePlayer* active);
  void onDisconnceted(BattlePlayer* player);
  void onReconnceted(BattlePlayer* player);
  // Online battles drop the realtime connection while the application is away (the
  // disconnection's countdown and reconnect follow); against the computer the own player
  // is reported away and back.
  void onAppEnterBackground();
  void onAppEnterForeground();
  void confirmEndTurn();
  void checkEndTurnReady();
  void onBattleStepAnimationDone(ViewProtocol::NextMove move);
  void showTurnBanner();
  void throwCoin();
  // Says who goes first; turn 1 begins once the words have been read and have gone.
  void showWhoFirst();
  void onSceneTurnBegin();
  void onSceneDrawCardReady();
  void onSceneUseCardReady();
  void checkDrawPhaseDone();
  void showNotification(const std::string& text);
  void playOpening();
  void onDecisionTimesUp();
  void remindEndTurn(bool on);
  // The end-turn button's place in the layout, which its drop-in ends at.
  engine::Vec2 endTurnButtonHome();
  void checkTimeoutEvents();
  int64_t gameNow() const;

  int mTurnDrawCount = 0;
  bool mSceneTurnBegun = false;
  bool mEndTurnPressed = true;
  bool mTurnEndChecked = false;
  BattleTurnTimers mTimers;

 private:
  cBattleScene& mScene;
  std::optional<engine::Vec2> mEndTurnHome;
};
