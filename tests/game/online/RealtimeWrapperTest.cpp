/*
 * Runs the realtime wrapper against a real server process and checks the events it raises for
 * rooms, chat and friend lookups, then its retry timing on a hand-driven clock. A Device records
 * what its backend reports, and pumpUntil services the backends until the awaited event is in that
 * record. Records grow until a test clears them, so a test that waits for a second event of the
 * same kind must clear first.
 */
#include <gtest/gtest.h>

#include "OnlineServices.h"
#include "framework/services/CrashlyticsUtils.h"
#include "services/realtime/ChatClient.h"

namespace quellmoor::test {
namespace {

using realtime::Hashtable;
using realtime::Value;
using E = PhotonEventType;
using C = PhotonChatEventType;

// One device's wrapper with the events of both streams, in the order raised.
struct Device {
  // Both listeners capture this, so a Device has to stay at the address where it was built. The
  // token is set here because a connect needs it; a test may replace it before connecting.
  Device(const OnlineServices& services, const std::string& id) : playerId(id), backend(services.config()) {
    backend.setRealtimeToken(OnlineServices::tokenFor(id));
    backend.photonAddEventListener([this](E e, int argument) { room.push_back({e, argument}); });
    backend.photonChatAddEventListener([this](C e, int) { chat.push_back(e); });
  }
  // Searches the whole history for the exact pair, so a wait for message 61 is not satisfied by
  // message 52. Events without a meaningful argument are matched with 0.
  bool heard(E e, int argument = 0) const {
    return std::find(room.begin(), room.end(), std::make_pair(e, argument)) != room.end();
  }
  bool heard(C e) const { return std::find(chat.begin(), chat.end(), e) != chat.end(); }
  std::string playerId;
  cRealtimeBackend backend;
  std::vector<std::pair<E, int>> room;
  std::vector<C> chat;
};

// GoogleTest builds a new fixture for each test, so rooms and chat channels never carry over from
// one test to the next.
class RealtimeWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(services.start(error)) << error;
  }
  void connect(Device& device) {
    device.backend.photonConnect(device.playerId);
    // Waiting for either outcome lets a refusal fail at the next line at once, instead of running
    // into the 30 second guard.
    ASSERT_TRUE(
        pumpUntil({&device.backend}, [&] { return device.heard(E::Connected) || device.heard(E::ConnectFail); }));
    ASSERT_TRUE(device.heard(E::Connected));
  }
  OnlineServices services;
};

TEST_F(RealtimeWrapperTest, APlayerConnectsOnlyWithTheTokenOfItsOwnId) {
  Device honest(services, "1001");
  connect(honest);
  EXPECT_EQ(honest.room.front().first, E::Connect);
  EXPECT_TRUE(honest.backend.photonIsConnected());

  Device impostor(services, "1002");
  // The token is properly signed but names 1001, while the connect below asks for 1002; the
  // mismatch alone must cause the refusal.
  impostor.backend.setRealtimeToken(OnlineServices::tokenFor("1001"));
  impostor.backend.photonConnect("1002");
  ASSERT_TRUE(pumpUntil({&impostor.backend}, [&] { return impostor.heard(E::ConnectFail); }));
  EXPECT_FALSE(impostor.heard(E::Connected));
  EXPECT_FALSE(impostor.backend.photonIsConnecting());
}

TEST_F(RealtimeWrapperTest, RoomCallsRaiseTheirEventsAndCustomEventsComeBackAsOwnOrOpponents) {
  Device one(services, "1001");
  Device two(services, "2002");
  connect(one);
  connect(two);

  // No room exists yet, so this join has to end in the no-match event. The same filter succeeds
  // further down, once the other device has created a room with these values.
  two.backend.photonJoinRandomRoom(Hashtable{{"IsPublicRoom", Value(true)}, {"League5", Value(int32_t(1))}});
  ASSERT_TRUE(pumpUntil({&two.backend}, [&] { return !two.backend.photonIsCreatingOrJoiningRoom(); }));
  EXPECT_TRUE(two.heard(E::JoinRoomFailNoMatchedRoom));

  const Hashtable properties{{"IsPublicRoom", Value(true)},
                             {"League5", Value(int32_t(1))},
                             {"Action_P1", Value(int32_t(50))},
                             {"Action_P2", Value(int32_t(50))}};
  // The last argument names the two properties that the random join filters on; the Action keys
  // are left out of it.
  ASSERT_TRUE(one.backend.photonCreateRoom("1001-room", properties, {"IsPublicRoom", "League5"}));
  const std::size_t before = one.room.size();
  // The first create is still pending because nothing has been pumped since. The second call must
  // return false and also raise no event, hence the comparison of record sizes.
  EXPECT_FALSE(one.backend.photonCreateRoom("1001-other", properties, {"IsPublicRoom"}));  // one at a time
  EXPECT_EQ(one.room.size(), before);
  ASSERT_TRUE(pumpUntil({&one.backend}, [&] { return one.heard(E::CreateRoomSuccess); }));
  EXPECT_TRUE(one.backend.photonIsRoomCreator());

  two.room.clear();
  two.backend.photonJoinRandomRoom(Hashtable{{"IsPublicRoom", Value(true)}, {"League5", Value(int32_t(1))}});
  // Both backends are serviced because the condition needs an event on each side.
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend},
                        [&] { return two.heard(E::JoinRoomSuccess) && one.heard(E::OpponentJoinedRoom); }));
  EXPECT_EQ(two.backend.photonGetOpponentName(), "1001");
  EXPECT_EQ(one.backend.photonGetOpponentName(), "2002");
  EXPECT_FALSE(two.backend.photonIsRoomCreator());

  two.backend.photonSendMessage(61, Value("hello"));
  // One send is heard twice: as the opponent's message on the other device and as its own on the
  // sender.
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend},
                        [&] { return one.heard(E::ReceiveOpponentMessage, 61) && two.heard(E::ReceiveMessage, 61); }));
  EXPECT_EQ(one.backend.photonGetLastEventContent(), Value("hello"));

  // A side may not write the other side's keys.
  two.backend.photonUpdateRoomProperties(
      Hashtable{{"Action_P1", Value(int32_t(52))}, {"Action_P2", Value(int32_t(52))}});
  // Sent after the property update so that its arrival marks the moment to look: Action_P1 must
  // then still hold the 50 it was created with, not 52.
  two.backend.photonSendMessage(52);
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend}, [&] { return one.heard(E::ReceiveOpponentMessage, 52); }));
  EXPECT_EQ(one.backend.photonGetRoomProperties().find(std::string("Action_P1"))->asInt(), 50);

  two.backend.simulateConnectionLoss();
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend},
                        [&] { return one.heard(E::OpponentDisconnected) && two.heard(E::Disconnected); }));
  // A lost connection does not free the place in the room: the opponent still counts as in the
  // room, but no longer as connected.
  EXPECT_TRUE(one.backend.photonIsOpponentInRoom());
  EXPECT_FALSE(one.backend.photonIsOpponentConnected());

  EXPECT_FALSE(two.backend.photonLeaveRoom());  // not in a room: nothing happens
}

TEST_F(RealtimeWrapperTest, ChatStampsTheVerifiedSenderAndRefusesAForgedOne) {
  Device one(services, "1001");
  Device two(services, "2002");
  for (Device* device : {&one, &two}) {
    device->backend.photonChatConnect(device->playerId, "Name " + device->playerId);
    ASSERT_TRUE(pumpUntil({&device->backend}, [&] { return device->heard(C::Connected); }));
    device->backend.photonChatSubscribe("GlobalChannel", 10);
    ASSERT_TRUE(pumpUntil({&device->backend}, [&] { return device->heard(C::SubscribeChannelSuccess); }));
    EXPECT_EQ(device->backend.photonGetLastSubscribedChannel(), "GlobalChannel");
  }
  // Drops the events of connecting and subscribing, so the wait below ends on the message itself.
  one.chat.clear();
  // The text contains printf conversions on purpose: it has to arrive character for character and
  // never be used as a format string.
  two.backend.photonChatSendChannelMsg("GlobalChannel", "hi %s %n");
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend}, [&] { return one.heard(C::ReceiveChannelMsg); }));
  ASSERT_EQ(one.backend.photonGetLastReceivedChannelMsgs().size(), 1u);
  const sPhotonChatMsg& message = one.backend.photonGetLastReceivedChannelMsgs().front();
  EXPECT_EQ(message.playerId, "2002");
  EXPECT_EQ(message.displayName, "Name 2002");
  EXPECT_EQ(message.msg, "hi %s %n");

  two.backend.photonChatSendPrivateMsg("1001", "just you");
  ASSERT_TRUE(pumpUntil({&one.backend, &two.backend}, [&] { return one.heard(C::ReceivePrivateMsg); }));
  EXPECT_EQ(one.backend.photonGetLastReceivedPrivateMsgs().front().msg, "just you");
  EXPECT_EQ(one.backend.photonGetLastReceivedPrivateMsgs().front().playerId, "2002");

  // A client of its own that claims to be 1001 in its payload.
  struct Quiet : realtime::ChatListener {
    // Set from the callbacks and polled by the loops below, since this client is used directly and
    // has no wrapper to record its events.
    bool connected = false, subscribed = false;
    void onConnectResult(int code, const std::string&) override { connected = code == 0; }
    void onSubscribeResult(const std::vector<std::string>&, const std::vector<bool>&) override { subscribed = true; }
  } quiet;
  realtime::ChatClient forger(quiet);
  // The connection itself is genuine, as 3003 with a token for 3003. What is false is the playerId
  // inside the message published later.
  ASSERT_TRUE(forger.connect({"3003", OnlineServices::tokenFor("3003"), services.config().chatServer, ""}));
  while (!quiet.connected) forger.service(std::chrono::milliseconds(2));
  ASSERT_TRUE(forger.subscribe({"GlobalChannel"}, 0));
  while (!quiet.subscribed) forger.service(std::chrono::milliseconds(2));
  // The earlier channel message is still in the record, and without this the wait below would end
  // before the new one arrived.
  one.chat.clear();
  forger.publishMessage(
      "GlobalChannel",
      Value(Hashtable{{"playerId", Value("1001")}, {"displayName", Value("Admin")}, {"msg", Value("trust me")}}));
  // pumpUntil updates just the wrapper it is given, so the condition also services the raw client;
  // otherwise its message might never go out.
  ASSERT_TRUE(pumpUntil({&one.backend}, [&] {
    forger.service();
    return one.heard(C::ReceiveChannelMsg);
  }));
  // The event is raised, yet the list is empty: the mismatched message was dropped, and the
  // earlier "hi" message is no longer listed either.
  EXPECT_TRUE(one.backend.photonGetLastReceivedChannelMsgs().empty());
}

TEST_F(RealtimeWrapperTest, AFriendLookupAsksForTheFirstHundredIds) {
  Device asker(services, "1001");
  connect(asker);
  std::vector<std::string> ids;
  // The ids run from 5000 to 5149, so a list cut to its first hundred ends with 5099. None of
  // these players is connected, which is why the first one reads as offline.
  for (int i = 0; i < 150; ++i) ids.push_back(std::to_string(5000 + i));
  ASSERT_TRUE(asker.backend.photonQueryFriendStatus(ids));
  EXPECT_TRUE(asker.backend.photonIsFindingFriends());
  ASSERT_TRUE(pumpUntil({&asker.backend}, [&] { return asker.heard(E::FindFriendsSuccess); }));
  const auto friends = asker.backend.photonGetFriendList();
  ASSERT_EQ(friends.size(), 100u);
  EXPECT_EQ(friends.back().name, "5099");
  EXPECT_FALSE(friends.front().online);
}

TEST_F(RealtimeWrapperTest, RefusedConnectsFailAtOnceTenTimesThenWaitAndRestartAfterFifteenSeconds) {
  {
    // Without a subscriber the events go nowhere, and the crash report hears nothing of them.
    CrashlyticsUtils::sharedCrashlytics()->setStringValue("Backend Photon Status", "");
    // This backend has no listener, so its connect must leave the status string set above
    // untouched. The refusal count is read through the class and outlives the instance, so the
    // loop below runs it back to 0 before the real measurement starts.
    cRealtimeBackend silent(cRealtimeBackend::Config{}, nullptr);
    silent.photonConnect("1001");
    EXPECT_EQ(CrashlyticsUtils::sharedCrashlytics()->getStringValue("Backend Photon Status"), "");
    while (cRealtimeBackend::roomRefusalCount() != 0) silent.photonConnect("1001");  // back to a fresh count
  }
  engine::ManualClock clock(1000);
  cRealtimeBackend::Config unreachable;  // no regions: every connect call is refused
  cRealtimeBackend backend(unreachable, &clock);
  std::vector<E> events;
  backend.photonAddEventListener([&](E e, int) { events.push_back(e); });
  // Ten refusals in a row are reported immediately, each as a Connect followed by a ConnectFail,
  // with no update in between.
  for (int i = 0; i < 10; ++i) backend.photonConnect("1001");
  EXPECT_EQ(std::count(events.begin(), events.end(), E::ConnectFail), 10);
  EXPECT_FALSE(backend.photonIsConnecting());
  backend.photonConnect("1001");  // the eleventh waits
  // The eleventh call has raised its Connect but no failure, so the backend counts as connecting
  // while it waits.
  EXPECT_TRUE(backend.photonIsConnecting());
  EXPECT_EQ(std::count(events.begin(), events.end(), E::ConnectFail), 10);
  // At 14 seconds the update must not retry: the eleven Connect events are the ten refused calls
  // plus the waiting one. One more second reaches 15 and adds the twelfth.
  clock.advance(14);
  backend.update();
  EXPECT_EQ(std::count(events.begin(), events.end(), E::Connect), 11);
  clock.advance(1);
  backend.update();  // 15 s on: started again
  EXPECT_EQ(std::count(events.begin(), events.end(), E::Connect), 12);
}

}  // namespace
}  // namespace quellmoor::test
