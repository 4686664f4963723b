/*
 * Runs real servers that share a Redis instance, once to show that users on different processes
 * meet as if on one, and once to show what a process can still do after its Redis is killed. The
 * first test places the two users on different servers and takes them through a room, a friend
 * lookup and chat. The second sets up a room on one server, removes the store and then uses the
 * room again. Results are read from journals and, where no client gets an answer, from the
 * server's output.
 */
#include <gtest/gtest.h>

#include "Chatter.h"
#include "Players.h"

namespace realtime::test {
namespace {

// Two server processes on one Redis act as one service.
TEST(ScaleOut, TwoProcessesOnOneRedisShareRoomsFriendsAndChat) {
  // Declared before the servers, so it is destroyed after them.
  RedisServer redis;
  RealtimeServer first;
  RealtimeServer second;
  std::string error;
  ASSERT_TRUE(redis.start(error)) << error;
  // Both servers get the same socket, which is what joins them into one service; started without
  // it, as in the other tests, a server stands alone.
  ASSERT_TRUE(first.start(error, redis.socket())) << error;
  ASSERT_TRUE(second.start(error, redis.socket())) << error;

  Device a("1001");
  Device b("1002");
  ASSERT_TRUE(a.connect(first.region()));
  ASSERT_TRUE(b.connect(second.region()));
  ASSERT_TRUE(
      pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("connect 0") && b.journal.has("connect 0"); }));

  RoomOptions options;
  options.customProperties = Hashtable{{"IsPublicRoom", Value(true)}, {"IsCasual", Value(true)}};
  options.propertiesListedInLobby = {"IsPublicRoom", "IsCasual"};
  ASSERT_TRUE(a.client.createRoom("1001-shared", options));
  ASSERT_TRUE(pumpUntil({&a.client}, [&] { return a.journal.hasPrefix("create "); }));
  ASSERT_TRUE(a.journal.has("create 1 0"));

  // The room is found from the other process, by lobby properties.
  ASSERT_TRUE(b.client.joinRandomRoom(Hashtable{{"IsCasual", Value(true)}}, 2));
  // a is on the other process and must be pumped to hear that player 2 came in, so this also shows
  // the news crossing back.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return b.journal.hasPrefix("joinRandom ") && a.journal.has("playerJoined 2"); }));
  ASSERT_TRUE(b.journal.has("joinRandom 2 0"));
  EXPECT_EQ(b.client.getRoomName(), "1001-shared");
  EXPECT_EQ(b.client.getPlayers().size(), 2u);

  ASSERT_TRUE(b.client.raiseEvent(51, Value(int32_t(0))));
  // The event reaches a across processes and also returns to its sender.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return a.journal.has("event 2 51 0") && b.journal.has("event 2 51 0"); }));

  // Who is where is known to both processes.
  Device asker("1003");
  // The asker sits on the second process while 1001 is connected to the first, so the answer has
  // to come from shared state.
  ASSERT_TRUE(asker.connect(second.region()));
  ASSERT_TRUE(pumpUntil({&asker.client}, [&] { return asker.journal.has("connect 0"); }));
  ASSERT_TRUE(asker.client.findFriends({"1001"}));
  ASSERT_TRUE(pumpUntil({&asker.client, &a.client, &b.client}, [&] { return asker.journal.has("friends"); }));
  ASSERT_EQ(asker.client.getFriendList().size(), 1u);
  EXPECT_TRUE(asker.client.getFriendList()[0].online);
  EXPECT_EQ(asker.client.getFriendList()[0].roomName, "1001-shared");

  // Chat crosses processes too.
  Chatter x("1001");
  Chatter y("1002");
  ASSERT_TRUE(x.connect(first.region()));
  ASSERT_TRUE(y.connect(second.region()));
  ASSERT_TRUE(
      pumpUntil({}, {&x.client, &y.client}, [&] { return x.journal.has("connect 0") && y.journal.has("connect 0"); }));
  ASSERT_TRUE(x.client.subscribe({"GlobalChannel"}));
  ASSERT_TRUE(pumpUntil({}, {&x.client}, [&] { return x.journal.hasPrefix("subscribed "); }));
  ASSERT_TRUE(y.client.subscribe({"GlobalChannel"}));
  // Both subscriptions are confirmed before anything is published, since a server refuses a
  // publisher who is not subscribed and x should get the message live.
  ASSERT_TRUE(pumpUntil({}, {&y.client}, [&] { return y.journal.hasPrefix("subscribed "); }));
  ASSERT_TRUE(y.client.publishMessage("GlobalChannel", Value("across")));
  ASSERT_TRUE(y.client.sendPrivateMessage("1001", Value("direct")));
  ASSERT_TRUE(pumpUntil({}, {&x.client, &y.client}, [&] {
    // The private conversation is named sender first, here 1002:1001.
    return x.journal.has("message GlobalChannel 1002 \"across\"") && x.journal.has("private 1002:1001 1002 \"direct\"");
  }));
}

// A shared-store call that fails inside a request (Redis gone) costs that request, not the
// process: the rooms it holds keep relaying.
TEST(ScaleOut, AProcessWhoseRedisIsGoneKeepsServingItsRooms) {
  RedisServer redis;
  RealtimeServer server;
  std::string error;
  ASSERT_TRUE(redis.start(error)) << error;
  ASSERT_TRUE(server.start(error, redis.socket())) << error;

  Device a("1001");
  Device b("1002");
  ASSERT_TRUE(a.connect(server.region()));
  ASSERT_TRUE(b.connect(server.region()));
  ASSERT_TRUE(
      pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("connect 0") && b.journal.has("connect 0"); }));
  ASSERT_TRUE(a.client.createRoom("1001-store", RoomOptions{}));
  ASSERT_TRUE(pumpUntil({&a.client}, [&] { return a.journal.hasPrefix("create "); }));
  ASSERT_TRUE(a.journal.has("create 1 0"));
  ASSERT_TRUE(b.client.joinRoom("1001-store"));
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return b.journal.hasPrefix("join ") && a.journal.has("playerJoined 2"); }));
  ASSERT_TRUE(b.journal.has("join 2 0"));

  // The room is already up with both players in it, so what follows needs the store only for the
  // lookup.
  redis.kill();
  // Starting the request succeeds because the client is still connected. No journal line is
  // awaited for it; the next wait watches the server's output instead.
  ASSERT_TRUE(a.client.findFriends({"1002"}));  // needs the store, and fails outside any answer
  // ioredis's words for a call given up while the store is away, whoever reports it.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return server.hasOutput("max retries per request limit"); }));
  EXPECT_TRUE(server.hasOutput("realtime: a request failed"));
  // Fatal, because without a running process the event below could not be relayed anyway.
  ASSERT_TRUE(server.alive());

  ASSERT_TRUE(b.client.raiseEvent(51, Value(int32_t(7))));
  // A disconnect ends the wait too, so a room that was lost fails promptly on the next check
  // instead of after the full wait.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return a.journal.has("event 2 51 7") || a.journal.has("disconnected"); }));
  EXPECT_TRUE(a.journal.has("event 2 51 7"));
}

}  // namespace
}  // namespace realtime::test
