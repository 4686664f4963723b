#pragma once
// Screen 24: the campaign map (two pages of twelve battles, each opening the campaign
// battle popup) and practice against a computer team drawn from the player's heroes.

#include <map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "screens/battle_entry/cEntrySceneBase.h"

class cPopupView;

class cMenuCurrency;

namespace battle_entry {

class EntryGame;
class cPVEMapPopup;

class cAdventurePrepare : public cEntrySceneBase {
 public:
  static constexpr int kScreenId = 24;
  static constexpr int kSlots = 12;
  // A new screen with one reference for the screen factory.
  static cAdventurePrepare* create();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  bool onButtonPress(WidgetInfo* widget) override;

  int getMode() const { return mMode; }
  cPVEMapPopup* getMapPopup() const { return mPopup.get(); }
  cPopupView* getOpenDialog() const { return mDialog.get(); }
  // The tutorial's veil over the map (step 56); null when none.
  cPopupView* getTutorialVeil() const { return mTutorialVeil.get(); }
  // The battle id a map slot holds on the current page; 0 when none.
  int battleOfSlot(int slot) const;

  // Draws a new computer team, or copies the practice team once a touch was dragged off the
  // edit button (the copy flag, kept until the screen goes); back-row heroes first.
  void renewComputerTeam();
  bool copiesPracticeTeam() const { return mCopyPracticeTeam; }
  void onClickbtnEditTeamToEnemy(engine::Ref* sender);
  void onClickbtnRefresh(engine::Ref* sender);
  void updatePveMapUI();

 private:
  cAdventurePrepare();
  void showPage(bool practice);
  void startPractice();
  void openMapBattle(int slot);
  void showMessage(const std::string& key);
  void bobArrow(engine::Node* arrow, bool on);
  void showPrizeHero(engine::Node* holder, int heroId);
  // Tutorial step 56: the map veiled but for its first battle (cAdventurePrepareTutorial.cpp).
  void showTutorialHint();

  EntryGame* mGame = nullptr;
  int mMode = 8;
  bool mCopyPracticeTeam = false;
  std::vector<int> mSlotBattles;
  engine::RefPtr<cPVEMapPopup> mPopup;
  engine::RefPtr<cPopupView> mDialog;
  std::map<engine::Node*, engine::Vec2> mArrowBases;
  cMenuCurrency* mCurrency = nullptr;
  engine::RefPtr<cPopupView> mTutorialVeil;
};

}  // namespace battle_entry
