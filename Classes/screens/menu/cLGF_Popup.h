/*
 * Holds the two tabs and the one layout on show; the node tree owns them, and the pointers here
 * only refer to them.
 */
#pragma once
// The league leaderboard: the global and friends tabs under the player's header.

#include "framework/core/cEventDispatcher.h"
#include "framework/dialogs/cPopupView.h"

namespace engine {
class Node;
}  // namespace engine
class cRadioButton;
class cRankLayout;

class cLGF_Popup : public cPopupView, public cEventListener {
 public:
  static cLGF_Popup* create(int tab);
  void switchTag(int tag);
  void onClickSwitch(engine::Ref* sender);
  void onClickBtnClose(engine::Ref* sender);
  cRankLayout* getLayout() const { return mLayout; }
  // Any tag other than 1 gives the friends tab.
  cRadioButton* getTab(int tag) const { return tag == 1 ? mGlobalTab : mFriendsTab; }

 private:
  bool init(int tab);
  engine::Node* mContent = nullptr;
  // Replaced on each switch, so callers should not keep it.
  cRankLayout* mLayout = nullptr;
  cRadioButton* mGlobalTab = nullptr;
  cRadioButton* mFriendsTab = nullptr;
};
