#pragma once
// The test hub (screen 1): opens the other test screens and the main menu, and fires a
// few account actions. Its account switch by games-service id asks before it replaces
// the stored account.

#include "debug/cTestUIBase.h"

class cTestMainMenu : public cTestUIBase {
 public:
  static constexpr int kScreenId = 1;
  cTestMainMenu() : cTestUIBase(kScreenId) {}

  void onInit(engine::Ref* argument) override;

  void onClickRefillStamina(cButton* sender);
  void onClickEditName(cButton* sender);
  void onClickRating(cButton* sender);
  void onClickShareVideo(cButton* sender);
  void onClickGameCenterAccount(cButton* sender);
  void onClickConfirmSwitch(cButton* sender);
  // Handlers kept for manual checks; no button calls them.
  void onClickAnalyticsTest(cButton* sender);
  void onClickWebPageTest(cButton* sender);

 private:
  void onGameCenterSignedIn(engine::Ref* sender);
  void lookUpGameCenterAccount();
  void onGameCenterAccountFound(engine::Ref* sender);
  void onGameCenterAccountMissing(engine::Ref* sender);

  bool mConfirmShown = false;
};
