#pragma once
// The daily login reward popup: the backend's login campaign with one reward a day, today's
// reward with its claim button, tomorrow's reward, and the collection the campaign's
// featured hero gathers over all its days. A claim shows its reward (gems, or the card
// reveal with the new-hero popup or the deck offer) and the reward's OK closes the popup.

#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"
#include "screens/collection/DailyLoginRules.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CardDef;
class cButton;
class cCardDetail;
class cCardDetailSmall;
class cCardRewardReveal;
class cMenuCurrency;
class cPopupItemOK;
class cRequestWait;

class cDailyLoginRewardPopup : public cPopupView, public cEventListener {
 public:
  static constexpr int kSpinnerZ = 120;
  static constexpr int kRewardZ = 140;

  // Null when the campaign has no day for the player's today.
  static cDailyLoginRewardPopup* create();
  void setCurrencyBar(cMenuCurrency* bar) { mCurrency = bar; }

  void onClickBtnClose(engine::Ref* sender);
  void onClickBtnClaim(engine::Ref* sender);

  const daily_login::Days& getDays() const { return mDays; }
  cButton* getClaimButton() const { return mClaim; }
  cButton* getCloseButton() const { return mClose; }
  engine::Sprite* getBackground() const { return mBackground; }
  engine::Label* getDayCounter() const { return mDayCounter; }
  engine::Sprite* getFeaturedHeroArt() const { return mHeroArt; }
  cCardDetail* getTodayCardTile() const { return mTodayTile; }
  // Tomorrow's card tile or gem box; null on the campaign's last day.
  engine::Node* getTomorrow() const { return mTomorrow; }
  const std::vector<cCardDetailSmall*>& getCollectionTiles() const { return mCollection; }
  // The full collection's panel, its title and each tile's "x N" count (in the tiles' order).
  engine::Sprite* getCollectionPanel() const { return mCollectionPanel; }
  engine::Label* getCollectionTitle() const { return mCollectionTitle; }
  const std::vector<engine::Label*>& getCollectionCounts() const { return mCollectionCounts; }
  bool isClaiming() const;
  cPopupItemOK* getGemRewardPopup() const { return mGemReward.get(); }
  cCardRewardReveal* getCardReveal() const { return mReveal.get(); }

 private:
  cDailyLoginRewardPopup() = default;
  bool build();
  void buildCollection(const DailyLoginRewardDef& campaign);
  void addFeaturedHeroArt(int heroId);
  engine::Node* gemBox(int gems);
  cCardDetail* cardTile(CardDef* card);
  void showReward();

  daily_login::Days mDays;
  int mTodayGems = 0;
  CardDef* mTodayCard = nullptr;
  int mTodayCount = 0;
  cMenuCurrency* mCurrency = nullptr;
  engine::Sprite* mBackground = nullptr;
  engine::Sprite* mTodayFlag = nullptr;
  cButton* mClose = nullptr;
  cButton* mClaim = nullptr;
  engine::Label* mDayCounter = nullptr;
  engine::Sprite* mHeroArt = nullptr;
  cCardDetail* mTodayTile = nullptr;
  engine::Node* mTomorrow = nullptr;
  std::vector<cCardDetailSmall*> mCollection;
  engine::Sprite* mCollectionPanel = nullptr;
  engine::Label* mCollectionTitle = nullptr;
  std::vector<engine::Label*> mCollectionCounts;
  engine::RefPtr<cRequestWait> mClaimWait;
  engine::RefPtr<cPopupItemOK> mGemReward;
  engine::RefPtr<cCardRewardReveal> mReveal;
};
