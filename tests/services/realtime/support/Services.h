#pragma once
// The realtime server (and Redis) as the tests run them: on loopback, on free ports, with the
// tests' token verifier, stopped when the object goes.

#include <cstdint>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "services/realtime/Records.h"

namespace realtime::test {

using quellmoor::test::TempFolder;

class RealtimeServer {
 public:
  // `redis`: empty for a server on its own, else the unix socket of the Redis to share.
  bool start(std::string& error, const std::string& redis = "");
  // A server that speaks only TLS, with a certificate for 127.0.0.1 from a CA made here.
  bool startSecure(std::string& error);
  // The CA file a client needs for the secure server.
  std::string caFile() const { return _dir.path() + "/ca.pem"; }
  void kill() { _process.kill(); }
  bool alive() { return _process.alive(); }
  bool hasOutput(const std::string& marker) { return _process.hasOutput(marker); }
  uint16_t port() const { return _port; }
  Region region(const std::string& name = "asia") const { return Region{name, "127.0.0.1", _port, _secure}; }

 private:
  bool launch(std::vector<std::string> extraArguments, std::string& error);

  TempFolder _dir;
  ChildProcess _process;
  uint16_t _port = 0;
  bool _secure = false;
};

class RedisServer {
 public:
  bool start(std::string& error);
  const std::string& socket() const { return _socket; }
  void kill() { _process.kill(); }

 private:
  TempFolder _dir;
  ChildProcess _process;
  std::string _socket;
};

// The token the tests' verifier accepts for `userId`.
inline std::string tokenFor(const std::string& userId) { return "token-for:" + userId; }

}  // namespace realtime::test
