/*
 * Keeps plain pointers to nodes that the popup's node tree owns.
 */
#pragma once
// The league ladder popup (cLeaguesLayout under the player's header).

#include "framework/core/cEventDispatcher.h"
#include "framework/dialogs/cPopupView.h"

namespace engine {
class Node;
}  // namespace engine
class cLeaguesLayout;

class cL_Popup : public cPopupView, public cEventListener {
 public:
  static cL_Popup* create(int tab);
  void switchTag(int tag);
  void onClickSwitch(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  cLeaguesLayout* getLayout() const { return mLayout; }

 private:
  bool init(int tab);
  engine::Node* mContent = nullptr;
  // Null after switchTag with a tag other than 0, and replaced by each call with 0, so it should
  // be read afresh.
  cLeaguesLayout* mLayout = nullptr;
};
