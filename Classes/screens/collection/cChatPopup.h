#pragma once
// The chat window the main menu opens: the world channel and the channel of the player's
// language, one list at a time behind a toggle, and a text field with a send button. The
// connection, the subscriptions and the history are the chat channels' (cChatChannels);
// the popup shows what they hold and appends what they receive.
//
// Other players' texts are outside input: they are shown as plain label text (never used
// as a format), cut to kMaxMessageLength characters, never written to the log, and each
// list keeps only its newest kMaxRows rows however long the popup stays open.

#include <deque>
#include <string>

#include "framework/core/cEventDispatcher.h"
#include "framework/dialogs/cPopupView.h"
#include "game/pvp/cChatChannels.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class cButton;
class cScrollView;
class cTextField;
class cToggleButton;

class cChatPopup : public cPopupView, public cEventListener {
 public:
  // The longest text the field takes and the popup sends or shows, in characters.
  static constexpr int kMaxMessageLength = cChatChannels::kMaxMessageLength;
  // The longest sender name shown, in characters.
  static constexpr int kMaxNameLength = 24;
  // Rows each list keeps; the oldest goes first.
  static constexpr int kMaxRows = 100;
  static constexpr float kViewWidth = 850;
  static constexpr float kViewHeight = 450;

  // Null when it cannot be built. The caller centres it in the window and adds it.
  static cChatPopup* create();

  void onClickBtnClose(engine::Ref* sender);
  void onClickBtnChatSelect(engine::Ref* sender);
  void onClickBtnEnter(engine::Ref* sender);

  void onConnectPhotonChatSuccess(engine::Ref* sender);
  void onConnectPhotonChatFail(engine::Ref* sender);
  void onPhotonChatDisconnected(engine::Ref* sender);
  void onSubscribeGlobalChannelSuccess(engine::Ref* sender);
  void onSubscribeLocalChannelSuccess(engine::Ref* sender);
  void onReceiveWorldChannelMsg(engine::Ref* sender);
  void onReceiveLocalChannelMsg(engine::Ref* sender);
  void onReceivePrivateMsg(engine::Ref*) {}  // private messages are not shown here

  // One row of a list: the sender's label and the message's.
  struct Row {
    engine::Label* sender = nullptr;
    engine::Label* text = nullptr;
    float height = 0;
  };
  struct List {
    engine::Node* node = nullptr;
    std::deque<Row> rows;
    float height = 0;
  };
  const List& worldList() const { return mWorld; }
  const List& localList() const { return mLocal; }
  cToggleButton* getChannelToggle() const { return mToggle; }
  cButton* getSendButton() const { return mEnter; }
  cButton* getCloseButton() const { return mClose; }
  cTextField* getTextField() const { return mField; }
  cScrollView* getScrollView() const { return mScroll; }
  engine::Node* getBoard() const { return mBackground; }

  // The text as a row shows it: malformed bytes dropped, cut to `limit` characters.
  static std::string shownText(const std::string& text, int limit);

 protected:
  cChatPopup() = default;
  bool init();

 private:
  void addMsg(List& list, const sPhotonChatMsg& message);
  void layOut(List& list);
  void fitContent();
  void showControls(bool shown);
  static cChatChannels* chat();

  engine::Node* mBackground = nullptr;
  cScrollView* mScroll = nullptr;
  cToggleButton* mToggle = nullptr;
  cButton* mEnter = nullptr;
  cButton* mClose = nullptr;
  cTextField* mField = nullptr;
  List mWorld;
  List mLocal;
};
