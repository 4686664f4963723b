#pragma once
// The loading screen (18): walks the game controller's start-up chain one action at a
// time, each step waiting for one event, with a progress bar, a status text with dots
// and a detail text. A returning player goes on into the main menu; a new player is
// offered to recover an account through the games service and then handed to the
// tutorial. Realtime connects that fail are tried a few times with a pause, then the
// chain goes on without realtime. Opened again for a privileged account, it first offers
// a panel of debug buttons (cLoadingDebugPanel.cpp) and waits for one.

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cProgressBar;
class cSpinningCardPopup;

class cLoading : public cSceneBase {
 public:
  static constexpr int kScreenId = 18;
  cLoading();

  void onInit(engine::Ref* argument) override;
  void onRemoveAnimation(float delay) override;
  void onEnterAnimation() override {}
  void onConnectPhotonFail(engine::Ref* sender) override;
  void onConnectPhotonSuccess(engine::Ref* sender) override;

  void connectToParse();
  void login();
  void playTutorial();

  void onConnectParseSuccess(engine::Ref* sender);
  void onRequestGameConfigSuccess(engine::Ref* sender);
  void onRequestCardDefDataSuccess(engine::Ref* sender);
  void onCheckPatchResourceFileSuccess(engine::Ref* sender);
  void onPatchResourceFileSuccess(engine::Ref* sender);
  void onLoginSuccess(engine::Ref* sender);
  void onSignUpSuccess(engine::Ref* sender);
  void onRequestPlayerDataSuccess(engine::Ref* sender);
  void onRetrieveQueuedIAPItemPaymentReceiptSuccess(engine::Ref* sender);
  void onRequestIAPDataSuccess(engine::Ref* sender);
  void onProceedIncompletedIAPItemSuccess(engine::Ref* sender);
  void onRequestDrawEventHeroSuccess(engine::Ref* sender);
  void onLoginGameCenterSuccess(engine::Ref* sender);
  void onLoginGameCenterFail(engine::Ref* sender);
  void onGameLogicRequestPlayerInfoWithGameCenterIdSuccess(engine::Ref* sender);
  void onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref* sender);

  int getCurrentStep() const { return mStep; }
  // Every progress target the bar was given, in order.
  const std::vector<float>& getProgressTargets() const { return mProgressTargets; }
  cProgressBar* getProgressBar() const { return mProgressBar; }
  engine::Label* getStatusLabel() const { return mStatusLabel; }
  engine::Label* getDetailLabel() const { return mDetailLabel; }
  int getRealtimeAttempts() const { return mRealtimeAttempts; }
  // The debug panel's buttons in creation order (empty when no panel was offered).
  const std::vector<cButton*>& getDebugButtons() const { return mDebugButtons; }
  bool getSkipTutorial() const { return mSkipTutorial; }
  bool getResetTutorialTrigger() const { return mResetTutorialTrigger; }

  // The debug panel's handlers.
  void onClickBtnLogin(engine::Ref* sender);
  void onClickBtnDeleteAccount(engine::Ref* sender);
  void onClickBtnResumeTutorial(engine::Ref* sender);
  void onClickBtnResetTutorial(engine::Ref* sender);
  void onClickBtnCreateAccount(engine::Ref* sender);
  void onClickBtnSkipTutorial(engine::Ref* sender);
  void onClickBtnResetTutorialTrigger(engine::Ref* sender);
  void onClickBtnOfflineMode(engine::Ref* sender);

 private:
  void build();
  void onFrame(engine::Ref* sender);
  void setProgress(float value);
  void layOut(const std::string& status);
  void offerRecovery();
  void connectRealtime();
  void connectChat();
  void finish();
  void closeSpinner();
  void buildDebugPanel();
  void createTestBtn(const std::string& text, void (cLoading::*handler)(engine::Ref*), int tag);
  void hideDebugButtons();
  void relabelSwitch(int tag, const char* name, bool on);

  int mStep = 0;
  bool mFollowPatchProgress = false;
  bool mSkipTutorial = false;
  bool mResetTutorialTrigger = false;
  bool mFinished = false;
  int mRealtimeAttempts = 0;
  int mRealtimeRetries = 4;
  float mRealtimeRetryPause = 1.0f;
  float mRemoveExtraTime = 1.0f;
  int mDotFrames = 12;
  std::vector<float> mProgressTargets;
  engine::Sprite* mSpinningCard = nullptr;
  engine::Label* mStatusLabel = nullptr;
  engine::Label* mDetailLabel = nullptr;
  cProgressBar* mProgressBar = nullptr;
  engine::RefPtr<cSpinningCardPopup> mSpinner;
  std::vector<cButton*> mDebugButtons;
};
