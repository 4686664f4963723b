#pragma once
// The sale-package offer of the main menu: a banner that pages by itself through the
// packages not bought yet, and the popup of one package that buys it through the store.
// A package's pictures and texts are named after its key (menu_rules::salePackageKey).

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/core/cEventDispatcher.h"
#include "framework/dialogs/cPopupView.h"
#include "model/PlayerRecords.h"
#include "screens/menu/cDropInfo_Popup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cCardDetail;
class cMenuCurrency;
class cPopupBlank;

// Turns to the next page every few seconds while nobody touches it; a drag snaps to a page.
class cSalePackageScrollView : public cDropInfoScrollView {
 public:
  static constexpr unsigned long kTurnAfterMs = 4000;  // since the last turn or touch
  static cSalePackageScrollView* create(const engine::Size& viewSize, int pageCount);
  void jumpToPage(int page);  // from 1
  int getCurrentPage() const;
  int getPageCount() const { return mPageCount; }
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  void startTimer();
  void tick();
  int mPageCount = 0;
  unsigned long mLastTurn = 0;  // cSystemTime milliseconds
};

class cSalePackageButton : public engine::Layer, public cEventListener {
 public:
  static constexpr float kWidth = 393, kHeight = 142, kPageWidth = 321, kPageHeight = 124;
  static cSalePackageButton* create();
  bool init() override;
  void updateUI();
  void onClickBtnSalePackage(engine::Ref* sender);
  const std::vector<cButton*>& getPages() const { return mPages; }
  cSalePackageScrollView* getPager() const { return mPager; }

 private:
  std::vector<cButton*> mPages;
  cSalePackageScrollView* mPager = nullptr;
};

class cSalePackagePopup : public cPopupView, public cEventListener {
 public:
  static cSalePackagePopup* create(const IAPDef& offer);
  ~cSalePackagePopup() override;
  void setCurrencyBar(cMenuCurrency* bar);
  void setBanner(cSalePackageButton* banner) { mBanner = banner; }
  void onClickBtnBuy(engine::Ref* sender);
  void onBuyIAPSuccess(engine::Ref* sender);
  void onBuyIAPFail(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);

  cButton* getBuyButton() const { return mBuy; }
  cButton* getCloseButton() const { return mClose; }
  engine::Label* getOldPriceLabel() const { return mOldPrice; }
  engine::Label* getPriceLabel() const { return mPrice; }
  const std::vector<cCardDetail*>& getCards() const { return mCards; }
  bool isPurchasing() const { return mVeil != nullptr; }

 private:
  bool init(const IAPDef& offer);
  void addCards(const engine::Size& bg);
  void addPrices(const engine::Size& bg);
  void closeVeil();

  IAPDef mOffer;
  std::string mKey;
  engine::Sprite* mBackground = nullptr;
  std::vector<cCardDetail*> mCards;
  engine::Label* mGold = nullptr;
  engine::Label* mGem = nullptr;
  engine::Label* mOldPrice = nullptr;
  engine::Label* mPrice = nullptr;
  cButton* mBuy = nullptr;
  cButton* mClose = nullptr;
  engine::RefPtr<cPopupBlank> mVeil;
  engine::RefPtr<cMenuCurrency> mCurrency;
  engine::RefPtr<cSalePackageButton> mBanner;
};
