#pragma once
// The start-up test screen (screen 0): the start-up chain one step at a time with a log
// line per step, an offline start with plenty of everything, and a tutorial start.

#include "debug/cTestUIBase.h"

class cTestStartGame : public cTestUIBase {
 public:
  static constexpr int kScreenId = 0;
  cTestStartGame() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  int getRealtimeAttempts() const { return mRealtimeAttempts; }

  void onClickBtnConnectToParse(cButton* sender);
  void onClickBtnDebug(cButton* sender);
  void onClickBtnTutorial(cButton* sender);
  void onConnectPhotonSuccess(engine::Ref* sender) override;
  void onConnectPhotonFail(engine::Ref* sender) override;

 private:
  void onFrame(engine::Ref* sender);
  void onConnected(engine::Ref* sender);
  void onPatched(engine::Ref* sender);
  void onSignedUp(engine::Ref* sender);
  void onLoggedIn(engine::Ref* sender);
  void onPlayerData(engine::Ref* sender);
  void onReceiptsDone(engine::Ref* sender);
  void onEventHero(engine::Ref* sender);
  void requestPlayerData();
  // Loads the definitions and gives every card 10 copies and these currencies.
  static void startWithoutServer(int gems, int gold, int tokens, int dust);

  bool mPatching = false;
  bool mReconnectDue = false;
  int mRealtimeAttempts = 0;
};
