#pragma once
// The chat test screen (12): logs in when needed, connects the chat and sends numbered
// greetings to the world and the locale channel. What arrives is shown on the screen's own
// log, cut to a line's length, never the platform's: other players' texts are theirs.

#include "debug/cTestUIBase.h"
#include "game/pvp/cChatChannels.h"

class cTestChat : public cTestUIBase {
 public:
  static constexpr int kScreenId = 12;
  enum Button { kConnection, kSendGlobal, kSendLocal };
  cTestChat() : cTestUIBase(kScreenId) {}

  void onInit(engine::Ref* argument) override;

  void onClickConnection(cButton* sender);
  void onClickSendMsgToGlobalChannel(cButton* sender);
  void onClickSendMsgToLocalChannel(cButton* sender);

  // The longest sender name and message a log line shows, in characters.
  static constexpr int kMaxNameLength = 24;
  static constexpr int kMaxMessageLength = cChatChannels::kMaxMessageLength;

  // The greetings sent by every visit of this process, per channel.
  static int sentToGlobal();
  static int sentToLocal();

 private:
  void requestPlayerDataStep();
  void onLoginSuccess(engine::Ref* sender);
  void onPlayerData(engine::Ref* sender);
  void onChatConnected(engine::Ref* sender);
  void onChatConnectFail(engine::Ref* sender);
  void onChatDisconnected(engine::Ref* sender);
  void onGlobalSubscribed(engine::Ref* sender);
  void onLocalSubscribed(engine::Ref* sender);
  void onMessages(engine::Ref* sender);
  void onPrivateMessage(engine::Ref*) {}
  void send(bool global);
};
