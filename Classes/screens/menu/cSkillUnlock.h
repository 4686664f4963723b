#pragma once
// The card-draw shop (20): gold and gem chests, the event hero with its countdown,
// trailer and gem discount. A draw shakes the chest until the controller's reply is in
// and the chest has shown for its minimum time, then reveals the cards one by one (a
// new hero first), offers to put each into its hero's deck, and lists a ten-card draw.

#include <random>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"
#include "screens/menu/cDrawPopups.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine
class CardDef;
class cButton;
class cMainBG;
class cMenuCurrency;
class cSpinningCardPopup;
class cTutorialPopup;
class cTutorialPopupArrow;
class cTutorialPopupBlank;

class cSkillUnlock : public cSceneBase {
 public:
  static constexpr int kScreenId = 20;
  static constexpr int kShakeTag = 789;
  static constexpr float kChestMinimum = 2.5f;
  static constexpr float kInputLock = 1.7f;
  static constexpr float kAutoInsertDelay = 1.5f;

  cSkillUnlock();
  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

  void onClickBtnBack(engine::Ref* sender);
  void onClickBtnDustShop(engine::Ref* sender);
  void onClickBtnDropInfo(engine::Ref* sender);
  void onClickBtnGold1(engine::Ref* sender);
  void onClickBtnGold10(engine::Ref* sender);
  void onClickBtnGem1(engine::Ref* sender);
  void onClickBtnGem10(engine::Ref* sender);
  void onClickBtnTrailer(engine::Ref* sender);
  void onDrawnCardsSuccess(engine::Ref* sender);
  void onRequestDrawEventHeroSuccess(engine::Ref* sender);
  void onEditHeroCardsSuccess(engine::Ref* sender);
  void updateUI(engine::Ref* sender = nullptr);

  // Prices shown and checked: the remote configuration's, which the controller also
  // spends, else the game configuration's; gem prices discounted while the window is open.
  static int goldPrice(int count);
  static int gemPrice(int count, bool discounted);
  bool isDiscountOpen() const;

  cMenuCurrency* getCurrencyBar() const { return mCurrency; }
  cButton* getGoldButton(int count) const { return count == 1 ? mGold1 : mGold10; }
  cButton* getGemButton(int count) const { return count == 1 ? mGem1 : mGem10; }
  cButton* getTrailerButton() const { return mTrailer; }
  cButton* getDropInfoButton() const { return mDropInfo; }
  engine::Node* getDiscountBanner() const { return mBanner; }
  engine::Label* getGemPriceLabel(int count) const { return count == 1 ? mGem1Price : mGem10Price; }
  engine::Label* getEventCountdown() const { return mEventCountdown; }
  engine::Sprite* getMovingChest() const { return mMovingChest; }
  cDrawCardPopup* getCardPopup() const { return mCardPopup.get(); }
  cDrawHeroPopup* getHeroPopup() const { return mHeroPopup.get(); }
  cDrawCardListPopup* getListPopup() const { return mListPopup.get(); }
  cDrawPopupYesNo* getAutoInsertOffer() const { return mOffer.get(); }
  bool isDrawing() const { return mDrawing; }
  // A deck update of the auto-insert offer is under way.
  bool isUpdatingDeck() const { return mBusy != nullptr; }
  const std::vector<CardDef*>& getDrawnCards() const { return mCards; }

 private:
  void buildGoldPanel(engine::Node* container, const engine::Size& size);
  void buildEventPanel(engine::Node* container, const engine::Size& size);
  cButton* drawButton(engine::Node* parent, const char* normal, const char* down, const engine::Size& size,
                      const char* captionKey, float captionWidth, engine::Label** price, EventHandler handler);
  void draw(DrawType type, int count);
  void refuseForFunds(bool gold);
  void startChestAnimation();
  void shake(float amplitude, float period);
  void tryReveal();
  void playCardCreateEffect();
  void nextCard();
  void offerAutoInsert(CardDef* card);
  void offerTutorialInsert();
  void showTutorialInsert();
  void finishTutorialInsert();
  void showBG();
  void tutorialCheck();
  bool tutorialDraw(DrawType type, int count);
  void clearTutorial();
  void highlight(cButton* button);
  void highlight(cButton* button, const engine::Vec2& arrowOffset, int arrowDirection);

  cMainBG* mBackground = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  engine::LayerColor* mBlack = nullptr;
  std::vector<engine::Node*> mTopElements;
  cButton* mBack = nullptr;
  cButton* mDustShop = nullptr;
  cButton* mDropInfo = nullptr;
  engine::Sprite* mGoldChest = nullptr;
  engine::Sprite* mGemChest = nullptr;
  engine::Node* mGoldPanel = nullptr;
  engine::Node* mGemPanel = nullptr;
  cButton* mGold1 = nullptr;
  cButton* mGold10 = nullptr;
  cButton* mGem1 = nullptr;
  cButton* mGem10 = nullptr;
  engine::Label* mGold1Price = nullptr;
  engine::Label* mGold10Price = nullptr;
  engine::Label* mGem1Price = nullptr;
  engine::Label* mGem10Price = nullptr;
  engine::Sprite* mEventPicture = nullptr;
  engine::Label* mEventName = nullptr;
  engine::Label* mEventCountdown = nullptr;
  cButton* mTrailer = nullptr;
  engine::Node* mBanner = nullptr;
  engine::Label* mBannerCountdown = nullptr;
  engine::RefPtr<cTutorialPopup> mTutorialPopup;
  engine::RefPtr<cTutorialPopupArrow> mTutorialArrow;
  engine::RefPtr<cTutorialPopupBlank> mTutorialVeil;
  cButton* mHighlighted = nullptr;
  engine::Node* mHighlightedParent = nullptr;
  engine::Vec2 mHighlightedAt;
  int mHighlightedZ = 0;

  std::vector<CardDef*> mCards;
  std::size_t mNext = 0;
  bool mReplied = false;
  bool mWaited = false;
  bool mDrawing = false;
  DrawType mType = DrawType::Gold;
  engine::Sprite* mMovingChest = nullptr;
  engine::Vec2 mChestHome;
  int mWaitSound = -1;
  // The chest's shake has a generator of its own: no global generator is reseeded.
  std::mt19937 mShakeRandom{std::random_device{}()};
  engine::RefPtr<cDrawCardPopup> mCardPopup;
  engine::RefPtr<cDrawHeroPopup> mHeroPopup;
  engine::RefPtr<cDrawCardListPopup> mListPopup;
  engine::RefPtr<cDrawPopupYesNo> mOffer;
  engine::RefPtr<cSpinningCardPopup> mBusy;
};
