#pragma once
// The friend test screen (6): the friend and request lists as rows with their own buttons
// (delete, invite or join; accept or reject), a fixed friend request, and the log of a
// friend battle's room events up to the battle screen.

#include "debug/cTestUIBase.h"

class cOtherPlayer;

class cTestFriendManagement : public cTestUIBase {
 public:
  static constexpr int kScreenId = 6;
  static constexpr int kListTag = 100;
  static constexpr int kLabelTag = 1;
  static constexpr int kBattleButtonTag = 2;
  static constexpr int kFixedFriendId = 100000002;

  cTestFriendManagement() : cTestUIBase(kScreenId) {}
  void onInit(engine::Ref* argument) override;

  void onClickRequestFriendList(cButton* sender);
  void onClickRequestPendingList(cButton* sender);
  void onClickAddFriend(cButton* sender);
  void onClickStartBattle(cButton* sender);
  void onClickReconnect(cButton* sender);

  engine::Node* getList() const { return mList; }
  // "%d (%s)\n%s" and the status colour: the row texts.
  static const char* statusText(int status);
  static engine::Color3B statusColour(int status);

 private:
  void onFriendList(engine::Ref* sender);
  void onPendingList(engine::Ref* sender);
  void onFriendStatusUpdated(engine::Ref* sender);
  void onInvitationFailed(engine::Ref* sender);
  template <int Id>
  void onMatchEvent(engine::Ref*) {
    logMatchEvent(Id);
  }
  void logMatchEvent(int id);
  void onClickDelete(engine::Ref* sender);
  void onClickAccept(engine::Ref* sender);
  void onClickReject(engine::Ref* sender);
  void onClickInvite(engine::Ref* sender);
  void onClickJoin(engine::Ref* sender);

  void rebuild(const std::vector<cOtherPlayer*>& players, bool friends);
  engine::Node* makeRow(cOtherPlayer* player, int index, const std::string& text);
  cButton* rowButton(engine::Node* row, const std::string& label, float x, int tag);
  void showListButtons(bool shown);
  void startBattleRequest();
  int rowPlayerId(engine::Ref* sender) const;

  engine::Node* mList = nullptr;
};
