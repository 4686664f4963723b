#pragma once
// The room client of the realtime service: connects one user to the server's lobby, creates,
// joins and leaves match rooms, merges room properties and raises custom events. Each client
// is its own object (a process may hold several). Nothing blocks: operations start work and
// return, and the results arrive as RoomListener callbacks inside service(), which the game
// calls once per frame. An operation that cannot start returns false and reports nothing.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/realtime/Records.h"
#include "services/realtime/RoomListener.h"
#include "services/realtime/Value.h"

namespace realtime {

enum class ClientState {
  Disconnected,
  WaitingForRegion,  // connect() offered the regions; waiting for selectRegion()
  Connecting,
  InLobby,      // connected, in no room
  JoiningRoom,  // a create or join is under way
  InRoom,
  LeavingRoom,
};

const char* toString(ClientState state);

struct ConnectSettings {
  std::string userId;  // who the token says we are; the server checks the two agree
  std::string token;
  std::vector<Region> regions;  // offered through onAvailableRegions
  std::string caFile;           // trusted CAs (PEM) for secure regions; empty: the system's
};

class RoomClient {
 public:
  explicit RoomClient(RoomListener& listener);
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  // Delivers what arrived since the last call. `maxWait` > 0 first waits that long at most
  // for network activity (for programs and tests without a frame loop).
  void service(std::chrono::milliseconds maxWait = std::chrono::milliseconds(0));

  // Starts connecting: the regions are offered in the next service(). False when not
  // disconnected, or without a user id or regions.
  bool connect(const ConnectSettings& settings);
  // False for a region that was not offered or when not waiting for one.
  bool selectRegion(const std::string& name);
  // Leaves the room and the lobby; onDisconnected follows. False when already disconnected.
  bool disconnect();

  ClientState getState() const;
  bool isInLobby() const { return getState() == ClientState::InLobby; }
  bool isInRoom() const { return getState() == ClientState::InRoom; }
  const std::string& getUserId() const;

  // Room operations; each needs the lobby and no room (leave needs a room).
  bool createRoom(const std::string& name, const RoomOptions& options);
  // `playerNumber` reclaims that number of this user (after a drop); 0 joins as a new player.
  bool joinRoom(const std::string& name, int playerNumber = 0);
  // Joins an open, visible, non-full room whose lobby properties equal `expected`;
  // `maxPlayers` 0 accepts any size. Fails with ErrorCode::kNoMatch when there is none.
  bool joinRandomRoom(const Hashtable& expected, int maxPlayers = 0);
  bool leaveRoom();

  // The joined room. Changes apply to the local copy at once and reach the others in order
  // with the events raised after them.
  bool setRoomOpen(bool open);
  bool setRoomVisible(bool visible);
  // String keys only; a null value removes the property.
  bool mergeCustomProperties(const Hashtable& changes);
  // To every player of the room, the sender included.
  bool raiseEvent(uint8_t code, const Value& content);

  // The room's messages of each kind (properties, events, flags) leave at most at this pace:
  // `burst` at once, then `perSecond`. The server refuses a kind sent faster than its limit
  // and tells no one, so a message over the pace is held, in order with everything sent after
  // it, and goes in a later service(). The default stays well under the server's default limit.
  void setSendPace(double perSecond, int burst);
  // Room messages held for the pace.
  std::size_t heldMessageCount() const;

  const std::string& getRoomName() const;
  int getLocalPlayerNumber() const;
  int getMasterClientNumber() const;  // the room's creator, for the room's whole life
  const std::vector<Player>& getPlayers() const;
  const Hashtable& getCustomProperties() const;
  bool isRoomOpen() const;
  bool isRoomVisible() const;
  int getMaxPlayers() const;

  const std::vector<RoomInfo>& getRoomList() const;

  // Asks who of `userIds` is online and in which room; answered by onFindFriendsResult.
  bool findFriends(const std::vector<std::string>& userIds);
  const std::vector<FriendInfo>& getFriendList() const;
  // Time since the friend list was answered, or -1 before the first answer.
  std::chrono::milliseconds getFriendListAge() const;

  // Cuts the connections as a network loss would (the server sees a drop, not a leave).
  void simulateConnectionLoss();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace realtime
