#pragma once
// Battle-prepare's daily challenge banner: it waits behind the screen's panel and slides
// out below it while a challenge is complete and not claimed, naming that challenge; a
// touch opens the daily challenge popup, and when the popup closes the banner slides
// back and looks again. One popup at a time: touches while it is open, and challenge
// replies raised by the popup's own fetching, open nothing more.

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Label;
}
class cButton;
class cDailyChallengePopup;
class cMenuCurrency;
class cRequestWait;
class cSceneBase;

class cDailyChallengeBanner : public engine::Node, public cEventListener {
 public:
  static constexpr int kBusyZ = 100;
  static constexpr int kPopupZ = 120;
  static constexpr float kSlideTime = 0.5f;
  // In the panel's coordinates (its centre, 300 above its bottom edge and 382 above the
  // window's): behind it, and out below it with its text in the window.
  static const engine::Vec2 kHiddenAt;
  static const engine::Vec2 kShownAt;

  // The screen and its currency bar are not owned. The caller adds the banner to the
  // panel behind the panel's own picture.
  static cDailyChallengeBanner* create(cSceneBase* screen, cMenuCurrency* currencyBar);

  void onClickBtnDailyChallenge(engine::Ref* sender);
  void onRequestDailyChallengeSuccess(engine::Ref* sender);
  void hideBanner(engine::Ref* sender);
  void showBanner();
  void onShowDailyChallengeBanner(engine::Ref* sender);

  cButton* getButton() const { return mButton; }
  engine::Label* getText() const { return mText; }
  cDailyChallengePopup* getPopup() const { return mPopup.get(); }
  bool isShown() const;
  // Popups opened since the banner was made.
  int getPopupsOpened() const { return mOpened; }

 private:
  cDailyChallengeBanner() = default;
  ~cDailyChallengeBanner() override;
  bool build(cSceneBase* screen, cMenuCurrency* currencyBar);
  bool isPopupOpen() const;

  cSceneBase* mScreen = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  cButton* mButton = nullptr;
  engine::Label* mText = nullptr;
  bool mShown = false;
  int mOpened = 0;
  engine::RefPtr<cRequestWait> mFetch;
  engine::RefPtr<cDailyChallengePopup> mPopup;
};
