/*
 * Drives a login, a chat connection and numbered test messages from three buttons, created in the
 * order of the Button enum that indexes them. The connection button has two stages: without a
 * player id it logs in and fetches the player data, afterwards it connects the chat. The send
 * buttons stay locked until the matching channel reports its subscription or the chat is found
 * connected, and a failed or lost connection locks them again. Received messages are cleaned and
 * shortened before they are shown.
 */
#include "debug/cTestChat.h"

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineGame.h"
#include "model/cGamePlayer.h"

namespace Event = GameLogicEvent;

namespace {

// Kept outside the class, so the numbering goes on when the screen is closed and opened again.
int gGlobalCount = 0;
int gLocalCount = 0;

GameLogic* logic() { return GameLogic::Singleton(); }
cChatChannels* chat() {
  cOnlineGame* online = cOnlineGame::shared();
  return online ? &online->chat() : nullptr;
}
// Another player's text as a log line shows it: malformed bytes dropped, cut to `limit` characters.
std::string shown(const std::string& text, int limit) {
  // Malformed bytes go first, so the cut counts characters of valid text.
  return engine::utf8::truncate(engine::utf8::sanitize(text), static_cast<std::size_t>(limit));
}

bool chatConnected() {
  const cChatChannels* channels = chat();
  return channels && channels->isConnetedPhotonChat();
}

}  // namespace

int cTestChat::sentToGlobal() { return gGlobalCount; }
int cTestChat::sentToLocal() { return gLocalCount; }

void cTestChat::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Chat", true, 1);
  createTestBtn("Login", &cTestChat::onClickConnection);
  createTestBtn("Send Msg To Global Channel\n(Hello! [0])", &cTestChat::onClickSendMsgToGlobalChannel);
  createTestBtn("Send Msg To Local Channel\n(Hello! [0])", &cTestChat::onClickSendMsgToLocalChannel);
  GameLogic* game = logic();
  game->addEvent(Event::PhotonChatConnected, this, event_handler(cTestChat::onChatConnected), true);
  game->addEvent(Event::PhotonChatConnectFail, this, event_handler(cTestChat::onChatConnectFail), true);
  game->addEvent(Event::PhotonChatDisconnected, this, event_handler(cTestChat::onChatDisconnected), true);
  game->addEvent(Event::SubscribeGlobalChannelSuccess, this, event_handler(cTestChat::onGlobalSubscribed), true);
  game->addEvent(Event::SubscribeLocalChannelSuccess, this, event_handler(cTestChat::onLocalSubscribed), true);
  game->addEvent(Event::ReceiveGlobalChannelMsg, this, event_handler(cTestChat::onMessages), true);
  game->addEvent(Event::ReceiveLocalChannelMsg, this, event_handler(cTestChat::onMessages), true);
  game->addEvent(Event::ReceivePrivateMsg, this, event_handler(cTestChat::onPrivateMessage), true);
  // For setTestBtn(), true locks a button and false opens it.
  setTestBtn(kSendGlobal, true);
  setTestBtn(kSendLocal, true);
  // A player id other than 0 means the login is done, so the screen goes straight to the connect
  // stage.
  if (cGamePlayer::singleton()->getPlayerId() != 0) {
    setTestBtn(kConnection, true);
    requestPlayerDataStep();
  }
}

// ---- logging in and connecting

void cTestChat::onClickConnection(cButton*) {
  // Locked at once so that a second click cannot start the same login or connection again.
  setTestBtn(kConnection, true);
  if (cGamePlayer::singleton()->getPlayerId() != 0) {
    if (!chatConnected()) {
      if (cChatChannels* channels = chat())
        channels->connectToPhotonChat();
      else
        printLog("No chat service in this program (no realtime host).", kRed);
    }
    return;
  }
  // Login and player data form a chain: LoginSuccess starts the data request, and
  // RequestPlayerDataSuccess opens the connect stage. Both listeners are added before their
  // requests so that an immediate reply is not missed.
  logic()->addEvent(Event::LoginSuccess, this, event_handler(cTestChat::onLoginSuccess), true, true);
  logic()->login();
}

void cTestChat::onLoginSuccess(engine::Ref*) {
  logic()->addEvent(Event::RequestPlayerDataSuccess, this, event_handler(cTestChat::onPlayerData), true, true);
  logic()->requestPlayerData();
}

void cTestChat::onPlayerData(engine::Ref*) { requestPlayerDataStep(); }

// Reached after the login chain and also straight from onInit(). The button is relabelled and
// opened for connecting; if the chat is already up, it is locked again and both send buttons open,
// because the subscription events may have passed before this screen listened.
void cTestChat::requestPlayerDataStep() {
  getTestButtons()[kConnection]->setString("Connect to Photon Chat");
  setTestBtn(kConnection, false);
  if (chatConnected()) {
    printLog("Photon Chat is connected.", kGreen);
    setTestBtn(kConnection, true);
    // Subscribed already: sending is open at once.
    setTestBtn(kSendGlobal, false);
    setTestBtn(kSendLocal, false);
  }
}

// ---- the chat's events

void cTestChat::onChatConnected(engine::Ref*) { printLog("Photon Chat is connected.", kGreen); }

void cTestChat::onChatConnectFail(engine::Ref*) {
  printLog("Connect to Photon Chat Fail. Reconnecting...", kRed);
  // Sending is closed until a subscription event opens it again; the connected event alone does
  // not unlock it.
  setTestBtn(kSendGlobal, true);
  setTestBtn(kSendLocal, true);
}

void cTestChat::onChatDisconnected(engine::Ref*) {
  printLog("Photon Chat is disconnected. Reconnecting...", kRed);
  setTestBtn(kSendGlobal, true);
  setTestBtn(kSendLocal, true);
}

void cTestChat::onGlobalSubscribed(engine::Ref*) {
  printLog("Subscribed Global channel!", kYellow);
  setTestBtn(kSendGlobal, false);
}

void cTestChat::onLocalSubscribed(engine::Ref*) {
  printLog("Subscribed Local channel!", kYellow);
  setTestBtn(kSendLocal, false);
}

// Shown on this screen only, as plain text: never a format, never the platform log.
void cTestChat::onMessages(engine::Ref*) {
  const cChatChannels* channels = chat();
  if (!channels) return;
  for (const sPhotonChatMsg& message : channels->getLastReceivedChannelMsgs())
    printLog("[" + shown(message.channel, kMaxNameLength) + "] " + shown(message.displayName, kMaxNameLength) + ": " +
                 shown(message.msg, kMaxMessageLength),
             kYellow);
}

// ---- sending

void cTestChat::send(bool global) {
  int& counter = global ? gGlobalCount : gLocalCount;
  const std::string text = engine::stringFormat("Hello! [%d]", counter);
  if (cChatChannels* channels = chat()) channels->sendMsgToChannel(global, text);
  ++counter;
  // The label announces the next greeting: after Hello! [0] has gone out it shows [1].
  getTestButtons()[global ? kSendGlobal : kSendLocal]->setString(
      engine::stringFormat("Send Msg To Current Channel\n(Hello! [%d])", counter));
}

void cTestChat::onClickSendMsgToGlobalChannel(cButton*) { send(true); }
void cTestChat::onClickSendMsgToLocalChannel(cButton*) { send(false); }
