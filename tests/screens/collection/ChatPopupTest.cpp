// The chat through real taps: the game starts through its loading screen against the
// development backend, which connects the chat to the realtime server on loopback; the main
// menu's chat button opens the popup, and a second chat client (another player) talks to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "ChatPeer.h"
#include "CollectionTestSupport.h"
#include "OnlineServices.h"
#include "ScreenPixels.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/config/NewGameConfig.h"
#include "game/pvp/cChatChannels.h"
#include "game/pvp/cOnlineGame.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cChatPopup.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"

namespace {

namespace Event = GameLogicEvent;
using collection_test::CollectionTest;

using chat_test::Peer;

class ChatPopupTest : public CollectionTest {
 protected:
  ChatPopupTest() : CollectionTest(true) {}

  void SetUp() override {
    CollectionTest::SetUp();
    if (HasFatalFailure()) return;
    engine::setLogSink([this](engine::LogLevel, std::string_view tag, std::string_view message) {
      std::lock_guard<std::mutex> lock(logMutex);
      logLines.emplace_back(std::string(tag) + " " + std::string(message));
    });
    std::string error;
    ASSERT_TRUE(chat.start(error)) << error;
    factory->registerScreen(18, [] {
      auto* screen = new cLoading();
      screen->init();
      return screen;
    });
    factory->registerScreen(15, [] {
      auto* screen = new cMainMenu();
      screen->init();
      return screen;
    });
    GameLogic::Singleton()->addEvent(Event::PhotonChatConnected, &heard, event_handler(Heard::onConnected), true);
    GameLogic::Singleton()->addEvent(Event::SubscribeGlobalChannelSuccess, &heard, event_handler(Heard::onGlobal),
                                     true);
    GameLogic::Singleton()->addEvent(Event::SubscribeLocalChannelSuccess, &heard, event_handler(Heard::onLocal), true);
  }
  void TearDown() override {
    chat.stop();
    engine::setLogSink(nullptr);
    CollectionTest::TearDown();
  }

  // Frames with the peer serviced, until `done`; a wall-time guard for a broken server.
  bool until(const std::function<bool()>& done, Peer* peer = nullptr) {
    return chat_test::until(
        done,
        [this] {
          runUntil([] { return true; }, 1);  // the network
          frames(1);
        },
        peer);
  }

  // Whether a line of the game holds the text; the peer's client (in this process) logs what
  // it sends itself, and those lines are not the game's.
  bool logged(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex);
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos && l.find("photonChatSendChannelMsg") == std::string::npos;
    });
  }

  struct Heard : engine::Ref, cEventListener {
    void onConnected(engine::Ref*) { ++connected; }
    void onGlobal(engine::Ref*) { ++global; }
    void onLocal(engine::Ref*) { ++local; }
    int connected = 0, global = 0, local = 0;
  } heard;

  chat_test::ChatServer chat;
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

std::vector<std::string> texts(const cChatPopup::List& list) {
  std::vector<std::string> out;
  for (const cChatPopup::Row& row : list.rows) out.push_back(row.text->getString());
  return out;
}

TEST_F(ChatPopupTest, TwoPlayersChatThroughThePopupWithCappedTextsBoundedListsAndNoPeerTextInTheLog) {
  // Start-up: the loading screen walks the chain and connects the chat on its way. (The
  // games-service sign-in is declined: the shared backend links its desktop id to one account.)
  engine::UserDefault::getInstance()->setBoolForKey("DO_WANT_USE_GAME_CENTER", true);
  // A new account's league reward is due: the menu's own daily challenge popup would cover the chat button.
  GameLogic::Singleton()->setDailyChallengePopupAutoShown(true);
  cApplication::sharedApplication()->switchLayerTo(18);
  ASSERT_TRUE(until([&] { return current<cMainMenu>() != nullptr; })) << "the loading screen reached the main menu";
  ASSERT_TRUE(until([&] { return heard.global > 0 && heard.local > 0; })) << "the chat connected and subscribed";
  EXPECT_EQ(heard.connected, 1);
  cMainMenu* menu = current<cMainMenu>();
  const std::string me = std::to_string(cGamePlayer::singleton()->getPlayerId());

  // The other player joins both channels and says something before the popup opens.
  Peer peer(chat.services.config(), chat.secret);
  peer.backend.photonChatConnect("2002", "Peer Player");
  ASSERT_TRUE(until([&] { return peer.heard(PhotonChatEventType::Connected); }, &peer));
  for (const char* channel : {cChatChannels::kGlobalChannel, "en"}) {
    peer.events.clear();
    peer.backend.photonChatSubscribe(channel, 0);
    ASSERT_TRUE(until([&] { return peer.heard(PhotonChatEventType::SubscribeChannelSuccess); }, &peer));
  }
  const std::string secretWord = "peer-secret-7f3a";
  peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, "before " + secretWord);
  cChatChannels& channels = chat.online->chat();
  ASSERT_TRUE(until([&] { return !channels.getReceivedGlobalChannelMsgs().empty(); }, &peer));

  // The chat button opens the popup with the history; the world list is shown.
  ASSERT_TRUE(until([&] { return cButton::areAllButtonsEnabled() && menu->getChatButton()->isVisible(); }));
  // The side buttons hang from their top-left corner: tap the middle of their box.
  const engine::Rect box = menu->getChatButton()->getBoundingBox();
  driver->tap(menu->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
  cChatPopup* popup = nullptr;
  ASSERT_TRUE(until([&] {
    for (engine::Node* child : menu->getChildren())
      if ((popup = dynamic_cast<cChatPopup*>(child))) return true;
    return false;
  }));
  frames(30);  // past the grow-in
  ASSERT_EQ(texts(popup->worldList()), std::vector<std::string>{"before " + secretWord});
  EXPECT_TRUE(popup->worldList().node->isVisible());
  EXPECT_FALSE(popup->localList().node->isVisible());
  EXPECT_TRUE(popup->getSendButton()->isVisible());

  // A peer's format directives are shown as they are; its long text is cut to the cap.
  peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, "%s%n%x %d%% " + secretWord);
  peer.backend.photonChatSendChannelMsg("en", "local " + secretWord + std::string(400, 'y'));
  ASSERT_TRUE(until([&] { return popup->worldList().rows.size() == 2 && popup->localList().rows.size() == 1; }, &peer));
  EXPECT_EQ(popup->worldList().rows.back().text->getString(), "%s%n%x %d%% " + secretWord);
  EXPECT_EQ(popup->worldList().rows.back().sender->getString(), "Peer Player : ");
  EXPECT_EQ(engine::utf8::length(popup->localList().rows.back().text->getString()),
            static_cast<std::size_t>(cChatPopup::kMaxMessageLength));
  EXPECT_FALSE(popup->localList().node->isVisible()) << "a local message waits in its hidden list";

  // Sending: what the player types, cut to the cap, goes to the channel shown.
  tapNode(popup->getTextField());
  driver->typeText(std::string(250, 'w'));
  EXPECT_EQ(engine::utf8::length(popup->getTextField()->getString()),
            static_cast<std::size_t>(cChatPopup::kMaxMessageLength));
  peer.received.clear();
  tapNode(popup->getSendButton());
  EXPECT_EQ(popup->getTextField()->getString(), "") << "the field empties";
  ASSERT_TRUE(until([&] { return !peer.received.empty(); }, &peer));
  EXPECT_EQ(peer.received.back().playerId, me);
  EXPECT_EQ(peer.received.back().channel, cChatChannels::kGlobalChannel);
  EXPECT_EQ(peer.received.back().msg, std::string(cChatPopup::kMaxMessageLength, 'w'));
  tapNode(popup->getSendButton());  // an empty field sends nothing
  ASSERT_TRUE(until([&] { return popup->worldList().rows.size() == 3; }, &peer)) << "the own message comes back";

  tapNode(popup->getChannelToggle());
  EXPECT_TRUE(popup->localList().node->isVisible());
  EXPECT_FALSE(popup->worldList().node->isVisible());
  tapNode(popup->getTextField());
  driver->typeText("hello locals");
  peer.received.clear();
  tapNode(popup->getSendButton());
  ASSERT_TRUE(until([&] { return !peer.received.empty(); }, &peer));
  EXPECT_EQ(peer.received.back().playerId, me);
  EXPECT_EQ(peer.received.back().channel, "en");
  EXPECT_EQ(peer.received.back().msg, "hello locals");
  ASSERT_TRUE(until([&] { return popup->localList().rows.size() == 2; }, &peer));
  EXPECT_EQ(popup->worldList().rows.size(), 3u) << "switching kept the other list";

  // The picture: the local list with the peer's long wrapped line and the own one.
  frames(2);
  const engine::Image pixels = picture("chat_popup");
  // Inside the message view (850 x 450 from (240, 177) up): gold names and white texts.
  const screen_pixels::Box view{245, 185, 840, 435};
  EXPECT_GT(screen_pixels::countWhere(
                pixels, view,
                [](const screen_pixels::Rgb& c) { return c.r > 180 && c.g > 120 && c.r >= c.g && c.r - c.b > 90; }),
            200)
      << "the sender names in their gold";
  EXPECT_GT(screen_pixels::countWhere(pixels, view,
                                      [](const screen_pixels::Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; }),
            2000)
      << "the message texts in white";
  // The board is opaque: the band above the message view shows the board's own picture, not
  // the main menu under it (left of the close button).
  ASSERT_NE(popup->getBoard(), nullptr);
  EXPECT_GT(screen_pixels::likeness(pixels, popup->getBoard(), screen_pixels::loadArt("image/DialogBox/bg.png"),
                                    {0.1f, 0.94f, 0.8f, 0.985f}),
            0.985)
      << "the menu shows through the board";

  // A long session: each list keeps its newest rows only.
  tapNode(popup->getChannelToggle());
  for (int i = 0; i < cChatPopup::kMaxRows + 5; ++i)
    peer.backend.photonChatSendChannelMsg(cChatChannels::kGlobalChannel, "line " + std::to_string(i));
  ASSERT_TRUE(until(
      [&] {
        return popup->worldList().rows.back().text->getString() == "line " + std::to_string(cChatPopup::kMaxRows + 4);
      },
      &peer));
  EXPECT_EQ(popup->worldList().rows.size(), static_cast<std::size_t>(cChatPopup::kMaxRows));
  // 3 rows before and 105 more: the first 8 are gone.
  EXPECT_EQ(popup->worldList().rows.front().text->getString(), "line 5");
  float total = 0;
  for (const cChatPopup::Row& row : popup->worldList().rows) total += row.height;
  EXPECT_EQ(popup->worldList().height, total);
  EXPECT_EQ(popup->getScrollView()->getContentSize().height, total) << "the content is as tall as the kept rows";
  EXPECT_EQ(popup->worldList().rows.front().sender->getPosition().y, 0) << "the oldest kept row stands at the top";

  // The chat channels cut whatever any screen sends, not only what the field holds.
  peer.received.clear();
  chat.online->chat().sendMsgToChannel(true, std::string(300, 'z'));
  ASSERT_TRUE(until([&] { return !peer.received.empty() && peer.received.back().playerId == me; }, &peer));
  EXPECT_EQ(peer.received.back().msg, std::string(cChatChannels::kMaxMessageLength, 'z'));

  EXPECT_FALSE(logged(secretWord)) << "another player's text never reaches the log";
  EXPECT_FALSE(logged("line 7"));
  EXPECT_TRUE(logged("[ChatPopup] a message on GlobalChannel"));

  tapNode(popup->getCloseButton());
  ASSERT_TRUE(until([&] {
    for (engine::Node* child : menu->getChildren())
      if (dynamic_cast<cChatPopup*>(child)) return false;
    return true;
  }));
}

}  // namespace
