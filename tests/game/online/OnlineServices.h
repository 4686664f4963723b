#pragma once
// The realtime server as the online tests run it: on loopback on a free port, with its
// built-in verifier and a secret of the test's own, so a player proves who it is with the
// same kind of token the backend's login hands out (server/realtime/src/tokens.js).

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "game/realtime/cRealtimeBackend.h"

namespace quellmoor::test {

class OnlineServices {
 public:
  static constexpr const char* kSecret = "online-tests-secret";
  // `secret`: the one the tokens are made with (the development backend's, or the tests' own).
  bool start(std::string& error, const std::string& secret = kSecret);
  uint16_t port() const { return _port; }
  cRealtimeBackend::Config config() const;
  // A token of session "tests" made with `secret` (the tests' own by default), issued
  // `issuedAgo` seconds ago and valid for `lifetime` seconds from then.
  static std::string tokenFor(const std::string& playerId, const std::string& secret = kSecret, long issuedAgo = 0,
                              long lifetime = 3600, const std::string& session = "tests");

 private:
  realtime::test::ChildProcess _process;
  uint16_t _port = 0;
};

// Services the backends until `done` holds; false after a generous guard time.
bool pumpUntil(const std::vector<cRealtimeBackend*>& backends, const std::function<bool()>& done);

}  // namespace quellmoor::test
