/*
 * Adapts the realtime backend to the room interface by passing each call straight through; it
 * caches nothing, so every answer is the backend's own at the moment of the call.
 */
#pragma once
// The match room of the realtime wrapper, as the turn protocol sees it.

#include "game/pvp/PVPRoomAccess.h"
#include "game/realtime/cRealtimeBackend.h"

class RealtimePVPRoom final : public PVPRoomAccess {
 public:
  explicit RealtimePVPRoom(cRealtimeBackend& backend) : _b(backend) {}
  bool isConnected() const override { return _b.photonIsConnected(); }
  bool isOpponentConnected() const override { return _b.photonIsOpponentConnected(); }
  bool isMasterClient() const override { return _b.photonIsRoomCreator(); }
  int localPlayerNumber() const override { return _b.photonGetJoinedPlayerNr(); }
  realtime::Hashtable roomProperties() const override { return _b.photonGetRoomProperties(); }
  void updateRoomProperties(const realtime::Hashtable& properties) override {
    _b.photonUpdateRoomProperties(properties);
  }
  void sendMessage(int code, const realtime::Value& content) override { _b.photonSendMessage(code, content); }
  realtime::Value lastEventContent() const override { return _b.photonGetLastEventContent(); }

 private:
  // Held by reference and not owned, so the backend must outlive this room and everything that
  // still calls it.
  cRealtimeBackend& _b;
};
