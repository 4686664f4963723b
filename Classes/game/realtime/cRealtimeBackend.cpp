/*
 * Wraps the realtime room and chat clients behind plain calls and two event streams, one for rooms
 * and one for chat. A call sends its request, raises an event for the attempt and sets a pending
 * flag; the listener callbacks clear that flag and raise the result. A result whose flag is no
 * longer set is dropped, which keeps answers to abandoned requests from the game. The owner has to
 * call update regularly, as it services both clients and restarts connections that got no answer
 * in time. Larger results are stored in members, and the event tells the subscriber to fetch them.
 */
#include "game/realtime/cRealtimeBackend.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/services/CrashlyticsUtils.h"
#include "services/realtime/ErrorCode.h"

using realtime::ClientState;
using realtime::Hashtable;
using realtime::Value;

namespace {

// Connect attempts turned down on the spot, counted for the whole process. They return to zero
// when an attempt is accepted or the limit has been used up.
int gRoomRefusals = 0;
int gChatRefusals = 0;

// A chat payload that names another sender than the one the server verified is a forgery.
bool isForged(const std::string& verifiedSender, const Value& payload) {
  // A payload that names no sender is not a forgery; only a name that differs is.
  const Value* claimed = payload.asTable().find(std::string("playerId"));
  return claimed && claimed->asString() != verifiedSender;
}

// The separator goes in only once there is text, so {"a", "b"} gives "a,b" and an empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& names, std::string_view separator) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += separator;
    text += name;
  }
  return text;
}

}  // namespace

// ---- the room client's callbacks ----

class cRealtimeBackend::RoomListener : public realtime::RoomListener {
 public:
  // Runs while the owner's constructor is still initializing its members, so it may store the
  // reference but must not call through it.
  explicit RoomListener(cRealtimeBackend& owner) : _b(owner) {}

  // Second step of connecting: the client offers its regions and the configured one is chosen. If
  // that choice is refused, no further result is awaited and the attempt ends here.
  void onAvailableRegions(const std::vector<std::string>& names, const std::vector<std::string>& addresses) override {
    engine::log("[PhotonListener]: onAvailableRegions - availableRegions(%s), availableRegionServers(%s)",
                joined(names, ",").c_str(), joined(addresses, ",").c_str());
    if (!_b._room.selectRegion(_b._config.region)) {
      // Cleared before the event, since a subscriber may connect again from inside it. Clearing
      // afterwards would wipe the flag of that new attempt.
      _b._connecting = false;
      _b.raise(PhotonEventType::ConnectFail);
    }
  }

  void onConnectResult(int errorCode, const std::string& message) override {
    engine::log("[PhotonListener]: connectReturn - errorCode(%d), errorString(%s)", errorCode, message.c_str());
    // The attempt was already given up or reported as failed, so its late answer must not raise a
    // second event.
    if (!_b._connecting) return;
    _b._connecting = false;
    if (errorCode != 0) _b.clearRoomFlags();
    _b.raise(errorCode == 0 ? PhotonEventType::Connected : PhotonEventType::ConnectFail);
  }

  // During an attempt the error is its result. On a working connection it closes the client, and
  // onDisconnected reports the loss.
  void onConnectionError(int errorCode) override {
    engine::log("[PhotonListener]: connectionErrorReturn - errorCode(%d)", errorCode);
    if (_b._connecting) {
      _b._connecting = false;
      _b.raise(PhotonEventType::ConnectFail);
    } else if (_b.photonIsConnected()) {
      _b.photonDisconnect();
    }
  }

  void onServerError(int errorCode, const std::string& message) override {
    // A refused request (a merge of another player's property, say) keeps the connection.
    engine::log("[PhotonListener]: serverErrorReturn - errorCode(%d), errorString(%s)", errorCode, message.c_str());
    // While connecting, however, a refusal means the attempt cannot finish.
    if (_b._connecting) {
      _b._connecting = false;
      _b.raise(PhotonEventType::ConnectFail);
    }
  }

  void onDisconnected() override {
    engine::log("[PhotonListener]: disconnectReturn");
    // The answer to a disconnect that a new connect has already followed.
    if (_b._room.getState() != ClientState::Disconnected) return;
    // Requests still open will get no answer now. A leftover _creatingOrJoining would make the
    // backend turn down each later create or join.
    _b.clearRoomFlags();
    _b.raise(PhotonEventType::Disconnected);
  }

  void onCreateRoomResult(int localPlayerNumber, int errorCode, const std::string& message) override {
    roomResult("createRoomReturn", localPlayerNumber, errorCode, message,
               errorCode == 0 ? PhotonEventType::CreateRoomSuccess : PhotonEventType::CreateRoomFail);
  }

  void onJoinRoomResult(int localPlayerNumber, int errorCode, const std::string& message) override {
    roomResult("joinRoomReturn", localPlayerNumber, errorCode, message,
               errorCode == 0 ? PhotonEventType::JoinRoomSuccess : PhotonEventType::JoinRoomFail);
  }

  void onJoinRandomRoomResult(int localPlayerNumber, int errorCode, const std::string& message) override {
    PhotonEventType result = PhotonEventType::JoinRoomSuccess;
    // Finding no room is kept apart from a real failure, because the match answers it by opening a
    // room of its own.
    if (errorCode == realtime::ErrorCode::kNoMatch)
      result = PhotonEventType::JoinRoomFailNoMatchedRoom;
    else if (errorCode != 0)
      result = PhotonEventType::JoinRoomFail;
    roomResult("joinRandomRoomReturn", localPlayerNumber, errorCode, message, result);
  }

  void onLeaveRoomResult(int errorCode, const std::string& message) override {
    engine::log("[PhotonListener]: leaveRoomReturn - errorCode(%d), errorString(%s)", errorCode, message.c_str());
    // Only a leave that photonLeaveRoom started is reported.
    if (!_b._leaving) return;
    _b._leaving = false;
    _b.raise(errorCode == 0 ? PhotonEventType::LeaveRoomSuccess : PhotonEventType::LeaveRoomFail);
  }

  void onPlayerJoined(int playerNumber) override {
    engine::log("[PhotonListener]: joinRoomEventAction - playerNr(%d)", playerNumber);
    // The callback names a player by number, and the client's own number is filtered out so that
    // it is not taken for an opponent.
    if (playerNumber != _b._room.getLocalPlayerNumber()) _b.raise(PhotonEventType::OpponentJoinedRoom);
  }

  void onPlayerLeft(int playerNumber) override {
    engine::log("[PhotonListener]: leaveRoomEventAction - playerNr(%d)", playerNumber);
    if (playerNumber != _b._room.getLocalPlayerNumber()) _b.raise(PhotonEventType::OpponentLeftRoom);
  }

  // Differs from leaving: a disconnected player can stay in the room's list as inactive, which
  // photonIsOpponentConnected checks.
  void onPlayerDisconnected(int playerNumber) override {
    engine::log("[PhotonListener]: disconnectEventAction - playerNr(%d)", playerNumber);
    if (playerNumber != _b._room.getLocalPlayerNumber()) _b.raise(PhotonEventType::OpponentDisconnected);
  }

  void onCustomEvent(int playerNumber, uint8_t code, const Value& content) override {
    engine::log("[PhotonListener]: customEventAction - playerNr(%d), eventCode(%d), eventContent(%s)", playerNumber,
                code, content.toString().c_str());
    // What was on its way when the connection went: the room it belongs to is gone here.
    if (!_b._room.isInRoom()) return;
    // The event carries only the integer code, so the content waits here for the subscriber. The
    // next custom event overwrites it, so it has to be read while the event is handled.
    _b._lastEventContent = content;
    const bool own = playerNumber == _b._room.getLocalPlayerNumber();
    _b.raise(own ? PhotonEventType::ReceiveMessage : PhotonEventType::ReceiveOpponentMessage, code);
  }

  void onRoomPropertiesChanged(int playerNumber, const Hashtable& changes) override {
    engine::log("[PhotonListener]: onRoomPropertiesChange - playerNr(%d), changes(%s)", playerNumber,
                Value(changes).toString().c_str());
    // The changes are only logged; a subscriber that needs the values reads the room's properties.
    _b.raise(PhotonEventType::OpponentUpdatedRoomProperties);
  }

  void onRoomListUpdate() override {
    engine::log("[PhotonListener]: onRoomListUpdate");
    int number = 1;
    for (const realtime::RoomInfo& room : _b._room.getRoomList()) {
      engine::log("[PhotonListener]: - Room%d, [%s, %d/%d, %s, %s]", number++, room.name.c_str(), room.playerCount,
                  room.maxPlayers, room.open ? "Opend" : "Closed", Value(room.customProperties).toString().c_str());
    }
    // The event carries no rooms; photonGetRoomList returns them.
    _b.raise(PhotonEventType::RoomStatusUpdated);
  }

  void onFindFriendsResult() override {
    const auto& friends = _b._room.getFriendList();
    engine::log("[PhotonListener]: onFindFriendsResponse - FriendListAge(%d), FriendCount(%d)",
                static_cast<int>(_b._room.getFriendListAge().count()), static_cast<int>(friends.size()));
    int number = 0;
    for (const realtime::FriendInfo& entry : friends) {
      engine::log("[PhotonListener]:   - Friend%03d: name(%s), online(%s), inRoom(%s), roomName(%s)", number++,
                  entry.name.c_str(), entry.online ? "true" : "false", entry.inRoom ? "true" : "false",
                  entry.roomName.c_str());
    }
    // The list is logged in any case, but the event is raised only for a query that is still open.
    if (!_b._findingFriends) return;
    _b._findingFriends = false;
    _b.raise(PhotonEventType::FindFriendsSuccess);
  }

  void onLog(const std::string& line) override { engine::log("[PhotonListener]: debugReturn - %s", line.c_str()); }

 private:
  // Common end of create, join and random join, which share one pending flag because only one of
  // them may run at a time.
  void roomResult(const char* name, int localPlayerNumber, int errorCode, const std::string& message,
                  PhotonEventType result) {
    engine::log("[PhotonListener]: %s - localPlayerNr(%d), errorCode(%d), errorString(%s)", name, localPlayerNumber,
                errorCode, message.c_str());
    if (!_b._creatingOrJoining) return;
    // Has to precede raise: on JoinRoomFailNoMatchedRoom the match calls photonCreateRoom from
    // inside the event, and that returns false while this flag is set.
    _b._creatingOrJoining = false;
    _b.raise(result);
  }

  cRealtimeBackend& _b;
};

// ---- the chat client's callbacks ----

class cRealtimeBackend::ChatListener : public realtime::ChatListener {
 public:
  explicit ChatListener(cRealtimeBackend& owner) : _b(owner) {}

  // Success is taken from the state change, not from onConnectResult, which handles errors only.
  // The flag lets one attempt raise Connected just once.
  void onStateChange(realtime::ChatState state) override {
    engine::log("[PhotonChatListener]: onStateChange - state(%d)", static_cast<int>(state));
    if (state != realtime::ChatState::Connected || !_b._chatConnecting) return;
    _b._chatConnecting = false;
    _b._chatOperationPending = false;
    _b.raiseChat(PhotonChatEventType::Connected);
  }

  void onConnectResult(int errorCode, const std::string& message) override {
    engine::log("[PhotonChatListener]: connectReturn - errorCode(%d), errorString(%s)", errorCode, message.c_str());
    if (errorCode != 0) failed();
  }

  void onConnectionError(int errorCode) override {
    engine::log("[PhotonChatListener]: connectionErrorReturn - errorCode(%d)", errorCode);
    failed();
  }

  void onServerError(int errorCode, const std::string& message) override {
    engine::log("[PhotonChatListener]: serverErrorReturn - errorCode(%d), errorString(%s)", errorCode, message.c_str());
    // Ends the wait without an event. Otherwise update would treat the refused operation as
    // unanswered and restart the chat.
    _b._chatOperationPending = false;
  }

  void onDisconnected() override {
    engine::log("[PhotonChatListener]: disconnectReturn");
    if (_b._chat.getState() != realtime::ChatState::Disconnected) return;  // a new connect followed
    // Both flags are cleared so that update does not restart a chat that has closed.
    _b._chatConnecting = false;
    _b._chatOperationPending = false;
    _b.raiseChat(PhotonChatEventType::Disconnected);
  }

  // Raises one event for the whole answer, a success if at least one channel worked: results of
  // true and false give SubscribeChannelSuccess.
  void onSubscribeResult(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
    engine::log("[PhotonChatListener]: subscribeReturn - ChannelsCount(%d)", static_cast<int>(channels.size()));
    bool anySucceeded = false;
    for (std::size_t i = 0; i < channels.size(); ++i) {
      // A result list shorter than the channel list counts the missing entries as failed.
      const bool ok = i < results.size() && results[i];
      engine::log("[PhotonChatListener]:   - Channel%03d: name(%s), result(%s)", static_cast<int>(i),
                  channels[i].c_str(), ok ? "true" : "false");
      _b._lastSubscribedChannel = channels[i];
      anySucceeded = anySucceeded || ok;
    }
    _b._chatOperationPending = false;
    _b.raiseChat(anySucceeded ? PhotonChatEventType::SubscribeChannelSuccess
                              : PhotonChatEventType::SubscribeChannelFail);
  }

  void onUnsubscribeResult(const std::vector<std::string>& channels) override {
    for (std::size_t i = 0; i < channels.size(); ++i)
      engine::log("[PhotonChatListener]: unsubscribeReturn - Channel%03d: name(%s)", static_cast<int>(i),
                  channels[i].c_str());
    _b._chatOperationPending = false;
    _b.raiseChat(PhotonChatEventType::UnsubscribeChannelsSuccess);
  }

  // Filters the batch and delivers the rest under a single event. Refused messages leave no gap in
  // the list, and if all are refused the event still comes with an empty list.
  void onGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                     const std::vector<Value>& messages) override {
    engine::log("[PhotonChatListener]: onGetMessages - channelName(%s)", channel.c_str());
    std::vector<sPhotonChatMsg> delivered;
    for (std::size_t i = 0; i < messages.size(); ++i) {
      // A message without a matching sender entry gets an empty sender, so a payload that names
      // somebody is then refused.
      const std::string sender = i < senders.size() ? senders[i] : std::string();
      if (isForged(sender, messages[i])) {
        engine::log("[PhotonChatListener]:   - refused: a message of %s names another sender", sender.c_str());
        continue;
      }
      delivered.push_back(sPhotonChatMsg::received(channel, sender, messages[i]));
      // Another player's text stays out of the log: its size is enough to follow the traffic.
      engine::log("[PhotonChatListener]:   - Msg%03d: sender(%s), %zu bytes", static_cast<int>(i), sender.c_str(),
                  delivered.back().msg.size());
    }
    // Replaces the previous batch instead of adding to it, so the subscriber must take the
    // messages during the event.
    _b._lastChannelMsgs = std::move(delivered);
    // No callback here confirms a send as such, so incoming messages also count as the sign that
    // the chat is answering.
    _b._chatOperationPending = false;
    _b.raiseChat(PhotonChatEventType::ReceiveChannelMsg);
  }

  void onPrivateMessage(const std::string& sender, const Value& message, const std::string& channel) override {
    engine::log("[PhotonChatListener]: onPrivateMessage - sender(%s), channelName(%s)", sender.c_str(),
                channel.c_str());
    // Cleared before the forgery check: even a refused message shows that the connection works,
    // and returning early must not leave the wait running.
    _b._chatOperationPending = false;
    if (isForged(sender, message)) {
      engine::log("[PhotonChatListener]:   - refused: a private message of %s names another sender", sender.c_str());
      return;
    }
    _b._lastPrivateMsgs = {sPhotonChatMsg::received(channel, sender, message)};
    _b.raiseChat(PhotonChatEventType::ReceivePrivateMsg);
  }

  void onLog(const std::string& line) override { engine::log("[PhotonChatListener]: debugReturn - %s", line.c_str()); }

 private:
  // Handles errors by the state they meet: an attempt under way ends with ConnectFail, an
  // established chat is disconnected, and otherwise only the pending operation is dropped.
  void failed() {
    if (_b._chatConnecting) {
      _b._chatConnecting = false;
      _b.raiseChat(PhotonChatEventType::ConnectFail);
    } else if (_b.photonChatIsConnected()) {
      _b.photonChatDisconnect();
    }
    _b._chatOperationPending = false;
  }

  cRealtimeBackend& _b;
};

// ---- the wrapper ----

cRealtimeBackend::cRealtimeBackend(Config config, engine::Clock* clock)
    : _config(std::move(config)),
      _clock(clock ? clock : &engine::wallClock()),
      _roomListener(std::make_unique<RoomListener>(*this)),
      _chatListener(std::make_unique<ChatListener>(*this)),
      _room(*_roomListener),
      _chat(*_chatListener) {}

// Defined here because the nested listener classes are complete only in this source, and deleting
// them through their unique pointers needs complete types.
cRealtimeBackend::~cRealtimeBackend() = default;

int cRealtimeBackend::roomRefusalCount() { return gRoomRefusals; }
int cRealtimeBackend::chatRefusalCount() { return gChatRefusals; }

// Delivers callbacks first and looks at the deadlines afterwards, so an answer that has just
// arrived prevents a needless restart.
void cRealtimeBackend::update(std::chrono::milliseconds maxWait) {
  _room.service(maxWait);
  _chat.service(maxWait);
  // Passes the member itself by reference, so photonConnect must not clear _playerId before it has
  // used the argument.
  if (_connecting && now() >= _connectStart + kRestartSeconds) photonConnect(_playerId);
  if (_chatConnecting && now() >= _chatConnectStart + kRestartSeconds) photonChatConnect(_chatUserId, _chatDisplayName);
  // An operation without an answer is taken as a dead connection, and the whole chat reconnects. A
  // restart by the line above has already cleared this flag, so the two do not both fire for the
  // same wait.
  if (_chatOperationPending && now() >= _chatOperationStart + kRestartSeconds)
    photonChatConnect(_chatUserId, _chatDisplayName);
}

void cRealtimeBackend::raise(PhotonEventType type, int argument) {
  // Without a subscriber the crash report's status is not updated either.
  if (!_roomSubscriber) return;
  char status[96];
  std::snprintf(status, sizeof status, "IsInRoom(%s), IsInLobby(%s), State(%d)", _room.isInRoom() ? "true" : "false",
                _room.isInLobby() ? "true" : "false", static_cast<int>(_room.getState()));
  // Written before the subscriber runs, so a crash inside its handler carries the client state
  // that led to it.
  CrashlyticsUtils::sharedCrashlytics()->setStringValue("Backend Photon Status", status);
  _roomSubscriber(type, argument);
}

void cRealtimeBackend::raiseChat(PhotonChatEventType type, int argument) {
  if (_chatSubscriber) _chatSubscriber(type, argument);
}

// Forgets the open room requests, after which the listeners ignore their late answers. The chat
// flags are separate and stay as they are.
void cRealtimeBackend::clearRoomFlags() {
  _connecting = false;
  _creatingOrJoining = false;
  _leaving = false;
  _findingFriends = false;
}

// Always starts from a closed connection, even if one is working. The result comes later through
// the listener, except for an immediate refusal, which is reported before this returns.
void cRealtimeBackend::photonConnect(const std::string& playerId) {
  photonDisconnect();
  engine::log("[cBackend]: photonConnect - playerId(%s)", playerId.c_str());
  realtime::ConnectSettings settings;
  settings.userId = playerId;
  settings.token = _token;
  settings.regions = _config.regions;
  settings.caFile = _config.caFile;
  const bool accepted = _room.connect(settings);
  raise(PhotonEventType::Connect);
  // The first refusals fail at once; the one after the limit is treated like an attempt under way.
  // With a limit of 3, the fourth refusal raises no ConnectFail but waits for update to try again
  // after kRestartSeconds. That slows down a subscriber that reconnects on each failure.
  if (!accepted && gRoomRefusals < kMaxImmediateRefusals) {
    ++gRoomRefusals;
    _connecting = false;
    raise(PhotonEventType::ConnectFail);
    return;
  }
  gRoomRefusals = 0;
  _connecting = true;
  // Starts the deadline that update checks; the player id is kept for that restart.
  _connectStart = now();
  _playerId = playerId;
}

// Clears the pending flags even when the client is already disconnected, which also cancels an
// attempt waiting for its restart.
void cRealtimeBackend::photonDisconnect() {
  engine::log("[cBackend]: photonDisconnect");
  if (_room.getState() != ClientState::Disconnected) _room.disconnect();
  clearRoomFlags();
}

// Joining and leaving count as connected, so a change of room is not taken for a lost connection.
bool cRealtimeBackend::photonIsConnected() const {
  const ClientState state = _room.getState();
  return state == ClientState::InRoom || state == ClientState::InLobby || state == ClientState::JoiningRoom ||
         state == ClientState::LeavingRoom;
}

// The master client of the room counts as its creator. Outside a room the answer is false,
// whatever the numbers are.
bool cRealtimeBackend::photonIsRoomCreator() const {
  return _room.isInRoom() && _room.getMasterClientNumber() == _room.getLocalPlayerNumber();
}

// Takes the first player with another number, which is enough because rooms are created for two.
// An inactive player is returned as well. The callers here use the pointer at once and do not keep
// it.
const realtime::Player* cRealtimeBackend::opponent() const {
  if (!_room.isInRoom()) return nullptr;
  for (const realtime::Player& player : _room.getPlayers())
    if (player.number != _room.getLocalPlayerNumber()) return &player;
  return nullptr;
}

std::string cRealtimeBackend::photonGetOpponentName() const {
  const realtime::Player* other = opponent();
  if (!other) return "";
  // The round trip through int reduces the name to a plain number: "0042" becomes "42", and a name
  // without leading digits becomes "0".
  return std::to_string(std::atoi(other->name.c_str()));
}

bool cRealtimeBackend::photonIsOpponentConnected() const {
  const realtime::Player* other = opponent();
  // False both without an opponent and with one whose place is kept while the connection is down.
  return other && !other->inactive;
}

bool cRealtimeBackend::photonCreateRoom(const std::string& roomName, const Hashtable& properties,
                                        const std::vector<std::string>& listedInLobby) {
  // Returns false without an event, since the request already running will still raise its own
  // result.
  if (_creatingOrJoining) return false;
  engine::log("[cBackend]: photonCreateRoom - roomName(%s), customRoomProperties(%s), propsListedInLobby(%s)",
              roomName.c_str(), Value(properties).toString().c_str(), joined(listedInLobby, ",").c_str());
  realtime::RoomOptions options;
  options.visible = true;
  options.open = true;
  // Must agree with the player count that photonJoinRandomRoom asks for.
  options.maxPlayers = 2;
  options.customProperties = properties;
  options.propertiesListedInLobby = listedInLobby;
  // The largest 32-bit value, so a dropped player's place is held and the match can rejoin by its
  // player number.
  options.playerTtlMs = 2147483647;
  // One minute in milliseconds: a room that both players have dropped out of stays for that long.
  options.emptyRoomTtlMs = 60000;
  const bool accepted = _room.createRoom(roomName, options);
  return started(accepted, PhotonEventType::CreateRoom, PhotonEventType::CreateRoomFail, _creatingOrJoining);
}

// The match passes 0 for a first join and the kept number to take its old place again. A false
// return means either that another request is running, with no event, or an immediate refusal,
// with JoinRoomFail.
bool cRealtimeBackend::photonJoinRoom(const std::string& roomName, int playerNumber) {
  if (_creatingOrJoining) return false;
  engine::log("[cBackend]: photonJoinRoom - roomName(%s), playerNr(%d)", roomName.c_str(), playerNumber);
  const bool accepted = _room.joinRoom(roomName, playerNumber);
  return started(accepted, PhotonEventType::JoinRoom, PhotonEventType::JoinRoomFail, _creatingOrJoining);
}

bool cRealtimeBackend::photonJoinRandomRoom(const Hashtable& expected) {
  if (_creatingOrJoining) return false;
  engine::log("[cBackend]: photonJoinRandomRoom - customRoomProperties(%s)", Value(expected).toString().c_str());
  const bool accepted = _room.joinRandomRoom(expected, 2);
  // Raises the same events as a join by name. That no room matched is known only later, through
  // onJoinRandomRoomResult.
  return started(accepted, PhotonEventType::JoinRoom, PhotonEventType::JoinRoomFail, _creatingOrJoining);
}

bool cRealtimeBackend::photonLeaveRoom() {
  // Outside a room no event follows, so a caller that waits for LeaveRoomSuccess must be in one.
  if (!_room.isInRoom()) return false;
  engine::log("[cBackend]: photonLeaveRoom");
  const bool accepted = _room.leaveRoom();
  return started(accepted, PhotonEventType::LeaveRoom, PhotonEventType::LeaveRoomFail, _leaving);
}

void cRealtimeBackend::photonCloseRoom() {
  // Only the room's creator may close it; the server refuses the others.
  if (!photonIsRoomCreator()) return;
  // Closing stops further joins and hiding takes the room out of the lobby.
  _room.setRoomOpen(false);
  _room.setRoomVisible(false);
}

void cRealtimeBackend::photonUpdateRoomProperties(const Hashtable& properties) {
  raise(PhotonEventType::UpdateRoomProperties);
  _room.mergeCustomProperties(properties);
}

void cRealtimeBackend::photonSendMessage(int code, const Value& content) {
  // Event codes are one byte on the wire. The cast keeps the low eight bits, so 256 would arrive
  // as 0 and codes have to stay within 0 to 255.
  _room.raiseEvent(static_cast<uint8_t>(code), content);
}

bool cRealtimeBackend::photonQueryFriendStatus(const std::vector<std::string>& playerIds) {
  // Cuts the request to kMaxFriendLookup ids. Those beyond it are dropped without notice and are
  // missing from the reply, so the order of the ids matters for a long list.
  std::vector<std::string> asked(
      playerIds.begin(), playerIds.begin() + static_cast<std::ptrdiff_t>(std::min(playerIds.size(), kMaxFriendLookup)));
  const bool accepted = _room.findFriends(asked);
  return started(accepted, PhotonEventType::FindFriends, PhotonEventType::FindFriendsFail, _findingFriends);
}

// Copies the client's entries into the game's own records, so a caller's list does not change when
// the lobby updates.
std::vector<sPhotonRoom> cRealtimeBackend::photonGetRoomList() const {
  std::vector<sPhotonRoom> rooms;
  for (const realtime::RoomInfo& room : _room.getRoomList())
    rooms.push_back({room.name, room.playerCount, room.maxPlayers, room.open, room.customProperties});
  return rooms;
}

std::vector<sPhotonFriend> cRealtimeBackend::photonGetFriendList() const {
  std::vector<sPhotonFriend> friends;
  for (const realtime::FriendInfo& entry : _room.getFriendList())
    friends.push_back({entry.name, entry.online, entry.inRoom, entry.roomName});
  return friends;
}

void cRealtimeBackend::simulateConnectionLoss() {
  // Both connections are cut, since rooms and chat run over separate clients.
  _room.simulateConnectionLoss();
  _chat.simulateConnectionLoss();
}

// ---- chat ----

void cRealtimeBackend::photonChatConnect(const std::string& playerId, const std::string& displayName) {
  // Closes the old chat first and clears its flags, so an operation left from it cannot trigger
  // another restart.
  photonChatDisconnect();
  engine::log("[cBackend]: photonChatConnect - playerId(%s), displayName(%s)", playerId.c_str(), displayName.c_str());
  // Kept for restarts and as the sender data of outgoing messages. On a restart the arguments are
  // these same members, so they must not be cleared before this point.
  _chatDisplayName = displayName;
  _chatUserId = playerId;
  realtime::ChatConnectSettings settings;
  settings.userId = playerId;
  settings.token = _token;
  settings.server = _config.chatServer;
  settings.caFile = _config.caFile;
  const bool accepted = _chat.connect(settings);
  raiseChat(PhotonChatEventType::Connect);
  // Same rule as for the room connection, with a counter of its own: refusals past the limit wait
  // for update instead of failing at once.
  if (!accepted && gChatRefusals < kMaxImmediateRefusals) {
    ++gChatRefusals;
    _chatConnecting = false;
    raiseChat(PhotonChatEventType::ConnectFail);
    return;
  }
  gChatRefusals = 0;
  _chatConnecting = true;
  _chatConnectStart = now();
}

// Also stops the automatic restart, since update acts only while one of these two flags is set.
void cRealtimeBackend::photonChatDisconnect() {
  engine::log("[cBackend]: photonChatDisconnect");
  if (_chat.getState() != realtime::ChatState::Disconnected) _chat.disconnect();
  _chatConnecting = false;
  _chatOperationPending = false;
}

// Reports the attempt before its failure, so subscribers see both in order. The caller passes the
// flag that belongs to its request, and a refusal leaves it untouched.
bool cRealtimeBackend::started(bool accepted, PhotonEventType call, PhotonEventType fail, bool& pending) {
  raise(call);
  if (!accepted) {
    raise(fail);
    return false;
  }
  // Set only after the request has returned, so the listener's result must come later, during
  // update; one delivered inside the request would be ignored.
  pending = true;
  return true;
}

// All chat operations share one flag and one start time. A newer operation therefore restarts the
// wait, and an answer to one of them ends it for all.
void cRealtimeBackend::chatStarted(bool accepted, PhotonChatEventType call, PhotonChatEventType fail) {
  raiseChat(call);
  if (!accepted) {
    raiseChat(fail);
    return;
  }
  _chatOperationPending = true;
  _chatOperationStart = now();
}

void cRealtimeBackend::photonChatSubscribe(const std::string& channel, int historyCount) {
  engine::log("[cBackend]: photonChatSubscribe - channel(%s)", channel.c_str());
  // Sends a list with a single channel, so the success event stands for exactly this channel.
  const bool accepted = _chat.subscribe({channel}, historyCount);
  chatStarted(accepted, PhotonChatEventType::SubscribeChannel, PhotonChatEventType::SubscribeChannelFail);
}

void cRealtimeBackend::photonChatUnsubscribe(const std::vector<std::string>& channels) {
  engine::log("[cBackend]: photonChatUnsubscribe - channel(%s)", joined(channels, ",").c_str());
  // All channels go out in one request and are answered by one event.
  const bool accepted = _chat.unsubscribe(channels);
  chatStarted(accepted, PhotonChatEventType::UnsubscribeChannels, PhotonChatEventType::UnsubscribeChannelsFail);
}

void cRealtimeBackend::photonChatSendChannelMsg(const std::string& channel, const std::string& text) {
  engine::log("[cBackend]: photonChatSendChannelMsg - channel(%s), msg(%s)", channel.c_str(), text.c_str());
  // The sender in the payload is the id used for connecting. It has to equal the one the server
  // verifies, or receiving clients refuse the message as forged.
  const sPhotonChatMsg message = sPhotonChatMsg::make(channel, _chatUserId, _chatDisplayName, text);
  const bool accepted = _chat.publishMessage(channel, message.payload);
  chatStarted(accepted, PhotonChatEventType::SendChannelMsg, PhotonChatEventType::SendChannelMsgFail);
}

void cRealtimeBackend::photonChatSendPrivateMsg(const std::string& playerId, const std::string& text) {
  engine::log("[cBackend]: photonChatSendPrivateMsg - playerId(%s), msg(%s)", playerId.c_str(), text.c_str());
  const sPhotonChatMsg message = sPhotonChatMsg::make("", _chatUserId, _chatDisplayName, text);
  // Only the payload is sent, and the recipient is addressed by player id; the record's channel
  // plays no part here.
  const bool accepted = _chat.sendPrivateMessage(playerId, message.payload);
  chatStarted(accepted, PhotonChatEventType::SendPrivateMsg, PhotonChatEventType::SendPrivateMsgFail);
}
