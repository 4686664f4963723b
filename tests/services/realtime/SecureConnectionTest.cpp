/*
 * Runs room and chat clients against a realtime server that speaks TLS, first with the CA file
 * behind its certificate, then with CA settings that do not lead to it. Both tests start their own
 * server and take region() from it, which carries the port and the secure flag. The clients are
 * then pumped until their journals hold the line that decides the outcome.
 */
#include <gtest/gtest.h>

#include "Chatter.h"
#include "Players.h"
#include "services/realtime/ErrorCode.h"

namespace realtime::test {
namespace {

TEST(SecureConnection, RoomsAndChatRunOverTlsToAServerTheClientTrusts) {
  RealtimeServer server;
  std::string error;
  ASSERT_TRUE(server.startSecure(error)) << error;

  Device a("1001");
  Device b("1002");
  for (Device* device : {&a, &b}) {
    // Calls the client directly because Device::connect has no way to pass a CA file.
    ASSERT_TRUE(device->client.connect(
        ConnectSettings{device->userId, tokenFor(device->userId), {server.region()}, server.caFile()}));
  }
  ASSERT_TRUE(
      pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("connect 0") && b.journal.has("connect 0"); }));
  ASSERT_TRUE(a.client.createRoom("1001-tls", RoomOptions{}));
  // a must be in the room before b joins: the event line checked below expects b to be player 2.
  ASSERT_TRUE(pumpUntil({&a.client}, [&] { return a.client.isInRoom(); }));
  ASSERT_TRUE(b.client.joinRoom("1001-tls"));
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return b.client.isInRoom(); }));
  ASSERT_TRUE(b.client.raiseEvent(51, Value(int32_t(0))));
  // Sender 2 (b), code 51, content 0.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("event 2 51 0"); }));

  Chatter chatter("1003");
  ASSERT_TRUE(chatter.client.connect(ChatConnectSettings{"1003", tokenFor("1003"), server.region(), server.caFile()}));
  // Any connect result ends the wait, so a refusal fails at the next check instead of after 30 s.
  ASSERT_TRUE(pumpUntil({}, {&chatter.client}, [&] { return chatter.journal.hasPrefix("connect "); }));
  EXPECT_TRUE(chatter.journal.has("connect 0"));
}

TEST(SecureConnection, AServerCertificateFromAnUntrustedCaIsRefused) {
  RealtimeServer server;
  std::string error;
  ASSERT_TRUE(server.startSecure(error)) << error;
  struct Case {
    const char* what;
    std::string caFile;
  };
  TempFolder elsewhere;
  const std::vector<Case> cases = {{"the system's store", ""},
                                   {"a CA file that does not exist", elsewhere.path() + "/none.pem"}};
  for (const Case& c : cases) {
    Device device("1001");
    // connect() returns true here too; the refusal comes later, through the journal.
    ASSERT_TRUE(device.client.connect(ConnectSettings{"1001", tokenFor("1001"), {server.region()}, c.caFile}));
    ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.has("disconnected"); })) << c.what;
    EXPECT_TRUE(device.journal.has("connectionError " + std::to_string(ErrorCode::kConnectFailed))) << c.what;
    // Checked after "disconnected", when the attempt is over, so a late success cannot slip past.
    EXPECT_FALSE(device.journal.has("connect 0")) << c.what;
  }
}

}  // namespace
}  // namespace realtime::test
