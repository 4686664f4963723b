#pragma once
// The gem shop popup: the store's gem products sorted by gems, one row each; a tap buys
// the row's product through the store, and the redeemed purchase refreshes the currency
// bar that opened the popup.

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/widgets/cButton.h"
#include "model/PlayerRecords.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine
class cMenuCurrency;
class cPopupBlank;

class cIAPTag : public cButton {
 public:
  static cIAPTag* create(int row, const IAPDef& offer, bool swallowTouches);
  void updateIAPTag() {}
  // The badge of a row position: 10, 20 and 40 on rows 2 to 4, none elsewhere.
  static int badgeOfRow(int row);
  static const char* iconOfRow(int row);

 private:
  bool init(int row, const IAPDef& offer, bool swallowTouches);
};

class cIAP : public cPopupView, public cEventListener {
 public:
  static constexpr float kRowHeight = 153;
  static cIAP* create();
  bool init();
  void setCurrencyBar(cMenuCurrency* bar) { mCurrency = bar; }
  void updateIAPUI();
  void onRequestIAPDataSuccess(engine::Ref* sender);
  void onClickbtnIapTag(engine::Ref* sender);
  void onBuyIAPSuccess(engine::Ref* sender);
  void onBuyIAPFail(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  void clearRankTopList();
  static float getRankTagHeightByRow(int row) { return static_cast<float>(row) * kRowHeight + 20; }
  static bool sortByGem(const IAPDef& a, const IAPDef& b) { return a.getGem() < b.getGem(); }

  // Opens the shop over the bar's screen (the bar's plus button).
  static void openFrom(cMenuCurrency& bar);

  engine::Label* getLoadingLabel() const { return mLoading; }
  engine::Node* getList() const { return mList; }
  cButton* getCloseButton() const { return mClose; }
  bool isPurchasing() const { return mVeil != nullptr; }

 private:
  void closeVeil();
  void message(const char* key);

  engine::Node* mListArea = nullptr;
  engine::ScrollView* mScroll = nullptr;
  engine::Node* mList = nullptr;
  engine::Label* mLoading = nullptr;
  cButton* mClose = nullptr;
  engine::RefPtr<cPopupBlank> mVeil;
  engine::RefPtr<cMenuCurrency> mCurrency;
  engine::Size mListSize;
};
