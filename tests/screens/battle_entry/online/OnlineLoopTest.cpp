// The whole loop of the game in two processes, through real taps on the real screens, against
// the development backend and the realtime server on loopback. Each process is this program
// running one side (the side tests below, which do nothing unless the parent starts them):
// - a league match: main menu -> battle-prepare (mode 1) with a full team -> the realtime
//   search (the wait popup follows it) -> the battle screen against the other process, played
//   to its end by a scripted person -> the result screen's rewards and league page -> Play ->
//   battle-prepare again; the backend's gold and score are what the screens showed;
// - a friend battle (mode 6) played the same way, its room made and joined through the
//   controller's calls (the friends list is not on these screens), each side's result
//   screen saying who won, back to the main menu.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "BattleViewTestSupport.h"
#include "DevelopmentBackendSupport.h"
#include "LoopSide.h"
#include "OnlineServices.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "framework/app/cAppDelegate.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "game/GameLogic.h"
#include "game/pvp/cOnlineGame.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/WindowVisibility.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/cBattlePrepare.h"
#include "screens/battle_entry/cVictory.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMainMenu.h"

namespace loop_test {
namespace {

using namespace std::chrono_literals;

bool runsAsSide() { return std::getenv("QM_LOOP_SIDE") != nullptr; }

class LoopSideRun : public LoopSide {
 protected:
  // A friend battle from the menu to its result and back; `leaves` leaves the app mid-turn.
  void friendBattle(bool leaves);
  void leaveTheAppMidTurn();
  // A team of five in an order of the player's own (not the heroes' id order), stored and
  // confirmed with the backend as the team editor does: the backend describes this team to
  // the other device.
  void fullTeam() {
    battle_entry::EntryGame* game = battle_entry::EntryGame::shared();
    const std::vector<int> team = {1005, 1003, 1001, 1004, 1002};
    game->setTeam(game->currentPvpTeamType(), team, true);
    bool confirmed = false;
    game->confirmHeroTeam(team, [&] { confirmed = true; });
    ASSERT_TRUE(runUntil([&] { return confirmed; }, 30)) << "the team was not confirmed";
  }
  cOnlineGame& online() { return *cOnlineGame::shared(); }
  // A message over the screen (the screen base's answer to a failed request) is read and
  // closed, as a player would; its text goes to the report.
  void answerMessages() {
    if (!core->currentLayer()) return;
    for (engine::Node* child : core->currentLayer()->getChildren()) {
      auto* message = dynamic_cast<cPopupOK*>(child);
      if (!message || !message->isVisible()) continue;
      report("message", message->getMessageLabel()->getString());
      tapNode(message->getOKButton());
      pumpFor(0.5);
      return;
    }
  }
  template <class Screen>
  Screen* current() const {
    return dynamic_cast<Screen*>(core->currentLayer());
  }

  // The result screen's first page: cards won revealed and confirmed, the rewards counted up.
  void walkFirstPage(battle_entry::cVictory& result) {
    driver->advanceTime(4.5f);
    report("reward-gold", textOf("reward-gold-value"));
    report("reward-gems", textOf("reward-gem-value"));
    for (int step = 0; step < 40 && !result.isOnSecondPage(); ++step) {
      if (result.getHeroPopup() && result.getHeroPopup()->isVisible()) {
        tapNode(result.getHeroPopup()->getConfirmButton());
      } else if (result.getCardPopup() && result.getCardPopup()->isVisible()) {
        tapNode(result.getCardPopup()->getConfirmButton());
      } else if (result.getAutoInsertOffer() && result.getAutoInsertOffer()->isVisible()) {
        tapNode(result.getAutoInsertOffer()->getNoButton());
      } else {
        tapName("btnNext");
      }
      pumpFor(0.3);
      driver->advanceTime(0.5f);
    }
  }
};

TEST_F(LoopSideRun, PlaysALeagueMatchFromTheMenuAndBack) {
  if (!runsAsSide()) GTEST_SKIP() << "run by the two-process loop test";
  ASSERT_TRUE(startAtMenu("Loop " + side));
  fullTeam();
  if (HasFatalFailure()) return;
  // The menu takes taps once its opening has settled: a tap before that is tried again.
  for (int attempt = 0; attempt < 5 && !current<battle_entry::cBattlePrepare>(); ++attempt) {
    answerMessages();
    if (cMainMenu* menu = current<cMainMenu>()) tapNode(menu->getPlayButton());
    runUntil([&] { return current<battle_entry::cBattlePrepare>() != nullptr; }, 4);
  }
  ASSERT_NE(current<battle_entry::cBattlePrepare>(), nullptr)
      << "the menu's play button did not lead on: the screen is "
      << (core->currentLayer() ? typeid(*core->currentLayer()).name() : "none");
  auto* prepare = current<battle_entry::cBattlePrepare>();
  report("prepare-mode", std::to_string(prepare->getMode()));
  // The screen connects the realtime client when it opens.
  ASSERT_TRUE(runUntil([&] { return online().realtime().photonIsConnected(); }, 30));
  announce("ready", std::to_string(playerId));
  ASSERT_FALSE(awaitGo().empty());
  const int goldBefore = backendBalance("gold");
  const int gemsBefore = backendBalance("gem");

  ASSERT_TRUE(tapName("btnBattle"));
  ASSERT_NE(prepare->getMatchmakingPopup(), nullptr);
  bool sawContender = false;
  bool cancelWhileContender = false;
  bool announced = false;
  ASSERT_TRUE(runUntil(
      [&] {
        if (current<battle_entry::cBattlePrepare>() == prepare && prepare->getMatchmakingPopup()) {
          const battle_entry::cBattleLoadingPopup* wait = prepare->getMatchmakingPopup();
          if (wait->getStage() == battle_entry::SearchStage::ContenderFound) {
            sawContender = true;
            cancelWhileContender = cancelWhileContender || wait->canCancel();
          }
        }
        if (!announced && online().realtime().photonIsInRoom()) {
          announced = true;
          announce("waiting", online().match().getKeptRoomName());
        }
        return current<cBattleScene>() != nullptr;
      },
      90));
  auto* battle = current<cBattleScene>();
  // The battle screen takes its arguments in its set-up, behind the versus popup.
  runUntil([&] { return current<cBattleScene>() != battle || battle->getArgs() != nullptr; }, 10);
  report("battle-mode", std::to_string(battle->getBattleMode()));
  report("saw-contender", sawContender ? "1" : "0");
  report("cancel-while-contender", cancelWhileContender ? "1" : "0");
  report("room", online().match().getKeptRoomName());
  ASSERT_TRUE(playBattle()) << "the battle did not end";
  report("won", battleWinner == 0 ? "1" : "0");
  report("turns", std::to_string(battleTurns));

  ASSERT_TRUE(runUntil([&] { return current<battle_entry::cVictory>() != nullptr; }, 30));
  auto* result = current<battle_entry::cVictory>();
  report("result-mode", std::to_string(result->getMode()));
  report("result-title", textOf("result-title"));
  walkFirstPage(*result);
  ASSERT_TRUE(result->isOnSecondPage());
  report("league-points", textOf("league-points-value"));
  driver->advanceTime(5.0f);
  report("league-score", textOf("league-score"));
  // The buttons rise in after the league page's animation (longer for a league change).
  for (int frame = 0; frame < 10 * 60 && !result->areButtonsIn(); ++frame) driver->advance(1);
  ASSERT_TRUE(result->areButtonsIn());
  const engine::RefPtr<battle_entry::cVictory> kept(result);  // Play may switch away at once
  ASSERT_TRUE(tapName("btnPlay"));
  pumpFor(0.2);
  // A loss offers the shop first; no leads on to battle-prepare.
  if (auto* offer = dynamic_cast<cPopupLoseToShop*>(result->getOpenDialog())) offer->onClickBtnNo(nullptr);
  ASSERT_TRUE(runUntil([&] { return current<battle_entry::cBattlePrepare>() != nullptr; }, 10));
  report("back-mode", std::to_string(current<battle_entry::cBattlePrepare>()->getMode()));
  report("pvp-state", std::to_string(static_cast<int>(GameLogic::Singleton()->getPVPGameState())));

  report("gold-delta", std::to_string(backendBalance("gold") - goldBefore));
  report("gem-delta", std::to_string(backendBalance("gem") - gemsBefore));
  report("backend-score", std::to_string(backendScore()));
}

// The side named "two" minimises its window in its first own use phase after the first
// round and restores it a few seconds later, as a player who leaves the app mid-turn.
void LoopSideRun::leaveTheAppMidTurn() {
  auto view = engine::GLView::create(engine::GLView::Options{"away", 320, 200, true});
  ASSERT_NE(view, nullptr);
  engine::Director::getInstance()->setRenderer(nullptr);  // frames stay on the null renderer
  cAppDelegate delegate;
  platform::desktop::followWindowVisibility(*view, delegate);
  battleview_test::ScriptedPerson person;
  ASSERT_TRUE(runUntil(
      [&] {
        auto* battle = current<cBattleScene>();
        if (!battle || !battle->isInitialized()) return false;
        if (BattleLogic::Singleton().getActivePlayer() == battle->getOwnPlayer() &&
            battle->getViewState() == BattleSceneState::UseCardReady && BattleLogic::Singleton().getCurrentTurn() > 1)
          return true;
        person.act(*driver, battle);
        return false;
      },
      120))
      << "no own use phase came";
  auto windowEvent = [&view](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
    view->pollEvents();
  };
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  report("away", engine::Director::getInstance()->isAnimationRunning() ? "0" : "1");
  pumpFor(4.0);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  report("back", engine::Director::getInstance()->isAnimationRunning() ? "1" : "0");
}

TEST_F(LoopSideRun, PlaysAFriendBattleFromTheMenuAndBack) {
  if (!runsAsSide()) GTEST_SKIP() << "run by the two-process loop test";
  friendBattle(false);
}

TEST_F(LoopSideRun, PlaysAFriendBattleLeavingTheAppMidTurn) {
  if (!runsAsSide()) GTEST_SKIP() << "run by the two-process loop test";
  friendBattle(side == "two");
}

void LoopSideRun::friendBattle(bool leaves) {
  ASSERT_TRUE(startAtMenu("Friend " + side));
  fullTeam();
  if (HasFatalFailure()) return;
  GameLogic* logic = GameLogic::Singleton();
  ASSERT_TRUE(runUntil([&] { return online().realtime().photonIsConnected(); }, 30));
  announce("ready", std::to_string(playerId));
  std::istringstream go(awaitGo());
  int friendId = 0;
  std::string room;
  go >> friendId >> room;
  ASSERT_NE(friendId, 0);
  if (room.empty()) {
    // The inviter: a private room that lists the friend.
    online().match().pvpInviteFriendBattle({friendId});
    ASSERT_TRUE(runUntil([&] { return online().realtime().photonIsInRoom(); }, 30));
    announce("waiting", online().match().getKeptRoomName());
  } else {
    // The friend: the friends list would know the inviter's room from the friend-status
    // lookup; here the parent hands its name over.
    logic->requestPlayerInfo(friendId);
    ASSERT_TRUE(runUntil([&] { return logic->getPlayerInfo(friendId) != nullptr; }, 30));
    logic->getPlayerInfo(friendId)->setGameRoomName(room);
    online().match().pvpJoinFriendBattle(friendId);
  }
  ASSERT_TRUE(runUntil([&] { return logic->getPVPGameState() == PVPGameState::WaitingStartGame; }, 60));
  // What the friends list does once the opponent's data is ready.
  auto* args = BattleSceneArgs::create(online().match().getPVPIsStarter(), "", "", 6, false, 0);
  args->backgroundIndex = online().match().getPVPBackgroundIndex();
  core->switchLayerTo(13, args);
  ASSERT_TRUE(runUntil([&] { return current<cBattleScene>() && current<cBattleScene>()->getArgs(); }, 10));
  report("battle-mode", std::to_string(current<cBattleScene>()->getBattleMode()));
  std::unique_ptr<testsupport::LogCapture> log;
  if (leaves) {
    log = std::make_unique<testsupport::LogCapture>();
    leaveTheAppMidTurn();
  }
  if (HasFatalFailure()) return;
  ASSERT_TRUE(playBattle()) << "the battle did not end";
  if (log) {
    // The battle screen heard the application leave and return, dropped the realtime
    // connection, and its own side connected again.
    report("heard-away", log->contains("[Scene] App going background....") ? "1" : "0");
    report("heard-back", log->contains("[Scene] App resuming....") ? "1" : "0");
    report("connected-again", log->contains("photonConnect") ? "1" : "0");
  }
  report("won", battleWinner == 0 ? "1" : "0");
  report("turns", std::to_string(battleTurns));
  ASSERT_TRUE(runUntil([&] { return current<battle_entry::cVictory>() != nullptr; }, 30));
  report("result-mode", std::to_string(current<battle_entry::cVictory>()->getMode()));
  report("result-title", textOf("result-title"));
  driver->advanceTime(1.0f);
  ASSERT_TRUE(tapName("btnPlay"));
  ASSERT_TRUE(runUntil([&] { return current<cMainMenu>() != nullptr; }, 10));
  report("back-at-menu", "1");
  report("pvp-state", std::to_string(static_cast<int>(logic->getPVPGameState())));
}

// ---- the parent ----

using Report = std::map<std::string, std::string>;

class OnlineLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const nlohmann::json settings = quellmoor::test::developmentBackendSettings();
    ASSERT_TRUE(settings.is_object() && settings.contains("realtimeTokenSecret")) << "no development backend runs";
    std::string error;
    ASSERT_TRUE(services.start(error, settings["realtimeTokenSecret"].get<std::string>())) << error;
    folder = std::filesystem::temp_directory_path() / ("qm-loop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void startSide(realtime::test::ChildProcess& child, const std::string& side, const std::string& test) {
    ::setenv("QM_LOOP_SIDE", side.c_str(), 1);
    ::setenv("QM_LOOP_DIR", folder.c_str(), 1);
    ::setenv("QM_LOOP_REALTIME_PORT", std::to_string(services.port()).c_str(), 1);
    std::string rest, error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> argv = {self, "--gtest_filter=LoopSideRun." + test};
    // QM_LOOP_GDB=1 runs each side under gdb, which prints the stack of a side that crashes.
    if (std::getenv("QM_LOOP_GDB")) argv.insert(argv.begin(), {"gdb", "-batch", "-ex", "run", "-ex", "bt", "--args"});
    const bool started = child.start(argv, "[ RUN      ]", rest, error);
    ::unsetenv("QM_LOOP_SIDE");
    ASSERT_TRUE(started) << error;
  }
  std::string path(const std::string& side, const std::string& what) const {
    return (folder / (side + "." + what)).string();
  }
  // A guard against a broken side, not a measure of speed.
  bool waitForFile(const std::string& file, realtime::test::ChildProcess& child, std::chrono::seconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
      if (std::chrono::steady_clock::now() > giveUp || !child.alive()) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
  std::string read(const std::string& file) const {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write(const std::string& file, const std::string& text) const {
    std::ofstream(file + ".part") << text;
    std::filesystem::rename(file + ".part", file);
  }
  Report reportOf(const std::string& side) const {
    Report report;
    std::istringstream in(read(path(side, "out")));
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.find(' ');
      report[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    return report;
  }

  // Both sides to their menu (or battle-prepare); the first goes into its room, then the
  // second follows, so the two never race to make rooms of their own.
  void play(const std::string& test, bool handRoomOver, Report& one, Report& two) {
    realtime::test::ChildProcess first, second;
    startSide(first, "one", test);
    startSide(second, "two", test);
    ASSERT_TRUE(waitForFile(path("one", "ready"), first, 180s)) << "side one never got ready";
    ASSERT_TRUE(waitForFile(path("two", "ready"), second, 180s)) << "side two never got ready";
    const std::string idOne = read(path("one", "ready")), idTwo = read(path("two", "ready"));
    write(path("one", "go"), idTwo);
    ASSERT_TRUE(waitForFile(path("one", "waiting"), first, 60s)) << "side one never waited in a room";
    write(path("two", "go"), idOne + (handRoomOver ? " " + read(path("one", "waiting")) : ""));
    const auto giveUp = std::chrono::steady_clock::now() + 280s;
    while ((first.alive() || second.alive()) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(first.alive() || second.alive()) << "a side did not finish";
    one = reportOf("one");
    two = reportOf("two");
    EXPECT_EQ(one.count("failure"), 0u) << one["failure"];
    EXPECT_EQ(two.count("failure"), 0u) << two["failure"];
  }

  quellmoor::test::OnlineServices services;
  std::filesystem::path folder;
};

TEST_F(OnlineLoopTest, TwoProcessesPlayALeagueMatchFromTheMenuToBattlePrepareAgain) {
  Report one, two;
  play("PlaysALeagueMatchFromTheMenuAndBack", false, one, two);
  if (HasFatalFailure()) return;
  for (Report* side : {&one, &two}) {
    Report& r = *side;
    EXPECT_EQ(r.count("message"), 0u) << "a message stood over the menu: " << r["message"];
    EXPECT_EQ(r["prepare-mode"], "1");
    EXPECT_EQ(r["battle-mode"], "1") << "a realtime match, not the computer standing in";
    EXPECT_EQ(r["saw-contender"], "1");
    EXPECT_EQ(r["cancel-while-contender"], "0");
    EXPECT_EQ(r["result-mode"], "1");
    EXPECT_EQ(r["result-title"], r["won"] == "1" ? "Victory" : "Defeated");
    // The backend settled what the result screen counted up and the league page ran to.
    EXPECT_EQ(r["reward-gold"], r["gold-delta"]);
    EXPECT_EQ(r["reward-gems"], r["gem-delta"]);
    EXPECT_EQ(r["league-score"], r["backend-score"]);
    EXPECT_EQ(r["back-mode"], "1");
    EXPECT_EQ(r["pvp-state"], "0");
  }
  EXPECT_EQ(one["room"], two["room"]);
  EXPECT_NE(one["won"], two["won"]) << "exactly one side wins";
  EXPECT_EQ(one["turns"], two["turns"]);
}

TEST_F(OnlineLoopTest, AFriendBattleEndsAsUsualWhenOneSideLeavesTheAppMidTurnAndComesBack) {
  Report one, two;
  play("PlaysAFriendBattleLeavingTheAppMidTurn", true, one, two);
  if (HasFatalFailure()) return;
  EXPECT_EQ(two["away"], "1") << "the minimised window did not stop the frames";
  EXPECT_EQ(two["back"], "1") << "the restored window did not start them again";
  EXPECT_EQ(two["heard-away"], "1");
  EXPECT_EQ(two["heard-back"], "1");
  EXPECT_EQ(two["connected-again"], "1") << "the side that came back never connected again";
  for (Report* side : {&one, &two}) {
    EXPECT_EQ((*side)["result-mode"], "6");
    EXPECT_EQ((*side)["back-at-menu"], "1");
  }
  EXPECT_NE(one["won"], two["won"]) << "exactly one side wins";
  EXPECT_EQ(one["turns"], two["turns"]);
}

TEST_F(OnlineLoopTest, TwoProcessesPlayAFriendBattleFromTheMenuBackToTheMenu) {
  Report one, two;
  play("PlaysAFriendBattleFromTheMenuAndBack", true, one, two);
  if (HasFatalFailure()) return;
  for (Report* side : {&one, &two}) {
    Report& r = *side;
    EXPECT_EQ(r["battle-mode"], "6");
    EXPECT_EQ(r["result-mode"], "6");
    // The side that lost reads its loss: the result screen hears who won from the battle.
    EXPECT_EQ(r["result-title"], r["won"] == "1" ? "Victory" : "Defeated");
    EXPECT_EQ(r["back-at-menu"], "1");
    EXPECT_EQ(r["pvp-state"], "0");
  }
  EXPECT_NE(one["won"], two["won"]) << "exactly one side wins";
  EXPECT_EQ(one["turns"], two["turns"]);
}

}  // namespace
}  // namespace loop_test
