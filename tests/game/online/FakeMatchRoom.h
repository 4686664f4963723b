#pragma once
// Two sides of a match room without a server: property merges apply to the shared room at
// once, and every event is queued for both sides (the sender's own echo included) until the
// test delivers it, in the relay's order or in one it scripts.

#include <deque>
#include <string>
#include <vector>

#include "game/pvp/PVPTurnProtocol.h"

namespace quellmoor::test {

struct SentEvent {
  int sender = 0;  // player number
  int code = 0;
  realtime::Value content;
};

class FakeMatchRoom;

class FakeSide final : public PVPRoomAccess {
 public:
  FakeSide(FakeMatchRoom& room, int playerNumber) : _room(room), _number(playerNumber) {}
  bool isConnected() const override { return connected; }
  bool isOpponentConnected() const override;
  bool isMasterClient() const override { return _number == 1; }
  int localPlayerNumber() const override { return _number; }
  realtime::Hashtable roomProperties() const override;
  void updateRoomProperties(const realtime::Hashtable& properties) override;
  void sendMessage(int code, const realtime::Value& content) override;
  realtime::Value lastEventContent() const override { return content; }

  bool connected = true;
  realtime::Value content;
  std::vector<int> sentCodes;

 private:
  FakeMatchRoom& _room;
  int _number;
};

class FakeMatchRoom {
 public:
  FakeMatchRoom() : a(*this, 1), b(*this, 2) {}
  FakeSide& side(int number) { return number == 1 ? a : b; }

  // Hands one event to one side's protocol, as the wrapper's event 21 or 22 would.
  static void deliver(PVPTurnProtocol& protocol, FakeSide& to, const SentEvent& event) {
    to.content = event.content;
    protocol.processPVPMessage(event.sender == to.localPlayerNumber(), event.code);
  }

  realtime::Hashtable properties;
  std::deque<SentEvent> queue;  // in the order sent
  FakeSide a, b;
};

}  // namespace quellmoor::test
