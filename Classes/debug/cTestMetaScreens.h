/*
 * The four classes keep no fields of their own: each passes its screen id to cTestUIBase, builds
 * its buttons in onInit and finds what a click refers to in the sender's tag.
 */
#pragma once
// Small test screens that fire one controller action per button: hero management (5),
// the dust shop (8), the practice battles (10) and the locales (11).

#include "debug/cTestUIBase.h"

class cTestHeroManagement : public cTestUIBase {
 public:
  static constexpr int kScreenId = 5;
  cTestHeroManagement() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  void onClickSellAll(cButton* sender);
  void onClickConfirmTeam(cButton* sender);
};

class cTestDustShop : public cTestUIBase {
 public:
  static constexpr int kScreenId = 8;
  cTestDustShop() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  // Needs a sender whose tag packs hero and slot, as onInit sets it.
  void onClickBuyCard(cButton* sender);
  void onClickBuyToken(cButton* sender);
};

class cTestPVE : public cTestUIBase {
 public:
  static constexpr int kScreenId = 10;
  // Shown after a win and after a loss alike.
  static constexpr int kResultScreenId = 23;
  cTestPVE() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  void onClickBattle(cButton* sender);
  void onClickWin(cButton* sender);
  void onClickLose(cButton* sender);

 private:
  // Reached through the win and loss events, not from a button.
  void onResult(engine::Ref* sender);
};

class cTestLocalization : public cTestUIBase {
 public:
  static constexpr int kScreenId = 11;
  cTestLocalization() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;
  void onClickChangeLocale(cButton* sender);
};
