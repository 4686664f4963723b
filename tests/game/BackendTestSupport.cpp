/*
 * Stores the loopback peer's host and CA file before the backend is created, then steps frames
 * until no request is pending; a test that never settles fails after 2000 rounds instead of
 * hanging.
 */
#include "BackendTestSupport.h"

#include "engine/core/UserDefault.h"
#include "game/GameSettings.h"

namespace quellmoor::test {

BackendTest::BackendTest() {
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(game_settings::kBackendHost.key, peer.host());
  settings->setStringForKey(game_settings::kBackendCaFile.key, peer.caFile());
  backend = cBackend::create(client);
}

void BackendTest::settle(cBackend& backend, engine::HttpClient& client) {
  using namespace std::chrono_literals;
  for (int round = 0; round < 2000; ++round) {
    backend.updateRequests();
    if (client.pendingCount() == 0) return;
    client.pump(50ms);
  }
  ADD_FAILURE() << "requests still in flight";
}

}  // namespace quellmoor::test
