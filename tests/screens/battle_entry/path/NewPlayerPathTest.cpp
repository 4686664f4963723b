// A new player's path through the game on the development backend (server/backend),
// headless, every screen real: a person who only follows what the tutorial shows walks
// from the loading screen of a fresh install through the menu, the shops, the team and
// deck screens and the tutorial battles to the sign-up and the first campaign-map
// battle, in one part; a second one starts the game with the step stored at a save point,
// where a player who quits comes back to.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DevelopmentBackendSupport.h"
#include "MenuTestSupport.h"
#include "OnlineServices.h"
#include "TutorialPerson.h"
#include "backend/BackendGemShop.h"
#include "battle/rules/BattleClock.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/input/Event.h"
#include "engine/scene/input/EventDispatcher.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cOnlineGame.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDef.h"
#include "model/PlayerCards.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/battle_entry/cAdventurePrepare.h"
#include "screens/battle_entry/cPVEMapPopup.h"
#include "screens/battle_entry/cVictory.h"
#include "screens/collection/CollectionScreens.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/collection/cDailyChallengeTag.h"
#include "screens/menu/cIAP.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

// A file start.sh wrote in the development backend's data folder (client.json, settings.json).
nlohmann::json backendFile(const std::string& name) {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/" + name);
  if (!file) return {};
  return nlohmann::json::parse(file, nullptr, false);
}

class NewPlayerPath : public menu_test::MenuTest {
 protected:
  NewPlayerPath() {
    realtimeUp = true;
    realScreens = {1, 13, 15, 16, 18, 19, 20, 22, 24};
  }
  void configureBackend() override {
    client = backendFile("client.json");
    if (!client.is_object()) return;
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  }
  void SetUp() override {
    MenuTest::SetUp();
    registerBattleScreen(*factory);
    battle_entry::registerBattleEntryScreens(*factory);
    registerCollectionScreens(*factory);
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options = BattleSceneOptions{};
    options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
    options.seed = 7;
    options.replayDirectory = writable.string();
    // The battles report to the controller through the entry screens' game.
    battle_entry::BattleEntryGameLogic::install();
  }
  void TearDown() override {
    // The way walked, for the log: screens, steps and the person's last actions.
    std::printf("%s\n", where().c_str());
    BattleSceneOptions::shared() = BattleSceneOptions{};
    battle_entry::EntryGame::install(nullptr);
    MenuTest::TearDown();
  }

  // Starts the game as a fresh install would, with `step` stored as the tutorial's save
  // point (none: a first start).
  void startGame(int step) {
    if (step > 0) {
      engine::UserDefault::getInstance()->setIntegerForKey("tutorial-step", step);
      engine::UserDefault::getInstance()->flush();
    }
    core->switchLayerTo(14);
  }
  int screenId() const {
    auto* screen = dynamic_cast<cSceneBase*>(core->currentLayer());
    return screen ? screen->getScreenId() : -1;
  }
  int step() const { return GameLogic::Singleton()->getTutorialStep(); }
  // The person plays until `done` holds; the screens and steps it passed are recorded.
  bool follow(const std::function<bool()>& done, int maxFrames) {
    using namespace std::chrono_literals;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      auto& client = engine::HttpClient::getInstance();
      if (client.pendingCount() > 0) client.pump(5ms);
      if (GameLogic::Singleton()->isPatchingResources()) GameLogic::Singleton()->waitForResourcePackageWork();
      frames(1);
      const int id = screenId();
      if (id > 0 && (screens.empty() || screens.back() != id)) {
        screens.push_back(id);
        screenFrames.push_back(0);
      }
      if (!screenFrames.empty()) ++screenFrames.back();
      if (steps.empty() || steps.back() != step()) steps.push_back(step());
      const int before = person.actions;
      if (engine::Node* screen = core->currentLayer()) person.act(*driver, screen);
      if (person.actions != before)
        trail.push_back(std::to_string(step()) + "@" + std::to_string(screenId()) + ": " + person.last);
    }
    return done();
  }
  // Frames with the network served, nobody playing, until `done` holds.
  bool wait(const std::function<bool()>& done, int maxFrames) {
    using namespace std::chrono_literals;
    for (int frame = 0; frame < maxFrames && !done(); ++frame) {
      auto& http = engine::HttpClient::getInstance();
      if (http.pendingCount() > 0) http.pump(5ms);
      if (GameLogic::Singleton()->isPatchingResources()) GameLogic::Singleton()->waitForResourcePackageWork();
      frames(1);
    }
    return done();
  }
  std::string where() const {
    std::ostringstream text;
    text << "on screen " << screenId() << " at step " << step() << " after " << person.last << "; screens";
    for (std::size_t i = 0; i < screens.size(); ++i) text << " " << screens[i] << "(" << screenFrames[i] << ")";
    text << "; steps";
    for (int s : steps) text << " " << s;
    text << "\nlast actions:";
    for (std::size_t i = trail.size() > 25 ? trail.size() - 25 : 0; i < trail.size(); ++i) text << "\n  " << trail[i];
    return text.str();
  }
  // The screens in the order given, others between them allowed.
  bool visited(const std::vector<int>& order) const {
    auto at = screens.begin();
    for (int id : order) {
      at = std::find(at, screens.end(), id);
      if (at == screens.end()) return false;
      ++at;
    }
    return true;
  }

  // The path's end: out of the tutorial, signed up under the name typed, at the result of
  // the first campaign battle; the tutorial only ever moved on.
  void expectSignedUpAtTheFirstCampaignResult() const {
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << where();
    EXPECT_EQ(step(), 60);
    EXPECT_FALSE(GameLogic::Singleton()->tutorialMode);
    EXPECT_EQ(cGamePlayer::singleton()->getDisplayName(), "Moorwalker");
    auto* result = dynamic_cast<battle_entry::cVictory*>(core->currentLayer());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getMode(), 8);
  }

  nlohmann::json client;
  path_test::TutorialPerson person;
  std::vector<int> screens;
  std::vector<int> screenFrames;  // frames spent on each screen visited
  std::vector<int> steps;
  std::vector<std::string> trail;  // step@screen: what the person did
};

constexpr int kMinute = 60 * 60;

// A first start to the end of the tutorial: the recovery offer declined, the menu's reveals,
// the first tutorial battle, the shop's draws, the second battle, the shop again,
// battle-prepare's team hint and the team editor's, the third tutorial battle started from
// battle-prepare's veil, its result, the roster and the deck editor, the last tutorial
// battle, the name, the map's first battle, its prize hint, the sign-up chain on the
// backend and the first campaign battle, played to its result.
TEST_F(NewPlayerPath, AFirstStartLeadsThroughEveryTutorialBattleAndTheSignUpToTheFirstCampaignBattle) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  startGame(0);
  ASSERT_TRUE(follow([&] { return screenId() == 13 && step() == 38; }, 30 * kMinute)) << where();
  EXPECT_TRUE(visited({18, 15, 13, 23, 15, 20, 19, 13, 23, 15, 20, 19, 21, 19, 13})) << where();
  auto* battle = dynamic_cast<cBattleScene*>(core->currentLayer());
  ASSERT_NE(battle, nullptr);
  EXPECT_NE(battle->getTutorial(), nullptr);
  EXPECT_TRUE(GameLogic::Singleton()->tutorialMode);
  EXPECT_TRUE(GameLogic::Singleton()->needSignUp()) << "no account before the sign-up";
  EXPECT_EQ(cGamePlayer::singleton()->getHeroTeam(HeroTeamType(8)).size(), 3u);
  ASSERT_TRUE(follow([&] { return screenId() == 23 && !GameLogic::Singleton()->needSignUp(); }, 60 * kMinute))
      << where();
  expectSignedUpAtTheFirstCampaignResult();
  EXPECT_TRUE(visited({13, 23, 15, 16, 17, 19, 13, 15, 24, 13, 23})) << where();
  for (int s = 44; s <= 50; ++s) EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << s;
}

// A player who quits after winning the third battle comes back at save point 38: its
// result, the menu's roster hint, the roster and the deck editor's steps (out with two
// cards, in with two, back under the veil) lead to battle-prepare.
TEST_F(NewPlayerPath, AtSavePointThirtyEightTheResultLeadsThroughTheRosterAndTheDeckEditorToBattlePrepare) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  startGame(38);
  ASSERT_TRUE(follow([&] { return screenId() == 19 && step() > 50; }, 10 * kMinute)) << where();
  EXPECT_TRUE(visited({18, 23, 15, 16, 17, 19})) << where();
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << where();
  // Hero 1004 reaches level 2 at this result, which unlocks its level card 100408: the
  // card's reveal comes with its hint.
  const CardDef* levelCard = CardDefInventory::Singleton()->find(100408);
  ASSERT_NE(levelCard, nullptr);
  EXPECT_EQ(levelCard->getUnlockLevel(), 2) << "the backend's unlock level";
  const auto hint = std::find(trail.begin(), trail.end(), "40@23: a speech popup's close button");
  ASSERT_NE(hint, trail.end()) << where();
  EXPECT_NE(std::find(hint, trail.end(), "41@23: a card reveal's OK"), trail.end()) << where();
  // Every deck editor step was passed by a tap under its arrow.
  for (int s = 44; s <= 50; ++s) EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << s;
  EXPECT_TRUE(GameLogic::Singleton()->needSignUp()) << "no account before the sign-up";
}

}  // namespace

// ---- the sign-up's waits and what the tutorial leaves

namespace {

// What the tutorial left in the model: balances, and per tutorial hero its cards' copies and
// its first deck, card by card.
struct TutorialOutcome {
  int gold = 0, gem = 0;
  std::map<int, std::vector<int>> cards, decks;
  static TutorialOutcome ofModel() {
    TutorialOutcome outcome;
    cGamePlayer* player = cGamePlayer::singleton();
    outcome.gold = player->getGold();
    outcome.gem = player->getGem();
    for (int heroId : {1001, 1003, 1004}) {
      cHero* hero = player->getPlayerHeroInventory()->find(heroId);
      if (!hero) continue;
      for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
        const CardDef* card = hero->getHeroDef()->getCard(slot);
        outcome.cards[heroId].push_back(card ? player->getPlayerCardInventory()->getCardCount(card) : 0);
        outcome.decks[heroId].push_back(
            card && hero->getVariation(0) ? hero->getVariation(0)->getEquippedCardCount(card) : 0);
      }
    }
    return outcome;
  }
};

// A player who quits after the third battle comes back, plays on to the sign-up, and the new
// account the backend sends back holds the tutorial's gold, gems, cards and decks (the account's
// own start is 2000 gold, 50 gems and other decks).
TEST_F(NewPlayerPath, TheAccountMadeAtTheSignUpHoldsWhatTheTutorialLeft) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  startGame(38);
  ASSERT_TRUE(follow([&] { return step() >= 59; }, 60 * kMinute)) << where();
  const TutorialOutcome played = TutorialOutcome::ofModel();
  EXPECT_NE(played.gold, 2000);
  EXPECT_EQ(played.decks.at(1003), (std::vector<int>{7, 2, 1, 0, 0, 0, 0, 0})) << "the deck editor's edit";
  // Until the player data came back from the backend (the battle starts after it).
  ASSERT_TRUE(follow([&] { return screenId() == 13 && !GameLogic::Singleton()->tutorialMode; }, 20 * kMinute))
      << where();
  const TutorialOutcome account = TutorialOutcome::ofModel();
  EXPECT_EQ(account.gold, played.gold);
  EXPECT_EQ(account.gem, played.gem);
  EXPECT_EQ(account.decks, played.decks);
  for (const auto& [heroId, copies] : played.cards)
    for (std::size_t i = 0; i < copies.size(); ++i)
      EXPECT_GE(account.cards.at(heroId)[i], copies[i]) << heroId << " card " << i + 1;
}

// A sign-up the backend refuses (no name was given): the campaign popup's wait goes with the
// popup, and the screen's message saying so stands over the map instead of under that wait.
TEST_F(NewPlayerPath, ARefusedSignUpEndsTheCampaignPopupsWaitAndShowsWhy) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("");
  ASSERT_TRUE(follow([&] { return step() >= 59; }, 5 * kMinute)) << where();
  auto mapPopup = [&]() -> battle_entry::cPVEMapPopup* {
    auto* adventure = dynamic_cast<battle_entry::cAdventurePrepare*>(core->currentLayer());
    battle_entry::cPVEMapPopup* shown = adventure ? adventure->getMapPopup() : nullptr;
    return shown && shown->getParent() ? shown : nullptr;
  };
  ASSERT_NE(mapPopup(), nullptr);
  ASSERT_TRUE(wait([&] { return mapPopup() == nullptr; }, 10 * 60)) << "the wait stays over the refusal";
  EXPECT_TRUE(GameLogic::Singleton()->needSignUp());
  cPopupOK* message = nullptr;
  for (engine::Node* child : core->currentLayer()->getChildren())
    if (auto* shown = dynamic_cast<cPopupOK*>(child); shown && !shown->isClosing()) message = shown;
  ASSERT_NE(message, nullptr) << "nothing says why";
  EXPECT_TRUE(WidgetHelper::IsReallyVisible(message->getOKButton()));
}

// A loopback port whose connections wait in the listening queue, never accepted nor answered.
class SilentListener {
 public:
  ~SilentListener() { close(); }
  bool open() {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_socket, 64) != 0 || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      close();
      return false;
    }
    _port = ntohs(address.sin_port);
    return true;
  }
  void close() {
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
  }
  int port() const { return _port; }

 private:
  int _socket = -1;
  int _port = 0;
};

// The account the tutorial's sign-up made, straight after its first campaign battle and in the
// same run: the main menu's challenges offer the league's reward of the day, and a tap on it is
// granted by the backend (its balances and ledger rows) and shown, never refused into a restart.
TEST_F(NewPlayerPath, TheTutorialAccountsLeagueRewardOfTheDayIsGrantedByATapOnItsChallengeRow) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  // The games service vouches for its player as the game's does (else the menu's link of it is
  // refused, and that refusal, not the claim's, ends the claim's wait).
  core->services().gamesService.tokenKeyFile = client["gamesServicePrivateKeyFile"].get<std::string>();
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("Moorwalker");
  ASSERT_TRUE(follow([&] { return screenId() == 23 && !GameLogic::Singleton()->needSignUp(); }, 60 * kMinute))
      << where();
  core->switchLayerTo(cMainMenu::kScreenId);
  ASSERT_TRUE(wait([&] { return screenId() == cMainMenu::kScreenId; }, 10 * 60));
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_NE(menu, nullptr);
  // The menu asks for the day's rewards and opens the challenges by itself for the reward due;
  // the games service's own message goes.
  cDailyChallengePopup* popup = nullptr;
  ASSERT_TRUE(wait(
      [&] {
        for (engine::Node* child : menu->getChildren())
          if (auto* message = dynamic_cast<cPopupOK*>(child); message && !message->isClosing()) message->close();
        popup = dynamic_cast<cDailyChallengePopup*>(menu->getDailyPopup());
        return popup && !popup->isFetching() && !popup->getRows().empty();
      },
      20 * 60))
      << "the challenges did not open";
  frames(60);
  cDailyChallengeTag* league = popup->getRows()[0];
  ASSERT_TRUE(WidgetHelper::IsReallyVisible(league->getClaimButton()) && league->getClaimButton()->isEnabled())
      << "the row offers the reward";
  const int playerId = cGamePlayer::singleton()->getPlayerId();
  const nlohmann::json before = quellmoor::test::developmentBackendTestControl({{"ledgerOf", playerId}});
  ASSERT_TRUE(before.is_object());
  driver->tap(battleview_test::centreOf(league->getClaimButton()));
  ASSERT_TRUE(wait([&] { return league->getRewardPopup() != nullptr; }, 10 * 60)) << "the claim was refused";
  const nlohmann::json after = quellmoor::test::developmentBackendTestControl({{"ledgerOf", playerId}});
  EXPECT_EQ(after["balances"]["gold"].get<int>(), before["balances"]["gold"].get<int>() + 100);
  EXPECT_EQ(after["balances"]["token"].get<int>(), before["balances"]["token"].get<int>() + 1);
  EXPECT_EQ(after["ledger"]["gold"]["entries"].get<int>(), before["ledger"]["gold"]["entries"].get<int>() + 1);
  EXPECT_EQ(after["ledger"]["gold"]["total"], after["balances"]["gold"]) << "the ledger follows the balance";
  EXPECT_EQ(cGamePlayer::singleton()->getGold(), after["balances"]["gold"].get<int>());
}

// The gem shop after the tutorial's sign-up, opened from the adventure screen's currency bar
// the first campaign battle leads back to: the desktop store lists the backend's gem piles at
// the backend's prices, and a pile tapped is bought, its gems on the player's balance.
TEST_F(NewPlayerPath, AfterTheSignUpTheGemShopListsTheBackendsProductsAndSellsOne) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  auto& store = core->services().store;
  menu_test::sellTheBackendsProducts(store, client);
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("Moorwalker");
  ASSERT_TRUE(follow([&] { return screenId() == 23 && !GameLogic::Singleton()->needSignUp(); }, 20 * kMinute))
      << where();
  // Frames with the network served, nobody else tapping.
  const auto serve = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      auto& http = engine::HttpClient::getInstance();
      if (http.pendingCount() > 0) http.pump(std::chrono::milliseconds(5));
      frames(1);
    }
  };
  // The result page: a tap for its next page, then Play, which leads back to the map.
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  for (int tap = 0; tap < 60 && screenId() == 23; ++tap) {
    auto* result = dynamic_cast<battle_entry::cVictory*>(core->currentLayer());
    engine::Node* play = driver->findByName("btnPlay");
    driver->tap(result && result->areButtonsIn() && play ? battleview_test::centreOf(play)
                                                         : engine::Vec2(window.width / 2, window.height / 2));
    serve(60);
  }
  ASSERT_EQ(screenId(), 24) << where();
  serve(60);
  std::vector<engine::Node*> bars =
      driver->findAll([](engine::Node* n) { return dynamic_cast<cMenuCurrency*>(n) != nullptr; });
  ASSERT_EQ(bars.size(), 1u);
  const int gemsBefore = cGamePlayer::singleton()->getGem();
  driver->tap(battleview_test::centreOf(dynamic_cast<cMenuCurrency*>(bars[0])->getPlusButton()));
  cIAP* shop = nullptr;
  for (int frame = 0; frame < 10 * 60 && !(shop && shop->getList()->getChildrenCount() > 0); ++frame) {
    serve(1);
    auto found = driver->findAll([](engine::Node* n) { return dynamic_cast<cIAP*>(n) != nullptr; });
    shop = found.empty() ? nullptr : dynamic_cast<cIAP*>(found[0]);
  }
  ASSERT_TRUE(shop && shop->getList()->getChildrenCount() > 0) << "the shop listed no product; " << where();
  menu_test::expectTheBackendsGemPiles(*driver, *shop);
  driver->tap(battleview_test::centreOf(shop->getList()->getChildren()[0]));
  cPopupOK* message = nullptr;
  for (int frame = 0; frame < 10 * 60 && !message; ++frame) {
    serve(1);
    for (engine::Node* child : shop->getChildren())
      if (auto* popup = dynamic_cast<cPopupOK*>(child)) message = popup;
  }
  ASSERT_NE(message, nullptr) << "no answer to the purchase; " << where();
  EXPECT_EQ(message->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_SUCCESS"));
  EXPECT_EQ(store.purchaseRequests, std::vector<std::string>{"quellmoor.gemlist.pouch"});
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), gemsBefore + 60);
}

class FailCount : public engine::Ref, public cEventListener {
 public:
  void heard(engine::Ref*) { ++count; }
  int count = 0;
};

// The sign-up against a realtime server of its own (on loopback), which trusts the tokens
// made with `secret`.
class SignUpWithARealtimeServer : public NewPlayerPath {
 protected:
  SignUpWithARealtimeServer() { realtimeUp = false; }
  void configureBackend() override {
    NewPlayerPath::configureBackend();
    std::string error;
    int port = 0;
    if (silent) {
      running = silentListener.open();
      port = silentListener.port();
    } else {
      running = realtime.start(error, secret);
      port = realtime.port();
    }
    if (!running) std::printf("no realtime server: %s\n", error.c_str());
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kRealtimeHost.key,
                                                        running ? "127.0.0.1:" + std::to_string(port) : std::string());
  }
  void TearDown() override {
    GameLogic::Singleton()->removeAllEventsWithEventListener(fails.get());
    NewPlayerPath::TearDown();
    silentListener.close();
    // The online side made for this server goes with it: the next test makes its own.
    delete cOnlineGame::shared();
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kRealtimeHost.key, "");
  }
  battle_entry::cPVEMapPopup* popup() const {
    auto* adventure = dynamic_cast<battle_entry::cAdventurePrepare*>(core->currentLayer());
    battle_entry::cPVEMapPopup* shown = adventure ? adventure->getMapPopup() : nullptr;
    return shown && shown->getParent() ? shown : nullptr;
  }
  bool tapNamed(const std::string& name) {
    engine::Node* node = driver->findByName(name);
    if (!node || !WidgetHelper::IsReallyVisible(node)) return false;
    driver->tap(battleview_test::centreOf(node));
    frames(1);
    return true;
  }
  // The screen base's own waits, left as a player would: its reconnect's busy popup by its X,
  // its "connection failed" message by its OK.
  void leaveTheScreensWaits() {
    for (engine::Node* child : core->currentLayer()->getChildren()) {
      if (auto* message = dynamic_cast<cPopupOK*>(child); message && !message->isClosing())
        driver->tap(battleview_test::centreOf(message->getOKButton()));
      if (auto* busy = dynamic_cast<cSpinningCardPopup*>(child); busy && !busy->isClosing())
        if (engine::Node* leave = busy->getChildByName("busy-leave")) driver->tap(battleview_test::centreOf(leave));
    }
    frames(30);
  }

  // The tests' own secret by default: every token the development backend makes is refused.
  std::string secret = quellmoor::test::OnlineServices::kSecret;
  // In place of the server, a port that takes connections and never answers.
  bool silent = false;
  SilentListener silentListener;
  quellmoor::test::OnlineServices realtime;
  bool running = false;
  engine::RefPtr<FailCount> fails = engine::makeRef<FailCount>();
};

// The realtime server refuses every token the development backend makes (it was started with
// another secret), as a fresh sign-up's was refused: the sign-up chain waits at its last stage.
using SignUpAgainstARefusingRealtimeServer = SignUpWithARealtimeServer;

// The realtime server trusts the development backend's tokens, as the one scripts/run starts.
class SignUpAgainstTheBackendsRealtimeServer : public SignUpWithARealtimeServer {
 protected:
  SignUpAgainstTheBackendsRealtimeServer() {
    const nlohmann::json settings = backendFile("settings.json");
    if (settings.is_object() && settings.contains("realtimeTokenSecret"))
      secret = settings["realtimeTokenSecret"].get<std::string>();
  }
};

// A brand-new account: the sign-up at the map's first battle, then the realtime connection
// with the new account's token, admitted at the first attempt, and the campaign battle starts.
TEST_F(SignUpAgainstTheBackendsRealtimeServer, TheNewAccountsFirstConnectionIsAdmittedAndItsCampaignBattleStarts) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  ASSERT_TRUE(running) << "no realtime server";
  ASSERT_NE(secret, quellmoor::test::OnlineServices::kSecret) << "no realtime secret in the backend's settings";
  GameLogic::Singleton()->addEvent(GameLogicEvent::PhotonConnectFail, fails.get(), event_handler(FailCount::heard),
                                   false);
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("Moorwalker");
  ASSERT_TRUE(follow([&] { return screenId() == 13 && !GameLogic::Singleton()->tutorialMode; }, 20 * kMinute))
      << where() << "; signed up: " << !GameLogic::Singleton()->needSignUp() << ", stage "
      << (popup() ? popup()->getSignUpState() : -1) << ", refusals " << fails->count;
  EXPECT_EQ(fails->count, 0) << "the new account's token was refused";
  EXPECT_FALSE(GameLogic::Singleton()->needSignUp());
  EXPECT_TRUE(cGameServices::shared()->photonIsConnected());
  auto* battle = dynamic_cast<cBattleScene*>(core->currentLayer());
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->getTutorial(), nullptr);
}

// Left at any moment of its wait: the campaign popup's close button during the sign-up chain,
// the back key once a popup opened again has joined the chain; the map takes taps after each,
// and the chain's late stages start no battle.
TEST_F(SignUpAgainstARefusingRealtimeServer,
       TheCampaignPopupWaitingForTheConnectionIsLeftByItsCloseButtonAndTheBackKey) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  ASSERT_TRUE(running) << "no realtime server";
  GameLogic::Singleton()->addEvent(GameLogicEvent::PhotonConnectFail, fails.get(), event_handler(FailCount::heard),
                                   false);
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("Moorwalker");
  ASSERT_TRUE(follow([&] { return step() >= 59; }, 5 * kMinute)) << where();
  ASSERT_NE(popup(), nullptr);
  ASSERT_TRUE(wait([&] { return popup() && popup()->getSignUpState() == 5 && fails->count >= 2; }, 10 * kMinute))
      << "signed up: " << !GameLogic::Singleton()->needSignUp() << ", stage "
      << (popup() ? popup()->getSignUpState() : -1) << ", refusals " << fails->count;
  engine::RefPtr<cSpinningCardPopup> busy(popup()->getBusyPopup());
  ASSERT_NE(busy, nullptr);

  ASSERT_TRUE(tapNamed("btnMapClose"));
  EXPECT_EQ(popup(), nullptr);
  frames(30);
  EXPECT_FALSE(busy->isRunning()) << "the busy popup goes with the popup";
  leaveTheScreensWaits();
  ASSERT_TRUE(tapNamed("btnSlot-0"));
  ASSERT_NE(popup(), nullptr) << "the map takes taps again";

  const std::string account = cGamePlayer::singleton()->getUsername();
  ASSERT_TRUE(tapNamed("btnMapBattle"));
  ASSERT_NE(popup()->getBusyPopup(), nullptr) << "the popup joins the chain still waiting";
  EXPECT_EQ(cGamePlayer::singleton()->getUsername(), account) << "no second sign-up";
  engine::EventKeyboard back(engine::KeyCode::KEY_BACK, false);
  engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&back);
  EXPECT_EQ(popup(), nullptr);

  // The joined chain's attempt is refused too: no battle starts, and the waits left do not come
  // back over the map (longer than the screen's pause before a retry).
  const int before = fails->count;
  ASSERT_TRUE(wait([&] { return fails->count > before; }, 10 * kMinute));
  frames(3 * 60);
  EXPECT_EQ(screenId(), 24);
  ASSERT_TRUE(tapNamed("btnSlot-0"));
  EXPECT_NE(popup(), nullptr) << "the map takes taps without another wait to leave";
}

}  // namespace

namespace {

// A realtime host that takes the connection and never answers: the sign-up chain's last stage
// waits without end unless the player leaves it.
class SignUpAgainstASilentRealtimeServer : public SignUpWithARealtimeServer {
 protected:
  SignUpAgainstASilentRealtimeServer() { silent = true; }
};

// Left by the popup's close button while the sign-up chain waits, and by Escape once a popup
// opened again has joined that wait; the map takes taps after each.
TEST_F(SignUpAgainstASilentRealtimeServer,
       TheCampaignPopupWaitingForAConnectionThatNeverComesIsLeftByItsCloseAndEscape) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  ASSERT_TRUE(running) << "no loopback listener";
  startGame(56);
  ASSERT_TRUE(follow([&] { return screenId() == 24; }, 5 * kMinute)) << where();
  cGamePlayer::singleton()->setDisplayName("Moorwalker");
  ASSERT_TRUE(follow([&] { return step() >= 59; }, 5 * kMinute)) << where();
  ASSERT_NE(popup(), nullptr);
  ASSERT_TRUE(wait([&] { return popup() && popup()->getSignUpState() == 5; }, 10 * kMinute))
      << "signed up: " << !GameLogic::Singleton()->needSignUp() << ", stage "
      << (popup() ? popup()->getSignUpState() : -1);
  ASSERT_NE(popup()->getBusyPopup(), nullptr) << "the popup waits for the connection";

  ASSERT_TRUE(tapNamed("btnMapClose"));
  EXPECT_EQ(popup(), nullptr);
  leaveTheScreensWaits();
  ASSERT_TRUE(tapNamed("btnSlot-0"));
  ASSERT_NE(popup(), nullptr) << "the map takes taps again";
  ASSERT_TRUE(tapNamed("btnMapBattle"));
  ASSERT_NE(popup()->getBusyPopup(), nullptr) << "the popup joins the wait";
  engine::EventKeyboard escape(engine::KeyCode::KEY_ESCAPE, false);
  engine::Director::getInstance()->getEventDispatcher().dispatchEvent(&escape);
  EXPECT_EQ(popup(), nullptr);
  leaveTheScreensWaits();
  ASSERT_TRUE(tapNamed("btnSlot-0"));
  EXPECT_NE(popup(), nullptr) << "the map takes taps again";
  EXPECT_EQ(screenId(), 24);
}

}  // namespace
