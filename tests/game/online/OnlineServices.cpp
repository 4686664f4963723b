/*
 * Starts the realtime server as a Node child process and gives tests what they need to reach it: a
 * config aimed at the port it reported, tokens signed with a secret, and a loop that drives the
 * client backends. Call start first, because the port stays 0 until the server has announced one.
 * A token is accepted when it is made with the same secret that start put in the environment.
 */
#include "OnlineServices.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace quellmoor::test {

bool OnlineServices::start(std::string& error, const std::string& secret) {
  const std::filesystem::path root = std::filesystem::path(QUELLMOOR_SOURCE_DIR) / "server" / "realtime";
  if (!std::filesystem::exists(root / "node_modules" / "@colyseus" / "core")) {
    error = "the realtime server's packages are missing: run scripts/setup";
    return false;
  }
  ::setenv("QM_REALTIME_TOKEN_SECRET", secret.c_str(), 1);
  std::string rest;
  // The port is requested as 0, so the real one is known once the line beginning "READY " arrives;
  // the text after that prefix lands in rest.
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

std::string OnlineServices::tokenFor(const std::string& playerId, const std::string& secret, long issuedAgo,
                                     long lifetime, const std::string& session) {
  // Expiry counts from the issue time, not from now: issuedAgo 7200 with lifetime 3600 gives a
  // token that ran out an hour ago.
  const long issued = static_cast<long>(std::time(nullptr)) - issuedAgo;
  const std::string claims =
      nlohmann::json{{"p", playerId}, {"s", session}, {"iat", issued}, {"exp", issued + lifetime}}.dump();
  // Base64 turns 3 bytes into 4 characters and EVP_EncodeBlock adds a NUL: 70 bytes of claims need
  // 4 * 24 + 1 = 97. The resize to the returned length, 96, drops the NUL.
  std::string payload(4 * ((claims.size() + 2) / 3) + 1, '\0');
  payload.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(payload.data()),
                                                          reinterpret_cast<const unsigned char*>(claims.data()),
                                                          static_cast<int>(claims.size()))));
  // base64url, unpadded
  for (char& c : payload) c = c == '+' ? '-' : c == '/' ? '_' : c;
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  // The signature covers the version prefix as well as the payload, so this string must be
  // complete before the HMAC is taken.
  const std::string signedPart = "v2." + payload;
  unsigned char digest[32];
  unsigned int length = 0;
  HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return signedPart + "." + hex;
}

bool pumpUntil(const std::vector<cRealtimeBackend*>& backends, const std::function<bool()>& done) {
  // A guard against a broken server, not a measure of speed.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The condition is tested before any update, so one that already holds returns true without
  // servicing anything. Backends left out of the list make no progress here.
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    for (cRealtimeBackend* backend : backends) backend->update(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace quellmoor::test
