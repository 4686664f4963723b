#pragma once
// A newly unlocked hero with its name and description. Confirming calls the popup's callback
// and closes it.

#include <functional>
#include <vector>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;

class cDrawHeroPopup : public cPopupView, public cEventListener {
 public:
  static constexpr float kLockout = 0.5f;
  static cDrawHeroPopup* create(int heroId);
  virtual void setOnOKCallBack(std::function<void()> callback) { mOnOK = std::move(callback); }
  void showUpAni();
  void onClickBtnOK(engine::Ref* sender);
  cButton* getConfirmButton() const { return mConfirm; }
  int getHeroId() const { return mHeroId; }
  engine::Sprite* getFrame() const { return mFrame; }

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
