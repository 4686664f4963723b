#pragma once
// The sell-all popup of the dust shop: every card copy beyond what the hero's decks can
// hold, on pages of six, with the dust they would earn and one button that sells them.

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/widgets/cScrollView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cMenuCurrency;
class cSpinningCardPopup;

class cSellAllScrollViewDelegate {
 public:
  virtual ~cSellAllScrollViewDelegate() = default;
  virtual void endDrag(float offsetX) = 0;
};

// Pages by the view's width: a drag ends on a whole page.
class cSellAllScrollView : public cScrollView {
 public:
  static cSellAllScrollView* create(const engine::Size& viewSize);
  void setPagerDelegate(cSellAllScrollViewDelegate* delegate) { mPager = delegate; }
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void scrollToLeft();
  void scrollToRight();
  int pageWidth() const { return static_cast<int>(getViewSize().width); }

 protected:
  cSellAllScrollViewDelegate* pagerDelegate() const { return mPager; }
  // Where a released drag settles.
  virtual float targetOf(float current, float start) const;

 private:
  void scrollTo(float target);
  cSellAllScrollViewDelegate* mPager = nullptr;
  engine::Vec2 mStart;
};

class cSellAllCardPopup : public cPopupView, public cEventListener, public cSellAllScrollViewDelegate {
 public:
  static constexpr int kPerPage = 6;
  static cSellAllCardPopup* create(cMenuCurrency* bar);
  void updateView();
  void onClickSellAll(engine::Ref* sender);
  void onSellAllCardSuccess(engine::Ref* sender);
  void onClickLeft(engine::Ref* sender);
  void onClickRight(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  void endDrag(float offsetX) override;

  cButton* getSellButton() const { return mSell; }
  engine::Label* getTotalLabel() const { return mTotal; }
  cSellAllScrollView* getScrollView() const { return mScroll; }
  std::size_t getPageCount() const { return mDots.size(); }
  int getCurrentDot() const;
  std::size_t getEntryCount() const { return mEntries; }
  bool isSelling() const { return mBusy != nullptr; }

 private:
  bool build(cMenuCurrency* bar);

  engine::RefPtr<cMenuCurrency> mCurrency;
  engine::Sprite* mBackground = nullptr;
  engine::Node* mDotHolder = nullptr;
  std::vector<engine::Sprite*> mDots;
  engine::Label* mTotal = nullptr;
  cSellAllScrollView* mScroll = nullptr;
  cButton* mSell = nullptr;
  cButton* mLeft = nullptr;
  cButton* mRight = nullptr;
  engine::RefPtr<cSpinningCardPopup> mBusy;
  std::size_t mEntries = 0;
};
