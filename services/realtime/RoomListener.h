#pragma once
// What a room client reports. Every callback runs inside RoomClient::service(), on the
// thread that calls it; a callback may call the client's operations, but must not destroy it.

#include <cstdint>
#include <string>
#include <vector>

#include "services/realtime/Value.h"

namespace realtime {

class RoomListener {
 public:
  virtual ~RoomListener() = default;

  // After connect(): the regions to choose from; answer with selectRegion().
  virtual void onAvailableRegions(const std::vector<std::string>& /*names*/,
                                  const std::vector<std::string>& /*addresses*/) {}
  // The result of a connect: 0, or why the server refused (for example a bad token).
  virtual void onConnectResult(int /*errorCode*/, const std::string& /*message*/) {}
  // The server could not be reached, or the connection dropped; onDisconnected follows.
  virtual void onConnectionError(int /*errorCode*/) {}
  // The server reported an error about a request.
  virtual void onServerError(int /*errorCode*/, const std::string& /*message*/) {}
  virtual void onDisconnected() {}

  // Room operation results: the local player's number on success, else 0 and the error.
  virtual void onCreateRoomResult(int /*localPlayerNumber*/, int /*errorCode*/, const std::string& /*message*/) {}
  virtual void onJoinRoomResult(int /*localPlayerNumber*/, int /*errorCode*/, const std::string& /*message*/) {}
  virtual void onJoinRandomRoomResult(int /*localPlayerNumber*/, int /*errorCode*/, const std::string& /*message*/) {}
  virtual void onLeaveRoomResult(int /*errorCode*/, const std::string& /*message*/) {}

  // Other players of the joined room (the local player's own entries are not reported).
  virtual void onPlayerJoined(int /*playerNumber*/) {}
  virtual void onPlayerLeft(int /*playerNumber*/) {}          // gone for good
  virtual void onPlayerDisconnected(int /*playerNumber*/) {}  // inactive, keeps its number

  // Every custom event of the room, the local player's own included, in the order the
  // server relayed them; `playerNumber` is the sender as the server knows it.
  virtual void onCustomEvent(int /*playerNumber*/, uint8_t /*code*/, const Value& /*content*/) {}
  // Every property merge the server applied (own ones included); `playerNumber` is its sender.
  virtual void onRoomPropertiesChanged(int /*playerNumber*/, const Hashtable& /*changes*/) {}

  virtual void onRoomListUpdate() {}
  virtual void onFindFriendsResult() {}

  // Diagnostics of the client itself (malformed messages, ignored answers).
  virtual void onLog(const std::string& /*line*/) {}
};

}  // namespace realtime
