/*
 * Runs the world chat as a loop driven by the chat client's events. A connect opens a controller
 * action, and the Connected, ConnectFail or Disconnected event that comes back closes it, then
 * either subscribes the channels or plans the next attempt. The count of failures in a row decides
 * whether that attempt is immediate, paused until update() finds it due, or dropped. Received
 * channel messages are filed by channel before the controller is told, so its listeners can read
 * the new history at once.
 */
#include "game/pvp/cChatChannels.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "framework/core/cLocalization.h"
#include "game/GameLogic.h"
#include "game/config/NewGameConfig.h"
#include "model/cGamePlayer.h"

namespace Event = GameLogicEvent;

cChatChannels::cChatChannels(GameLogic& logic, cRealtimeBackend& backend, engine::Clock* clock)
    : _logic(logic), _backend(backend), _clock(clock ? clock : &engine::wallClock()) {
  _backend.photonChatAddEventListener(
      [this](PhotonChatEventType type, int argument) { onProcessPhotonChatEvent(type, argument); });
}

// The listener captured a bare this, so it is taken out before the members go away.
cChatChannels::~cChatChannels() { _backend.photonChatAddEventListener(nullptr); }

std::string cChatChannels::localChannel() {
  const char* code = cLocalization::getLocaleCodeWithLocaleId(cLocalization::sharedLocalization()->getLocale());
  // A std::string must not be built from a null pointer, hence the fallback.
  return code ? code : "en";
}

void cChatChannels::connectToPhotonChat() {
  _failures = 0;
  // Drops a paused attempt as well, or update() would later start a second connect beside this
  // one.
  _reconnectPending = false;
  connect();
}

void cChatChannels::connect() {
  // When the action does not start, nothing else happens: the failure count stays and no retry is
  // planned.
  if (!_logic.startAction("connectToPhotonChat")) return;
  // The chat proves who the player is with the same token as the room client, so it
  // connects whether or not the room client did first.
  std::weak_ptr<bool> alive = _alive;
  _logic.withFreshRealtimeToken([this, alive] {
    // The reply may come after this object is gone, so the check has to stand before any use of a
    // member.
    if (alive.expired()) return;
    // An empty token leaves the backend's current one in place, and the connect still goes ahead.
    if (!_logic.getRealtimeToken().empty()) _backend.setRealtimeToken(_logic.getRealtimeToken());
    const cGamePlayer* player = cGamePlayer::singleton();
    // The decimal player id is the chat user name; sendMsgToPlayer() addresses players by the same
    // form.
    _backend.photonChatConnect(std::to_string(player->getPlayerId()), player->getDisplayName());
  });
}

void cChatChannels::reconnectAfterFailure() {
  ++_failures;
  // With the limits 3 and 20, failures 1 to 3 reconnect at once, 4 to 20 wait a second each, and
  // the 21st only logs.
  if (_failures > kMaxReconnects) {
    engine::log("[GameLogic]: The chat failed %d times in a row; no more reconnects.", _failures);
    return;
  }
  if (_failures <= kImmediateReconnects) {
    connect();
    return;
  }
  _reconnectPending = true;
  _reconnectAt = _clock->now() + kReconnectPauseSeconds;
}

void cChatChannels::update() {
  if (!_reconnectPending || _clock->now() < _reconnectAt) return;
  // Cleared before connecting, so one pause gives one attempt and a failure reported during
  // connect() can set it again.
  _reconnectPending = false;
  connect();
}

void cChatChannels::subscribeChannels() {
  const int history = NewGameConfig::Singleton()->getChatMaxHistory();
  _backend.photonChatSubscribe(kGlobalChannel, history);
  _backend.photonChatSubscribe(localChannel(), history);
}

// Only the language channel is left; the global one stays subscribed.
void cChatChannels::unsubscribeChannels() { _backend.photonChatUnsubscribe({localChannel()}); }

std::string cChatChannels::capped(const std::string& text) {
  // Malformed bytes go first, so the length limit is counted on valid text.
  return engine::utf8::truncate(engine::utf8::sanitize(text), kMaxMessageLength);
}

void cChatChannels::sendMsgToChannel(bool toGlobal, const std::string& text) {
  _backend.photonChatSendChannelMsg(toGlobal ? kGlobalChannel : localChannel(), capped(text));
}

void cChatChannels::sendMsgToPlayer(int playerId, const std::string& text) {
  _backend.photonChatSendPrivateMsg(std::to_string(playerId), capped(text));
}

std::vector<sPhotonChatMsg> cChatChannels::historyOf(const std::string& channel) const {
  auto found = _history.find(channel);
  return found == _history.end() ? std::vector<sPhotonChatMsg>() : found->second;
}

void cChatChannels::onProcessPhotonChatEvent(PhotonChatEventType type, int) {
  engine::log("[GameLogic]: onProcessPhotonChatEvent(%s).", getPhotonChatEventName(type));
  switch (type) {
    case PhotonChatEventType::Connected:
      // A success ends the row of failures, so the next drop gets its immediate retries again.
      _failures = 0;
      _logic.endAction("connectToPhotonChat");
      _logic.dispatchEvent(Event::PhotonChatConnected);
      subscribeChannels();
      break;
    case PhotonChatEventType::ConnectFail:
    case PhotonChatEventType::Disconnected:
      // Must come before reconnectAfterFailure(), which may start this same action again straight
      // away.
      _logic.endAction("connectToPhotonChat");
      _logic.dispatchEvent(type == PhotonChatEventType::ConnectFail ? Event::PhotonChatConnectFail
                                                                    : Event::PhotonChatDisconnected);
      reconnectAfterFailure();
      break;
    case PhotonChatEventType::SubscribeChannelSuccess:
    case PhotonChatEventType::SubscribeChannelFail: {
      const bool ok = type == PhotonChatEventType::SubscribeChannelSuccess;
      const std::string& channel = _backend.photonGetLastSubscribedChannel();
      if (channel == kGlobalChannel)
        _logic.dispatchEvent(ok ? Event::SubscribeGlobalChannelSuccess : Event::SubscribeGlobalChannelFail);
      else if (channel == localChannel())
        _logic.dispatchEvent(ok ? Event::SubscribeLocalChannelSuccess : Event::SubscribeLocalChannelFail);
      break;
    }
    case PhotonChatEventType::ReceiveChannelMsg: {
      _lastReceive = _backend.photonGetLastReceivedChannelMsgs();
      // A negative setting would turn into a huge size_t and switch trimming off; clamped to 0 it
      // keeps no history instead.
      const std::size_t cap = static_cast<std::size_t>(std::max(0, NewGameConfig::Singleton()->getChatMaxHistory()));
      for (const sPhotonChatMsg& message : _lastReceive) {
        std::vector<sPhotonChatMsg>& history = _history[message.channel];
        // With a cap of 50 and 50 messages held, the new one makes 51 and the oldest is erased.
        history.push_back(message);
        while (history.size() > cap) history.erase(history.begin());
      }
      // front() on an empty vector is undefined, so an empty batch stops here without an event.
      if (_lastReceive.empty()) break;
      // One event is raised per batch, chosen by its first message.
      if (_lastReceive.front().channel == kGlobalChannel)
        _logic.dispatchEvent(Event::ReceiveGlobalChannelMsg);
      else if (_lastReceive.front().channel == localChannel())
        _logic.dispatchEvent(Event::ReceiveLocalChannelMsg);
      break;
    }
    case PhotonChatEventType::ReceivePrivateMsg:
      _logic.dispatchEvent(Event::ReceivePrivateMsg);
      break;
    default:
      break;
  }
}
