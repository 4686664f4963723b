#pragma once
// The popups that present what the player has just received: a card with its chest and
// light rays (cDrawCardPopup), a newly unlocked hero (cDrawHeroPopup), a hero's picture
// shown large (cDrawHeroBigPopup), every card of a
// ten-card draw (cDrawCardListPopup), and the offer to put a new card into its hero's
// deck (cDrawPopupYesNo). Confirming calls the popup's callback and closes it.

#include <functional>
#include <vector>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CardDef;
class cButton;
class cCardDetail;

enum class DrawType { None = 0, Gold = 1, Gem = 2 };

class cDrawCardPopup : public cPopupView, public cEventListener {
 public:
  static constexpr int kSkippableTag = 777;
  static cDrawCardPopup* create(CardDef* card, const engine::Vec2& startPosition, DrawType type, bool skipEffect);
  virtual void setOnOKCallBack(std::function<void()> callback) { mOnOK = std::move(callback); }
  void onClickBtnOK(engine::Ref* sender);

  // 1 while the effect runs (a tap skips to the end), 2 when ready (a tap confirms).
  int getState() const { return mState; }
  cCardDetail* getCardView() const { return mCardView; }
  engine::Sprite* getChest() const { return mChest; }
  std::size_t getRayCount() const { return mRays.size(); }
  engine::Label* getTitle() const { return mTitle; }
  cButton* getConfirmButton() const { return mConfirm; }

 private:
  bool build(CardDef* card, const engine::Vec2& start, DrawType type, bool skipEffect);
  void addUnitAnimation(const CardDef& card);
  void jumpToEnd();

  std::function<void()> mOnOK;
  int mState = 2;
  cCardDetail* mCardView = nullptr;
  engine::Sprite* mUnit = nullptr;
  engine::Sprite* mShadow = nullptr;
  engine::Label* mTitle = nullptr;
  engine::Label* mHeroName = nullptr;
  engine::Label* mBasicNote = nullptr;
  engine::Sprite* mChest = nullptr;
  std::vector<engine::Sprite*> mRays;
  cButton* mConfirm = nullptr;
};

class cDrawHeroPopup : public cPopupView, public cEventListener {
 public:
  static constexpr float kLockout = 0.5f;
  static cDrawHeroPopup* create(int heroId);
  virtual void setOnOKCallBack(std::function<void()> callback) { mOnOK = std::move(callback); }
  void showUpAni();
  void onClickBtnOK(engine::Ref* sender);
  cButton* getConfirmButton() const { return mConfirm; }
  int getHeroId() const { return mHeroId; }

 private:
  bool build(int heroId);

  std::function<void()> mOnOK;
  int mHeroId = 0;
  engine::Sprite* mPortrait = nullptr;
  engine::Sprite* mFrame = nullptr;
  float mPortraitScale = 1;
  std::vector<engine::Label*> mLabels;
  cButton* mConfirm = nullptr;
};

// A hero's full picture shown large in its frame (the deck editor's portrait tap).
class cDrawHeroBigPopup : public cPopupView, public cEventListener {
 public:
  static constexpr float kLockout = 0.5f;
  static constexpr float kBoxWidth = 950, kBoxHeight = 560;
  static cDrawHeroBigPopup* create(int heroId);
  virtual void setOnOKCallBack(std::function<void()> callback) { mOnOK = std::move(callback); }
  void showUpAni();
  void onClickBtnOK(engine::Ref* sender);
  cButton* getConfirmButton() const { return mConfirm; }
  engine::Sprite* getPortrait() const { return mPortrait; }
  float getPortraitScale() const { return mPortraitScale; }
  int getHeroId() const { return mHeroId; }

 private:
  bool build(int heroId);

  std::function<void()> mOnOK;
  int mHeroId = 0;
  engine::Sprite* mPortrait = nullptr;
  engine::Sprite* mFrame = nullptr;
  float mPortraitScale = 1;
  cButton* mConfirm = nullptr;
};

class cDrawCardListPopup : public cPopupView, public cEventListener {
 public:
  static cDrawCardListPopup* create(const std::vector<CardDef*>& cards);
  virtual void setOnOKCallBack(std::function<void()> callback) { mOnOK = std::move(callback); }
  void onClickBtnOK(engine::Ref* sender);
  cButton* getConfirmButton() const { return mConfirm; }
  float getContentWidth() const { return mContentWidth; }
  static float contentWidth(std::size_t cards) {
    return cards == 0 ? 60.0f : 60.0f + 255.0f * static_cast<float>(cards) + 30.0f * static_cast<float>(cards - 1);
  }

 private:
  bool build(const std::vector<CardDef*>& cards);

  std::function<void()> mOnOK;
  cButton* mConfirm = nullptr;
  float mContentWidth = 0;
};

class cDrawPopupYesNo : public cPopupView, public cEventListener {
 public:
  static cDrawPopupYesNo* create();
  void setString(const std::string& text);
  virtual void setOnYesCallBack(std::function<void()> callback) { mOnYes = std::move(callback); }
  virtual void onClickBtnYes(engine::Ref* sender);
  void onClickBtnNo(engine::Ref* sender);
  void setVisible(bool visible) override;
  cButton* getYesButton() const { return mYes; }
  cButton* getNoButton() const { return mNo; }

 private:
  bool build();
  void onClickBtnReopen(engine::Ref* sender);

  std::function<void()> mOnYes;
  engine::Label* mQuestion = nullptr;
  cButton* mYes = nullptr;
  cButton* mNo = nullptr;
  cButton* mReopen = nullptr;
};
