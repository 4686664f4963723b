#pragma once
// Screen 23, where every battle that reports a result ends: the title, the rewards
// counting up, the team's experience bars, then (league and casual matches) the league
// page with the points and the score bar, and Play, which leaves by the battle's mode.

#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryRules.h"

class cDrawCardPopup;
class cDrawHeroPopup;
class cDrawPopupYesNo;
class cMenuCurrency;
class cPopupBlank;
class cPopupItemOK;
class cPopupView;
class cSpinningCardPopup;

namespace engine {
class Animation;
}

namespace battle_entry {

class cVictory : public cSceneBase {
 public:
  static constexpr int kScreenId = 23;
  // The first page's timeline, in seconds from the opening.
  static constexpr float kCountStart = 2.0f;
  static constexpr float kBarsStart = 4.0f;
  static constexpr float kCountTick = 0.01f;
  // Fades, and a level gain's gem flight to the currency bar.
  static constexpr float kFade = 0.5f;
  // The league page's score bar: waits, then one whole bar per 3 s.
  static constexpr float kLeagueBarDelay = 2.2f;
  static constexpr float kLeagueBarSecondsPerBar = 3.0f;
  // The league change animation, then the new league's reward, from the league page's opening.
  static constexpr float kLeagueChangeStart = kLeagueBarDelay + 0.8f;
  static constexpr float kLeagueRewardStart = kLeagueChangeStart + 3.0f;
  // The deck offer waits this long over its card's reveal.
  static constexpr float kAutoInsertDelay = 1.5f;
  // The first page's pieces and the second page's buttons move into place in this long.
  static constexpr float kEntry = 1.0f;

  // A new screen with one reference for the screen factory.
  static cVictory* create();
  // The sprite frames named by `format` with each number from `first` to `last`, each shown
  // 1/fps s; null when a frame is missing.
  static engine::Animation* getAni(const std::string& format, int first, int last, float fps);

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  bool onButtonPress(WidgetInfo* widget) override;
  void update(float dt) override;

  int getMode() const { return mMode; }
  const ResultRewards& getRewards() const { return mRewards; }
  const LeaguePage& getLeaguePage() const { return mLeague; }
  bool isOnSecondPage() const { return mSecondPage; }
  bool isBuilt() const { return mBuilt; }
  // The second page's buttons have moved into place and take taps.
  bool areButtonsIn() const { return mButtonsIn; }
  cPopupView* getOpenDialog() const { return mDialog.get(); }
  const std::vector<WonCard>& getWonCards() const { return mCards; }
  cDrawCardPopup* getCardPopup() const { return mCardPopup.get(); }
  cDrawHeroPopup* getHeroPopup() const { return mHeroPopup.get(); }
  cDrawPopupYesNo* getAutoInsertOffer() const { return mOffer.get(); }
  cSpinningCardPopup* getBusyPopup() const { return mBusy.get(); }
  cMenuCurrency* getCurrencyBar() const { return mCurrency; }
  // The new league's reward, opened 6 s into the league page when the match reached a league
  // for the first time; null before.
  cPopupItemOK* getLeagueRewardPopup() const { return mLeagueReward.get(); }

  // Reveals the next card won, or opens the second page when none is left.
  void playCardCreateEffect();
  void toNextPage();
  void onClickBtnBack();
  // Opens the recording's share view and claims the daily share reward when it is due.
  void onClickBtnSaveVideo();
  // Sends the last opponent a friend request, once per screen.
  void onClickBtnAddFriend();

 private:
  void pointAtPlay();
  cVictory();
  void takeTutorialSteps();
  void showTitle();
  void buildRewards();
  void buildHeroes();
  void showLevelGain(const std::string& slot, const ResultHero& hero);
  void celebrate(const std::string& slot, const ResultHero& hero);
  void enterFirstPage();
  // The second page's buttons rise into place after `wait` and take taps once there.
  void enterButtons(float wait, bool all);
  void buildLeaguePage();
  void enterLeaguePage();
  void playLeagueChange();
  void openLeagueReward();
  // A piece ("emblem", "stars", "flash", ...) of the old or the new emblem.
  engine::Node* leaguePiece(bool newEmblem, const std::string& piece);
  void tickCounts();
  void tickHeroBars();
  void tickLeagueBar(float dt);
  void onCardConfirmed();
  void offerAutoInsert(int cardId);
  void closeReveal();

  struct Count {
    std::string label;
    std::vector<int> values;
    std::size_t shown = 0;
  };
  struct HeroBar {
    std::string slot;
    ResultHero hero;
    bool finished = false;
  };

  EntryGame* mGame = nullptr;
  int mMode = 1;
  int mTutorialExp = 0;
  bool mBuilt = false;
  bool mSecondPage = false;
  bool mPlayPressed = false;
  bool mAddFriendPressed = false;
  int mShareGems = 0;
  float mTime = 0;
  float mLeagueTime = -1;
  ResultRewards mRewards;
  LeaguePageInputs mLeagueIn;
  LeaguePage mLeague;
  engine::RefPtr<cPopupItemOK> mLeagueReward;
  engine::Node* mFirework = nullptr;
  std::vector<Count> mCounts;
  std::vector<HeroBar> mHeroes;
  engine::RefPtr<cPopupView> mDialog;
  cMenuCurrency* mCurrency = nullptr;
  bool mCurrencyRefreshed = false;
  bool mGemFlights = false;
  bool mButtonsIn = false;
  std::vector<WonCard> mCards;
  std::size_t mNextCard = 0;
  bool mRevealing = false;
  engine::RefPtr<cPopupBlank> mVeil;
  engine::RefPtr<cDrawCardPopup> mCardPopup;
  engine::RefPtr<cDrawHeroPopup> mHeroPopup;
  engine::RefPtr<cDrawPopupYesNo> mOffer;
  engine::RefPtr<cSpinningCardPopup> mBusy;
};

}  // namespace battle_entry
