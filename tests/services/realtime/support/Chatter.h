#pragma once
// A chat client with its recorder, connected as one user.

#include <string>

#include "Recorders.h"
#include "Services.h"

namespace realtime::test {

struct Chatter {
  explicit Chatter(std::string user) : userId(std::move(user)) {}

  bool connect(const Region& server, const std::string& token = "") {
    return client.connect(ChatConnectSettings{userId, token.empty() ? tokenFor(userId) : token, server, ""});
  }

  // The payload the game sends: who it says it is, and the text.
  static Value payload(const std::string& playerId, const std::string& text) {
    return Value(
        Hashtable{{"playerId", Value(playerId)}, {"displayName", Value("Name " + playerId)}, {"msg", Value(text)}});
  }

  std::string userId;
  ChatRecorder recorder;
  ChatClient client{recorder};
  Journal& journal = recorder.journal;
};

}  // namespace realtime::test
