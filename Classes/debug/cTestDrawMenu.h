#pragma once
// The draw test menu (screen 7): single and ten-card draws for gold and gems, the event
// hero, and a 10,000-draw simulation that spends real currency at the backend and stops
// at its cap or at the first refused draw.

#include "debug/DrawSimulation.h"
#include "debug/cTestUIBase.h"

class cTestDrawMenu : public cTestUIBase {
 public:
  static constexpr int kScreenId = 7;
  enum Button { kGold1, kGold10, kGem1, kGem10, kEventHero, kSimulateGold, kSimulateGem };
  cTestDrawMenu() : cTestUIBase(kScreenId) {}

  void onInit(engine::Ref* argument) override;

  void onClickGold1(cButton* sender);
  void onClickGold10(cButton* sender);
  void onClickGem1(cButton* sender);
  void onClickGem10(cButton* sender);
  void onClickEventHero(cButton* sender);
  void onClickSimulateGold(cButton* sender);
  void onClickSimulateGem(cButton* sender);

  const debug_screens::DrawSimulation& simulation() const { return mSimulation; }
  void updateLabels();

 private:
  void onFrame(engine::Ref* sender);
  void onCardsDrawn(engine::Ref* sender);
  void onDrawRefused(engine::Ref* sender);
  void draw(bool gold, int count);
  void simulate(bool gem);

  // Set by a simulation button and kept while the screen lives: later draws of this visit
  // count as simulation replies too.
  bool mSimulated = false;
  debug_screens::DrawSimulation mSimulation;
};
