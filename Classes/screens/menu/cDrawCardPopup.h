#pragma once
// A card the player has just received, with its chest and light rays. Confirming calls the
// popup's callback and closes it.

#include <functional>
#include <vector>

#include "framework/dialogs/cPopupView.h"
#include "screens/menu/DrawType.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class CardDef;
class cButton;
class cCardDetail;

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
