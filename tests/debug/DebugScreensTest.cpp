// The test screens opened through the real factory and driven by real taps, with the game
// controller on a scripted loopback backend: who may open them, the hub's grid, the draw
// simulation to its cap and the battles of the battle menu.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BattleArrival.h"
#include "MenuTestSupport.h"
#include "ScreenPixels.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "debug/DebugScreens.h"
#include "debug/cTestBattleMenu.h"
#include "debug/cTestChat.h"
#include "debug/cTestDrawMenu.h"
#include "debug/cTestMainMenu.h"
#include "debug/cTestMatchingPlayer.h"
#include "debug/cTestMetaScreens.h"
#include "debug/cTestStartGame.h"
#include "engine/render/Label.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDefInventory.h"
#include "model/ContentSearchPath.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cLoading.h"

namespace {

using debug_test::BattleArrival;
using menu_test::MenuTest;

// Gives null while another kind of layer, or none, is current. A switch takes effect some frames
// after it is asked for, so the tests poll this until it returns a screen.
template <class Screen>
Screen* current(cApplication* core) {
  return dynamic_cast<Screen*>(core->currentLayer());
}

// A test scripts the backend's replies with cloud(), opens a screen, taps its buttons and then
// checks labels, recorded requests or where the player ended up. Battles end in the battles
// vector, and switches to the main menu show up in arrivals.
class DebugScreensTest : public MenuTest {
 protected:
  // The tests run undrawn unless a subclass passes true, as the screenshot fixture does because it
  // reads pixels.
  explicit DebugScreensTest(bool drawn = false) : MenuTest(drawn) {}
  void SetUp() override {
    realScreens = {18};
    MenuTest::SetUp();
    cLocalization::sharedLocalization()->addTextBundle("forDebug");
    // Locale 0 is English. Buttons are looked up by their English labels, and one test switches to
    // locale 12, so each test has to set its own starting point.
    cLocalization::sharedLocalization()->setLocale(0);
    debug_screens::registerDebugScreens(*factory);
    factory->registerScreen(13, [this] { return new BattleArrival(battles); });
  }
  void TearDown() override {
    cGamePlayer::singleton()->setType("");
    MenuTest::TearDown();
  }

  // A returning player of this type: the loading screen walks the start-up chain.
  void returningPlayerOfType(const std::string& type) {
    engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "tester-user");
    // Only the type is spliced into an otherwise fixed reply, so the privileged and the normal
    // account differ in nothing else.
    cloud("requestPlayerData", R"("user":{"createdAt":"2026-12-01T10:00:00.000Z","playerId":100000007,"score":950,)"
                               R"("leagueId":6,"topLeagueId":7,"displayName":"Wanda","gold":999,"gem":999,"token":3,)"
                               R"("dust":40,"type":")" +
                                   type + R"("},"heroAr":[],"heroVariationAr":[])");
  }
  // A signed-in privileged player without the start-up chain.
  void privilegedPlayer() {
    // A fatal assertion in a helper leaves only the helper: the calling test would go on, with no
    // player id or type set.
    ASSERT_TRUE(CardDefInventory::Singleton()->fromXml(QUELLMOOR_RESOURCES_DIR "/data/Card.xml"));
    ASSERT_TRUE(HeroDefInventory::Singleton()->fromXml(QUELLMOOR_RESOURCES_DIR "/data/Hero.xml"));
    cGamePlayer::singleton()->setPlayerId(100000007);
    cGamePlayer::singleton()->setType("Navigator");
  }
  // Asks for the switch and polls for up to ten steps. The result is null when the screen was
  // refused or is of another type, so callers assert on it before using it.
  template <class Screen>
  Screen* open(int id) {
    core->switchLayerTo(id);
    Screen* screen = nullptr;
    runUntil([&] { return (screen = current<Screen>(core)) != nullptr; }, 10);
    return screen;
  }
  // Returns the first button with exactly this label. gtest's fatal assertions work only in
  // functions returning void, so a missing label is recorded as a non-fatal failure and the caller
  // gets null.
  cButton* button(cTestUIBase* screen, const std::string& label) {
    for (cButton* b : screen->getTestButtons())
      if (b->getString() == label) return b;
    ADD_FAILURE() << "no button " << label;
    return nullptr;
  }

  std::vector<engine::RefPtr<BattleSceneArgs>> battles;
};

TEST_F(DebugScreensTest, APrivilegedAccountOpensTheHubFromTheLoadingScreenAndReachesTheTestScreens) {
  returningPlayerOfType("Navigator");
  core->switchLayerTo(18);
  cTestMainMenu* hub = nullptr;
  // The pointer is assigned inside the condition, so it refers to the layer that is current when
  // the wait ends. Each return to the hub fetches it again, since the earlier one belonged to a
  // layer that has been left.
  ASSERT_TRUE(runUntil([&] { return (hub = current<cTestMainMenu>(core)) != nullptr; }, 3000));

  ASSERT_EQ(hub->getTestButtons().size(), 15u);
  EXPECT_EQ(hub->getBackButton(), nullptr) << "the hub has no back button";
  // Pins the grid's order and spacing with one button: index 6 has to land at (750, 570).
  EXPECT_EQ(hub->getTestButtons()[6]->getPosition(), engine::Vec2(750, 750 - 180));
  EXPECT_EQ(hub->getTestButtons()[6]->getString(), "In-App Purchase");
  // The price comes from the game's configuration, so the expected text is built from the same
  // value and follows a change of it.
  EXPECT_EQ(
      hub->getTestButtons()[7]->getString(),
      "Refill All Stamina (-" + std::to_string(GameConfig::Singleton()->getPlayerGemsForRefillAllStamina()) + " Gem)");
  EXPECT_EQ(hub->getStatusLabel()->getString().rfind("Main Menu [100000007] [Wanda] []\nLeague:", 0), 0u)
      << hub->getStatusLabel()->getString();

  tapNode(button(hub, "Battle Menu"));
  cTestBattleMenu* battleMenu = nullptr;
  ASSERT_TRUE(runUntil([&] { return (battleMenu = current<cTestBattleMenu>(core)) != nullptr; }, 30));
  ASSERT_NE(battleMenu->getBackButton(), nullptr);
  tapNode(battleMenu->getBackButton());
  ASSERT_TRUE(runUntil([&] { return (hub = current<cTestMainMenu>(core)) != nullptr; }, 30));

  tapNode(button(hub, "Draw Menu"));
  cTestDrawMenu* drawMenu = nullptr;
  ASSERT_TRUE(runUntil([&] { return (drawMenu = current<cTestDrawMenu>(core)) != nullptr; }, 30));
  tapNode(drawMenu->getBackButton());
  ASSERT_TRUE(runUntil([&] { return (hub = current<cTestMainMenu>(core)) != nullptr; }, 30));

  tapNode(button(hub, "Main Menu"));
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }, 30));
  // Screen 15 is not opened for real in this fixture; the way out of the hub shows as an entry in
  // arrivals.
  EXPECT_EQ(arrivals.back(), std::make_pair(15, 0));
}

TEST_F(DebugScreensTest, ANormalAccountGoesToTheMainMenuAndEveryTestScreenIsRefused) {
  returningPlayerOfType("Player");
  core->switchLayerTo(18);
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }, 3000));
  EXPECT_EQ(arrivals.back(), std::make_pair(15, 0));
  // Walks the whole range of test screen ids, so a screen added within it is covered without a
  // change here.
  for (int id = debug_screens::kFirstTestScreenId; id <= debug_screens::kLastTestScreenId; ++id)
    EXPECT_EQ(factory->createBaseLayerTag(id), nullptr) << "screen " << id;
  // Asks once more through a real switch: after the factory's refusal no test screen may have
  // become current.
  core->switchLayerTo(1);
  frames(2);
  EXPECT_EQ(current<cTestUIBase>(core), nullptr);

  // A test screen built past the factory checks again when it starts.
  factory->registerScreen(7, [] {
    auto* screen = new cTestDrawMenu();
    screen->init();
    return screen;
  });
  // The registration above replaces the factory's entry for screen 7, so the screen does get
  // built. Its own check then has to send the player back to the loading screen, and the count of
  // zero shows that no draw went out first.
  core->switchLayerTo(7);
  ASSERT_TRUE(runUntil([&] { return current<cLoading>(core) != nullptr; }, 30));
  EXPECT_EQ(cloudCalls("drawCards_1_3"), 0);
}

// Each scripted reply brings ten cards, one of them the card being counted. After 1000 replies
// that card stands at 1000 of 10000, which the log has to show as "[1000 10.00%]", and a card that
// never came as "[000 0.00%]".
TEST_F(DebugScreensTest, TheDrawSimulationRunsAThousandBackendDrawsAndStopsAtItsCap) {
  privilegedPlayer();
  // Each reply: one card of hero 1001's slot 4, nine of its slot 1 (not in the text).
  cloud("drawCards_1_3", R"("drawnCardAr":[[1001,5],[1001,1],[1001,1],[1001,1],[1001,1],[1001,1],[1001,1],[1001,1],)"
                         R"([1001,1],[1001,1]])");
  auto* menu = open<cTestDrawMenu>(7);
  ASSERT_NE(menu, nullptr);
  tapNode(menu->getTestButtons()[cTestDrawMenu::kSimulateGold]);
  ASSERT_TRUE(runUntil([&] { return menu->simulation().replies() == 1000; }, 20000));
  // The wait ended on the thousandth reply and not on the end of the run. These frames give a draw
  // too many the time to be sent before the requests are counted.
  frames(5);
  EXPECT_EQ(cloudCalls("drawCards_1_3"), 1000) << "no draw past the cap";
  EXPECT_FALSE(menu->simulation().running());
  const std::string last = menu->getLogLabels().back()->getString();
  EXPECT_EQ(last.rfind("Simulating Gold Draw (10000/10000)\n[1001] [1000 10.00%] [000 0.00%]", 0), 0u) << last;
  EXPECT_EQ(menu->getLogLabels().size(), 1u) << "the run rewrites one log line";
}

TEST_F(DebugScreensTest, TheBattleMenuStartsEachBattleFromItsFileAndGivesTheDownloadedContentBack) {
  privilegedPlayer();
  // Starts with the downloaded content on, so that the menu has something to switch off when it
  // opens and to give back when it is left.
  useDownloadedContent(true);
  // The order has to match the menu's buttons: the eleven files belong to the buttons from index 4
  // to 14, and file i is started by button 4 + i.
  const std::vector<std::string> files = {
      "SampleBattle_AI_VS_AI.xml", "SampleBattle_PVE.xml",   "SampleBattle_TestBed.xml", "Hero_01_05_vs_AI.xml",
      "Hero_06_10_vs_AI.xml",      "Hero_11_15_vs_AI.xml",   "Hero_16_20_vs_AI.xml",     "stages/Tutorial_01.xml",
      "stages/Tutorial_02.xml",    "stages/Tutorial_03.xml", "stages/Tutorial_04.xml"};
  for (size_t i = 0; i < files.size(); ++i) {
    auto* menu = open<cTestBattleMenu>(4);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(isUsingDownloadedContent()) << "the menu plays the packaged content";
    ASSERT_EQ(menu->getTestButtons().size(), 15u);
    // The third column lies partly under the recording buttons: tap its left part.
    cButton* start = menu->getTestButtons()[4 + i];
    // The tap takes a point on the screen, so the spot a quarter across the button and halfway up
    // is converted from the button's own coordinates.
    driver->tap(start->convertToWorldSpace(
        engine::Vec2(start->getContentSize().width / 4, start->getContentSize().height / 2)));
    // Past the battle loading screen's five seconds.
    ASSERT_TRUE(runUntil([&] { return battles.size() == i + 1; }, 420)) << files[i];
    EXPECT_TRUE(isUsingDownloadedContent()) << "given back when the menu is left";
    const BattleSceneArgs& args = *battles.back();
    EXPECT_EQ(args.battleFile, files[i]);
    EXPECT_EQ(args.battleMode, BattleMode::Custom) << files[i] << " is played from its file";
    // The tutorials are the last four files, at 7 to 10, and count from zero: i = 9 is
    // stages/Tutorial_03.xml and gives 2. The other files give -1.
    EXPECT_EQ(args.tutorialIndex, i >= 7 ? static_cast<int>(i) - 7 : -1);
    // BattleArrival only records the file's name. Loading it here shows that the packaged file
    // exists, can be read and sets up two players.
    CustomBattleFile file;
    std::string error;
    EXPECT_TRUE(CustomBattleFile::load(QUELLMOOR_RESOURCES_DIR "/data/" + files[i], file, error)) << error;
    EXPECT_EQ(file.players.size(), 2u);
  }
  // Each pass added one battle, so an index here is the index in files: 2 is the test bed and 6 is
  // Hero_16_20_vs_AI.xml.
  EXPECT_FALSE(battles[2]->isStartingPlayer) << "the test bed starts second";
  EXPECT_EQ(battles[2]->backgroundIndex, 4);
  EXPECT_EQ(battles[6]->backgroundIndex, 3);
}

TEST_F(DebugScreensTest, TheSmallScreensSendTheirActionsWithTheirFixedArguments) {
  privilegedPlayer();
  // privilegedPlayer() loads only cards and heroes, but the labels below also show pack sizes and
  // prices, and the practice screen takes its list of battles from this configuration.
  ASSERT_TRUE(GameConfig::Singleton()->fromXml(QUELLMOOR_RESOURCES_DIR "/data/GameConfig.xml"));

  auto* heroes = open<cTestHeroManagement>(5);
  ASSERT_NE(heroes, nullptr);
  tapNode(button(heroes, "Confirm Hero Team"));
  ASSERT_TRUE(runUntil([&] { return cloudCalls("confirmHeroTeam") == 1; }, 60));
  EXPECT_NE(requestsTo("/1/functions/confirmHeroTeam")[0].body.find("1005"), std::string::npos);

  auto* shop = open<cTestDustShop>(8);
  ASSERT_NE(shop, nullptr);
  const HeroDef* hero = HeroDefInventory::Singleton()->find(1015);
  ASSERT_NE(hero, nullptr);
  const std::string first =
      "Buy (" + hero->getName() + ") Card 1 x 1\n( -" + std::to_string(hero->getCard(0)->getDustBuy()) + " Dust )";
  tapNode(button(shop, first));
  ASSERT_TRUE(runUntil([&] { return cloudCalls("buyCardByDust") == 1; }, 60));
  EXPECT_EQ(shop->getTestButtons().back()->getString(),
            "Buy " + std::to_string(GameConfig::Singleton()->getDustShopTokenPack()) + " Token\n( -" +
                std::to_string(GameConfig::Singleton()->getDustShopDustCost()) + " Dust )");

  auto* practice = open<cTestPVE>(10);
  ASSERT_NE(practice, nullptr);
  // One button for each battle in the configuration and two more.
  EXPECT_EQ(practice->getTestButtons().size(), GameConfig::Singleton()->getPVEBattleDefs().size() + 2);

  // Moves away from the fixture's locale 0 before the screen opens. Button 12 is then the current
  // one, and the later tap on English is a real change.
  cLocalization::sharedLocalization()->setLocale(12);
  auto* locales = open<cTestLocalization>(11);
  ASSERT_NE(locales, nullptr);
  ASSERT_EQ(locales->getTestButtons().size(), 15u);
  EXPECT_EQ(locales->getTestButtons()[12]->getString(), "Current is (Pусский)");
  EXPECT_EQ(locales->getTestButtons()[0]->getString(), "Change to (English)");
  tapNode(locales->getTestButtons()[12]);
  frames(2);
  EXPECT_EQ(cLocalization::sharedLocalization()->getLocale(), 12) << "the current locale's button does nothing";
  tapNode(locales->getTestButtons()[0]);
  ASSERT_TRUE(runUntil([&] { return cLocalization::sharedLocalization()->getLocale() == 0; }, 30));
  // The choice has to be stored as well as applied. The default of -1 tells a missing entry from a
  // stored 0.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("LOCALE_ID", -1), 0);
}

TEST_F(DebugScreensTest, TheStartUpScreenWalksTheChainStepByStepAndRetriesTheRealtimeConnectionEachFrame) {
  // Two things are prepared: a privileged player, so that the screen may be opened at all, and the
  // scripted player data that the chain asks for on its way.
  privilegedPlayer();
  returningPlayerOfType("Navigator");
  auto* start = open<cTestStartGame>(0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->getBackButton(), nullptr);
  tapNode(start->getTestButtons()[0]);
  // This fixture has no realtime service, so the connection keeps failing. Waiting for three
  // attempts makes sure that a failed retry and the start of another are both in the log.
  ASSERT_TRUE(runUntil([&] { return start->getRealtimeAttempts() >= 3; }, 3000));
  EXPECT_FALSE(start->getTestButtons()[0]->isVisible());
  EXPECT_TRUE(start->getTestButtons()[2]->isVisible()) << "the tutorial start stays";
  std::vector<std::string> lines;
  for (engine::Label* line : start->getLogLabels()) lines.push_back(line->getString());
  // Seven lines of the chain, the last of them the first failed connection, then a second failure
  // and the next try make nine. More tries may have run by now, so this is a lower bound.
  ASSERT_GE(lines.size(), 9u);
  const std::vector<std::string> chain = {"Connecting to parse server...Success!",
                                          "Patching files...100%!",
                                          "Logging in with name \"Test Account\"...Success!",
                                          "Requesting player data...Success!",
                                          "Processing the incompleted IAP Items...Success!",
                                          "Request draw event hero...Success!",
                                          "Connecting to photon server...Fail!"};
  // Compares only the first seven lines, since the number of retry lines behind them depends on
  // how long the wait took.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), chain);
  EXPECT_EQ(lines[7], "Connecting to photon server...Fail!") << "each failed try turns its line red";
  EXPECT_EQ(lines.back(), "Reconnecting to photon server...") << "and the next try starts a line";
}

TEST_F(DebugScreensTest, TheHubReachesTheChatScreenAndTheBattleMenuTheMatchingScreenWhichSayWhatIsMissing) {
  privilegedPlayer();
  auto* hub = open<cTestMainMenu>(1);
  ASSERT_NE(hub, nullptr);
  // The third column lies partly under the recording buttons: tap its left part.
  cButton* toChat = button(hub, "Chat");
  driver->tap(toChat->convertToWorldSpace(
      engine::Vec2(toChat->getContentSize().width / 4, toChat->getContentSize().height / 2)));
  cTestChat* chat = nullptr;
  ASSERT_TRUE(runUntil([&] { return (chat = current<cTestChat>(core)) != nullptr; }, 30));
  // Signed in already: the login turns into the chat's connect; nothing is subscribed yet.
  const auto& buttons = chat->getTestButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[cTestChat::kConnection]->getString(), "Connect to Photon Chat");
  EXPECT_TRUE(buttons[cTestChat::kConnection]->isVisible());
  EXPECT_FALSE(buttons[cTestChat::kSendGlobal]->isVisible());
  EXPECT_EQ(buttons[cTestChat::kSendGlobal]->getString(), "Send Msg To Global Channel\n(Hello! [0])");
  tapNode(buttons[cTestChat::kConnection]);
  ASSERT_FALSE(chat->getLogLabels().empty());
  EXPECT_EQ(chat->getLogLabels().back()->getString(), "No chat service in this program (no realtime host).");
  tapNode(chat->getBackButton());
  ASSERT_TRUE(runUntil([&] { return (hub = current<cTestMainMenu>(core)) != nullptr; }, 30));

  tapNode(button(hub, "Battle Menu"));
  cTestBattleMenu* battleMenu = nullptr;
  ASSERT_TRUE(runUntil([&] { return (battleMenu = current<cTestBattleMenu>(core)) != nullptr; }, 30));
  tapNode(button(battleMenu, "Player VS Player"));
  cTestMatchingPlayer* matching = nullptr;
  ASSERT_TRUE(runUntil([&] { return (matching = current<cTestMatchingPlayer>(core)) != nullptr; }, 30));
  ASSERT_EQ(matching->getTestButtons().size(), 15u);
  EXPECT_FALSE(matching->getTestButtons()[cTestMatchingPlayer::kStartBattle]->isVisible());
  EXPECT_EQ(matching->getTestButtons()[cTestMatchingPlayer::kLeagueDaily]->getString(),
            "No daily reward\nin current league.");
  // No realtime service here: the search ends as a connection error, offering the two real searches again.
  tapNode(matching->getTestButtons()[cTestMatchingPlayer::kMatchLeague]);
  // The error is in the log right after the tap, with no further wait: with no service to reach,
  // the search does not stay open.
  EXPECT_EQ(matching->getLogLabels().back()->getString(), "Connecting Error. Please match again.");
  EXPECT_TRUE(matching->getTestButtons()[cTestMatchingPlayer::kMatchLeague]->isVisible());
  EXPECT_TRUE(matching->getTestButtons()[cTestMatchingPlayer::kMatchCasual]->isVisible());
  EXPECT_FALSE(matching->getTestButtons()[cTestMatchingPlayer::kMatchFakeLeague]->isVisible());
  EXPECT_TRUE(matching->getBackButton()->isVisible()) << "after the error the tester can leave";
  EXPECT_FALSE(matching->isFinding());
  // A join with no search deadline left: the countdown reads 0, never below.
  GameLogic::Singleton()->dispatchEvent(GameLogicEvent::PVPSelfJoinedGame);
  frames(2);
  EXPECT_EQ(matching->getLogLabels().back()->getString(), "Finding Opponent...(0)");
  // Back leads to the battle menu that opened this screen, not to the hub.
  tapNode(matching->getBackButton());
  EXPECT_TRUE(runUntil([&] { return current<cTestBattleMenu>(core) != nullptr; }, 30));
}

// The share of pixels (in steps of 16 per channel) of this colour over a rectangle.
double share(const engine::Image& pixels, int x, int y, int w, int h, int colour) {
  // Each channel is reduced to its upper four bits and the three are packed into one number: grey
  // from 136 to 143 gives 8, 8, 8 and matches 8 << 8 | 8 << 4 | 8, while 144 already gives 9.
  return screen_pixels::shareWhere(
      pixels, {x, y, w, h},
      [colour](const screen_pixels::Rgb& c) { return (c.r / 16 << 8 | c.g / 16 << 4 | c.b / 16) == colour; }, 2);
}

// The same fixture with drawing switched on, for checks that need the picture and not just labels
// and positions.
class DebugScreenshotTest : public DebugScreensTest {
 protected:
  DebugScreenshotTest() : DebugScreensTest(true) {}
};

TEST_F(DebugScreenshotTest, TheHubShowsItsGreyFrameStatusLineGridAndRecordingColumn) {
  privilegedPlayer();
  cGamePlayer::singleton()->setDisplayName("Wanda");
  auto* hub = open<cTestMainMenu>(1);
  ASSERT_NE(hub, nullptr);
  frames(2);
  const engine::Image pixels = picture("debug_hub");
  const int grey = 8 << 8 | 8 << 4 | 8;
  // A narrow strip around x = 500, where one column ends and the next begins. It has to be grey
  // throughout, so a plate that is too wide or shifted fails here.
  EXPECT_EQ(share(pixels, 497, 100, 6, 400, grey), 1.0) << "the frame shows between two columns";
  EXPECT_EQ(share(pixels, 600, 2, 200, 16, grey), 1.0) << "and below the last row";
  // Bounded on both sides: under 0.9 there is text over the frame, and over 0.3 the frame still
  // shows between the letters, so no plate lies behind the line.
  const double statusGrey = share(pixels, 110, 640, 700, 100, grey);
  EXPECT_LT(statusGrey, 0.9) << "the status line's white text with its outline";
  EXPECT_GT(statusGrey, 0.3);
  for (int index : {0, 6, 11}) {
    // The grid function gives the button's centre, so the rectangles reach out from it to both
    // sides. The expected places follow the grid, and no coordinates are repeated here.
    const engine::Vec2 at = cTestUIBase::gridPosition(index, 750);
    EXPECT_LT(share(pixels, static_cast<int>(at.x) - 200, static_cast<int>(at.y) - 40, 400, 80, grey), 0.1)
        << "button " << index << " covers its cell";
    // Looks at a strip at the plate's left end, from 240 to 140 points left of the centre. The
    // value 13 stands for channels from 208 to 223, and a fifth of the strip may differ.
    EXPECT_GT(share(pixels, static_cast<int>(at.x) - 240, static_cast<int>(at.y) - 40, 100, 80, 13 << 8 | 13 << 4 | 13),
              0.8)
        << "button " << index << " is a light plate";
  }
  // The recording column's plates, one every 100 points down the right edge.
  for (int row = 0; row < 7; ++row)
    EXPECT_LT(share(pixels, 1234 - 40, 700 - 100 * row - 30, 80, 20, grey), 0.1) << "recording button " << row;
}

}  // namespace
