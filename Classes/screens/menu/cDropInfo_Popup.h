/*
 * Declares a popup holding two card-id lists, one for each of its two tabs, and a paged layout
 * created from one vector of ids. The layout keeps a pointer back to the popup, which offers
 * showDetail and closeDetail for the enlarged card. The layout also serves as a scroll delegate,
 * so the end of a drag reaches it through endDrag.
 */
#pragma once
// The draw shop's drop-info popup: which cards the gem and the gold chest can give, twelve
// small tiles to a page; holding a tile shows the card large beside its hero. No odds.

#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"
#include "screens/menu/cSellAllCardPopup.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cCardDetail;
class cDropInfo_Popup;
class cRadioButton;

using cDropInfoScrollViewDelegate = cSellAllScrollViewDelegate;

class cDropInfoScrollView : public cSellAllScrollView {
 public:
  static cDropInfoScrollView* create(const engine::Size& viewSize);
  void setNowDayPage(int page);

 protected:
  float targetOf(float current, float start) const override;
};

class cGemChestLayout : public engine::Node, public cEventListener, public cDropInfoScrollViewDelegate {
 public:
  // Thirty ids, for example, need three pages of 12, 12 and 6 tiles.
  static constexpr int kPerPage = 12;
  static cGemChestLayout* create(const std::vector<int>& cardIds, cDropInfo_Popup* popup);
  void endDrag(float offsetX) override;
  void onShowCardDetail(engine::Ref* sender);
  void onCloseCardDetail(engine::Ref* sender);
  std::size_t getTileCount() const { return mTiles.size(); }
  // There is no range check: i must be below getTileCount().
  cButton* getTile(std::size_t i) const { return mTiles[i]; }
  // Pages are counted by their dots, so this holds only while there is exactly one dot per page.
  std::size_t getPageCount() const { return mDots.size(); }
  cDropInfoScrollView* getPager() const { return mPager; }

 private:
  bool build(const std::vector<int>& cardIds, cDropInfo_Popup* popup);
  cDropInfo_Popup* mPopup = nullptr;
  cDropInfoScrollView* mPager = nullptr;
  // Plain pointers that keep nothing alive; the nodes must be held elsewhere.
  std::vector<cButton*> mTiles;
  std::vector<engine::Sprite*> mDots;
};

class cDropInfo_Popup : public cPopupView, public cEventListener {
 public:
  static cDropInfo_Popup* create();
  void switchTag(int tab);
  void showDetail(cButton* tile);
  void closeDetail();
  void onClickSwitch(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  const std::vector<int>& getGemList() const { return mGem; }
  const std::vector<int>& getGoldList() const { return mGold; }
  cGemChestLayout* getLayout() const { return mLayout; }
  cCardDetail* getDetailCard() const { return mDetail; }
  engine::Node* getHeroPanel() const { return mHeroPanel; }
  engine::Label* getTitle() const { return mTitle; }
  // Only 0 and 1 are valid, and both entries are null until the tabs are stored.
  cRadioButton* getTab(int tab) const { return mTabs[tab]; }

 private:
  bool build();
  std::vector<int> mGem, mGold;
  engine::Node* mBackground = nullptr;
  engine::Node* mContent = nullptr;
  cGemChestLayout* mLayout = nullptr;
  cCardDetail* mDetail = nullptr;
  engine::Node* mHeroPanel = nullptr;
  engine::Label* mTitle = nullptr;
  cRadioButton* mTabs[2] = {};
};
