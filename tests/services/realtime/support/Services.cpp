#include "Services.h"

#include <filesystem>

namespace realtime::test {

bool RealtimeServer::start(std::string& error, const std::string& redis) {
  const std::filesystem::path root = std::filesystem::path(QUELLMOOR_SOURCE_DIR) / "server" / "realtime";
  if (!std::filesystem::exists(root / "node_modules" / "@colyseus" / "core")) {
    error = "the realtime server's packages are missing: run scripts/setup";
    return false;
  }
  std::vector<std::string> argv = {"node", (root / "src" / "main.js").string(), "--port", "0",
                                   "--verifier", std::string(QUELLMOOR_TEST_DATA_DIR) + "/verifier.js"};
  if (!redis.empty()) {
    argv.push_back("--redis");
    argv.push_back(redis);
  }
  std::string rest;
  if (!_process.start(argv, "READY ", rest, error)) return false;
  _port = static_cast<uint16_t>(std::stoi(rest));
  return true;
}

bool RedisServer::start(std::string& error) {
  if (_dir.path().empty()) {
    error = "no temporary folder";
    return false;
  }
  _socket = _dir.path() + "/redis.sock";
  std::string rest;
  return _process.start({"redis-server", "--port", "0", "--unixsocket", _socket, "--save", "", "--appendonly", "no",
                         "--dir", _dir.path()},
                        "ready to accept connections", rest, error);
}

}  // namespace realtime::test
