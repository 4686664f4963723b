#pragma once
// The rows of the friends popup: a friend (status, delete, and the battle button that
// asks for or accepts a friend battle) and a friend request (its edit button opens the
// popup's accept and decline panel).

#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Label;
}
class cButton;
class cFriendList;
class cOtherPlayer;

class cFriendTag : public engine::Node, public cEventListener {
 public:
  // `player` is the controller's; `listener` the popup that lists the row.
  static cFriendTag* create(cOtherPlayer* player, cEventListener* listener);
  void updateFriendTag();

  void onClickBtnDel(engine::Ref* sender);
  void onClickBtnRequest(engine::Ref* sender);
  void onClickBtnAccept(engine::Ref* sender);
  void onRequestConfirmTeam(engine::Ref* sender);
  void onAcceptConfirmTeam(engine::Ref* sender);

  cOtherPlayer* getPlayer() const { return mPlayer; }
  cButton* getBattleButton() const { return mBattle; }
  cButton* getDeleteButton() const { return mDelete; }
  engine::Label* getNameLabel() const { return mName; }
  engine::Label* getStatusLabel() const { return mStatus; }

 private:
  cFriendTag() = default;
  bool init(cOtherPlayer* player, cEventListener* listener);
  cFriendList* popup() const;
  // Confirms the league team, then runs `confirmed` on the controller's event 31.
  void confirmTeam(EventHandler confirmed);

  cOtherPlayer* mPlayer = nullptr;
  cEventListener* mListener = nullptr;
  engine::Label* mName = nullptr;
  engine::Label* mStatus = nullptr;
  cButton* mBattle = nullptr;
  cButton* mDelete = nullptr;
};

class cFriendEditTag : public engine::Node, public cEventListener {
 public:
  static cFriendEditTag* create(cOtherPlayer* player, cEventListener* listener);
  void updateTag();
  void onClickBtnEdit(engine::Ref* sender);

  cOtherPlayer* getPlayer() const { return mPlayer; }
  cButton* getEditButton() const { return mEdit; }
  engine::Label* getNameLabel() const { return mName; }
  engine::Label* getStatusLabel() const { return mStatus; }

 private:
  cFriendEditTag() = default;
  bool init(cOtherPlayer* player, cEventListener* listener);

  cOtherPlayer* mPlayer = nullptr;
  cEventListener* mListener = nullptr;
  engine::Label* mName = nullptr;
  engine::Label* mStatus = nullptr;
  cButton* mEdit = nullptr;
};
