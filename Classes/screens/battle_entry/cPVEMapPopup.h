#pragma once
// The campaign battle popup over the adventure screen: the battle's prize, the player's
// and the enemy's heroes as its file names them, the stamina cost, and the battle button
// that asks the backend to play the battle and opens it on the battle screen (mode 8).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryStaminaRefill.h"

class cSceneBase;
class cSpinningCardPopup;
class cMenuCurrency;
class cPopupView;

namespace battle_entry {

// The heroes of a campaign battle file's sides: the local player's, then the others'.
struct MapBattleTeams {
  std::vector<int> player;
  std::vector<int> enemy;
};
// False (with a log line) when the file is missing or not a battle file.
bool readMapBattleTeams(const std::string& path, MapBattleTeams& teams);

class cPVEMapPopup : public engine::Node {
 public:
  // Null when the battle's file cannot be read: the slot opens nothing.
  // `currency`: the screen's bar, the gem shop's way in for a refill without the gems.
  static cPVEMapPopup* create(cSceneBase* screen, const MapBattle& battle, cMenuCurrency* currency = nullptr);

  const MapBattle& getBattle() const { return mBattle; }
  const MapBattleTeams& getTeams() const { return mTeams; }
  // The battle button: the backend is asked, then the battle screen opens. At tutorial
  // step 58 a new player signs up first and the battle follows the sign-up chain (joined
  // again when a popup left during it is opened again).
  void onClickBtnBattle();
  // The plus button: the stamina refill, as on battle-prepare.
  void onClickBtnStaminaRefill();
  // The stamina and its timer (every frame).
  void updateUI();
  // The refill's question or message on show, and its busy popup; null when none.
  cPopupView* getOpenDialog() const { return mDialog.get(); }
  cSpinningCardPopup* getRefillBusyPopup() const { return mRefill ? mRefill->getBusyPopup() : nullptr; }
  // The close button: the popup goes with its busy popup and its waits' late answers.
  void close();
  // The back key and the busy popup's leave: as the close button.
  void leave();
  // The sign-up of the chain started here succeeded (the game's part: EntryGame::completeSignUp).
  void onSignUpSuccess();
  void update(float dt) override;
  // The sign-up chain's stage (0 before it, 1 to 5 running, 6 connected).
  int getSignUpState() const { return mSignUpState; }
  cSpinningCardPopup* getBusyPopup() const { return mBusy.get(); }
  // The reward hint of the tutorial and its arrow (on the reward card, then on the
  // battle button); null when none is on show.
  cTutorialPopup* getTutorialHint() const { return mHint.get(); }
  cTutorialPopupArrow* getTutorialArrow() const { return mArrow.get(); }
  cTutorialPopupBlank* getTutorialVeil() const { return mVeil.get(); }

 private:
  bool init(cSceneBase* screen, const MapBattle& battle, cMenuCurrency* currency);
  void showDialog(cPopupView* dialog);
  void signUp(EntryGame& game);
  void showBusy(const std::string& text);
  void closeBusy();
  void startBattle(EntryGame& game);
  void showReward(const MapBattle& battle);
  void fitRewardLabel();
  void showPrizeHero(int heroId);
  // The reward hint of tutorial step 57 and of battle 2 (cPVEMapPopupTutorial.cpp).
  void showTutorialHint(EntryGame& game);
  void showRewardHint(const std::string& key, bool thenBattle);
  void closeRewardHint(bool thenBattle);
  void setRewardPartsZ(int firstZ);

  cSceneBase* mScreen = nullptr;
  MapBattle mBattle;
  MapBattleTeams mTeams;
  bool mStarting = false;
  bool mClosed = false;
  int mSignUpState = 0;
  // The popup waits for the sign-up chain: a chain that ends without its battle failed.
  bool mWaitingForSignUp = false;
  engine::RefPtr<cSpinningCardPopup> mBusy;
  engine::Node* mRewardCard = nullptr;  // the prize card's view, a child of its box
  engine::RefPtr<cTutorialPopup> mHint;
  engine::RefPtr<cTutorialPopupArrow> mArrow;
  engine::RefPtr<cTutorialPopupBlank> mVeil;
  engine::RefPtr<cPopupView> mDialog;
  std::unique_ptr<StaminaRefill> mRefill;
};

}  // namespace battle_entry
