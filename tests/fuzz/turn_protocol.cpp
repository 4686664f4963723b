// The turn protocol of an online match as a hostile opponent drives it: each message is the
// opponent's merge of room properties (a MessagePack value) and a custom event (code and
// content), fed to this side's protocol, whose readers then read everything back. The own
// side plays its turns in between, so the state hashes and the acceptance table see both.
#include <algorithm>

#include "FuzzSupport.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/PVPRoomAccess.h"
#include "game/pvp/PVPTurnProtocol.h"
#include "services/realtime/ValueCodec.h"

namespace {

using realtime::Hashtable;
using realtime::Value;

class HostileRoom final : public PVPRoomAccess {
 public:
  bool isConnected() const override { return true; }
  bool isOpponentConnected() const override { return true; }
  bool isMasterClient() const override { return master; }
  int localPlayerNumber() const override { return master ? 1 : 2; }
  Hashtable roomProperties() const override { return properties; }
  void updateRoomProperties(const Hashtable& changes) override { properties.merge(changes); }
  void sendMessage(int, const Value&) override {}
  Value lastEventContent() const override { return content; }

  bool master = true;
  Hashtable properties;
  Value content;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  if (size < 1) return 0;
  HostileRoom room;
  room.master = (data[0] & 1) != 0;
  PVPGameState state = PVPGameState::WaitingStartGame;
  int raised = 0;
  PVPTurnProtocol protocol(
      room, PVPTurnProtocol::Hooks{[&raised](int) { ++raised; }, [&state] { return state; },
                                   [&state](PVPGameState s) { state = s; }, [&room] { return room.master; }});
  protocol.ready("0.5 0.25");
  // Messages: [code][own][length: 2 bytes][properties value][length: 2 bytes][content value].
  std::size_t at = 1;
  auto take = [&](std::string& out) {
    if (at + 2 > size) return false;
    std::size_t length = static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8;
    at += 2;
    length = std::min(length, size - at);
    out.assign(reinterpret_cast<const char*>(data + at), length);
    at += length;
    return true;
  };
  int turn = 0;
  while (at + 2 <= size) {
    const int code = 50 + data[at] % 13;
    const bool own = (data[at + 1] & 1) != 0;
    at += 2;
    std::string properties, content;
    if (!take(properties) || !take(content)) break;
    if (auto merged = realtime::decodeValue(properties); merged && merged->type() == Value::Type::Table)
      room.updateRoomProperties(merged->asTable());
    room.content = realtime::decodeValue(content).value_or(Value());
    protocol.processPVPMessage(own, code);
    // This side's own part of the turn, so hashes and the table move on.
    switch (code % 4) {
      case 0:
        protocol.decisionDrawAndThrowCard({100101}, {}, false);
        break;
      case 1:
        protocol.animationCompleted();
        break;
      case 2:
        protocol.recordOwnStateHash(++turn, "0123456789abcdef");
        protocol.endTurn();
        break;
      default:
        protocol.recoverPlayingGame((code & 1) != 0);
        break;
    }
    protocol.getLastPVPDrawnCard();
    protocol.getLastPVPThrewCard();
    protocol.getLastPVPIsPenelty();
    protocol.getLastPVPResolvedDecision();
    protocol.getLastPVPUnitHpSnapShot();
    protocol.getRandomPool();
    protocol.isOpponentReady();
    protocol.isSelfReady();
  }
  protocol.reset();
  return 0;
}
