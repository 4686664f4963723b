#pragma once
// A backend client of its own, pointed at a loopback HTTPS peer, with a frame step
// that moves the network and the client's schedule on the manual clock.

#include <chrono>

#include "GameTestSupport.h"
#include "TestHttpsPeer.h"
#include "engine/core/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "game/backend/cBackend.h"

namespace quellmoor::test {

class BackendTest : public GameTest {
 protected:
  BackendTest();

  // Frames until nothing is in flight and nothing is due: every attempt that can run
  // at the current clock has run and been answered.
  void settle() { settle(*backend, client); }
  static void settle(cBackend& backend, engine::HttpClient& client);

  TestHttpsPeer peer;
  engine::HttpClient client;
  engine::RefPtr<cBackend> backend;
};

}  // namespace quellmoor::test
