// The controller's online side in one process against the realtime server on loopback: the
// chat channels, a friend battle by invitation and the computer replacement. The other
// players are bare realtime wrappers of their own.

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "OnlineMatchDevice.h"
#include "OnlineServices.h"
#include "Services.h"
#include "engine/core/Dictionary.h"
#include "engine/core/UserDefault.h"
#include "game/GameServices.h"
#include "game/config/NewGameConfig.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineGame.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

namespace quellmoor::test {
namespace {

namespace Event = GameLogicEvent;
using realtime::Hashtable;
using realtime::Value;

// Another player: a realtime wrapper and what it heard.
struct Peer {
  // The token is made for this id, so the peer connects as its own player. The listeners capture
  // `this`, so a Peer has to stay at its address and must not be copied or moved.
  Peer(const OnlineServices& services, const std::string& id) : playerId(id), backend(services.config()) {
    backend.setRealtimeToken(OnlineServices::tokenFor(id));
    backend.photonAddEventListener([this](PhotonEventType e, int) { room.push_back(e); });
    backend.photonChatAddEventListener([this](PhotonChatEventType e, int) { chat.push_back(e); });
  }
  // Room and chat events are different enum types kept in separate lists, and the argument's type
  // picks the list.
  bool heard(PhotonEventType e) const { return std::find(room.begin(), room.end(), e) != room.end(); }
  bool heard(PhotonChatEventType e) const { return std::find(chat.begin(), chat.end(), e) != chat.end(); }
  std::string playerId;
  cRealtimeBackend backend;
  std::vector<PhotonEventType> room;
  std::vector<PhotonChatEventType> chat;
};

// Starts a realtime server for each test. The controller's own realtime side is made later, by
// becomePlayer(), so a test can log in or change the configuration first.
class OnlineControllerTest : public OnlineMatchDevice {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(services.start(error)) << error;
  }

  // The controller as player `playerId` in league 5, with its realtime side.
  void becomePlayer(int playerId) {
    cGamePlayer::singleton()->setPlayerId(playerId);
    cGamePlayer::singleton()->setLeagueId(5);
    cGamePlayer::singleton()->setDisplayName("Player " + std::to_string(playerId));
    realtime = std::make_unique<cRealtimeBackend>(services.config());
    realtime->setRealtimeToken(OnlineServices::tokenFor(std::to_string(playerId)));
    match = engine::makeRef<cOnlineMatch>(*logic, *realtime);
  }

  // Searches everything since `heard` was last cleared. A test that waits for the same event a
  // second time has to clear the list or compare count() before and after.
  bool heardEvent(int id) const { return std::find(heard.begin(), heard.end(), id) != heard.end(); }
  int count(int id) const { return static_cast<int>(std::count(heard.begin(), heard.end(), id)); }

  // Frames (the controller's and the peers') until `done`; false after a guard.
  bool until(const std::function<bool()>& done, std::vector<Peer*> peers = {}, int maxFrames = 20000) {
    // The condition is tested before each frame, so one that already holds costs no frame. Peers
    // are serviced only when they are passed in, so a wait for something a peer must send or
    // receive has to list it.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      frame();
      for (Peer* peer : peers) peer->backend.update(std::chrono::milliseconds(1));
    }
    return done();
  }

  // Only this peer is serviced while it connects; peers that connected earlier get no updates
  // until a later wait names them.
  void connectPeer(Peer& peer) {
    peer.backend.photonConnect(peer.playerId);
    ASSERT_TRUE(until([&] { return peer.heard(PhotonEventType::Connected); }, {&peer}));
  }

  OnlineServices services;
};

TEST_F(OnlineControllerTest, ThePlayerConnectsWithTheRealtimeTokenOfItsLoginReply) {
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "user-1");
  cloud("login", "\"realtimeToken\":\"" + OnlineServices::tokenFor("1001") + "\"");
  logic->login();
  ASSERT_TRUE(until([&] { return heardEvent(Event::LoginSuccess); }));
  becomePlayer(1001);
  realtime->setRealtimeToken("");  // only the login reply's token
  match->connectToPhoton();
  // Waiting for either outcome ends the test soon after a refusal instead of running through all
  // 20000 frames; the check below then tells the two apart.
  ASSERT_TRUE(until([&] { return heardEvent(Event::PhotonConnected) || heardEvent(Event::PhotonConnectFail); }));
  EXPECT_TRUE(heardEvent(Event::PhotonConnected));
}

// Tokens expire: the one the login handed out has by the time the player connects again, and
// the connect asks the backend for a fresh one of the player's session first.
TEST_F(OnlineControllerTest, EveryConnectAsksTheBackendForAFreshTokenOfThePlayersSession) {
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "user-1");
  const std::string expired = OnlineServices::tokenFor("1001", OnlineServices::kSecret, 7200, 3600);
  cloud("login", "\"realtimeToken\":\"" + expired + "\"");
  logic->login();
  ASSERT_TRUE(until([&] { return heardEvent(Event::LoginSuccess); }));
  becomePlayer(1001);
  // The login reply and the realtime side both hold the expired token, so the connection depends
  // on the one the route below hands out.
  realtime->setRealtimeToken(expired);
  std::vector<std::string> askedWith;
  // The handler and the checks at the end share `askedWith`; the lock allows the handler to run on
  // another thread.
  std::mutex asking;
  route("/1/functions/requestRealtimeToken", [&](const ReceivedRequest& request) {
    std::lock_guard<std::mutex> lock(asking);
    askedWith.push_back(request.body);
    return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":")" + serverTime() + R"(","realtimeToken":")" +
                                  OnlineServices::tokenFor("1001") + "\"}}"};
  });
  // One round would not show that a connect after an earlier success asks again, so the whole
  // cycle runs twice.
  for (int connect = 0; connect < 2; ++connect) {
    // Otherwise the first round's PhotonConnected would end the second round's wait at once.
    heard.clear();
    match->connectToPhoton();
    ASSERT_TRUE(until([&] { return heardEvent(Event::PhotonConnected) || heardEvent(Event::PhotonConnectFail); }));
    EXPECT_TRUE(heardEvent(Event::PhotonConnected)) << "connect " << connect;
    realtime->photonDisconnect();
    // The next round must start from a closed connection, and closing may take some frames.
    ASSERT_TRUE(until([&] { return !realtime->photonIsConnected(); }));
  }
  std::lock_guard<std::mutex> lock(asking);
  ASSERT_EQ(askedWith.size(), 2u);
  // The last body belongs to the second connect. It has to carry the username setting and the
  // session that the player holds since the login.
  const nlohmann::json sent = nlohmann::json::parse(askedWith.back(), nullptr, false);
  EXPECT_EQ(sent.value("username", ""), "user-1");
  EXPECT_EQ(sent.value("loginSession", ""), cGamePlayer::singleton()->getLoginSession());
}

TEST_F(OnlineControllerTest, StartUpMakesTheOnlineSideOfTheRealtimeHostSettingAndTheApplicationFramesServiceIt) {
  auto* settings = engine::UserDefault::getInstance();
  // In order: nothing, no port separator, an empty port, a port that is no number, no host, and a
  // port above 65535. For each of them install() gives null instead of falling back to a default.
  for (const char* unusable : {"", "127.0.0.1", "127.0.0.1:", "127.0.0.1:port", ":2567", "127.0.0.1:70000"}) {
    settings->setStringForKey("realtime-host", unusable);
    EXPECT_EQ(cOnlineGame::install(logic.get()), nullptr) << unusable;
  }
  cGameLogicServices screens;  // what the loading screen and the screen base call
  EXPECT_FALSE(screens.photonIsConnected());

  settings->setStringForKey(GameLogic::kUsernameSetting, "user-1");
  cloud("login", "\"realtimeToken\":\"" + OnlineServices::tokenFor("1001") + "\"");
  logic->login();
  ASSERT_TRUE(until([&] { return heardEvent(Event::LoginSuccess); }));
  // The id is set directly, because becomePlayer() would make a second realtime side next to the
  // one that install() makes.
  cGamePlayer::singleton()->setPlayerId(1001);
  settings->setStringForKey("realtime-host", "127.0.0.1:" + std::to_string(services.port()));
  // The pointer that install() returns is owned by the test. A repeated install() gives the same
  // object, so that result must not go into another owning pointer, or it would be deleted twice.
  std::unique_ptr<cOnlineGame> online(cOnlineGame::install(logic.get()));
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(cOnlineGame::install(logic.get()), online.get());
  screens.connectToPhoton();
  // Only the application's frames service the online side here (no wait for the network in
  // them), so the guard is wall time, not a frame count.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!heardEvent(Event::PhotonConnected) && !heardEvent(Event::PhotonConnectFail) &&
         std::chrono::steady_clock::now() < giveUp)
    frame();
  EXPECT_TRUE(heardEvent(Event::PhotonConnected));
  EXPECT_TRUE(screens.photonIsConnected());
  // Deleting the object also clears cOnlineGame::shared(), after which the screens' services
  // report no connection, as they did before the install.
  online.reset();
  EXPECT_EQ(cOnlineGame::shared(), nullptr);
  EXPECT_FALSE(screens.photonIsConnected());
  settings->setStringForKey("realtime-host", "");
}

// The realtime connections over TLS to a server whose certificate only the settings' CA file
// vouches for: trusted, the controller connects; with the system's CAs it is refused; a TLS
// setting nobody can read makes no online side at all (neither plain nor TLS is guessed).
TEST_F(OnlineControllerTest, TheTlsSettingsConnectToASecureServerOnlyThroughTheTrustedCa) {
  realtime::test::RealtimeServer secure;
  std::string error;
  ASSERT_TRUE(secure.startSecure(error)) << error;
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey("realtime-host", "127.0.0.1:" + std::to_string(secure.port()));
  settings->setStringForKey("realtime-tls", "yes please");
  // The host setting is usable at this point, so the null comes from the TLS value alone.
  EXPECT_EQ(cOnlineGame::install(logic.get()), nullptr);
  cGamePlayer::singleton()->setPlayerId(1001);
  struct Case {
    const char* what;
    std::string caFile;
    int expected;
  };
  // Server, host and token are the same in both cases; only the CA file differs, so the outcome
  // hangs on which certificates are trusted.
  for (const Case& c : {Case{"the settings' CA", secure.caFile(), Event::PhotonConnected},
                        Case{"the system's CAs", "", Event::PhotonConnectFail}}) {
    settings->setStringForKey("realtime-tls", "1");
    settings->setStringForKey("realtime-ca-file", c.caFile);
    // The settings are written before this call because they decide what is made. `online` ends
    // with each round; if it lived on, install() would return the first round's object and the
    // second CA setting would not be tried.
    std::unique_ptr<cOnlineGame> online(cOnlineGame::install(logic.get()));
    ASSERT_NE(online, nullptr) << c.what;
    online->realtime().setRealtimeToken(realtime::test::tokenFor("1001"));
    // The first case leaves a PhotonConnected behind, which would stop the second case's wait
    // before its own answer came.
    heard.clear();
    online->match().connectToPhoton();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!heardEvent(Event::PhotonConnected) && !heardEvent(Event::PhotonConnectFail) &&
           std::chrono::steady_clock::now() < giveUp)
      frame();
    EXPECT_TRUE(heardEvent(c.expected)) << c.what;
  }
  for (const char* key : {"realtime-host", "realtime-tls", "realtime-ca-file"}) settings->setStringForKey(key, "");
}

TEST_F(OnlineControllerTest, ChatKeepsACappedHistoryPerChannelAndRaisesEachChannelsEvent) {
  engine::Dictionary* params = engine::Dictionary::create();
  // With a cap of 2, the three messages sent below must push out the oldest: `one` goes, `two` and
  // `three` stay.
  params->setInteger("Chat_MaxHistory", 2);
  NewGameConfig::Singleton()->setParams(params);
  becomePlayer(1001);
  cChatChannels chat(*logic, *realtime);
  EXPECT_TRUE(chat.getReceivedLocalChannelMsgs().empty());
  chat.connectToPhotonChat();
  ASSERT_TRUE(until([&] {
    return heardEvent(Event::SubscribeGlobalChannelSuccess) && heardEvent(Event::SubscribeLocalChannelSuccess);
  }));
  EXPECT_TRUE(heardEvent(Event::PhotonChatConnected));
  // The other player subscribes and writes to the literal channel `en` further down, so the test
  // cannot go on if the controller's local channel is another one.
  ASSERT_EQ(cChatChannels::localChannel(), "en");

  Peer other(services, "2002");
  other.backend.photonChatConnect("2002", "Other");
  ASSERT_TRUE(until([&] { return other.heard(PhotonChatEventType::Connected); }, {&other}));
  for (const char* channel : {cChatChannels::kGlobalChannel, "en"}) {
    // Without clearing, the success for the global channel would also pass for the local one, and
    // the message could be sent before its subscription was ready.
    other.chat.clear();
    other.backend.photonChatSubscribe(channel, 0);
    ASSERT_TRUE(until([&] { return other.heard(PhotonChatEventType::SubscribeChannelSuccess); }, {&other}));
  }
  for (const char* text : {"one", "two", "three"}) {
    // Each message raises the same event, so the wait needs a higher count than before. Waiting
    // after every send also fixes the order in which the history fills.
    const int before = count(Event::ReceiveGlobalChannelMsg);
    other.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, text);
    ASSERT_TRUE(until([&] { return count(Event::ReceiveGlobalChannelMsg) > before; }, {&other}));
  }
  const auto global = chat.getReceivedGlobalChannelMsgs();
  ASSERT_EQ(global.size(), 2u);
  EXPECT_EQ(global[0].msg, "two");
  EXPECT_EQ(global[1].msg, "three");
  EXPECT_EQ(global[1].playerId, "2002");

  other.backend.photonChatSendChannelMsg("en", "hello locals");
  ASSERT_TRUE(until([&] { return heardEvent(Event::ReceiveLocalChannelMsg); }, {&other}));
  EXPECT_EQ(chat.getReceivedLocalChannelMsgs().back().msg, "hello locals");
  // The local message leaves the global history at its 2 entries, which shows that the histories
  // are separate.
  EXPECT_EQ(chat.getReceivedGlobalChannelMsgs().size(), 2u);

  other.backend.photonChatSendPrivateMsg("1001", "just you");
  ASSERT_TRUE(until([&] { return heardEvent(Event::ReceivePrivateMsg); }, {&other}));
  EXPECT_EQ(chat.getLastReceivedPrivateMsgs().front().msg, "just you");

  // The own messages come back too, under the player's own id.
  chat.sendMsgToChannel(true, "mine");
  // The receive event was already heard for earlier messages, so the wait looks at the text of the
  // newest entry instead.
  ASSERT_TRUE(until([&] { return chat.getReceivedGlobalChannelMsgs().back().msg == "mine"; }, {&other}));
  EXPECT_EQ(chat.getReceivedGlobalChannelMsgs().back().playerId, "1001");
  // The configuration is a singleton, so the cap of 2 would otherwise stay in force for later
  // tests.
  NewGameConfig::Singleton()->setParams(nullptr);
}

TEST_F(OnlineControllerTest, AFriendSeesTheInvitationAndJoinsTheFriendRoomThatRefusesAStranger) {
  becomePlayer(2002);
  cloud("requestFriendList",
        R"("friendList":[{"playerId":1001,"displayName":"Inviter"},{"playerId":3003,"displayName":"Not a friend"}])");
  logic->requestFriendList();
  ASSERT_TRUE(until([&] { return heardEvent(Event::RequestFriendList); }));
  match->connectToPhoton();
  ASSERT_TRUE(until([&] { return heardEvent(Event::PhotonConnected); }));

  // The inviter's room, as the inviting controller creates it.
  Peer inviter(services, "1001");
  connectPeer(inviter);
  // The room is private and invites 2002, the controller's player. The stranger 3003 is not on the
  // list, so its join has to fail.
  Hashtable properties{{"IsPublicRoom", Value(false)},
                       {"IsStarter", Value(true)},
                       {"InvitedPlayers", Value(PVPTurnProtocol::toList({2002}))}};
  ASSERT_TRUE(inviter.backend.photonCreateRoom("1001-friends", properties, {"IsPublicRoom", "InvitedPlayers"}));
  ASSERT_TRUE(until([&] { return inviter.heard(PhotonEventType::CreateRoomSuccess); }, {&inviter}));

  Peer stranger(services, "3003");
  connectPeer(stranger);
  ASSERT_TRUE(stranger.backend.photonJoinRoom("1001-friends", 0));
  // The inviter is serviced as well, so its connection stays attended while the server answers the
  // stranger.
  ASSERT_TRUE(until([&] { return stranger.heard(PhotonEventType::JoinRoomFail); }, {&inviter, &stranger}));

  // The next friend lookup shows the invitation.
  ASSERT_TRUE(until([&] { return !realtime->photonGetRoomList().empty(); }, {&inviter}));
  // The room is in the list by now; a friend refresh before that would find no invitation. Going
  // one second past the refresh interval makes the next lookup due without a real wait.
  wall.advance(GameConfig::Singleton()->getSystemFriendRefreshSec() + 1);
  ASSERT_TRUE(until([&] { return heardEvent(Event::FriendStatusUpdated); }, {&inviter}));
  cOtherPlayer* inviting = logic->getPlayerInfo(1001);
  EXPECT_TRUE(inviting->getHasInvitation());
  EXPECT_EQ(inviting->getGameRoomName(), "1001-friends");

  // The join is asked for by player id. The room name comes from the invitation checked above, so
  // the lookup has to be finished first.
  match->pvpJoinFriendBattle(1001);
  ASSERT_TRUE(until([&] { return heardEvent(Event::PVPOpponentJoinedGame); }, {&inviter}));
  EXPECT_TRUE(heardEvent(Event::PVPSelfJoinedGame));
  EXPECT_EQ(logic->getOpponentId(), 1001);
  EXPECT_TRUE(match->getPVPIsStarter() == false);  // the inviter's coin: the creator starts
}

TEST_F(OnlineControllerTest, WithNoOpponentInTimeAComputerReplacesIt) {
  becomePlayer(1001);
  cloud("randomRequestPlayerInfo", R"("playerId":3003)");
  // The one hero in this reply, 1016, becomes the opponent's team, whose size of 1 is checked
  // before the battle.
  cloud("playBattle_1_1_3", R"("newGem":0,"heroes":{"1016":[1,1,1,1,1,1,1,1]})");
  match->connectToPhoton();
  ASSERT_TRUE(until([&] { return heardEvent(Event::PhotonConnected); }));
  match->pvpPlayLeagueBattle(false);
  ASSERT_TRUE(until([&] { return heardEvent(Event::PVPSelfJoinedGame); }));
  // The search waits in its room until the league's replacement time has gone by.
  wall.advance(GameLogic::getLeague(5).getAIReplaceSec());
  ASSERT_TRUE(until([&] { return heardEvent(Event::PVPAIInfoReady); }));
  // This event belongs to the start of the replacement, so it is already in the list when the
  // computer's data is ready and needs no wait of its own.
  EXPECT_TRUE(heardEvent(Event::PVPStartAIReplacement));
  EXPECT_EQ(logic->getOpponentId(), 3003);
  EXPECT_EQ(logic->getPVPGameState(), PVPGameState::WaitingStartGame);
  // The search room is left over some further frames, so this is waited for, not checked at once.
  ASSERT_TRUE(until([&] { return !realtime->photonIsInRoom(); }));
  ASSERT_EQ(logic->getOpponentInfo()->getHeroTeam().size(), 1u);
  // The mode-2 battle follows, against the computer at the league's level.
  const std::string winner = playComputerBattle();
  // The battle's outcome is not fixed, so either side may win; what counts is that it ends with
  // one of the two names.
  EXPECT_TRUE(winner == "1001" || winner == "AI-Enemy") << winner;
}

TEST_F(OnlineControllerTest, WithReplacementTimeZeroTheComputerStandsInWithoutAnyRoomTraffic) {
  std::ifstream in(std::string(QUELLMOOR_RESOURCES_DIR) + "/data/GameConfig.xml");
  std::stringstream original;
  original << in.rdbuf();
  // Group 1 runs from league 5's id up to the quote before the number, and `[^>]*` keeps the match
  // inside one tag. In `$010`, `$01` is that group and the last 0 is the new value:
  // aiReplaceSec="30" would become aiReplaceSec="0". Written as `$10`, it could be read as group
  // 10.
  const std::string changed =
      std::regex_replace(original.str(), std::regex(R"((leagueId="5"[^>]*aiReplaceSec=")\d+)"), "$010");
  // regex_replace returns the text unchanged when nothing matches, and the test would then run
  // with the ordinary replacement time.
  ASSERT_NE(changed, original.str());
  ASSERT_TRUE(GameConfig::Singleton()->fromXmlString(changed, "GameConfig.xml"));
  becomePlayer(1001);
  cloud("randomRequestPlayerInfo", R"("playerId":3003)");
  cloud("playBattle_1_1_3", R"("newGem":0)");
  match->connectToPhoton();
  ASSERT_TRUE(until([&] { return heardEvent(Event::PhotonConnected); }));
  match->pvpPlayLeagueBattle(false);
  ASSERT_TRUE(until([&] { return heardEvent(Event::PVPAIInfoReady); }));
  EXPECT_TRUE(heardEvent(Event::PVPStartAIReplacement));
  EXPECT_FALSE(heardEvent(Event::PVPSelfJoinedGame));
  // The missing join event alone would not rule out a room request still under way, so the log is
  // searched for the calls themselves.
  EXPECT_TRUE(logLinesWith("photonJoinRandomRoom").empty());
  EXPECT_TRUE(logLinesWith("photonCreateRoom").empty());
  // Puts the unchanged text back into the singleton, so that later tests see league 5's real
  // replacement time.
  GameConfig::Singleton()->fromXmlString(original.str(), "GameConfig.xml");
}

TEST_F(OnlineControllerTest, ChatReconnectsAtOnceThreeTimesThenASecondApartAndGivesUpAfterTheCap) {
  becomePlayer(1001);
  engine::ManualClock clock(100.0);
  cChatChannels chat(*logic, *realtime, &clock);
  // The action counts as in progress while a connection attempt is running, so this tells an
  // attempt from a pause.
  const auto attempting = [&] { return logic->isActionInProgress("connectToPhotonChat"); };
  chat.connectToPhotonChat();
  ASSERT_TRUE(attempting());
  // The chat client's answers are scripted here: the loopback server never gets to reply.
  const auto fail = [&](PhotonChatEventType how) { chat.onProcessPhotonChatEvent(how, 0); };
  // Odd failures are ConnectFail and even ones Disconnected, so both kinds are shown to count in
  // one series. The clock stands still here: the new attempt must start within the failure's own
  // handling.
  for (int i = 1; i <= cChatChannels::kImmediateReconnects; ++i) {
    fail(i % 2 ? PhotonChatEventType::ConnectFail : PhotonChatEventType::Disconnected);
    EXPECT_TRUE(attempting()) << "failure " << i;
  }
  // From here on a failure starts a pause. With a pause of 1 second, update() does nothing after
  // 0.99 seconds and starts the attempt once the last 0.01 has been added.
  for (int i = cChatChannels::kImmediateReconnects + 1; i <= cChatChannels::kMaxReconnects; ++i) {
    fail(PhotonChatEventType::ConnectFail);
    EXPECT_FALSE(attempting()) << "failure " << i;
    clock.advance(cChatChannels::kReconnectPauseSeconds - 0.01);
    chat.update();
    EXPECT_FALSE(attempting()) << "failure " << i;
    clock.advance(0.01);
    chat.update();
    EXPECT_TRUE(attempting()) << "failure " << i;
  }
  // This is failure kMaxReconnects + 1. Even 60 seconds later there is no attempt and none is
  // pending, so the series is over, not merely paused.
  fail(PhotonChatEventType::Disconnected);
  clock.advance(60);
  chat.update();
  EXPECT_FALSE(attempting());
  EXPECT_FALSE(chat.isReconnectPending());
  // Every failure raises its event, also the retried ones: kMaxReconnects from the two loops and
  // one from the failure past the cap.
  EXPECT_EQ(count(Event::PhotonChatConnectFail) + count(Event::PhotonChatDisconnected),
            cChatChannels::kMaxReconnects + 1);

  // A new request starts a new series, and a connection clears the count.
  chat.connectToPhotonChat();
  EXPECT_TRUE(attempting());
  // These failures use up the immediate reconnects. If Connected did not set the count back to 0,
  // the Disconnected below would be number kImmediateReconnects + 1 and would wait for the pause
  // instead of reconnecting at once.
  for (int i = 0; i < cChatChannels::kImmediateReconnects; ++i) fail(PhotonChatEventType::ConnectFail);
  chat.onProcessPhotonChatEvent(PhotonChatEventType::Connected, 0);
  EXPECT_EQ(chat.failuresInARow(), 0);
  fail(PhotonChatEventType::Disconnected);
  EXPECT_TRUE(attempting());
}

}  // namespace
}  // namespace quellmoor::test
