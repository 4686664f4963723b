#pragma once
// Plain records the clients hand out: servers, rooms of the room list, players of the
// joined room, friend lookup entries.

#include <cstdint>
#include <string>
#include <vector>

#include "services/realtime/Value.h"

namespace realtime {

// One server (or one region's server) of the service.
struct Region {
  std::string name;
  std::string host;
  uint16_t port = 0;
  bool secure = false;  // TLS, with the server's certificate checked against its host
};

// What a room is created with.
struct RoomOptions {
  bool visible = true;  // listed in the lobby's room list and found by random joins
  bool open = true;     // new players may join (a player coming back may always)
  int maxPlayers = 2;
  Hashtable customProperties;  // string keys
  std::vector<std::string> propertiesListedInLobby;
  // How long a dropped player keeps its place; -1 or 2147483647 keep it for the room's life.
  int32_t playerTtlMs = 2147483647;
  // How long a room lives on once nobody is connected to it.
  int32_t emptyRoomTtlMs = 60000;
};

// A player of the joined room. Numbers start at 1 and are never reused within a room.
struct Player {
  int number = 0;
  std::string name;       // the player's verified user id
  bool inactive = false;  // dropped, may come back
};

// A room of the lobby's list.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = false;
  Hashtable customProperties;  // the properties listed in the lobby
};

struct FriendInfo {
  std::string name;  // the user id asked about
  bool online = false;
  bool inRoom = false;
  std::string roomName;
};

}  // namespace realtime
