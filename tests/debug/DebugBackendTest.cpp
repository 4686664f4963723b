// The test screens against the development backend, which trusts them no more than any
// client: the draw simulation spends the account's real gold and stops at the refusal, and
// a test league win counts only for a battle the backend started.

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "BattleArrival.h"
#include "ChatPeer.h"
#include "CollectionTestSupport.h"
#include "OnlineServices.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "debug/DebugScreens.h"
#include "debug/cTestChat.h"
#include "debug/cTestDrawMenu.h"
#include "debug/cTestMatchingPlayer.h"
#include "engine/render/Label.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/config/NewGameConfig.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineGame.h"
#include "model/cGamePlayer.h"

namespace {

using debug_test::BattleArrival;

namespace Event = GameLogicEvent;

// Counts events instead of keeping them: a test waits until one counter reaches a number, then
// checks that the other has not moved. It is a plain member of the fixture, so both counters start
// at zero for each test.
struct Heard : engine::Ref, cEventListener {
  void on(engine::Ref*) {}
  void onWin(engine::Ref*) { ++wins; }
  void onFail(engine::Ref*) { ++failures; }
  int wins = 0, failures = 0;
};

// Joins the client's screens and the backend's ledger. The tests tap buttons, wait on the heard
// counters or on the screen's own state, call settle(), and then read the gold through
// backendGold() instead of trusting the client's player model.
class DebugBackendTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so this one has to stop
    // by itself before it builds on a fixture that is not complete.
    if (HasFatalFailure()) return;
    cLocalization::sharedLocalization()->addTextBundle("forDebug");
    debug_screens::registerDebugScreens(*factory);
    // The layer writes into the fixture's own vector, so what a switch to screen 13 asked for can
    // still be read after that layer is gone.
    factory->registerScreen(13, [this] { return new BattleArrival(battles); });
    // Privileged on this device only: the backend does not know the type and checks nothing by it.
    cGamePlayer::singleton()->setType("Navigator");
    GameLogic::Singleton()->addEvent(Event::WinReply, &heard, event_handler(Heard::onWin), true);
    GameLogic::Singleton()->addEvent(kGameEventActionFail, &heard, event_handler(Heard::onFail), true);
  }
  // The player is a singleton that outlives the fixture; without this reset the next test would
  // start with a privileged player.
  void TearDown() override {
    cGamePlayer::singleton()->setType("");
    CollectionTest::TearDown();
  }
  int playerId() const { return cGamePlayer::singleton()->getPlayerId(); }
  // Reads the balance from the backend's ledger through its test control. An answer that is no
  // JSON object gives -1, where the lookup by key would throw.
  int backendGold() {
    const nlohmann::json answer = testControl({{"ledgerOf", playerId()}});
    return answer.is_object() ? answer["balances"]["gold"].get<int>() : -1;
  }

  // One entry for each start of a BattleArrival. An entry is null when the argument of the switch
  // was no BattleSceneArgs, because the dynamic_cast then yields null.
  std::vector<engine::RefPtr<BattleSceneArgs>> battles;
  Heard heard;
};

TEST_F(DebugBackendTest, TheDrawSimulationSpendsTheAccountsGoldAndStopsWhenItRunsOut) {
  const int price = NewGameConfig::Singleton()->getDrawCardsGold10();
  ASSERT_GT(price, 0);
  // The gold is set in the backend's record. Three draws take 3 * price and leave 7, so the fourth
  // is refused as long as a draw costs more than 7.
  testControl({{"setFields", {{"playerId", playerId()}, {"fields", {{"gold", 3 * price + 7}}}}}});
  auto* menu = dynamic_cast<cTestDrawMenu*>(open(cTestDrawMenu::kScreenId, nullptr));
  ASSERT_NE(menu, nullptr);
  tapNode(menu->getTestButtons()[cTestDrawMenu::kSimulateGold]);
  // running() turns false after a refusal and at the cap alike, so this wait says only that the
  // run has ended. The reply and failure counts below tell which of the two ended it.
  ASSERT_TRUE(runUntil([&] { return !menu->simulation().running(); }, 3000));
  settle();
  EXPECT_EQ(menu->simulation().replies(), 3) << "three paid draws of ten, then the refusal";
  EXPECT_EQ(backendGold(), 7) << "the backend took the price of each draw and no more";
  EXPECT_EQ(heard.failures, 1);
  ASSERT_GE(menu->getLogLabels().size(), 2u);
  EXPECT_EQ(menu->getLogLabels().back()->getString(),
            "Simulation stopped at 30 draws: the backend refused the next draw.");
  // The line before the stop notice is the progress line: three replies of ten cards make 30 of
  // 10000. rfind with position 0 is a prefix test, which leaves the card counts behind it open.
  EXPECT_EQ(
      menu->getLogLabels()[menu->getLogLabels().size() - 2]->getString().rfind("Simulating Gold Draw (30/10000)", 0),
      0u);
}

// A thousand real draws of ten: the simulation stops at its cap, not at the account's gold,
// and its last line counts every card as "count percentage" of the 10,000 drawn.
TEST_F(DebugBackendTest, TheDrawSimulationStopsAtItsCapOfAThousandRealDraws) {
  const int price = NewGameConfig::Singleton()->getDrawCardsGold10();
  ASSERT_GT(price, 0);
  // Pays for one draw more than the cap, so running out of gold cannot be what ends the run: 1001
  // * price + 7 less 1000 * price leaves price + 7.
  testControl({{"setFields", {{"playerId", playerId()}, {"fields", {{"gold", 1001 * price + 7}}}}}});
  auto* menu = dynamic_cast<cTestDrawMenu*>(open(cTestDrawMenu::kScreenId, nullptr));
  ASSERT_NE(menu, nullptr);
  tapNode(menu->getTestButtons()[cTestDrawMenu::kSimulateGold]);
  ASSERT_TRUE(runUntil([&] { return !menu->simulation().running(); }, 40000));
  settle();
  EXPECT_EQ(menu->simulation().replies(), 1000);
  EXPECT_EQ(menu->simulation().total(), 10000);
  EXPECT_EQ(backendGold(), price + 7) << "one draw's gold is left: the cap stopped it";
  EXPECT_EQ(heard.failures, 0);
  ASSERT_FALSE(menu->getLogLabels().empty());
  const std::string last = menu->getLogLabels().back()->getString();
  ASSERT_EQ(last.rfind("Simulating Gold Draw (10000/10000)\n", 0), 0u) << last;
  // Each card shows "[<count> <percent>%]", the percentage with two decimals.
  static const std::regex cell(R"(\[\d+ \d+\.\d{2}%\])");
  // A default-constructed sregex_iterator marks the end of the matches, so the distance is the
  // number of cells. A cell such as "[1000 10.00%]" counts, while a bare "[1001]" does not, having
  // no percentage.
  const auto cells = std::distance(std::sregex_iterator(last.begin(), last.end(), cell), std::sregex_iterator());
  EXPECT_GT(cells, 10) << last;
}

// Three win reports are made: one before a battle, one for the battle started and one more for the
// same battle. The heard counters go from no win and one failure, to one win, to a second failure.
TEST_F(DebugBackendTest, TheMatchingScreenStartsAComputerMatchAndItsTestWinCountsOnlyForThatBattle) {
  auto* matching = dynamic_cast<cTestMatchingPlayer*>(open(cTestMatchingPlayer::kScreenId, nullptr));
  ASSERT_NE(matching, nullptr);
  // A win reported with no battle started is the backend's to refuse.
  const int before = backendGold();
  tapNode(matching->getTestButtons()[cTestMatchingPlayer::kTestWin]);
  // The wait ends on the refusal itself; the checks after it show that no win came along with it
  // and that no gold moved.
  ASSERT_TRUE(runUntil([&] { return heard.failures == 1; }, 600));
  settle();
  EXPECT_EQ(heard.wins, 0);
  EXPECT_EQ(backendGold(), before);

  // The computer stands in: its team arrives, and "Start Battle" starts a mode-2 battle.
  EXPECT_FALSE(matching->getTestButtons()[cTestMatchingPlayer::kStartBattle]->isVisible());
  tapNode(matching->getTestButtons()[cTestMatchingPlayer::kMatchFakeLeague]);
  cButton* start = matching->getTestButtons()[cTestMatchingPlayer::kStartBattle];
  // The button exists from the start but stays hidden until the opponent is there, so its
  // visibility is the signal that the battle can be started.
  ASSERT_TRUE(runUntil([&] { return start->isVisible(); }, 3000));
  EXPECT_TRUE(matching->isComputerOpponent());
  EXPECT_FALSE(matching->getBackButton()->isVisible()) << "no leaving while a match is set up";
  std::vector<std::string> lines;
  for (engine::Label* line : matching->getLogLabels()) lines.push_back(line->getString());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Start Matching League Fake Player...");
  EXPECT_EQ(lines[1], "Request AI opponent info success.");
  EXPECT_EQ(lines[2].rfind("- AI Opponent Id: ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("- AI Opponent Name: ", 0), 0u);
  tapNode(start);
  ASSERT_TRUE(runUntil([&] { return !battles.empty(); }, 60));
  EXPECT_EQ(battles.back()->battleMode, BattleMode::PVPAI);
  // Who begins is not fixed by the test: the arguments only have to carry the same answer as
  // GameLogic.
  EXPECT_EQ(battles.back()->isStartingPlayer, GameLogic::Singleton()->getPVPIsStarter());

  // Back on the screen, the test win settles that battle once, like any win report.
  matching = dynamic_cast<cTestMatchingPlayer*>(open(cTestMatchingPlayer::kScreenId, nullptr));
  ASSERT_NE(matching, nullptr);
  // Read once the battle has started, so that whatever the start did to the gold is not mistaken
  // for the reward of the win.
  const int duringBattle = backendGold();
  tapNode(matching->getTestButtons()[cTestMatchingPlayer::kTestWin]);
  ASSERT_TRUE(runUntil([&] { return heard.wins == 1; }, 600));
  settle();
  EXPECT_GT(backendGold(), duringBattle);
  tapNode(matching->getTestButtons()[cTestMatchingPlayer::kTestWin]);
  ASSERT_TRUE(runUntil([&] { return heard.failures == 2; }, 600)) << "a second win of the same battle is refused";
  EXPECT_EQ(heard.wins, 1);
}

// The chat screen on the realtime server the test starts, with another player beside it.
class DebugChatTest : public DebugBackendTest {
 protected:
  void SetUp() override {
    DebugBackendTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    // The server is up before the login below. A failed start ends SetUp here and reports the
    // server's own error text.
    ASSERT_TRUE(chat.start(error)) << error;
    GameLogic::Singleton()->login();  // the realtime token comes with the login
    settle();
  }
  void TearDown() override {
    chat.stop();
    DebugBackendTest::TearDown();
  }
  // Keeps both players going during a wait: each step gives the client its network turn and one
  // frame, and the peer is handed on to be served as well. The inner predicate is true at once, so
  // it holds nothing up.
  bool until(const std::function<bool()>& done, chat_test::Peer* peer) {
    return chat_test::until(
        done,
        [this] {
          runUntil([] { return true; }, 1);  // the network
          frames(1);
        },
        peer);
  }

  chat_test::ChatServer chat;
};

// The peer is connected and subscribed to the global channel before the screen opens, so the
// screen's first greeting finds a listener. Each request to the chat waits for the event of the
// one before.
TEST_F(DebugChatTest, TheChatScreenConnectsSendsNumberedGreetingsAndShowsWhatArrivesAsPlainText) {
  chat_test::Peer peer(chat.services.config(), chat.secret);
  peer.backend.photonChatConnect("2002", "Peer Player");
  ASSERT_TRUE(until([&] { return peer.heard(PhotonChatEventType::Connected); }, &peer));
  peer.backend.photonChatSubscribe(cChatChannels::kGlobalChannel, 0);
  ASSERT_TRUE(until([&] { return peer.heard(PhotonChatEventType::SubscribeChannelSuccess); }, &peer));

  auto* screen = dynamic_cast<cTestChat*>(open(cTestChat::kScreenId, nullptr));
  ASSERT_NE(screen, nullptr);
  const auto& buttons = screen->getTestButtons();
  EXPECT_EQ(buttons[cTestChat::kConnection]->getString(), "Connect to Photon Chat");
  EXPECT_FALSE(buttons[cTestChat::kSendGlobal]->isVisible());
  tapNode(buttons[cTestChat::kConnection]);
  // Both channels have to be subscribed before the log is compared as a whole. The lambda that
  // joins the log lines runs only when the wait fails, as gtest evaluates streamed text on failure
  // only.
  ASSERT_TRUE(
      until([&] { return buttons[cTestChat::kSendGlobal]->isVisible() && buttons[cTestChat::kSendLocal]->isVisible(); },
            &peer))
      << [&] {
           std::string out;
           for (engine::Label* line : screen->getLogLabels()) out += line->getString() + "\n";
           return out;
         }();
  std::vector<std::string> lines;
  for (engine::Label* line : screen->getLogLabels()) lines.push_back(line->getString());
  EXPECT_EQ(lines, (std::vector<std::string>{"Photon Chat is connected.", "Subscribed Global channel!",
                                             "Subscribed Local channel!"}));

  // The count belongs to the class and not to one screen, so it need not be zero here and is read
  // before the tap. With 0, the message is "Hello! [0]" and the label moves on to 1.
  const int first = cTestChat::sentToGlobal();
  tapNode(buttons[cTestChat::kSendGlobal]);
  // The peer's own id is 2002; the condition passes over its own messages and ends on one from the
  // screen.
  ASSERT_TRUE(until([&] { return !peer.received.empty() && peer.received.back().playerId != "2002"; }, &peer));
  EXPECT_EQ(peer.received.back().msg, "Hello! [" + std::to_string(first) + "]");
  EXPECT_EQ(buttons[cTestChat::kSendGlobal]->getString(),
            "Send Msg To Current Channel\n(Hello! [" + std::to_string(first + 1) + "])");

  // Another player's directives stay text.
  peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, "%s %n 100%");
  ASSERT_TRUE(until(
      [&] { return screen->getLogLabels().back()->getString() == "[GlobalChannel] Peer Player: %s %n 100%"; }, &peer));

  // However much another player writes, the log keeps its newest lines, each cut.
  for (std::size_t i = 0; i < cTestUIBase::kMaxLogLines; ++i)
    peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, "line " + std::to_string(i));
  peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, std::string(400, 'y'));
  const std::string cut = "[GlobalChannel] Peer Player: " + std::string(cTestChat::kMaxMessageLength, 'y');
  ASSERT_TRUE(until([&] { return screen->getLogLabels().back()->getString() == cut; }, &peer));
  EXPECT_EQ(screen->getLogLabels().size(), cTestUIBase::kMaxLogLines);
  EXPECT_EQ(screen->getLogLabels().front()->getString(), "[GlobalChannel] Peer Player: line 1");

  // A fresh visit starts its labels at zero again, but the count goes on.
  screen = dynamic_cast<cTestChat*>(open(cTestChat::kScreenId, nullptr));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getTestButtons()[cTestChat::kSendGlobal]->getString(), "Send Msg To Global Channel\n(Hello! [0])");
  EXPECT_TRUE(screen->getTestButtons()[cTestChat::kSendGlobal]->isVisible()) << "the chat is still connected";
  // Drops the earlier messages, so that the wait ends on the new greeting. With first at 0 the
  // fresh label reads 0 while the message sent is numbered 1.
  peer.received.clear();
  tapNode(screen->getTestButtons()[cTestChat::kSendGlobal]);
  ASSERT_TRUE(until([&] { return !peer.received.empty(); }, &peer));
  EXPECT_EQ(peer.received.back().msg, "Hello! [" + std::to_string(first + 1) + "]");
}

}  // namespace
