#pragma once
// Screen 19: the league team (tabs I, II, III), league, rank, score and stamina, and the
// battle button that confirms the team with the backend and starts matchmaking for a
// league or a casual match. In the tutorial (mode 7) it starts the scripted battles.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryStaminaRefill.h"
#include "screens/battle_entry/cBattleLoadingPopup.h"
#include "screens/battle_entry/cEntrySceneBase.h"

class cPopupView;
class cSpinningCardPopup;

class cMenuCurrency;

namespace battle_entry {

class EntryGame;

class cBattlePrepare : public cEntrySceneBase {
 public:
  static constexpr int kScreenId = 19;
  // A new screen with one reference for the screen factory.
  static cBattlePrepare* create();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  bool onButtonPress(WidgetInfo* widget) override;
  void update(float dt) override;

  int getMode() const { return mMode; }
  bool isCasualSelected() const { return mCasual; }
  cBattleLoadingPopup* getMatchmakingPopup() const { return mWait.get(); }
  // The question, message or wait popup on show (tests answer it); null when none.
  cPopupView* getOpenDialog() const { return mDialog.get(); }
  // The tutorial's hint popup or veil and its arrow on show; null when none.
  cPopupView* getTutorialHint() const { return mTutorialHint.get(); }
  cTutorialPopupArrow* getTutorialArrow() const { return mTutorialArrow.get(); }
  // The refill's busy popup, the rating's busy popup and reward; null when none is on show.
  cSpinningCardPopup* getRefillBusyPopup() const { return mRefill ? mRefill->getBusyPopup() : nullptr; }
  cSpinningCardPopup* getRatingBusyPopup() const { return mRatingBusy.get(); }
  cPopupView* getRatingPopup() const { return mRating.get(); }

  void onClickbtnBattle();
  // A sign-up that succeeds while the tutorial's battle-prepare is open: the tutorial ends
  // and the player data is loaded again (EntryGame::completeSignUp).
  void onSignUpSuccess();
  // The rank button: the leaderboard popup over the screen.
  void onClickbtnRank();
  cPopupView* getLeaderboard() const { return mLeaderboard.get(); }
  void switchTeam(int index);
  void updateUI();

 private:
  cBattlePrepare();
  void setUpTutorialTeam();
  void startTutorialBattle();
  // The hint of the tutorial step the screen opens at (cBattlePrepareTutorial.cpp).
  void showTutorialHint();
  cTutorialPopup* showHintPopup(const std::string& key, float x, float y, float height);
  void showLeagueHints();
  void liftForHint(const std::string& control, bool arrowOnIt);
  void goStep();
  void onTeamConfirmed();
  void onOpponentFound(int battleMode);
  void endMatchmaking(const std::string& messageKey);
  void showMessage(const std::string& text);
  void showDialog(cPopupView* dialog);
  void showTab(bool casual);
  std::vector<int> shownTeam() const;
  // The play-battle gem mission's banner and the rate-the-game offer (cBattlePrepareOffers.cpp).
  void showPlayBattleMission();
  void offerRating();
  void onRatingRedeemed(bool granted);

  EntryGame* mGame = nullptr;
  int mMode = 1;
  bool mCasual = false;
  bool mStarting = false;
  engine::RefPtr<cBattleLoadingPopup> mWait;
  engine::RefPtr<cPopupView> mDialog;
  engine::RefPtr<cPopupView> mLeaderboard;
  int mShownLeague = 0;
  cMenuCurrency* mCurrency = nullptr;
  engine::RefPtr<cPopupView> mTutorialHint;
  engine::RefPtr<cTutorialPopupArrow> mTutorialArrow;
  std::unique_ptr<StaminaRefill> mRefill;
  engine::RefPtr<cSpinningCardPopup> mRatingBusy;
  engine::RefPtr<cPopupView> mRating;  // the offer, then the reward popup
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace battle_entry
