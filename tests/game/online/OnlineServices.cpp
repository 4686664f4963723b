#include "OnlineServices.h"

#include <openssl/hmac.h>

#include <cstdlib>
#include <filesystem>

namespace quellmoor::test {

bool OnlineServices::start(std::string& error, const std::string& secret) {
  const std::filesystem::path root = std::filesystem::path(QUELLMOOR_SOURCE_DIR) / "server" / "realtime";
  if (!std::filesystem::exists(root / "node_modules" / "@colyseus" / "core")) {
    error = "the realtime server's packages are missing: run scripts/setup";
    return false;
  }
  ::setenv("QM_REALTIME_TOKEN_SECRET", secret.c_str(), 1);
  std::string rest;
  if (!_process.start({"node", (root / "src" / "main.js").string(), "--port", "0"}, "READY ", rest, error))
    return false;
  _port = static_cast<uint16_t>(std::stoi(rest));
  return true;
}

cRealtimeBackend::Config OnlineServices::config() const {
  cRealtimeBackend::Config config;
  config.regions = {realtime::Region{"asia", "127.0.0.1", _port, false}};
  config.chatServer = realtime::Region{"chat", "127.0.0.1", _port, false};
  return config;
}

std::string OnlineServices::tokenFor(const std::string& playerId) {
  unsigned char digest[32];
  unsigned int length = 0;
  HMAC(EVP_sha256(), kSecret, static_cast<int>(std::char_traits<char>::length(kSecret)),
       reinterpret_cast<const unsigned char*>(playerId.data()), playerId.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool pumpUntil(const std::vector<cRealtimeBackend*>& backends, const std::function<bool()>& done) {
  // A guard against a broken server, not a measure of speed.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    for (cRealtimeBackend* backend : backends) backend->update(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace quellmoor::test
