#pragma once
// The hero deck editor (17): one owned hero's profile, its eight cards as four large tiles
// a page and its ten-card deck as a row of slot tiles. A tap on a card tile equips a copy,
// a tap on a slot tile takes one out; a changed deck is saved only when the player leaves
// edit mode, and only with exactly ten cards. It hosts the tutorial steps 44 to 50.

#include <array>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/screen/cSceneBase.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "model/HeroDef.h"
#include "screens/collection/cSellCardPopup.h"
#include "screens/menu/cDrawPopups.h"

class CardDef;
class cButton;
class cCardDetail;
class cCardDetailSmall;
class cHero;
class cMainBG;
class cProgressBar;
class cMenuCurrency;
class cSpinningCardPopup;
class cTutorialPopup;
class cTutorialPopupArrow;
class cTutorialPopupBlank;

enum class CharacterDetailMode : int { Profile = 0, Edit = 1, Buy = 2, Sell = 3 };

class cCharacterDetailEdit : public cSceneBase {
 public:
  static constexpr int kScreenId = 17;
  static constexpr int kRosterScreenId = 16;
  static constexpr int kTeamEditorScreenId = 21;
  static constexpr float kPanelWidth = 1300, kPanelHeight = 590;

  cCharacterDetailEdit();

  void onInit(engine::Ref* argument) override;
  // The frame narrowing, the hero's badges coming in (cCharacterDetailEditOpening.cpp).
  void onEnterAnimation() override;
  // Everything that came in goes back; the switch waits for it (delay + kRemoveTime).
  void onRemoveAnimation(float delay) override;

  void onClickBtnProfile(engine::Ref* sender);
  void onClickBtnEdit(engine::Ref* sender);
  void onClickBtnBuy(engine::Ref* sender);
  void onClickBtnSell(engine::Ref* sender);
  void onClickBtnCardLevelup(engine::Ref* sender);
  void onClickBtnCardDraw(engine::Ref* sender);
  void onClickBtnCard(engine::Ref* sender);
  void onClickBtnCardSlot(engine::Ref* sender);
  void onBtnHoldCardSlotShowDetail(engine::Ref* sender);
  void onBtnCardSlotHideDetail(engine::Ref* sender);
  void onClickBtnBack(engine::Ref* sender);
  void onEditHeroCardSuccess(engine::Ref* sender);
  void onSaveFailed(engine::Ref* sender);
  void onClickBtnPortraitFull(engine::Ref* sender);

  // Buy and sell modes: a row of four buttons under the card tiles (the sender's tag is
  // the tile position).
  void onClickBtnBuyCard(engine::Ref* sender);
  void onClickBtnSellCard(engine::Ref* sender);
  void onBuyCardByDustSuccess(engine::Ref* sender);
  void onSellOneCardSuccess(engine::Ref* sender);
  void onTradeFailed(engine::Ref* sender);
  void sellCardEnd();
  void updateCardBuyBtnVector();
  void updateCardSellBtnVector();
  void setEnableCardBuyBtnVector(bool enabled);
  void setEnableCardSellBtnVector(bool enabled);
  static constexpr float kSellPopupMinimum = 3.0f;
  static constexpr float kTradeButtonScale = 0.8f;
  // Action tags: a mode element coming or going, a slot tile moving to its place.
  static constexpr int kMotionTag = 705, kSlotMoveTag = 706;

  CharacterDetailMode getMode() const { return mMode; }
  bool isDeckChanged() const { return mDeckChanged; }
  cHero* getHero() const { return mHero; }
  const std::vector<cCardDetail*>& getCardTiles() const { return mCardTiles; }
  const std::vector<engine::RefPtr<cCardDetailSmall>>& getSlotTiles() const { return mSlotTiles; }
  cButton* getTab(CharacterDetailMode mode) const { return mTabs[static_cast<int>(mode)]; }
  cButton* getLevelUpPageButton() const { return mPageButtons[0]; }
  cButton* getDrawPageButton() const { return mPageButtons[1]; }
  cButton* getBackButton() const { return mBack; }
  engine::Node* getPanel() const { return mPanel; }
  cCardDetail* getEnlargedCard() const { return mEnlarged; }
  bool isSaving() const { return mSpinner != nullptr; }
  const std::vector<cButton*>& getBuyButtons() const { return mBuyButtons; }
  const std::vector<cButton*>& getSellButtons() const { return mSellButtons; }
  bool isTradeBusy() const { return mTradeBusy; }
  cDrawCardPopup* getRevealPopup() const { return mReveal.get(); }
  cSellCardPopup* getSellPopup() const { return mSellPopup.get(); }
  engine::Node* getStatusScroll() const { return mStatusScroll; }
  cButton* getPortraitButton() const { return mPortraitButton; }
  engine::Node* getBasicCardBackdrop() const { return mBasicBackdrop; }
  const std::vector<engine::RefPtr<cTutorialPopupArrow>>& getTutorialArrows() const { return mArrows; }
  cTutorialPopup* getTutorialPopup() const { return mTutorial; }

  // The opening and leaving animations' elements.
  static constexpr float kFrameWidth = 1057, kFrameTime = 0.5f, kRemoveTime = 0.9f;
  engine::Sprite* getFrame() const { return mFrame; }
  engine::Node* getFrameBackdrop() const { return mFrameBackdrop; }
  cProgressBar* getExpBar() const { return mExpBar; }
  cButton* getHeroIcon() const { return mHeroIcon; }
  engine::Node* getNamePlate() const { return mNamePlate; }
  engine::Node* getLifeBadge() const { return mLife; }
  // The name plate's shown width: its stencil grows and shrinks, the plate stays whole.
  float getNamePlateShownWidth() const;

 private:
  using Action = void (cCharacterDetailEdit::*)(engine::Ref*);

  engine::Vec2 elementPosition(int i, int n, float margin) const;
  engine::Vec2 cardTilePosition(int i) const;
  cButton* makeTab(int index, const char* key, Action handler);
  void showPage(int page);
  void initCardSlotCards();
  cCardDetailSmall* makeSlotTile(CardDef* card);
  void sortSlotTiles();
  void updateUI();
  void updateMoveEquippedCard();
  void switchMode(CharacterDetailMode mode, cButton* selected);
  void setEnableFilterBtn(bool enabled);
  // Runs the pending action again after a save; false while the player must stay.
  bool isValidExit(Action pending);
  void updateEditCard();
  void closeSpinner();
  void stageTutorialHero();
  void tutorialPopup(const char* key, const engine::Vec2& at, const engine::Size& content);
  void pointAt(engine::Node* target, int z);
  void closeTutorialMarks();
  void buildPortrait();
  // The gray program on the tabs a hero that cannot play cannot use, and on a disabled
  // page button (its picture and icon).
  void updateButtonPrograms();
  static constexpr int kPageIconTag = 708;
  void buildFrame();
  void buildHeroBadges();
  // The old mode's elements out, the new mode's in, one after another from `delay`.
  void elementAutoMoveOut(float delay);
  void elementAutoMoveIn(float delay);
  const std::vector<cButton*>& mode_row() const;
  void equipCountMoveIn();
  // After a page turn: the trade row again, or the new tiles' copies badges.
  void afterPageChange();
  void buildTradeButtons();
  cButton* makeTradeButton(int position, const char* captionKey, const std::string& price, Action handler);
  // Card slot and card of tile position p on the page the trade rows serve.
  int tradeSlot(int position) const;
  void listenForTrade(int success, EventHandler handler);
  void stopListeningForTrade();
  // Ends a trade whose request was not sent (tutorial or offline mode: no reply comes).
  bool endTradeIfNotSent(const char* action);
  void enterTradeMode(CharacterDetailMode mode, cButton* tab);
  void refreshTradeRows();
  void confirmSale(int position);
  void showBuyTutorial();
  void showStatusScroll(const CardDef& card, const engine::Vec2& cardTarget, float cardWidth);
  void hideStatusScroll();

  int mHeroId = 0;
  cHero* mHero = nullptr;
  CharacterDetailMode mMode = CharacterDetailMode::Profile;
  int mOpenedFrom = kRosterScreenId;
  int mTeamType = 0;
  int mPage = 1;
  bool mMoreThanFour = false;
  bool mDeckChanged = false;
  // Variation 0's copies per card slot as last saved: a default card's cap.
  std::array<int, kHeroCardSlotCount> mSavedCounts{};
  bool mHolding = false;
  Action mPending = nullptr;

  engine::Node* mPanel = nullptr;
  cMainBG* mBackground = nullptr;
  cMenuCurrency* mCurrency = nullptr;
  engine::Node* mProfile = nullptr;
  engine::Label* mName = nullptr;
  engine::Label* mLevel = nullptr;
  std::vector<cCardDetail*> mCardTiles;
  std::vector<engine::RefPtr<cCardDetailSmall>> mSlotTiles;
  std::vector<engine::Node*> mSlotBackdrops;
  engine::Sprite* mBasicBackdrop = nullptr;
  cButton* mTabs[4] = {};
  cButton* mPageButtons[2] = {};
  cButton* mBack = nullptr;
  cCardDetail* mEnlarged = nullptr;
  engine::RefPtr<cSpinningCardPopup> mSpinner;
  cTutorialPopup* mTutorial = nullptr;
  cTutorialPopupBlank* mVeil = nullptr;
  // Kept: an arrow can sit on a slot tile that leaves (and is freed) before the arrow closes.
  std::vector<engine::RefPtr<cTutorialPopupArrow>> mArrows;

  std::vector<cButton*> mBuyButtons, mSellButtons;
  bool mTradeBusy = false;
  int mBuying = -1;  // the tile position of the purchase that is out
  bool mSellTimerDone = true;
  engine::RefPtr<cDrawCardPopup> mReveal;
  engine::RefPtr<cSellCardPopup> mSellPopup;
  engine::Node* mStatusScroll = nullptr;
  cButton* mPortraitButton = nullptr;
  engine::Sprite* mFrame = nullptr;
  engine::Node* mFrameBackdrop = nullptr;
  cProgressBar* mExpBar = nullptr;
  engine::Node* mExpBadge = nullptr;
  cButton* mHeroIcon = nullptr;
  engine::Vec2 mHeroIconAt;
  engine::Node* mNamePlate = nullptr;
  engine::Sprite* mNameStencil = nullptr;
  engine::Node* mLife = nullptr;
  engine::RefPtr<cTutorialPopup> mBuyTutorial;
};
