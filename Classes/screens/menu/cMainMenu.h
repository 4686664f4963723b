#pragma once
// The main menu (15): the hub from which the player reaches league play, the adventure
// map, the hero roster and the card-draw shop, with the menu background, the currency
// bar, the daily buttons, the options and the discount badge. It hosts the tutorial's
// first steps.

#include <functional>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"

namespace engine {
class Sprite;
}
class cButton;
class cSalePackageButton;
class cDrawCardPopup;
class cDrawHeroPopup;
class cMainBG;
class cMenuCurrency;
class cRequestWait;
class cSpinningCardPopup;
class cTutorialPopup;
class cTutorialPopupArrow;

class cMainMenu : public cSceneBase {
 public:
  static constexpr int kScreenId = 15;
  cMainMenu();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

  void onClickBtnPlay(engine::Ref* sender);
  void onRequestIAPDataSuccess(engine::Ref* sender);
  void onClickBtnAdventures(engine::Ref* sender);
  void onClickBtnTeam(engine::Ref* sender);
  void onClickBtnSkill(engine::Ref* sender);
  void onClickBtnChat(engine::Ref* sender);
  void onClickBtnOption(engine::Ref* sender);
  void onClickBtnDailyLoginReward(engine::Ref* sender);
  void onClickBtnDailyChallenge(engine::Ref* sender);
  void onClickBtnRec(engine::Ref* sender);
  void onClickBtnTestMenu(engine::Ref* sender);
  void onRequestDailyLoginRewardSuccess(engine::Ref* sender);
  void onRequestDailyChallengeSuccess(engine::Ref* sender);
  void onClaimDailyLoginRewardSuccess(engine::Ref* sender);
  // The daily challenge popup opening by itself: the league reward dates and the
  // challenges known (1, 2), then the check (no argument).
  void onShowDailyChallengePopup1(engine::Ref* sender);
  void onShowDailyChallengePopup2(engine::Ref* sender);
  void onShowDailyChallengePopup(engine::Ref* sender);
  void onLoginGameCenterSuccess(engine::Ref* sender);
  void onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref* sender);
  void onLoginGameUserCancelled(engine::Ref* sender);
  void moveOutBar();
  void moveInBar() {}
  void updateUI() {}

  cMainBG* getBackground() const { return mBackground; }
  cMenuCurrency* getCurrencyBar() const { return mCurrency; }
  cButton* getPlayButton() const { return mPlay; }
  cButton* getAdventuresButton() const { return mAdventures; }
  cButton* getRosterButton() const { return mRoster; }
  cButton* getDrawShopButton() const { return mDrawShop; }
  cButton* getOptionsButton() const { return mOptions; }
  cButton* getChatButton() const { return mChat; }
  cButton* getLoginRewardButton() const { return mLoginReward; }
  cButton* getDailyChallengeButton() const { return mDailyChallenge; }
  engine::Node* getDiscountBadge() const { return mDiscountBadge; }
  cSalePackageButton* getSaleBanner() const { return mSaleBanner; }
  cTutorialPopup* getTutorialDialog() const { return mTutorialDialog; }
  cDrawCardPopup* getGiftCard() const { return mGiftCard.get(); }
  cDrawHeroPopup* getGiftHero() const { return mGiftHero.get(); }
  // The daily login reward or daily challenge popup last opened (it may have closed since).
  engine::Node* getDailyPopup() const { return mDailyPopup.get(); }
  // The spinner while a daily popup's data loads; null when nothing is awaited.
  cSpinningCardPopup* getSpinner() const;
  // True while the daily challenge popup's own opening still waits for a reply.
  bool isAwaitingDailyChallengeReplies() const;

 private:
  cButton* bigButton(const char* normal, const char* down, const std::string& captionKey, int shift);
  cButton* barButton(const char* face, const char* icon, const std::string& captionKey, bool fromLeft);
  cButton* sideButton(const char* image, const engine::Size& size, const std::string& captionKey);
  void addDiscountBadge();
  void slideIn();
  void leaveTo(int screen, engine::Ref* argument, float delay);
  void showTutorialStep();
  void showReadyDialog();
  // The tutorial's gift: a card reveal, then its hero's.
  void revealGift(int cardId, int heroId, int z, std::function<void()> done);
  void signInToGamesService();
  // A daily popup's data: the spinner until `event`, a failure event 1-5 or a no-op;
  // `loaded` runs on `event` only.
  void waitFor(int event, const char* action, const std::function<void()>& send,
               void (cMainMenu::*loaded)(engine::Ref*));
  // False when nothing opened (one already on show, or no popup registered).
  bool openDailyPopup(const char* name);
  // Learns what the automatic daily challenge popup needs, then checks.
  void startDailyChallengeAutoPopup();

  cMainBG* mBackground = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  cButton* mPlay = nullptr;
  cButton* mAdventures = nullptr;
  cButton* mRoster = nullptr;
  cButton* mDrawShop = nullptr;
  cButton* mChat = nullptr;
  cButton* mOptions = nullptr;
  cButton* mRec = nullptr;
  cButton* mLoginReward = nullptr;
  cButton* mDailyChallenge = nullptr;
  engine::Node* mDiscountBadge = nullptr;
  cSalePackageButton* mSaleBanner = nullptr;
  engine::RefPtr<cRequestWait> mDailyWait;
  engine::RefPtr<engine::Node> mDailyPopup;
  // What the automatic daily challenge popup waits for before its check.
  bool mBattleRewardKnown = false;
  bool mChallengesKnown = false;
  engine::RefPtr<cRequestWait> mBattleRewardWait;
  engine::RefPtr<cRequestWait> mChallengesWait;
  cTutorialPopup* mTutorialDialog = nullptr;
  engine::RefPtr<cDrawCardPopup> mGiftCard;
  engine::RefPtr<cDrawHeroPopup> mGiftHero;
  float mBarSlideDelay = 0.3f;
  float mIconSlideDelay = 0.5f;
  float mBarSlideTime = 1.0f;
  float mLeaveDelay = 1.1f;
  float mLeaveDelayBars = 1.0f;
};
