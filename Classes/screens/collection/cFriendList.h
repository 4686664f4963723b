#pragma once
// The friends popup: three pages switched by three tabs (the friends with their status,
// delete and battle buttons; the player's own id and the search for another player's;
// the friend requests with their accept and decline panel). Its lists come from the game
// controller, and a friend battle ends in the battle screen in mode 6.

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cPopupView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class cButton;
class cOtherPlayer;
class cPopupOK;
class cRadioButton;
class cScrollView;
class cSpinningCardPopup;
class cTextField;

class cFriendList : public cPopupView, public cEventListener {
 public:
  static constexpr float kRowHeight = 88;
  static constexpr int kMessageZOrder = 99;
  static constexpr int kBusyZOrder = 200;

  static cFriendList* create();
  virtual bool init() override;
  virtual void setOnCloseCallBack(std::function<void()> callback) { mOnClose = std::move(callback); }

  void onClickBtnClose(engine::Ref* sender);
  void onClickBtnFriendPvp(engine::Ref* sender);
  void onClickBtnFriendAdd(engine::Ref* sender);
  void onClickBtnFriendEdit(engine::Ref* sender);
  void onClickBtnCopyPlayerID(engine::Ref* sender);
  void onClickBtnFindFriend(engine::Ref* sender);
  void onClickBtnRequestFriendAccept(engine::Ref* sender);
  void onClickBtnRequestFriendDecline(engine::Ref* sender);
  void onClickBtnRequestFriendCancel(engine::Ref* sender);

  void requestFriendList();
  void requestPendingFriendList();
  void updateFriendListUI(const std::vector<cOtherPlayer*>& players);
  void updatePendingFriendListUI(const std::vector<cOtherPlayer*>& players);
  void clearFriendList();
  void clearPendingFriendList();

  void onRequestFriendList(engine::Ref* sender);
  void onRequestPendingFriendList(engine::Ref* sender);
  void onSearchPlayerSuccess(engine::Ref* sender);
  void onSearchPlayerFail(engine::Ref* sender);
  void onAddFriend(engine::Ref* sender);
  void onAddFriendAlready(engine::Ref* sender);
  void onAcceptFriend(engine::Ref* sender);
  void onRejectFriend(engine::Ref* sender);
  void onDeleteFriend(engine::Ref* sender);
  void onFriendStatusUpdated(engine::Ref* sender);
  void onInviteFriendPVPFail(engine::Ref* sender);
  void onGameLogicPVPOpponentInfoReady(engine::Ref* sender);
  // A request that failed for good: the buttons come back and the spinner goes, so the
  // failure popup can be answered and the popup used again.
  void onRequestFailed(engine::Ref* sender);

  static bool sortOtherPlayerByStatus(const cOtherPlayer* a, const cOtherPlayer* b);
  static bool sortOtherPlayerByInvitation(const cOtherPlayer* a, const cOtherPlayer* b);

  // Used by the rows.
  void showRequestPanel(cOtherPlayer* player);
  void addWaitingPopup(cPopupOK* popup);
  // A popup of this one, centred and opened at the message z-order.
  void showMessage(cPopupView* popup);

  engine::Sprite* getBackground() const { return mBackground; }
  engine::Node* getFriendPage() const { return mFriendPage; }
  engine::Node* getAddPage() const { return mAddPage; }
  engine::Node* getPendingPage() const { return mPendingPage; }
  engine::Node* getRequestPanel() const { return mRequestPanel; }
  engine::Node* getFriendRows() const { return mFriendRows; }
  engine::Node* getPendingRows() const { return mPendingRows; }
  engine::Label* getFriendMessage() const { return mFriendMessage; }
  engine::Label* getPendingMessage() const { return mPendingMessage; }
  engine::Label* getOnlineCount() const { return mOnlineCount; }
  engine::Label* getRequestName() const { return mRequestName; }
  engine::Sprite* getNotice() const { return mNotice; }
  cTextField* getIdField() const { return mIdField; }
  cRadioButton* getTab(int index) const { return mTabs[index]; }
  cButton* getFindButton() const { return mFind; }
  cButton* getCopyButton() const { return mCopy; }
  cButton* getAcceptButton() const { return mAccept; }
  cButton* getDeclineButton() const { return mDecline; }
  cButton* getCancelButton() const { return mCancel; }
  cButton* getCloseButton() const { return mClose; }
  cSpinningCardPopup* getBusyPopup() const { return mBusy.get(); }
  cPopupOK* getProgressPopup() const { return mProgress.get(); }
  // The friend-battle waits still on the popup, the newest last.
  const std::vector<engine::RefPtr<cPopupOK>>& getWaitingPopups() const { return mWaiting; }

 private:
  cFriendList() = default;
  void buildHeader();
  void buildTabs();
  engine::Node* buildListPage(cScrollView*& view, engine::Node*& rows, engine::Label*& message);
  void buildAddPage();
  void buildRequestPanel();
  void showPage(engine::Node* page);
  void redraw(cScrollView* view, engine::Node* rows, const std::vector<cOtherPlayer*>& ordered, bool friends);
  void updateOnlineCount(int reachable, int count);
  void closeBusy();
  // Until the running search, accept or decline ends, a failure event gives the popup back.
  void watchFailures();
  void startProgress(const char* textKey);
  void endProgress(const char* textKey);

  engine::Size mContentSize;
  engine::Sprite* mBackground = nullptr;
  engine::Node* mFriendPage = nullptr;
  engine::Node* mAddPage = nullptr;
  engine::Node* mPendingPage = nullptr;
  engine::Node* mRequestPanel = nullptr;
  cScrollView* mFriendView = nullptr;
  cScrollView* mPendingView = nullptr;
  engine::Node* mFriendRows = nullptr;
  engine::Node* mPendingRows = nullptr;
  engine::Label* mFriendMessage = nullptr;
  engine::Label* mPendingMessage = nullptr;
  engine::Label* mOnlineCount = nullptr;
  engine::Label* mRequestName = nullptr;
  cOtherPlayer* mPendingPlayer = nullptr;  // the controller's
  engine::Sprite* mNotice = nullptr;
  cTextField* mIdField = nullptr;
  cRadioButton* mTabs[3] = {};
  cButton* mClose = nullptr;
  cButton* mCopy = nullptr;
  cButton* mFind = nullptr;
  cButton* mAccept = nullptr;
  cButton* mDecline = nullptr;
  cButton* mCancel = nullptr;
  // Kept, so a popup that closed and left the tree is never used freed.
  engine::RefPtr<cSpinningCardPopup> mBusy;
  engine::RefPtr<cPopupOK> mProgress;
  bool mAwaitingReply = false;  // an accept or decline
  std::vector<engine::RefPtr<cPopupOK>> mWaiting;
  std::function<void()> mOnClose;
};
