#pragma once
// Every card of a ten-card draw in a row. Confirming calls the popup's callback and closes it.

#include <functional>
#include <vector>

#include "framework/dialogs/cPopupView.h"

class CardDef;
class cButton;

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
