/*
 * Builds chat records for both directions: make packs the texts into a payload, received unpacks
 * them again.
 */
#include "game/realtime/PhotonRecords.h"

using realtime::Hashtable;
using realtime::Value;

sPhotonChatMsg sPhotonChatMsg::make(const std::string& channel, const std::string& playerId,
                                    const std::string& displayName, const std::string& msg) {
  sPhotonChatMsg message;
  message.channel = channel;
  message.playerId = playerId;
  message.displayName = displayName;
  message.msg = msg;
  // The key names are the wire format. received reads two of them, and the backend compares
  // "playerId" with the verified sender.
  message.payload =
      Value(Hashtable{{"playerId", Value(playerId)}, {"displayName", Value(displayName)}, {"msg", Value(msg)}});
  return message;
}

sPhotonChatMsg sPhotonChatMsg::received(const std::string& channel, const std::string& verifiedSender,
                                        const Value& payload) {
  sPhotonChatMsg message;
  message.channel = channel;
  // Taken from the server's stamp; the payload's own "playerId" is not consulted here.
  message.playerId = verifiedSender;
  message.payload = payload;
  const Hashtable& table = payload.asTable();
  if (const Value* name = table.find(std::string("displayName"))) message.displayName = name->asString();
  if (const Value* text = table.find(std::string("msg"))) message.msg = text->asString();
  return message;
}
