#pragma once
// The dust shop (22): one page per eligible hero (1018 first), four of its cards for
// dust, one copy a tap up to what its battle deck allows; the sell-all popup turns the
// copies no deck can hold into dust. A purchase shows its card once the reply is in, and
// the buttons come back however the purchase ended.

#include <array>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class HeroDef;
class cButton;
class cCardDetail;
class cDrawCardPopup;
class cMainBG;
class cMenuCurrency;
class cPopupBlank;
class cTutorialPopup;
class cTutorialPopupArrow;

class cDustShop : public cSceneBase {
 public:
  static constexpr int kScreenId = 22;
  static constexpr std::array<int, 4> kOfferedSlots{0, 4, 6, 7};

  cDustShop();
  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

  void updateUI();
  void onClickBtnBuyCard(engine::Ref* sender);
  void onBuyCardByDustSuccess(engine::Ref* sender);
  void onClickBtnArrowL(engine::Ref* sender);
  void onClickBtnArrowR(engine::Ref* sender);
  void onClickBtnSellAll(engine::Ref* sender);
  void onClickBtnBack(engine::Ref* sender);
  void setEnableCardBuyBtnVector(bool enabled);
  engine::Vec2 getElementPosition(int index, int columns) const;
  engine::Vec2 getCardDetailPosition(int position) const;
  // The x of offer `position` (0 to 3): its card and its buy button.
  float getOfferX(int position) const;

  // 1018 first, then every hero of unit type 0 whose first card is sold for dust.
  static std::vector<const HeroDef*> heroPages();

  const std::vector<const HeroDef*>& getPages() const { return mPages; }
  std::size_t getPageIndex() const { return mPage; }
  cButton* getBuyButton(int position) const { return mBuy[static_cast<std::size_t>(position)]; }
  engine::Label* getRemainingLabel(int position) const { return mRemaining[static_cast<std::size_t>(position)]; }
  // The card view of offer `position`; null when the page offers no card there.
  cCardDetail* getCardView(int position) const;
  cButton* getSellAllButton() const { return mSellAll; }
  cButton* getRightArrow() const { return mRight; }
  cMenuCurrency* getCurrencyBar() const { return mCurrency; }
  cDrawCardPopup* getRevealPopup() const { return mReveal.get(); }
  bool isBusy() const { return mBusy; }
  // The first visit's hint (tutorial trigger 3) and its arrow on the lifted dust slot;
  // null when none is on show.
  cTutorialPopup* getDustHint() const { return mHint.get(); }
  cTutorialPopupArrow* getDustHintArrow() const { return mHintArrow.get(); }

 private:
  void onFrame(engine::Ref* sender);
  void showDustHint();
  void closeDustHint();
  void turnTo(std::size_t page);

  std::vector<const HeroDef*> mPages;
  std::size_t mPage = 0;
  engine::Node* mContent = nullptr;
  engine::Sprite* mHeroArt = nullptr;
  engine::Label* mHeroName = nullptr;
  std::array<cButton*, 4> mBuy{};
  std::array<engine::Label*, 4> mRemaining{};
  std::vector<cCardDetail*> mCards;
  std::vector<engine::Sprite*> mDots;
  engine::Sprite* mDotMarker = nullptr;
  cButton* mLeft = nullptr;
  cButton* mRight = nullptr;
  cButton* mSellAll = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  cMainBG* mBackground = nullptr;
  float mButtonScale = 1;
  bool mBusy = false;
  int mBuying = -1;  // the position whose purchase is under way
  engine::RefPtr<cDrawCardPopup> mReveal;
  engine::RefPtr<cPopupBlank> mHintVeil;
  engine::RefPtr<cTutorialPopup> mHint;
  engine::RefPtr<cTutorialPopupArrow> mHintArrow;
  engine::Sprite* mLiftedDust = nullptr;
  int mLiftedDustZ = 0;
};
