#pragma once
// The friends button of the screens' top-left corner: how many friends are reachable, a
// flag while a friend invites the player to a friend battle, and a blinking notice when
// the number of friend requests changed since the player last looked. A touch opens the
// friends popup over the screen; its close refreshes the button.

#include "framework/widgets/cButton.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class cFriendButton : public cButton, public cEventListener {
 public:
  static constexpr int kPopupZOrder = 120;

  static cFriendButton* create(bool swallowTouches);
  bool init(float width, float height, bool swallowTouches) override;

  // Asks the controller for both lists; their replies refresh the button.
  void requestUpdateUI();
  void updateUI();

  void onRequestFriendList(engine::Ref* sender);
  void onRequestPendingFriendList(engine::Ref* sender);
  void onFriendStatusUpdated(engine::Ref* sender);
  void onClickBtnFriendList(engine::Ref* sender);

  bool hasInvitation() const { return mHasInvitation; }
  int getReachableCount() const { return mReachable; }
  engine::Label* getCountLabel() const { return mCount; }
  engine::Sprite* getFlag() const { return mFlag; }
  engine::Sprite* getNotice() const { return mNotice; }

 private:
  cFriendButton() = default;

  bool mHasInvitation = false;
  int mReachable = 0;
  engine::Label* mCount = nullptr;    // a child
  engine::Sprite* mFlag = nullptr;    // a child
  engine::Sprite* mNotice = nullptr;  // a child
};
