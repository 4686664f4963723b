#pragma once
// What the turn protocol needs of the match room: who this side is, the room's properties
// and its custom events. The realtime wrapper provides it; tests script it.

#include "services/realtime/Value.h"

class PVPRoomAccess {
 public:
  virtual ~PVPRoomAccess() = default;
  virtual bool isConnected() const = 0;
  // The other player is in the room and not inactive.
  virtual bool isOpponentConnected() const = 0;
  // This side is the room's master client: the creator, "P1" for the whole match.
  virtual bool isMasterClient() const = 0;
  virtual int localPlayerNumber() const = 0;
  virtual realtime::Hashtable roomProperties() const = 0;
  virtual void updateRoomProperties(const realtime::Hashtable& properties) = 0;
  virtual void sendMessage(int code, const realtime::Value& content) = 0;
  // The content of the custom event being handled.
  virtual realtime::Value lastEventContent() const = 0;
};
