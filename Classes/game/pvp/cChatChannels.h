#pragma once
// The world chat and the chat of the player's language: every player is subscribed to
// "GlobalChannel" and to the channel named by the current locale code. Keeps a history per
// channel, capped at the remote configuration's "Chat" "MaxHistory" messages (oldest dropped
// first), and turns the chat client's events into the controller's events 18 to 27.
// A failed or lost connection is tried again: at once for the first three failures in a row,
// then at least a second apart, and not after kMaxReconnects failures in a row (until a new
// connectToPhotonChat()).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/realtime/cRealtimeBackend.h"

class GameLogic;

class cChatChannels {
 public:
  static constexpr const char* kGlobalChannel = "GlobalChannel";
  static constexpr int kImmediateReconnects = 3;
  static constexpr double kReconnectPauseSeconds = 1.0;
  static constexpr int kMaxReconnects = 20;
  // The longest text sent, in characters: longer ones are cut (the chat carries lines).
  static constexpr int kMaxMessageLength = 200;

  // Subscribes to `backend`'s chat events; both outlive this object. `clock` (not owned)
  // times the paused reconnects; the wall clock when null.
  cChatChannels(GameLogic& logic, cRealtimeBackend& backend, engine::Clock* clock = nullptr);
  ~cChatChannels();

  // Starts a fresh series of attempts.
  void connectToPhotonChat();
  // The frame step: a paused reconnect that is due.
  void update();
  bool isReconnectPending() const { return _reconnectPending; }
  int failuresInARow() const { return _failures; }
  bool isConnetedPhotonChat() const { return _backend.photonChatIsConnected(); }
  void subscribeChannels();
  void unsubscribeChannels();
  // Both send at most kMaxMessageLength characters of `text` (malformed bytes dropped).
  void sendMsgToChannel(bool toGlobal, const std::string& text);
  void sendMsgToPlayer(int playerId, const std::string& text);
  static std::string capped(const std::string& text);

  const std::vector<sPhotonChatMsg>& getLastReceivedChannelMsgs() const { return _lastReceive; }
  const std::vector<sPhotonChatMsg>& getLastReceivedPrivateMsgs() const {
    return _backend.photonGetLastReceivedPrivateMsgs();
  }
  std::vector<sPhotonChatMsg> getReceivedGlobalChannelMsgs() const { return historyOf(kGlobalChannel); }
  std::vector<sPhotonChatMsg> getReceivedLocalChannelMsgs() const { return historyOf(localChannel()); }

  void onProcessPhotonChatEvent(PhotonChatEventType type, int argument);

  // The channel of the current locale ("en", "zh_Hant", ...).
  static std::string localChannel();

 private:
  std::vector<sPhotonChatMsg> historyOf(const std::string& channel) const;
  void connect();
  void reconnectAfterFailure();

  GameLogic& _logic;
  cRealtimeBackend& _backend;
  std::map<std::string, std::vector<sPhotonChatMsg>> _history;
  std::vector<sPhotonChatMsg> _lastReceive;
  engine::Clock* _clock;
  int _failures = 0;
  bool _reconnectPending = false;
  double _reconnectAt = 0;
  // Gone with this object: a token reply that comes later connects nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
