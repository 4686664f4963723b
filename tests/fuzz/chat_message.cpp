// Chat messages as the chat server relays them: the payload (a MessagePack value the sender
// chose) read into a message, and the text capped as the chat shows and sends it.
#include "FuzzSupport.h"
#include "game/pvp/cChatChannels.h"
#include "game/realtime/PhotonRecords.h"
#include "services/realtime/ValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::optional<realtime::Value> payload = realtime::decodeValue(fuzz::text(data, size));
  if (!payload) return 0;
  const sPhotonChatMsg message = sPhotonChatMsg::received("GlobalChannel", "42", *payload);
  cChatChannels::capped(message.msg);
  cChatChannels::capped(message.displayName);
  realtime::encodeValue(message.payload);
  return 0;
}
