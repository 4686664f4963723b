/*
 * Declares a popup that is laid out from a hero id on creation and animated separately by
 * showUpAni, with mPortraitScale carrying the fitted size from one to the other.
 */
#pragma once
// A hero's full picture shown large in its frame. Confirming calls the popup's callback and
// closes it.

#include <functional>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Sprite;
}  // namespace engine
class cButton;

class cDrawHeroBigPopup : public cPopupView, public cEventListener {
 public:
  // Seconds for which showUpAni keeps the confirm button disabled.
  static constexpr float kLockout = 0.5f;
  // The area, in unscaled units, that is fitted into the window.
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
