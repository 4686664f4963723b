/*
 * Both sides act on one shared room: each finds the other as 3 minus its own number (3 - 1 = 2, 3
 * - 2 = 1), and messages wait in the room's queue.
 */
#include "FakeMatchRoom.h"

namespace quellmoor::test {

bool FakeSide::isOpponentConnected() const { return _room.side(3 - _number).connected; }

realtime::Hashtable FakeSide::roomProperties() const { return _room.properties; }

void FakeSide::updateRoomProperties(const realtime::Hashtable& properties) { _room.properties.merge(properties); }

void FakeSide::sendMessage(int code, const realtime::Value& value) {
  sentCodes.push_back(code);
  _room.queue.push_back({_number, code, value});
}

}  // namespace quellmoor::test
