/*
 * Asks a yes/no question; only Yes runs the stored callback, either answer closes the popup, and a
 * hidden popup comes back when its window-sized button is tapped.
 */
#pragma once
// The offer to put a new card into its hero's deck.

#include <functional>
#include <string>

#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
}  // namespace engine
class cButton;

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

  // May be empty; onClickBtnYes() tests it before the call.
  std::function<void()> mOnYes;
  engine::Label* mQuestion = nullptr;
  cButton* mYes = nullptr;
  cButton* mNo = nullptr;
  // Enabled only while the popup is hidden.
  cButton* mReopen = nullptr;
};
