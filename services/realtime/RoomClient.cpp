/*
 * Runs the room client as a state machine over two links that share one core: the lobby link,
 * which carries room requests, the room list and friend lookups, and the room link, which carries
 * the joined room's traffic. connect() only offers the regions, selectRegion() opens the lobby,
 * and a create or join request is answered with a seat that the room link then opens; the room's
 * "joined" message completes the entry. Outgoing room messages pass a token bucket and wait in one
 * queue when it is empty, so service() must be called regularly for them to leave. Losing the
 * lobby, or a room in use, resets everything.
 */
#include "services/realtime/RoomClient.h"

#include <algorithm>
#include <deque>
#include <map>

#include "services/realtime/ErrorCode.h"
#include "services/realtime/ValueCodec.h"
#include "services/realtime/detail/ClientCore.h"
#include "services/realtime/detail/ServiceLink.h"

namespace realtime {

using detail::Packer;

const char* toString(ClientState state) {
  switch (state) {
    case ClientState::Disconnected:
      return "Disconnected";
    case ClientState::WaitingForRegion:
      return "WaitingForRegion";
    case ClientState::Connecting:
      return "Connecting";
    case ClientState::InLobby:
      return "InLobby";
    case ClientState::JoiningRoom:
      return "JoiningRoom";
    case ClientState::InRoom:
      return "InRoom";
    case ClientState::LeavingRoom:
      return "LeavingRoom";
  }
  // Reached only by a value outside the cases above.
  return "?";
}

namespace {

// The room request still waiting for its answer. It decides which answer type is accepted and
// which result callback is used, and goes back to None once the result is reported.
enum class RoomRequest { None, Create, Join, JoinRandom };

const char* resultType(RoomRequest request) {
  switch (request) {
    case RoomRequest::Create:
      return "createResult";
    case RoomRequest::Join:
      return "joinResult";
    case RoomRequest::JoinRandom:
      return "joinRandomResult";
    case RoomRequest::None:
      break;
  }
  // An empty string equals none of the lobby's answer types, so no answer matches while nothing
  // was requested.
  return "";
}

}  // namespace

// Both links are built from `core`, so it must stay declared before them. The lobby link remains
// open during a stay in a room, which is why leaving leads straight back to InLobby.
struct RoomClient::Impl {
  explicit Impl(RoomListener& l) : listener(l) {}

  RoomListener& listener;
  detail::ClientCore core;
  ClientState state = ClientState::Disconnected;
  ConnectSettings settings;
  detail::ServiceLink lobby{core};
  detail::ServiceLink room{core};
  RoomRequest request = RoomRequest::None;

  // The joined room.
  std::string roomName;
  // 0 means no player, since real numbers start at 1.
  int localNumber = 0;
  int masterNumber = 0;
  int maxPlayers = 0;
  bool roomOpen = false;
  bool roomVisible = false;
  std::vector<Player> players;
  Hashtable properties;

  // These lists belong to the lobby: leaving a room or disconnecting does not clear them, and they
  // hold their last content until the next answer replaces it.
  std::vector<RoomInfo> roomList;
  std::vector<FriendInfo> friends;
  std::optional<std::chrono::steady_clock::time_point> friendsAnsweredAt;

  // The pace of the room's messages: a token bucket per kind, and the messages held for it.
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point at;
  };
  // Owns a copy of the packed bytes, because the buffer they came from is a local of the calling
  // operation.
  struct Held {
    std::string type;
    std::string bytes;
  };
  double pacePerSecond = 50;
  int paceBurst = 200;
  std::map<std::string, Bucket> buckets;
  std::deque<Held> held;

  // Takes one token of this message type if there is one. At 50 per second with a burst of 200, a
  // bucket starts at 200; once emptied it holds 5 tokens after 0.1 seconds, and after 10 seconds
  // it holds 200, not 500, because the burst is the cap.
  bool takeToken(const std::string& type) {
    const auto now = std::chrono::steady_clock::now();
    auto [it, fresh] = buckets.try_emplace(type, Bucket{double(paceBurst), now});
    Bucket& bucket = it->second;
    if (!fresh) {
      const double elapsed = std::chrono::duration<double>(now - bucket.at).count();
      bucket.tokens = std::min(double(paceBurst), bucket.tokens + elapsed * pacePerSecond);
      // Moved forward on a refusal too, since the elapsed time has just been credited; otherwise
      // it would be counted twice. Fractions of a token are kept and add up over calls.
      bucket.at = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
  }

  void sendHeld() {
    // Strictly first in, first out across all types: a front message without a token holds back
    // those behind it even if their own buckets are full, which keeps the sending order. The token
    // is asked for last, so none is spent while the room is not connected.
    while (!held.empty() && room.isConnected() && takeToken(held.front().type)) {
      msgpack::sbuffer payload;
      payload.write(held.front().bytes.data(), held.front().bytes.size());
      room.send(held.front().type, payload);
      held.pop_front();
    }
  }

  void log(const std::string& line) { listener.onLog("[RoomClient] " + line); }

  void forgetRoom() {
    // Messages held for this room must not reach the next one, and fresh buckets give that room
    // its full burst. The state and the pending request are left to the caller.
    held.clear();
    buckets.clear();
    room.close();
    roomName.clear();
    localNumber = masterNumber = maxPlayers = 0;
    roomOpen = roomVisible = false;
    players.clear();
    properties = Hashtable();
  }

  // Returns to the unconnected state silently; the callers choose which callbacks to raise. The
  // settings are kept.
  void reset() {
    core.retire();
    forgetRoom();
    lobby.close();
    request = RoomRequest::None;
    state = ClientState::Disconnected;
  }

  // The whole connection is gone: tell the listener.
  void lost(int errorCode) {
    // Reset comes before the callbacks, so the listener finds the client Disconnected and the
    // room's data gone.
    reset();
    listener.onConnectionError(errorCode);
    listener.onDisconnected();
  }

  // Connecting.
  void startConnecting(const Region& region) {
    state = ClientState::Connecting;
    detail::ServiceLink::Handlers handlers;
    handlers.onConnected = [this] {
      state = ClientState::InLobby;
      listener.onConnectResult(ErrorCode::kOk, "");
    };
    handlers.onRefused = [this](int code, const std::string& message) {
      reset();
      listener.onConnectResult(code, message);
    };
    // Also applies while in a room: without the lobby link the room is given up as well.
    handlers.onLost = [this](int code) { lost(code); };
    handlers.onMessage = [this](const std::string& type, const msgpack::object& m) { lobbyMessage(type, m); };
    handlers.onServerError = [this](int code, const std::string& message) { listener.onServerError(code, message); };
    handlers.onLog = [this](const std::string& line) { log(line); };
    lobby.open(region, settings.caFile, "lobby", settings.userId, settings.token, std::move(handlers));
  }

  // Lobby.
  void lobbyMessage(const std::string& type, const msgpack::object& m) {
    if (type == "roomList") return roomListArrived(m);
    if (type == "roomListChanges") return roomListChanged(m);
    if (type == "friends") return friendsArrived(m);
    if (type == "createResult" || type == "joinResult" || type == "joinRandomResult") return seatInRoom(type, m);
    log("unknown lobby message '" + type + "'");
  }

  RoomInfo readRoomInfo(const msgpack::object& item) {
    RoomInfo info;
    info.name = detail::stringField(item, "name").value_or("");
    info.playerCount = int(detail::intField(item, "players").value_or(0));
    info.maxPlayers = int(detail::intField(item, "maxPlayers").value_or(0));
    info.open = detail::boolField(item, "open").value_or(false);
    std::string error;
    // Properties that cannot be read are logged, but the room stays in the list with whatever else
    // was understood.
    info.customProperties = detail::unpackProperties(detail::field(item, "props"), error);
    if (!error.empty()) log("room list entry " + info.name + ": " + error);
    return info;
  }

  // The whole list, sent once when the lobby is joined.
  void roomListArrived(const msgpack::object& m) {
    std::vector<RoomInfo> rooms;
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "rooms")))
      rooms.push_back(readRoomInfo(item));
    // Built aside and swapped in whole, so entries of the old list do not remain.
    roomList = std::move(rooms);
    listener.onRoomListUpdate();
  }

  // After that only the rooms that changed: listed ones replace their entry, the others go.
  void roomListChanged(const msgpack::object& m) {
    // Removals go first, so a room named in both parts ends up listed. From A, B, C, with B
    // removed and C and D sent, the list becomes A, the new C, D: known rooms keep their position
    // and new ones go to the end.
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "removed"))) {
      const std::string name = detail::asString(item).value_or("");
      std::erase_if(roomList, [&](const RoomInfo& room) { return room.name == name; });
    }
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "rooms"))) {
      RoomInfo info = readRoomInfo(item);
      auto known =
          std::find_if(roomList.begin(), roomList.end(), [&](const RoomInfo& room) { return room.name == info.name; });
      if (known != roomList.end())
        *known = std::move(info);
      else
        roomList.push_back(std::move(info));
    }
    listener.onRoomListUpdate();
  }

  void friendsArrived(const msgpack::object& m) {
    std::vector<FriendInfo> entries;
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "friends"))) {
      FriendInfo info;
      info.name = detail::stringField(item, "name").value_or("");
      info.online = detail::boolField(item, "online").value_or(false);
      info.inRoom = detail::boolField(item, "inRoom").value_or(false);
      info.roomName = detail::stringField(item, "room").value_or("");
      entries.push_back(std::move(info));
    }
    friends = std::move(entries);
    // The starting point for getFriendListAge().
    friendsAnsweredAt = std::chrono::steady_clock::now();
    listener.onFindFriendsResult();
  }

  void reportRoomResult(RoomRequest which, int number, int code, const std::string& message) {
    switch (which) {
      case RoomRequest::Create:
        return listener.onCreateRoomResult(number, code, message);
      case RoomRequest::Join:
        return listener.onJoinRoomResult(number, code, message);
      case RoomRequest::JoinRandom:
        return listener.onJoinRandomRoomResult(number, code, message);
      case RoomRequest::None:
        return;
    }
  }

  void roomRequestFailed(int code, const std::string& message) {
    // Remembered before it is cleared, because reporting for None would raise no callback. The
    // state is InLobby by the time the listener hears, so it can make another room request from
    // inside the callback.
    const RoomRequest which = request;
    request = RoomRequest::None;
    state = ClientState::InLobby;
    forgetRoom();
    reportRoomResult(which, 0, code, message);
  }

  // The lobby answered a room request with a seat (or a refusal).
  void seatInRoom(const std::string& type, const msgpack::object& m) {
    // A seat is taken only while joining, only for the kind of request that was made, and only
    // once: an open room link means an earlier answer was already used.
    if (state != ClientState::JoiningRoom || type != resultType(request) || room.isOpen()) {
      return log("ignored an unexpected '" + type + "'");
    }
    // An answer without a code counts as a server error, so a damaged message cannot pass for
    // success.
    const int code = int(detail::intField(m, "code").value_or(ErrorCode::kServerError));
    if (code != ErrorCode::kOk) return roomRequestFailed(code, detail::stringField(m, "message").value_or(""));
    detail::Seat seat;
    seat.processId = detail::stringField(m, "processId").value_or("");
    seat.roomId = detail::stringField(m, "roomId").value_or("");
    seat.sessionId = detail::stringField(m, "sessionId").value_or("");
    // The address must split into host and port and all three ids must be present; otherwise the
    // attempt ends as malformed and the client is back in the lobby.
    if (!detail::splitAddress(detail::stringField(m, "address").value_or(""), seat.host, seat.port) ||
        seat.processId.empty() || seat.roomId.empty() || seat.sessionId.empty()) {
      return roomRequestFailed(ErrorCode::kMalformedMessage, "seat without a room");
    }
    detail::ServiceLink::Handlers handlers;
    handlers.onConnected = [] {};  // the room's "joined" message completes the join
    handlers.onRefused = [this](int code, const std::string& message) { roomRequestFailed(code, message); };
    handlers.onLost = [this](int code) { roomClosed(code); };
    handlers.onMessage = [this](const std::string& type, const msgpack::object& message) {
      roomMessage(type, message);
    };
    handlers.onServerError = [this](int code, const std::string& message) {
      // Before "joined" arrives, an error from the room means that the join itself failed;
      // afterwards it concerns a single request and the stay goes on.
      if (state == ClientState::JoiningRoom) return roomRequestFailed(code, message);
      listener.onServerError(code, message);
    };
    handlers.onLog = [this](const std::string& line) { log(line); };
    room.openSeat(seat, lobby, std::move(handlers));
  }

  // What a closed room link means depends on the state. While joining, the request failed and the
  // lobby remains; while leaving, it is the expected end and is reported as success whatever the
  // code; in a room, it is a loss that takes down the lobby too.
  void roomClosed(int code) {
    if (state == ClientState::JoiningRoom) return roomRequestFailed(code, "room connection closed while joining");
    if (state == ClientState::LeavingRoom) {
      forgetRoom();
      state = ClientState::InLobby;
      return listener.onLeaveRoomResult(ErrorCode::kOk, "");
    }
    lost(code);
  }

  // The joined room.
  void roomMessage(const std::string& type, const msgpack::object& m) {
    // Handled ahead of the state check, because the client is still JoiningRoom when this message
    // arrives.
    if (type == "joined") return joined(m);
    // LeavingRoom is accepted as well: messages can still come in between the request to leave and
    // the closing of the link.
    if (state != ClientState::InRoom && state != ClientState::LeavingRoom) return log("'" + type + "' outside a room");
    if (type == "props") return propertiesChanged(m);
    if (type == "event") return eventArrived(m);
    if (type == "playerJoined") return playerJoined(m);
    if (type == "playerLeft") return playerLeft(m);
    if (type == "flags") {
      // A flag missing from the message keeps its present value, so a change may name just one of
      // the two. The listener is not called; the new values show through the getters.
      roomOpen = detail::boolField(m, "open").value_or(roomOpen);
      roomVisible = detail::boolField(m, "visible").value_or(roomVisible);
      return;
    }
    if (type == "error") {
      return listener.onServerError(int(detail::intField(m, "code").value_or(ErrorCode::kServerError)),
                                    detail::stringField(m, "message").value_or(""));
    }
    log("unknown room message '" + type + "'");
  }

  static Player readPlayer(const msgpack::object& item) {
    Player player;
    player.number = int(detail::intField(item, "actor").value_or(0));
    player.name = detail::stringField(item, "name").value_or("");
    player.inactive = detail::boolField(item, "inactive").value_or(false);
    return player;
  }

  void joined(const msgpack::object& m) {
    if (state != ClientState::JoiningRoom) return log("ignored an unexpected 'joined'");
    // All room data is filled in before the result is reported, so the getters already describe
    // the room inside the callback.
    roomName = detail::stringField(m, "room").value_or("");
    localNumber = int(detail::intField(m, "actor").value_or(0));
    masterNumber = int(detail::intField(m, "master").value_or(0));
    maxPlayers = int(detail::intField(m, "maxPlayers").value_or(0));
    roomOpen = detail::boolField(m, "open").value_or(false);
    roomVisible = detail::boolField(m, "visible").value_or(false);
    players.clear();
    for (const msgpack::object& item : detail::arrayItems(detail::field(m, "players"))) {
      players.push_back(readPlayer(item));
    }
    std::string error;
    properties = detail::unpackProperties(detail::field(m, "props"), error);
    if (!error.empty()) log("room properties: " + error);
    const RoomRequest which = request;
    request = RoomRequest::None;
    state = ClientState::InRoom;
    reportRoomResult(which, localNumber, ErrorCode::kOk, "");
  }

  void propertiesChanged(const msgpack::object& m) {
    std::string error;
    Hashtable changes = detail::unpackProperties(detail::field(m, "props"), error);
    if (!error.empty()) log("property change: " + error);
    // The stored set takes in the changes, while the listener receives just the changes and the
    // number of the player who made them.
    properties.merge(changes);
    listener.onRoomPropertiesChanged(int(detail::intField(m, "actor").value_or(0)), changes);
  }

  void eventArrived(const msgpack::object& m) {
    const auto sender = detail::intField(m, "actor");
    const auto code = detail::intField(m, "code");
    const auto bytes = detail::bytesField(m, "content");
    std::string error;
    const auto content = bytes ? decodeValue(*bytes, &error) : std::nullopt;
    // The range is checked before narrowing to 8 bits, where 256 would otherwise turn into event
    // 0. An event lacking its sender, code or readable content is dropped whole.
    if (!sender || !code || *code < 0 || *code > 255 || !content) return log("dropped a malformed event: " + error);
    listener.onCustomEvent(int(*sender), uint8_t(*code), *content);
  }

  // The pointer leads into `players`, so it must not be kept across anything that adds or removes
  // a player.
  Player* findPlayer(int number) {
    auto it = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.number == number; });
    return it == players.end() ? nullptr : &*it;
  }

  void playerJoined(const msgpack::object& m) {
    Player joinedPlayer = readPlayer(m);
    // A returning player keeps its number, so its entry is made active again instead of a second
    // one being added. The local player is entered in the list as well, but not announced.
    if (Player* existing = findPlayer(joinedPlayer.number)) {
      existing->inactive = false;
    } else {
      players.push_back(joinedPlayer);
    }
    if (joinedPlayer.number != localNumber) listener.onPlayerJoined(joinedPlayer.number);
  }

  void playerLeft(const msgpack::object& m) {
    const int number = int(detail::intField(m, "actor").value_or(0));
    const bool inactive = detail::boolField(m, "inactive").value_or(false);
    // An inactive player keeps its place and may come back, so its entry is only marked; one that
    // left for good is erased. The listener gets a separate callback for each case.
    if (inactive) {
      if (Player* player = findPlayer(number)) player->inactive = true;
    } else {
      std::erase_if(players, [&](const Player& p) { return p.number == number; });
    }
    // The local player's own departure is not announced here; roomClosed reports it when the link
    // ends.
    if (number == localNumber) return;
    inactive ? listener.onPlayerDisconnected(number) : listener.onPlayerLeft(number);
  }

  // Callers have already checked that the client is InLobby. Recording the request and switching
  // to JoiningRoom blocks a second room request and lets seatInRoom recognise the answer.
  bool sendToLobby(RoomRequest which, const char* type, const msgpack::sbuffer& payload) {
    lobby.send(type, payload);
    request = which;
    state = ClientState::JoiningRoom;
    return true;
  }

  // True means sent or queued. Once leaveRoom() has changed the state, nothing new is accepted.
  bool sendToRoom(const char* type, const msgpack::sbuffer& payload) {
    if (state != ClientState::InRoom || !room.isConnected()) return false;
    // With anything already held, a new message joins the queue even if its own type has tokens,
    // since overtaking would change the order. Testing the queue first also avoids spending a
    // token on a message that is then held.
    if (held.empty() && takeToken(type)) {
      room.send(type, payload);
    } else {
      // Logged when the queue goes from empty to filled, so a long wait gives one line, not one
      // per message.
      if (held.empty()) log(std::string("holding room messages for the pace, from '") + type + "'");
      held.push_back({type, std::string(payload.data(), payload.size())});
    }
    return true;
  }
};

RoomClient::RoomClient(RoomListener& listener) : _impl(std::make_unique<Impl>(listener)) {}
RoomClient::~RoomClient() = default;

void RoomClient::service(std::chrono::milliseconds maxWait) {
  // Uses the tokens gained since the last call; the second pass below sends what became possible
  // during the wait and the callbacks.
  _impl->sendHeld();
  _impl->core.service(maxWait);
  _impl->sendHeld();
}

void RoomClient::setSendPace(double perSecond, int burst) {
  _impl->pacePerSecond = std::max(0.0, perSecond);
  // At least 1, because a bucket capped below one whole token could never release a message. A
  // rate of 0 is allowed and means no refill: after the burst, messages stay held until the pace
  // is set again or the room is left.
  _impl->paceBurst = std::max(1, burst);
  // The next message of each type starts with a full bucket under the new burst.
  _impl->buckets.clear();
}

std::size_t RoomClient::heldMessageCount() const { return _impl->held.size(); }

// Opens no connection yet: it stores the settings and offers the regions, and the client waits
// until selectRegion() is called.
bool RoomClient::connect(const ConnectSettings& settings) {
  Impl& s = *_impl;
  if (s.state != ClientState::Disconnected || settings.userId.empty() || settings.regions.empty()) return false;
  s.settings = settings;
  s.state = ClientState::WaitingForRegion;
  std::vector<std::string> names;
  std::vector<std::string> addresses;
  for (const Region& region : settings.regions) {
    names.push_back(region.name);
    addresses.push_back(region.host + ":" + std::to_string(region.port));
  }
  // The two lists run in parallel, one address per name, and are captured by value because the
  // callback runs later, in service().
  s.core.postCurrent([&s, names, addresses] { s.listener.onAvailableRegions(names, addresses); });
  return true;
}

bool RoomClient::selectRegion(const std::string& name) {
  Impl& s = *_impl;
  if (s.state != ClientState::WaitingForRegion) return false;
  // The first region with this name wins. It is found in the stored copy of the settings, so the
  // caller's own list need not live on.
  auto it = std::find_if(s.settings.regions.begin(), s.settings.regions.end(),
                         [&](const Region& r) { return r.name == name; });
  if (it == s.settings.regions.end()) return false;
  s.startConnecting(*it);
  return true;
}

bool RoomClient::disconnect() {
  Impl& s = *_impl;
  if (s.state == ClientState::Disconnected) return false;
  // Works from any connected or waiting state. The room and lobby close at once, and the callback
  // follows in service().
  s.reset();
  s.core.postCurrent([&s] { s.listener.onDisconnected(); });
  return true;
}

void RoomClient::simulateConnectionLoss() {
  _impl->lobby.drop();
  _impl->room.drop();
}

ClientState RoomClient::getState() const { return _impl->state; }
const std::string& RoomClient::getUserId() const { return _impl->settings.userId; }

bool RoomClient::createRoom(const std::string& name, const RoomOptions& options) {
  Impl& s = *_impl;
  // A room request can start only from the lobby, so a client in a room has to leave it, and wait
  // for the result, before creating another.
  if (s.state != ClientState::InLobby || name.empty() || options.maxPlayers < 1) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  // Eight pairs follow, from "name" to "emptyRoomTtlMs"; the count must change with them.
  out.pack_map(8);
  detail::packString(out, "name");
  detail::packString(out, name);
  detail::packString(out, "maxPlayers");
  out.pack_int32(options.maxPlayers);
  detail::packString(out, "open");
  options.open ? out.pack_true() : out.pack_false();
  detail::packString(out, "visible");
  options.visible ? out.pack_true() : out.pack_false();
  detail::packString(out, "props");
  // Properties that cannot be packed end the call before anything is sent or the state changes,
  // and the half-filled buffer is simply discarded.
  if (!detail::packProperties(out, options.customProperties)) return false;
  detail::packString(out, "lobbyKeys");
  out.pack_array(static_cast<uint32_t>(options.propertiesListedInLobby.size()));
  for (const std::string& key : options.propertiesListedInLobby) detail::packString(out, key);
  detail::packString(out, "playerTtlMs");
  out.pack_int32(options.playerTtlMs);
  detail::packString(out, "emptyRoomTtlMs");
  out.pack_int32(options.emptyRoomTtlMs);
  return s.sendToLobby(RoomRequest::Create, "create", payload);
}

bool RoomClient::joinRoom(const std::string& name, int playerNumber) {
  Impl& s = *_impl;
  // Player number 0 names no existing player, as numbers start at 1; a positive one asks for that
  // place back, and a negative one is refused here.
  if (s.state != ClientState::InLobby || name.empty() || playerNumber < 0) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(2);
  detail::packString(out, "name");
  detail::packString(out, name);
  detail::packString(out, "actor");
  out.pack_int32(playerNumber);
  return s.sendToLobby(RoomRequest::Join, "join", payload);
}

bool RoomClient::joinRandomRoom(const Hashtable& expected, int maxPlayers) {
  Impl& s = *_impl;
  if (s.state != ClientState::InLobby || maxPlayers < 0) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(2);
  detail::packString(out, "expected");
  if (!detail::packProperties(out, expected)) return false;
  detail::packString(out, "maxPlayers");
  out.pack_int32(maxPlayers);
  return s.sendToLobby(RoomRequest::JoinRandom, "joinRandom", payload);
}

bool RoomClient::leaveRoom() {
  Impl& s = *_impl;
  if (s.state != ClientState::InRoom || !s.room.isConnected()) return false;
  // Only starts the leaving. The room's data stays readable until the link closes, when roomClosed
  // clears it and raises onLeaveRoomResult.
  s.room.leave();
  s.state = ClientState::LeavingRoom;
  return true;
}

bool RoomClient::setRoomOpen(bool open) {
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(1);
  detail::packString(out, "open");
  open ? out.pack_true() : out.pack_false();
  if (!_impl->sendToRoom("flags", payload)) return false;
  // Updated as soon as the message is sent or held, without waiting for the server; a later
  // "flags" message overwrites it.
  _impl->roomOpen = open;
  return true;
}

bool RoomClient::setRoomVisible(bool visible) {
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(1);
  detail::packString(out, "visible");
  visible ? out.pack_true() : out.pack_false();
  // Shares the "flags" type, and with it one token bucket, with setRoomOpen.
  if (!_impl->sendToRoom("flags", payload)) return false;
  _impl->roomVisible = visible;
  return true;
}

bool RoomClient::mergeCustomProperties(const Hashtable& changes) {
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(1);
  detail::packString(out, "props");
  // Packing is tried first, so unsendable properties never reach the room. The local copy is
  // merged only after the message was accepted, which keeps it unchanged on a false return.
  if (!detail::packProperties(out, changes) || !_impl->sendToRoom("props", payload)) return false;
  _impl->properties.merge(changes);
  return true;
}

bool RoomClient::raiseEvent(uint8_t code, const Value& content) {
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(2);
  detail::packString(out, "code");
  out.pack_uint8(code);
  detail::packString(out, "content");
  // Packed as encoded bytes, the form eventArrived expects under "content".
  detail::packBinary(out, encodeValue(content));
  return _impl->sendToRoom("event", payload);
}

const std::string& RoomClient::getRoomName() const { return _impl->roomName; }
int RoomClient::getLocalPlayerNumber() const { return _impl->localNumber; }
int RoomClient::getMasterClientNumber() const { return _impl->masterNumber; }
// Refers to the live list, which changes during service() and empties when the room is forgotten;
// copy it to keep it. The same holds for the properties.
const std::vector<Player>& RoomClient::getPlayers() const { return _impl->players; }
const Hashtable& RoomClient::getCustomProperties() const { return _impl->properties; }
bool RoomClient::isRoomOpen() const { return _impl->roomOpen; }
bool RoomClient::isRoomVisible() const { return _impl->roomVisible; }
int RoomClient::getMaxPlayers() const { return _impl->maxPlayers; }
const std::vector<RoomInfo>& RoomClient::getRoomList() const { return _impl->roomList; }

bool RoomClient::findFriends(const std::vector<std::string>& userIds) {
  Impl& s = *_impl;
  // Needs the lobby link and not a particular state, so friends can also be looked up from inside
  // a room.
  if (!s.lobby.isConnected()) return false;
  msgpack::sbuffer payload;
  Packer out(payload);
  out.pack_map(1);
  detail::packString(out, "ids");
  out.pack_array(static_cast<uint32_t>(userIds.size()));
  for (const std::string& id : userIds) detail::packString(out, id);
  s.lobby.send("findFriends", payload);
  return true;
}

const std::vector<FriendInfo>& RoomClient::getFriendList() const { return _impl->friends; }

std::chrono::milliseconds RoomClient::getFriendListAge() const {
  // -1 marks that no answer has arrived yet. Otherwise the age is measured on the steady clock, so
  // changing the system time does not affect it.
  if (!_impl->friendsAnsweredAt) return std::chrono::milliseconds(-1);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               *_impl->friendsAnsweredAt);
}

}  // namespace realtime
