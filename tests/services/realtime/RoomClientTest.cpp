/*
 * Exercises room clients against a real server: connecting, creating and finding rooms, exchanging
 * properties and events, and coming back after a lost connection. Requests return whether they
 * could start, and their results appear in a Device's journal while pumpUntil runs the clients it
 * is given. Result lines for creating and joining carry the player number and then the error code,
 * so "join 2 0" means joined as player 2, and a player number of 0 means not joined. Journals keep
 * old lines until cleared, so a test clears them before it waits for a line that may already be
 * there.
 */
#include <gtest/gtest.h>

#include "Players.h"
#include "services/realtime/ErrorCode.h"

namespace realtime::test {
namespace {

using namespace std::string_literals;

// The helpers take a device through the usual steps: connect() to the lobby, then create() or
// join(). Each pumps only the device it is given, so a test that needs another player to notice
// must pump that one itself.
class RoomClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
  }

  // Connects `device` and waits for the lobby.
  void connect(Device& device) {
    ASSERT_TRUE(device.connect(server.region()));
    // Connecting the same device again needs a journal cleared since the last time, or the old
    // "connect 0" satisfies this wait at once. join() clears it as a side effect, which the tests
    // that reconnect after a join rely on.
    ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.hasPrefix("connect "); }));
    ASSERT_TRUE(device.journal.has("connect 0")) << device.journal.lines().back();
  }

  // The creator is player 1, hence "create 1 0". Any other result is printed from the journal's
  // last line.
  void create(Device& device, const std::string& name, const RoomOptions& options = matchOptions()) {
    ASSERT_TRUE(device.client.createRoom(name, options));
    ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.hasPrefix("create "); }));
    ASSERT_TRUE(device.journal.has("create 1 0")) << device.journal.lines().back();
  }

  // Joins by name and returns the result line.
  std::string join(Device& device, const std::string& name, int playerNumber = 0) {
    // Without this, the result of an earlier join by the same device would be returned as the new
    // one.
    device.journal.clear();
    // "refused" means the client did not even start the request; "no answer" below means it
    // started but no result came in time. Neither can be mistaken for a result line, which begins
    // with "join ".
    if (!device.client.joinRoom(name, playerNumber)) return "refused";
    pumpUntil({&device.client}, [&] { return device.journal.hasPrefix("join "); });
    auto lines = device.journal.matching("join ");
    return lines.empty() ? "no answer" : lines.front();
  }

  // Only two of the four properties are listed in the lobby. The random-join test depends on that:
  // it searches by "IsStarter", which the room has but the lobby does not show. The player limit
  // keeps its default, which the room list test sees as 2.
  static RoomOptions matchOptions() {
    RoomOptions options;
    options.customProperties = Hashtable{{"IsPublicRoom", Value(true)},
                                         {"League5", Value(int32_t(1))},
                                         {"IsStarter", Value(false)},
                                         {"RandomPool", Value("")}};
    options.propertiesListedInLobby = {"IsPublicRoom", "League5"};
    return options;
  }

  RealtimeServer server;
};

TEST_F(RoomClientTest, ConnectAcceptsOnlyATokenThatVouchesForTheUser) {
  struct Case {
    const char* what;
    std::string token;
    // The whole journal expected, in order; the second entry is always the connect result, which
    // the check of isInLobby() below uses.
    std::vector<std::string> lines;
  };
  // The lobby sends its room list as soon as it has let a client in. That list may land in the
  // same service call as the connect result (a busy machine delays the client between reading
  // the two), so an accepted connection waits for it too and expects it after the result.
  const std::vector<Case> cases = {
      {"own token", tokenFor("1001"), {"regions asia", "connect 0", "roomList"}},
      {"another user's token", tokenFor("1002"), {"regions asia", "connect 4215"}},
      {"no token", "no-such-token", {"regions asia", "connect 4215"}},
  };
  for (const Case& c : cases) {
    Device device("1001");
    ASSERT_TRUE(device.connect(server.region(), c.token));
    ASSERT_TRUE(pumpUntil({&device.client},
                          [&] {
                            // A refused client is not in the lobby, so its connect result alone
                            // ends the wait. An accepted one must also have its room list, or the
                            // comparison of all lines could run too early.
                            return device.journal.hasPrefix("connect ") &&
                                   (!device.client.isInLobby() || device.journal.has("roomList"));
                          }))
        << c.what << ": " << ::testing::PrintToString(device.journal.lines());
    EXPECT_EQ(device.journal.lines(), c.lines) << c.what;
    EXPECT_EQ(device.client.isInLobby(), c.lines[1] == "connect 0") << c.what;
  }

  // Nobody listening: the connection error, then the disconnect.
  Device lonely("1003");
  ASSERT_TRUE(lonely.connect(Region{"asia", "127.0.0.1", 1, false}));
  // "disconnected" is the last line to come, so once it is there the journal can be compared as a
  // whole.
  ASSERT_TRUE(pumpUntil({&lonely.client}, [&] { return lonely.journal.has("disconnected"); }))
      << ::testing::PrintToString(lonely.journal.lines());
  EXPECT_EQ(lonely.journal.lines(),
            (std::vector<std::string>{"regions asia", "connectionError " + std::to_string(ErrorCode::kConnectFailed),
                                      "disconnected"}));
}

TEST_F(RoomClientTest, RegionSelectionAndOperationsThatCannotStart) {
  Device device("1001");
  // The recorder would otherwise pick the region itself, and the client would not stay in
  // WaitingForRegion for the checks below.
  device.recorder.autoSelectRegion = false;
  EXPECT_FALSE(device.client.connect(ConnectSettings{"1001", tokenFor("1001"), {}, ""}));  // no regions
  ASSERT_TRUE(device.connect(server.region()));
  // A connection is already under way, so a second connect is refused even with valid settings.
  EXPECT_FALSE(device.client.connect(ConnectSettings{"1001", tokenFor("1001"), {server.region()}, ""}));
  ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.has("regions asia"); }));
  EXPECT_EQ(device.client.getState(), ClientState::WaitingForRegion);
  // Only a region the client was offered can be selected. The failed attempt leaves it waiting, so
  // the right name still works next.
  EXPECT_FALSE(device.client.selectRegion("eu"));
  ASSERT_TRUE(device.client.selectRegion("asia"));
  ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.has("connect 0"); }));

  // The client is in the lobby now, not in a room, so everything that needs a room is refused
  // locally.
  EXPECT_FALSE(device.client.leaveRoom());
  EXPECT_FALSE(device.client.raiseEvent(51, Value(int32_t(0))));
  EXPECT_FALSE(device.client.mergeCustomProperties(Hashtable{{"Ready_P1", Value(true)}}));
  RoomOptions integerKeys;
  integerKeys.customProperties.put(int32_t(1), Value(true));  // room properties are named
  EXPECT_FALSE(device.client.createRoom("room", integerKeys));
  // Succeeds with the same name that was just refused, so the refusal above left no operation
  // pending.
  ASSERT_TRUE(device.client.createRoom("room", RoomOptions{}));
  EXPECT_FALSE(device.client.createRoom("other", RoomOptions{}));  // one at a time
  EXPECT_FALSE(device.client.joinRoom("other"));
  ASSERT_TRUE(pumpUntil({&device.client}, [&] { return device.journal.hasPrefix("create "); }));
  // Exactly one result: the calls refused in between added no line of their own.
  EXPECT_EQ(device.journal.matching("create "), (std::vector<std::string>{"create 1 0"}));

  Device second("1002");
  connect(second);
  EXPECT_EQ(join(second, "no-such-room"), "join 0 " + std::to_string(ErrorCode::kNoSuchRoom));
  second.journal.clear();
  // The client has no reason to refuse this, so it starts; the server finds the name taken and
  // answers with player number 0.
  ASSERT_TRUE(second.client.createRoom("room", RoomOptions{}));
  ASSERT_TRUE(pumpUntil({&second.client}, [&] { return second.journal.hasPrefix("create "); }));
  EXPECT_EQ(second.journal.matching("create ").front(), "create 0 " + std::to_string(ErrorCode::kRoomNameTaken));
}

TEST_F(RoomClientTest, RandomJoinFindsOnlyOpenVisibleRoomsWithEqualLobbyProperties) {
  Device creator("1001");
  Device seeker("1002");
  connect(creator);
  connect(seeker);
  create(creator, "1001-league");

  struct Case {
    const char* what;
    Hashtable expected;
  };
  // Each entry misses the room for a different reason: a key it does not have, an equal number of
  // another integer type, another value, and a key that matches in the room but is not listed in
  // the lobby. Matching therefore goes by key, type and value of the listed properties.
  const std::vector<Case> misses = {
      {"another league", Hashtable{{"IsPublicRoom", Value(true)}, {"League6", Value(int32_t(1))}}},
      {"same number, other type", Hashtable{{"League5", Value(uint8_t(1))}}},
      {"other value", Hashtable{{"IsPublicRoom", Value(false)}}},
      {"a property not listed in the lobby", Hashtable{{"IsStarter", Value(false)}}},
  };
  for (const Case& c : misses) {
    seeker.journal.clear();
    ASSERT_TRUE(seeker.client.joinRandomRoom(c.expected, 2)) << c.what;
    ASSERT_TRUE(pumpUntil({&seeker.client}, [&] { return seeker.journal.hasPrefix("joinRandom "); })) << c.what;
    EXPECT_EQ(seeker.journal.matching("joinRandom ").front(), "joinRandom 0 32760") << c.what;
    // Still in the lobby after a miss, so the same seeker can search again in the next round.
    EXPECT_TRUE(seeker.client.isInLobby()) << c.what;
  }

  seeker.journal.clear();
  ASSERT_TRUE(
      seeker.client.joinRandomRoom(Hashtable{{"IsPublicRoom", Value(true)}, {"League5", Value(int32_t(1))}}, 2));
  // The creator is pumped as well, since it must learn of player 2 before the steps below count on
  // a full room.
  ASSERT_TRUE(pumpUntil({&seeker.client, &creator.client}, [&] {
    return seeker.journal.hasPrefix("joinRandom ") && creator.journal.has("playerJoined 2");
  }));
  EXPECT_EQ(seeker.journal.matching("joinRandom ").front(), "joinRandom 2 0");
  EXPECT_EQ(seeker.client.getRoomName(), "1001-league");
  // Inside the room all four properties are visible, including the two that the lobby does not
  // list.
  EXPECT_EQ(seeker.client.getCustomProperties(), matchOptions().customProperties);

  // Full now: a third seeker finds nothing; likewise once the room is closed or hidden.
  Device third("1003");
  connect(third);
  const Hashtable expected{{"IsPublicRoom", Value(true)}};
  for (const char* what : {"full", "closed and hidden"}) {
    // The s suffix makes this a std::string comparison of the text; two plain literals would
    // compare as pointers.
    if (what == "closed and hidden"s) {
      ASSERT_TRUE(seeker.client.leaveRoom());
      // Once player 2 has left, a place is free again, so only the closed and hidden state can
      // keep the third seeker out in this pass.
      ASSERT_TRUE(pumpUntil({&seeker.client, &creator.client},
                            [&] { return creator.journal.has("playerLeft 2") && seeker.journal.has("leave 0"); }));
      ASSERT_TRUE(creator.client.setRoomOpen(false));
      ASSERT_TRUE(creator.client.setRoomVisible(false));
      // Gives the creator's client a turn before the third seeker searches.
      creator.client.service();
    }
    third.journal.clear();
    ASSERT_TRUE(third.client.joinRandomRoom(expected));
    ASSERT_TRUE(pumpUntil({&third.client, &creator.client}, [&] { return third.journal.hasPrefix("joinRandom "); }));
    EXPECT_EQ(third.journal.matching("joinRandom ").front(), "joinRandom 0 32760") << what;
  }
  EXPECT_EQ(seeker.journal.matching("leave "), (std::vector<std::string>{"leave 0"}));
}

TEST_F(RoomClientTest, PropertiesArriveBeforeTheEventsRaisedAfterThemAndEventsComeBackToTheSender) {
  Device a("1001");
  Device b("1002");
  connect(a);
  connect(b);
  create(a, "1001-order");
  ASSERT_EQ(join(b, "1001-order"), "join 2 0");

  const Hashtable decision{
      {"drawnCardIds", Value(Hashtable{{int32_t(0), Value(int32_t(7))}, {int32_t(1), Value(int32_t(9))}})},
      {"threwCardIds", Value(Hashtable{})},
      {"isPenelty", Value(false)}};
  a.journal.clear();
  b.journal.clear();
  // When an event arrives, the receiver finds the sender's action of that event in the room.
  std::vector<int> actionAtEvent;
  // Runs as b receives an event and compares it with the room properties b holds at that moment.
  // On turn 3 the code is 53: with that turn's "Action_P1" in place the difference is 53 - 53 = 0,
  // while the value of turn 2 would give 52 - 53 = -1. Event 61 is b's own and has no such
  // property.
  b.recorder.eventHook = [&](int sender, uint8_t code) {
    if (sender != 1 || code == 61) return;
    const Value* action = b.client.getCustomProperties().find("Action_P1");
    actionAtEvent.push_back(action ? action->asInt() - code : -1);
  };
  // All ten rounds are requested without pumping in between, so the order has to survive a run of
  // messages sent back to back. The codes alternate between 52 and 53 so that a stale property
  // differs from the current one.
  for (int turn = 0; turn < 10; ++turn) {
    const int32_t code = 52 + turn % 2;
    ASSERT_TRUE(
        a.client.mergeCustomProperties(Hashtable{{"Decision_P1", Value(decision)}, {"Action_P1", Value(code)}}));
    EXPECT_EQ(a.client.getCustomProperties().find("Action_P1")->asInt(), code);  // the sender's copy at once
    ASSERT_TRUE(a.client.raiseEvent(uint8_t(code), Value(int32_t(turn))));
  }
  ASSERT_TRUE(b.client.raiseEvent(61, Value("P2 END-TURN")));
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] {
    // Ten events from a and one from b, and each device gets all eleven because the sender
    // receives its own too.
    return a.journal.matching("event ").size() == 11 && b.journal.matching("event ").size() == 11;
  }));

  EXPECT_EQ(actionAtEvent, std::vector<int>(10, 0));
  std::vector<std::string> expected;
  for (int turn = 0; turn < 10; ++turn) {
    expected.push_back("props");
    expected.push_back("event 1 " + std::to_string(52 + turn % 2) + " " + std::to_string(turn));
  }
  for (Device* device : {&a, &b}) {
    // b's event may land anywhere among a's, so only the lines of player 1 are put in order and
    // compared; b's event is checked separately.
    std::vector<std::string> fromA;  // what player 1 sent, as this device saw it
    for (const std::string& line : device->journal.lines()) {
      // Only the fact and place of a property change matter here, so its text is cut down to one
      // word. Events keep theirs, since the code and turn number show which one it is.
      if (line.rfind("props 1 ", 0) == 0) fromA.push_back("props");
      if (line.rfind("event 1 ", 0) == 0) fromA.push_back(line);
    }
    EXPECT_EQ(fromA, expected) << device->userId;
    EXPECT_TRUE(device->journal.has("event 2 61 \"P2 END-TURN\"")) << device->userId;
    EXPECT_EQ(*device->client.getCustomProperties().find("Decision_P1"), Value(decision)) << device->userId;
  }

  // Large values pass too (a long random pool, written by the side that starts: with
  // "IsStarter" false, player 2).
  const Value pool(std::string(20000, '7'));
  ASSERT_TRUE(b.client.mergeCustomProperties(Hashtable{{"RandomPool", pool}}));
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] {
    // The room has had this property since it was created, so finding it proves nothing; the wait
    // must compare the value.
    const Value* seen = a.client.getCustomProperties().find("RandomPool");
    return seen && *seen == pool;
  }));

  // A null removes a property everywhere (player 1's own: only its owner may change it).
  ASSERT_TRUE(a.client.mergeCustomProperties(Hashtable{{"Decision_P1", Value()}}));
  ASSERT_TRUE(
      pumpUntil({&a.client, &b.client}, [&] { return !b.client.getCustomProperties().contains("Decision_P1"); }));
}

// A server with a low limit on room messages: a client that sends faster holds what is over
// its pace and sends it later, so nothing is refused and the order holds.
class PacedRoomClientTest : public RoomClientTest {
 protected:
  // Replaces the base SetUp rather than calling it, because the limits must be in the environment
  // before the server process starts and the base would start it without them.
  void SetUp() override {
    ::setenv("QM_REALTIME_ROOM_MESSAGES_PER_SECOND", "40", 1);
    ::setenv("QM_REALTIME_ROOM_MESSAGE_BURST", "20", 1);
    std::string error;
    // The result is kept and asserted only after the variables are unset, so that a failed start
    // does not leave them behind for servers started by later tests.
    const bool started = server.start(error);
    ::unsetenv("QM_REALTIME_ROOM_MESSAGES_PER_SECOND");
    ::unsetenv("QM_REALTIME_ROOM_MESSAGE_BURST");
    ASSERT_TRUE(started) << error;
  }
};

TEST_F(PacedRoomClientTest, MessagesOverThePaceAreHeldAndAllArriveInOrder) {
  Device a("1001");
  Device b("1002");
  connect(a);
  connect(b);
  create(a, "1001-paced");
  ASSERT_EQ(join(b, "1001-paced"), "join 2 0");
  // Half of the server's limits of 40 and 20, so a client that keeps to its own pace stays well
  // under what the server would refuse.
  a.client.setSendPace(20, 10);
  a.journal.clear();
  b.journal.clear();
  std::vector<int> actionAtEvent;
  // As in the order test, 0 means the event found its own properties. Codes run 52, 53, 54 and
  // round again, so neighbouring rounds never share one and a late property change would show.
  b.recorder.eventHook = [&](int sender, uint8_t code) {
    if (sender != 1) return;
    const Value* action = b.client.getCustomProperties().find("Action_P1");
    actionAtEvent.push_back(action ? action->asInt() - code : -1);
  };
  constexpr int kRounds = 40;  // twice the server's burst of each kind, sent at once
  for (int round = 0; round < kRounds; ++round) {
    const int32_t code = 52 + round % 3;
    ASSERT_TRUE(a.client.mergeCustomProperties(Hashtable{{"Action_P1", Value(code)}}));
    ASSERT_TRUE(a.client.raiseEvent(uint8_t(code), Value(int32_t(round))));
  }
  // Checked before any pumping: 80 requests have just been accepted against a burst of 10, so some
  // must still be waiting in the client.
  EXPECT_GT(a.client.heldMessageCount(), 0u) << "the messages over the pace wait";
  // a has to be pumped along with b, because it still has held messages to send.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return b.journal.matching("event 1 ").size() == kRounds; }))
      << b.journal.matching("event 1 ").size() << " of " << kRounds << " events arrived";
  std::vector<std::string> expected;
  for (int round = 0; round < kRounds; ++round)
    expected.push_back("event 1 " + std::to_string(52 + round % 3) + " " + std::to_string(round));
  // The round number in each line shows that no event was lost, doubled or moved.
  EXPECT_EQ(b.journal.matching("event 1 "), expected);
  EXPECT_EQ(actionAtEvent, std::vector<int>(kRounds, 0)) << "each event after its own properties";
  EXPECT_EQ(a.client.heldMessageCount(), 0u);
}

TEST_F(RoomClientTest, CreatorStaysMasterClientThroughADropAndARejoin) {
  Device a("1001");
  Device b("1002");
  connect(a);
  connect(b);
  create(a, "1001-master");
  ASSERT_EQ(join(b, "1001-master"), "join 2 0");
  EXPECT_EQ(a.client.getMasterClientNumber(), 1);
  EXPECT_EQ(b.client.getMasterClientNumber(), 1);

  // Needed twice over: the lines of the loss are compared as a whole, and connect(a) below must
  // not find the old "connect 0".
  a.journal.clear();
  b.journal.clear();
  a.client.simulateConnectionLoss();
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return a.journal.has("disconnected") && b.journal.has("playerDisconnected 1"); }));
  EXPECT_EQ(a.journal.lines(), (std::vector<std::string>{
                                   "connectionError " + std::to_string(ErrorCode::kConnectionLost), "disconnected"}));
  EXPECT_EQ(a.client.getState(), ClientState::Disconnected);
  // Losing the connection does not pass the role on; player 1 stays master client while it is
  // away.
  EXPECT_EQ(b.client.getMasterClientNumber(), 1);
  ASSERT_EQ(b.client.getPlayers().size(), 2u);
  // The default options keep a dropped player's place, so player 1 is still listed, marked
  // inactive, and b is told "playerDisconnected" rather than "playerLeft".
  EXPECT_TRUE(b.client.getPlayers()[0].inactive);
  EXPECT_FALSE(b.journal.has("playerLeft 1"));

  connect(a);
  // Asking for number 1 takes the old place back instead of joining as a new player.
  ASSERT_EQ(join(a, "1001-master", 1), "join 1 0");
  // join() pumped only a, so b hears of the return here.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return b.journal.has("playerJoined 1"); }));
  for (Device* device : {&a, &b}) {
    EXPECT_EQ(device->client.getMasterClientNumber(), 1) << device->userId;
    ASSERT_EQ(device->client.getPlayers().size(), 2u);
    for (const Player& player : device->client.getPlayers()) EXPECT_FALSE(player.inactive) << player.number;
  }
  EXPECT_EQ(a.client.getLocalPlayerNumber(), 1);

  // Events flow again, both ways.
  ASSERT_TRUE(a.client.raiseEvent(51, Value(int32_t(0))));
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return b.journal.has("event 1 51 0"); }));
}

TEST_F(RoomClientTest, AClosedRoomTakesBackOnlyItsOwnInactivePlayer) {
  Device a("1001");
  Device b("1002");
  Device stranger("1003");
  connect(a);
  connect(b);
  connect(stranger);
  create(a, "1001-closed");
  ASSERT_EQ(join(b, "1001-closed"), "join 2 0");
  ASSERT_TRUE(a.client.setRoomOpen(false));
  ASSERT_TRUE(a.client.setRoomVisible(false));
  b.client.simulateConnectionLoss();
  // The place of player 2 must be inactive before the joins below, or they would test a player who
  // is still present.
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("playerDisconnected 2"); }));

  // Three ways in, all refused to a stranger: as a new player because the room is closed, as
  // number 2 because that inactive place belongs to 1002, and as number 1 because that player is
  // still there.
  EXPECT_EQ(join(stranger, "1001-closed"), "join 0 " + std::to_string(ErrorCode::kRoomClosed));
  EXPECT_EQ(join(stranger, "1001-closed", 2), "join 0 " + std::to_string(ErrorCode::kRejoinRefused));
  EXPECT_EQ(join(stranger, "1001-closed", 1), "join 0 " + std::to_string(ErrorCode::kRejoinRefused));

  connect(b);
  EXPECT_EQ(join(b, "1001-closed", 2), "join 2 0");
  // The rejoin does not reopen the room, and the returning player is told its current state.
  EXPECT_FALSE(b.client.isRoomOpen());
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("playerJoined 2"); }));
}

TEST_F(RoomClientTest, APlayerWithoutTimeToLiveIsGoneForGoodWhenItDrops) {
  Device a("1001");
  Device b("1002");
  connect(a);
  connect(b);
  RoomOptions options;
  // With no time to live the place is given up as soon as the connection is lost, so the others
  // see "playerLeft" at once and no "playerDisconnected" first.
  options.playerTtlMs = 0;
  create(a, "1001-no-ttl", options);
  ASSERT_EQ(join(b, "1001-no-ttl"), "join 2 0");
  b.client.simulateConnectionLoss();
  ASSERT_TRUE(pumpUntil({&a.client, &b.client}, [&] { return a.journal.has("playerLeft 2"); }));
  EXPECT_FALSE(a.journal.has("playerDisconnected 2"));
  EXPECT_EQ(a.client.getPlayers().size(), 1u);
  connect(b);
  // Number 2 is no longer held for anyone, so even its former owner cannot claim it by rejoining.
  EXPECT_EQ(join(b, "1001-no-ttl", 2), "join 0 " + std::to_string(ErrorCode::kRejoinRefused));
  EXPECT_EQ(join(b, "1001-no-ttl"), "join 2 0");  // as a new player, with the number that is free again
}

TEST_F(RoomClientTest, FriendLookupAndRoomListTellWhoIsWhere) {
  Device a("1001");
  Device b("1002");
  Device asker("1003");
  connect(a);
  connect(b);
  connect(asker);
  RoomOptions invite;
  invite.customProperties = Hashtable{{"IsPublicRoom", Value(false)},
                                      {"InvitedPlayers", Value(Hashtable{{int32_t(0), Value(int32_t(1003))}})}};
  invite.propertiesListedInLobby = {"IsPublicRoom", "InvitedPlayers"};
  create(a, "1001-friends", invite);
  // Everyone in the lobby is told of the new room without asking.
  ASSERT_TRUE(pumpUntil({&asker.client, &a.client}, [&] { return asker.client.getRoomList().size() == 1; }));

  // One user in a room, one in the lobby only, and one who never connected, to cover each kind of
  // answer.
  ASSERT_TRUE(asker.client.findFriends({"1001", "1002", "1999"}));
  ASSERT_TRUE(pumpUntil({&asker.client, &a.client}, [&] { return asker.journal.has("friends"); }));
  const auto& friends = asker.client.getFriendList();
  ASSERT_EQ(friends.size(), 3u);
  // Name, online, in a room, room name; the answers keep the order of the question, so they are
  // compared by index.
  const std::vector<std::tuple<std::string, bool, bool, std::string>> expected = {
      {"1001", true, true, "1001-friends"}, {"1002", true, false, ""}, {"1999", false, false, ""}};
  for (std::size_t i = 0; i < friends.size(); ++i) {
    EXPECT_EQ(std::tie(friends[i].name, friends[i].online, friends[i].inRoom, friends[i].roomName), expected[i]);
  }
  EXPECT_GE(asker.client.getFriendListAge().count(), 0);

  // The room list that came with the answer shows the room with its lobby properties only.
  const auto& rooms = asker.client.getRoomList();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].name, "1001-friends");
  EXPECT_EQ(rooms[0].playerCount, 1);
  EXPECT_EQ(rooms[0].maxPlayers, 2);
  EXPECT_TRUE(rooms[0].open);
  EXPECT_EQ(rooms[0].customProperties, invite.customProperties);

  // After the whole list on joining the lobby, changes come room by room: a room hidden by its
  // master client leaves the list, a new one joins it.
  ASSERT_TRUE(a.client.setRoomVisible(false));
  ASSERT_TRUE(pumpUntil({&asker.client, &a.client}, [&] { return asker.client.getRoomList().empty(); }));
  // The list was just seen empty, so the single entry awaited next can only be this room.
  create(b, "1002-public");
  ASSERT_TRUE(pumpUntil({&asker.client, &b.client}, [&] { return asker.client.getRoomList().size() == 1; }));
  EXPECT_EQ(asker.client.getRoomList()[0].name, "1002-public");
}

TEST_F(RoomClientTest, AServerKilledMidRoomIsReportedToBothPlayers) {
  Device a("1001");
  Device b("1002");
  connect(a);
  connect(b);
  create(a, "1001-killed");
  ASSERT_EQ(join(b, "1001-killed"), "join 2 0");
  // Must come before the journals are cleared. Otherwise "playerJoined 2" could arrive afterwards
  // and spoil the comparison of a's whole journal.
  ASSERT_TRUE(pumpUntil({&a.client}, [&] { return a.journal.has("playerJoined 2"); }));
  a.journal.clear();
  b.journal.clear();

  server.kill();
  ASSERT_TRUE(pumpUntil({&a.client, &b.client},
                        [&] { return a.journal.has("disconnected") && b.journal.has("disconnected"); }));
  for (Device* device : {&a, &b}) {
    EXPECT_EQ(
        device->journal.lines(),
        (std::vector<std::string>{"connectionError " + std::to_string(ErrorCode::kConnectionLost), "disconnected"}))
        << device->userId;
    EXPECT_EQ(device->client.getState(), ClientState::Disconnected);
    // The loss also clears the client's room, so nothing still looks joined and raising an event
    // is refused locally.
    EXPECT_TRUE(device->client.getRoomName().empty());
    EXPECT_FALSE(device->client.raiseEvent(51, Value(int32_t(0))));
  }
}

}  // namespace
}  // namespace realtime::test
