// Friends and a friend battle between game processes, through real taps on the friends
// popup, against the development backend and the realtime server on loopback. Each side
// is this program running one role (the side test below does nothing unless the parent
// starts it), with its own controller, account and realtime client, as separate devices
// are. The sides meet through files in a folder the parent gives them:
//   A searches B by id and asks for friendship; B accepts (its notice count falls);
//   A invites B to a friend battle; C, a stranger given A's room, is refused by the room;
//   B accepts the invitation; both reach the battle screen in mode 6.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "CollectionTestSupport.h"
#include "OnlineServices.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cTextField.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/pvp/cOnlineGame.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/collection/FriendListRules.h"
#include "screens/collection/cFriendButton.h"
#include "screens/collection/cFriendList.h"
#include "screens/collection/cFriendTags.h"
#include "screens/menu/MenuAssets.h"

namespace {

using namespace std::chrono_literals;
using collection_test::CollectionTest;
namespace Event = GameLogicEvent;

const char* env(const char* name) { return std::getenv(name); }
GameLogic& logic() { return *GameLogic::Singleton(); }

// The battle screen's stand-in: records the mode it was opened in.
class BattleArrival : public cBaseLayer {
 public:
  explicit BattleArrival(int& mode) : mMode(mode) { init(); }
  void onInit(engine::Ref* argument) override {
    auto* args = dynamic_cast<BattleSceneArgs*>(argument);
    mMode = args ? args->battleMode : -1;
  }

 private:
  int& mMode;
};

class FriendsSide : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    if (HasFatalFailure() || !env("QM_FRIENDS_ROLE")) return;
    role = env("QM_FRIENDS_ROLE");
    folder = env("QM_FRIENDS_DIR");
    factory->registerScreen(13, [this] { return new BattleArrival(battleMode); });
    // As the game does at start-up: the battle's loading overlay names both sides.
    battle_entry::BattleEntryGameLogic::installVersusSources();
  }

  // Frames in real time (the other sides and the servers move on their own), until `done`.
  bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit = 90s) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    auto& client = engine::HttpClient::getInstance();
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      if (client.pendingCount() > 0)
        client.pump(10ms);
      else
        std::this_thread::sleep_for(4ms);
      frames(1);
    }
    return true;
  }

  std::string path(const std::string& name) const { return folder + "/" + name; }
  void put(const std::string& name, const std::string& value) {
    std::ofstream(path(name + ".tmp")) << value;
    std::filesystem::rename(path(name + ".tmp"), path(name));
  }
  std::string take(const std::string& name) {
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(path(name)); }, 180s)) << "no " << name;
    std::ifstream in(path(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void step(const std::string& what) {
    std::ofstream(path(role + ".step")) << what;
    std::printf("FRIENDS-STEP %s %s\n", role.c_str(), what.c_str());
    std::fflush(stdout);
  }

  // Logged in with a realtime token, connected to the realtime server of the parent.
  void goOnline(bool quickFriendStatus) {
    logic().login();
    settle();
    logic().requestPlayerData();
    settle();
    ASSERT_FALSE(logic().getRealtimeToken().empty());
    if (quickFriendStatus) {
      // The friend-status query every second instead of every minute.
      const std::string file = engine::FileUtils::getInstance()->getStringFromFile("data/GameConfig.xml");
      const std::string changed =
          std::regex_replace(file, std::regex(R"(friendRefreshSec="\d+")"), R"(friendRefreshSec="1")");
      ASSERT_NE(changed, file);
      ASSERT_TRUE(GameConfig::Singleton()->fromXmlString(changed, "GameConfig.xml"));
    }
    engine::UserDefault::getInstance()->setStringForKey(game_settings::kRealtimeHost.key,
                                                        std::string("127.0.0.1:") + env("QM_FRIENDS_PORT"));
    ASSERT_NE(cOnlineGame::install(), nullptr);
    cOnlineGame::shared()->match().connectToPhoton();
    ASSERT_TRUE(waitFor([] { return cOnlineGame::shared()->realtime().photonIsConnected(); }));
    put(role + ".id", std::to_string(cGamePlayer::singleton()->getPlayerId()));
    put(role + ".name", cGamePlayer::singleton()->getDisplayName());
    open(16, nullptr);
  }

  template <class T>
  T* find(engine::Node* root) const {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren())
      if (T* found = find<T>(child)) return found;
    return nullptr;
  }
  cFriendList* popup() const { return find<cFriendList>(core->currentLayer()); }

  cFriendList* openPopup() {
    cFriendButton* button = find<cFriendButton>(core->currentLayer());
    EXPECT_NE(button, nullptr) << "the roster has no friends button";
    if (!button) return nullptr;
    tapNode(button);
    advance(0.5f);
    return popup();
  }

  // The newest open message popup of the friends popup with this text.
  cPopupOK* message(const std::string& key) const {
    cPopupOK* found = nullptr;
    for (engine::Node* child : popup()->getChildren())
      if (auto* ok = dynamic_cast<cPopupOK*>(child);
          ok && !ok->isClosing() && ok->getMessageLabel() && ok->getMessageLabel()->getString() == menu_assets::ui(key))
        found = ok;
    return found;
  }
  void dismiss(const std::string& key) {
    cPopupOK* ok = message(key);
    ASSERT_NE(ok, nullptr) << key;
    advance(0.4f);
    tapNode(ok->getOKButton());
    advance(0.5f);
  }

  template <class Row>
  Row* row(engine::Node* rows, int playerId) const {
    return dynamic_cast<Row*>(rows->getChildByTag(playerId));
  }

  std::string role, folder;
  int battleMode = 0;
};

TEST_F(FriendsSide, PlaysOneRole) {
  if (role.empty()) GTEST_SKIP() << "run by the friends test with several processes";
  std::printf("FRIENDS-SIDE-STARTED\n");
  std::fflush(stdout);
  goOnline(role != "C");
  if (HasFatalFailure()) return;
  step("online");

  if (role == "A") {
    const int b = std::stoi(take("B.id"));
    cFriendList* list = openPopup();
    ASSERT_NE(list, nullptr);
    tapNode(list->getTab(1));
    advance(0.2f);
    ASSERT_TRUE(list->getAddPage()->isVisible());
    list->getIdField()->setString(friend_rules::nineDigits(b));
    tapNode(list->getFindButton());
    ASSERT_TRUE(waitFor([&] { return message("UI_FRIEND_LIST_FRIEND_REQUEST_SENT") != nullptr; }));
    EXPECT_EQ(list->getIdField()->getString(), "");
    dismiss("UI_FRIEND_LIST_FRIEND_REQUEST_SENT");
    step("request sent");
    put("A.sent", "1");

    take("B.accepted");
    tapNode(list->getTab(0));
    ASSERT_TRUE(waitFor([&] { return row<cFriendTag>(list->getFriendRows(), b) != nullptr; }));
    // The status query finds B online, and the battle button comes on.
    ASSERT_TRUE(waitFor([&] {
      cFriendTag* tag = row<cFriendTag>(list->getFriendRows(), b);
      return tag && tag->getBattleButton()->isEnabled();
    }));
    EXPECT_EQ(list->getOnlineCount()->getString(),
              menu_assets::ui("UI_FRIEND_LIST_PLAYER_ONLINE")
                  .replace(menu_assets::ui("UI_FRIEND_LIST_PLAYER_ONLINE").find("%d/%d"), 5, "1/1"));
    // The button behind the popup counts the friend too (its own list request after the status).
    cFriendButton* button = find<cFriendButton>(core->currentLayer());
    ASSERT_TRUE(waitFor([&] { return button->getReachableCount() == 1; }));
    EXPECT_EQ(button->getCountLabel()->getString(), "1");
    EXPECT_FALSE(button->getFlag()->isVisible());
    step("friend online");
    tapNode(row<cFriendTag>(list->getFriendRows(), b)->getBattleButton());
    ASSERT_TRUE(waitFor([] { return cOnlineGame::shared()->realtime().photonIsInRoom(); }));
    ASSERT_EQ(list->getWaitingPopups().size(), 1u);
    step("invited");
    put("A.room", cOnlineGame::shared()->realtime().photonGetJoinedGameRoomName());
  } else if (role == "B") {
    const int a = std::stoi(take("A.id"));
    take("A.sent");
    cFriendList* list = openPopup();
    ASSERT_NE(list, nullptr);
    tapNode(list->getTab(2));
    ASSERT_TRUE(waitFor([&] { return row<cFriendEditTag>(list->getPendingRows(), a) != nullptr; }));
    EXPECT_FALSE(list->getPendingMessage()->isVisible());
    EXPECT_EQ(logic().getAddFriendnewNoticeCount(), 1);
    tapNode(row<cFriendEditTag>(list->getPendingRows(), a)->getEditButton());
    advance(0.2f);
    ASSERT_TRUE(list->getRequestPanel()->isVisible());
    EXPECT_EQ(list->getRequestName()->getString(), "Collector");
    tapNode(list->getAcceptButton());
    // The count falls at once, and is stored.
    EXPECT_EQ(logic().getAddFriendnewNoticeCount(), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("new-notice-add-friend-count", -1), 0);
    EXPECT_FALSE(cButton::areAllButtonsEnabled());
    ASSERT_TRUE(waitFor([&] { return message("UI_FRIEND_LIST_FRIEND_ACCEPTED") != nullptr; }));
    EXPECT_TRUE(cButton::areAllButtonsEnabled());
    dismiss("UI_FRIEND_LIST_FRIEND_ACCEPTED");
    // The pending list is asked again: empty now.
    ASSERT_TRUE(waitFor([&] { return list->getPendingMessage()->isVisible(); }));
    EXPECT_EQ(list->getPendingMessage()->getString(), menu_assets::ui("UI_FRIEND_LIST_TAP_ADD"));
    step("accepted");
    put("B.accepted", "1");

    tapNode(list->getTab(0));
    ASSERT_TRUE(waitFor([&] { return row<cFriendTag>(list->getFriendRows(), a) != nullptr; }));
    take("C.refused");
    // The status query finds A in a room that invites B: the row's button accepts.
    ASSERT_TRUE(waitFor([&] {
      cFriendTag* tag = row<cFriendTag>(list->getFriendRows(), a);
      return tag && tag->getPlayer()->getHasInvitation() && tag->getBattleButton()->isEnabled();
    }));
    cFriendButton* button = find<cFriendButton>(core->currentLayer());
    ASSERT_TRUE(waitFor([&] { return button->getFlag()->isVisible(); })) << "the button shows the invitation";
    step("invitation seen");
    tapNode(row<cFriendTag>(list->getFriendRows(), a)->getBattleButton());
  } else {
    // The stranger knows A's room but was not invited: its accept ends in event 107.
    const int a = std::stoi(take("A.id"));
    const std::string room = take("A.room");
    logic().requestPlayerInfo(a);
    settle();
    cOtherPlayer* inviter = logic().getPlayerInfo(a);
    ASSERT_NE(inviter, nullptr);
    inviter->setStatus(2);
    inviter->setGameRoomName(room);
    inviter->setHasInvitation(true);
    cFriendList* list = openPopup();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return !logic().isActionInProgress("requestFriendList"); }));
    advance(0.2f);
    list->updateFriendListUI({inviter});
    cFriendTag* tag = row<cFriendTag>(list->getFriendRows(), a);
    ASSERT_NE(tag, nullptr);
    bool refused = false;
    struct Heard : engine::Ref, cEventListener {
      bool* flag;
      void on(engine::Ref*) { *flag = true; }
    };
    auto heard = engine::makeRef<Heard>();
    heard->flag = &refused;
    logic().addEvent(Event::PVPFriendBattleFail, heard.get(), event_handler(Heard::on), true);
    tapNode(tag->getBattleButton());
    ASSERT_TRUE(waitFor([&] { return refused; }));
    ASSERT_EQ(list->getWaitingPopups().size(), 1u);
    EXPECT_TRUE(list->getWaitingPopups().front()->isClosing());
    EXPECT_FALSE(cOnlineGame::shared()->realtime().photonIsInRoom());
    step("refused");
    put("C.refused", "1");
    put("C.result", "ok");
    return;
  }
  ASSERT_TRUE(waitFor([&] { return battleMode != 0; }, 120s));
  EXPECT_EQ(battleMode, BattleMode::Friend);
  // The versus overlay named the friend as the opponent.
  ASSERT_NE(logic().getOpponentInfo(), nullptr);
  const std::string friendName = take(std::string(role == "A" ? "B" : "A") + ".name");
  EXPECT_FALSE(friendName.empty());
  EXPECT_EQ(cGamePlayer::singleton()->getOpponentName(), friendName);
  step("battle");
  if (!HasFailure()) put(role + ".result", "ok");
}

class FriendsOnlineTest : public ::testing::Test {};

TEST_F(FriendsOnlineTest, ThreeAccountsBecomeFriendsAndTwoOfThemStartAFriendBattleAStrangerCannotJoin) {
  const nlohmann::json settings = collection_test::backendFile("settings.json");
  ASSERT_TRUE(settings.is_object() && settings.contains("realtimeTokenSecret")) << "no development backend runs";
  quellmoor::test::OnlineServices services;
  std::string error;
  ASSERT_TRUE(services.start(error, settings["realtimeTokenSecret"].get<std::string>())) << error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qm-friends-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::setenv("QM_FRIENDS_DIR", folder.c_str(), 1);
  ::setenv("QM_FRIENDS_PORT", std::to_string(services.port()).c_str(), 1);
  realtime::test::ChildProcess sides[3];
  const char* roles[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    ::setenv("QM_FRIENDS_ROLE", roles[i], 1);
    std::string rest;
    ASSERT_TRUE(sides[i].start({"/proc/self/exe", "--gtest_filter=FriendsSide.PlaysOneRole"}, "FRIENDS-SIDE-STARTED",
                               rest, error))
        << error;
  }
  ::unsetenv("QM_FRIENDS_ROLE");
  const auto giveUp = std::chrono::steady_clock::now() + 280s;
  while ((sides[0].alive() || sides[1].alive() || sides[2].alive()) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(50ms);
  for (const char* role : roles) {
    std::ifstream stepFile(folder / (std::string(role) + ".step"));
    std::string last;
    std::getline(stepFile, last);
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(role) + ".result")))
        << role << " stopped after \"" << last << "\"";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
