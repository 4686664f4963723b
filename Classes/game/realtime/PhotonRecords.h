#pragma once
// Records the realtime wrapper hands to the controller: rooms of the lobby list, friend
// lookup entries and chat messages.

#include <string>

#include "services/realtime/Value.h"

struct sPhotonRoom {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool open = false;
  realtime::Hashtable customProperties;
};

struct sPhotonFriend {
  std::string name;  // the friend's player id as text
  bool online = false;
  bool inRoom = false;
  std::string roomName;
};

// A chat message. `playerId` is the sender as the server verified it, whatever the payload
// claims; `displayName` and `msg` come from the payload.
struct sPhotonChatMsg {
  std::string channel;
  std::string playerId;
  std::string displayName;
  std::string msg;
  realtime::Value payload;

  // The payload {"playerId", "displayName", "msg"} of a message this client sends.
  static sPhotonChatMsg make(const std::string& channel, const std::string& playerId, const std::string& displayName,
                             const std::string& msg);
  // A received message: the texts from its payload table (each only when present; an object
  // that is not a table gives empty texts), the sender from the server's stamp.
  static sPhotonChatMsg received(const std::string& channel, const std::string& verifiedSender,
                                 const realtime::Value& payload);
};
