/*
 * Runs chat clients against a real server and compares the lines each client's journal collects. A
 * request's bool tells only whether it could start; its outcome arrives later as a journal line,
 * so each step is followed by pumpUntil with the clients that must run and a condition on their
 * journals. Messages are compared as whole lines, which checks channel, sender, payload and order
 * together.
 */
#include <gtest/gtest.h>

#include "Chatter.h"
#include "services/realtime/ErrorCode.h"

namespace realtime::test {
namespace {

class ChatClientTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test has its own server and no channel
  // history from another. A fatal failure here keeps the test body from running.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
  }

  void connect(Chatter& chatter) {
    ASSERT_TRUE(chatter.connect(server.region()));
    // Any connect result ends the wait, so a refusal fails on the next line instead of using up
    // the wait. The space after the word keeps "connectionError" from matching.
    ASSERT_TRUE(pumpUntil({}, {&chatter.client}, [&] { return chatter.journal.hasPrefix("connect "); }));
    ASSERT_TRUE(chatter.journal.has("connect 0"));
    EXPECT_EQ(chatter.client.getState(), ChatState::Connected);
  }

  // `history` is how many earlier messages the subscription asks for: 0 brings none, and 2 after
  // "one", "two", "three" brings the last two.
  void subscribe(Chatter& chatter, const std::string& channel, int history) {
    ASSERT_TRUE(chatter.client.subscribe({channel}, history));
    ASSERT_TRUE(pumpUntil({}, {&chatter.client}, [&] { return chatter.journal.has("subscribed " + channel + "=ok"); }));
  }

  // `sender` is the user the server names, `playerId` the one the payload claims. They are
  // separate so that a test can make them differ.
  static std::string line(const std::string& channel, const std::string& sender, const std::string& playerId,
                          const std::string& text) {
    return "message " + channel + " " + sender + " " + Chatter::payload(playerId, text).toString();
  }

  RealtimeServer server;
};

TEST_F(ChatClientTest, SubscribingDeliversTheLatestHistoryAndPublishesComeBackToTheSender) {
  Chatter a("1001");
  Chatter b("1002");
  connect(a);
  connect(b);
  subscribe(a, "GlobalChannel", 0);
  for (const char* text : {"one", "two", "three"})
    ASSERT_TRUE(a.client.publishMessage("GlobalChannel", Chatter::payload("1001", text)));
  ASSERT_TRUE(pumpUntil({}, {&a.client}, [&] { return a.journal.matching("message ").size() == 3; }));
  EXPECT_EQ(a.journal.matching("message "), (std::vector<std::string>{line("GlobalChannel", "1001", "1001", "one"),
                                                                      line("GlobalChannel", "1001", "1001", "two"),
                                                                      line("GlobalChannel", "1001", "1001", "three")}));

  // Drops the connect line, so the comparison of the whole journal below sees only what
  // subscribing caused.
  b.journal.clear();
  subscribe(b, "GlobalChannel", 2);
  ASSERT_TRUE(pumpUntil({}, {&b.client}, [&] { return b.journal.matching("message ").size() == 2; }));
  EXPECT_EQ(b.journal.lines(),
            (std::vector<std::string>{"subscribed GlobalChannel=ok", line("GlobalChannel", "1001", "1001", "two"),
                                      line("GlobalChannel", "1001", "1001", "three")}));

  // A channel of another name is its own; unsubscribed, nothing more arrives.
  subscribe(b, "en", 10);
  ASSERT_TRUE(b.client.unsubscribe({"GlobalChannel"}));
  // The confirmation must be in before "four" is published, or the message could still reach b as
  // a subscriber.
  ASSERT_TRUE(pumpUntil({}, {&b.client}, [&] { return b.journal.has("unsubscribed GlobalChannel"); }));
  ASSERT_TRUE(a.client.publishMessage("GlobalChannel", Chatter::payload("1001", "four")));
  ASSERT_TRUE(b.client.publishMessage("en", Chatter::payload("1002", "hello")));
  ASSERT_TRUE(pumpUntil({}, {&a.client, &b.client}, [&] {
    return a.journal.matching("message ").size() == 4 && b.journal.has(line("en", "1002", "1002", "hello"));
  }));
  // These two are still the history lines "two" and "three"; the journal was not cleared since.
  EXPECT_EQ(b.journal.matching("message GlobalChannel").size(), 2u);

  // Publishing where one is not subscribed is refused by the server.
  ASSERT_TRUE(b.client.publishMessage("GlobalChannel", Chatter::payload("1002", "sneak")));
  ASSERT_TRUE(pumpUntil({}, {&b.client}, [&] { return b.journal.hasPrefix("serverError publish"); }));
}

TEST_F(ChatClientTest, PrivateMessagesReachTheRecipientAndComeBackToTheSender) {
  Chatter a("1001");
  Chatter b("1002");
  Chatter c("1003");
  connect(a);
  connect(b);
  connect(c);
  ASSERT_TRUE(a.client.sendPrivateMessage("1002", Chatter::payload("1001", "psst")));
  // The conversation is named sender:recipient, and both sides get the same line.
  const std::string expected = "private 1001:1002 1001 " + Chatter::payload("1001", "psst").toString();
  // c is pumped too, so that a message wrongly sent to it could show up.
  ASSERT_TRUE(pumpUntil({}, {&a.client, &b.client, &c.client},
                        [&] { return a.journal.has(expected) && b.journal.has(expected); }));
  EXPECT_FALSE(c.journal.hasPrefix("private "));
}

TEST_F(ChatClientTest, TheSenderIsTheVerifiedUserWhateverThePayloadClaims) {
  Chatter a("1001");
  Chatter b("1002");
  connect(a);
  connect(b);
  subscribe(a, "GlobalChannel", 0);
  subscribe(b, "GlobalChannel", 0);
  ASSERT_TRUE(a.client.publishMessage("GlobalChannel", Chatter::payload("1002", "I am 1002")));
  ASSERT_TRUE(a.client.sendPrivateMessage("1002", Chatter::payload("1002", "me too")));
  ASSERT_TRUE(pumpUntil({}, {&a.client, &b.client},
                        [&] { return b.journal.hasPrefix("message ") && b.journal.hasPrefix("private "); }));
  EXPECT_EQ(b.journal.matching("message "),
            (std::vector<std::string>{line("GlobalChannel", "1001", "1002", "I am 1002")}));
  // The first 23 characters end just after the sender, which leaves the payload out of the
  // comparison.
  EXPECT_EQ(b.journal.matching("private ").front().substr(0, 23), "private 1001:1002 1001 ");

  // Nor can a client connect under another user's id.
  Chatter impostor("1002");
  // The token is valid but belongs to 1001. The helper connect() does not fit here because it
  // demands "connect 0".
  ASSERT_TRUE(impostor.connect(server.region(), tokenFor("1001")));
  ASSERT_TRUE(pumpUntil({}, {&impostor.client}, [&] { return impostor.journal.hasPrefix("connect "); }));
  EXPECT_TRUE(impostor.journal.has("connect " + std::to_string(ErrorCode::kAuthenticationFailed)));
  EXPECT_EQ(impostor.client.getState(), ChatState::Disconnected);
}

TEST_F(ChatClientTest, ADroppedOrKilledConnectionIsReported) {
  Chatter a("1001");
  Chatter b("1002");
  connect(a);
  connect(b);
  // Only a's connection goes; b stays connected until the server itself is killed, so the two
  // causes are seen separately.
  a.client.simulateConnectionLoss();
  ASSERT_TRUE(pumpUntil({}, {&a.client}, [&] { return a.journal.has("disconnected"); }));
  server.kill();
  ASSERT_TRUE(pumpUntil({}, {&b.client}, [&] { return b.journal.has("disconnected"); }));
  for (Chatter* chatter : {&a, &b}) {
    EXPECT_TRUE(chatter->journal.has("connectionError " + std::to_string(ErrorCode::kConnectionLost)));
    EXPECT_EQ(chatter->client.getState(), ChatState::Disconnected);
    // Without a connection the request is refused at once by the return value.
    EXPECT_FALSE(chatter->client.publishMessage("GlobalChannel", Value("x")));
  }
}

}  // namespace
}  // namespace realtime::test
