/*
 * Plays one side of a two-process game: a full client in this process, driven by taps against the
 * development backend and a realtime server on the local machine. The environment names the side
 * and a shared folder, and the process outside is reached only through files there: announcements
 * go out, a go file comes in, and the collected report is written at teardown. Steps that wait run
 * through one loop that pumps the network and advances frames until a condition holds or time runs
 * out. An account has to be brought to the menu first, since that stores the player id the
 * backend's balance is asked by.
 */
#include "LoopSide.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "BattleViewTestSupport.h"
#include "DevelopmentBackendSupport.h"
#include "battle_view/scene/BattleScreen.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "battle_view/scene/cBattleScene.h"
#include "engine/network/HttpClient.h"
#include "game/GameLogic.h"
#include "game/GameServices.h"
#include "game/GameSettings.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/menu/MenuScreens.h"
#include "screens/menu/cMainMenu.h"

namespace loop_test {

namespace {

std::string env(const char* name) {
  // getenv gives null for an unset variable, which a std::string must not be built from; unset and
  // empty read the same to callers.
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A hero the new account does not own, recruited the way the backend recruits one: its first
// card's ten copies, every deck variation as the content's default equip.
bool recruitHero(nlohmann::json& state, int heroId) {
  std::ifstream file(std::string(QUELLMOOR_SOURCE_DIR) + "/server/backend/src/generated/tables.json");
  // Parsing with exceptions off turns a missing or malformed file into a discarded value, which
  // the object check below reports as false.
  const nlohmann::json tables = nlohmann::json::parse(file, nullptr, false);
  if (!tables.is_object()) return false;
  for (const nlohmann::json& hero : tables["heroes"]) {
    if (hero["heroId"] != heroId) continue;
    nlohmann::json variations = nlohmann::json::array();
    for (const nlohmann::json& variation : hero["variations"]) variations.push_back(variation["equip"]);
    // JSON object keys are strings, so hero 1005 is stored under "1005", replacing an entry
    // already there. The owned cards equal the first variation's equip, so that deck is covered by
    // what the hero owns. Only the caller's copy changes; startAtMenu sends it back to the
    // backend.
    state["heroes"][std::to_string(heroId)] = {{"exp", 0}, {"cards", variations[0]}, {"variations", variations}};
    return true;
  }
  return false;
}

}  // namespace

void LoopSide::SetUp() {
  if (!std::getenv("QM_LOOP_SIDE")) GTEST_SKIP() << "run by the two-process loop test";
  FrameworkTest::SetUp();
  folder = env("QM_LOOP_DIR");
  side = env("QM_LOOP_SIDE");
  const nlohmann::json client = quellmoor::test::developmentBackendClient();
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  settings->setStringForKey(game_settings::kRealtimeHost.key, "127.0.0.1:" + env("QM_LOOP_REALTIME_PORT"));
  // The desktop store and games service sign with the keys the backend trusts, as the game
  // program sets them up.
  auto& desktop = platform::desktop::cDesktopApplication::shared()->services();
  desktop.store.signingKeyFile = client.value("storePrivateKeyFile", std::string());
  desktop.gamesService.tokenKeyFile = client.value("gamesServicePrivateKeyFile", std::string());
  auto* texts = cLocalization::sharedLocalization();
  for (const char* bundle : {"cardSkillName", "cardSkillDesc", "heroName"}) texts->addTextBundle(bundle);
  texts->setLocale(0);

  // What the game program installs, in its order; the battle clock steps with the frames.
  BattleSceneOptions& options = BattleSceneOptions::shared();
  // The options are shared by the whole process, so they start from their defaults here and are
  // put back to them in TearDown, which also drops the callback holding this fixture.
  options = BattleSceneOptions{};
  options.makeClock = [] { return std::make_unique<LockstepBattleClock>(); };
  options.replayDirectory = writable.string();
  // Winner and turn count are kept in the fixture because the battle scene may be gone by the time
  // playBattle or the test looks at them.
  options.onBattleEnd = [this](int winner, std::uint64_t, int turns) {
    battleWinner = winner;
    battleTurns = turns;
  };
  cGameLogicServices::install();
  battle_entry::BattleEntryGameLogic::install();
  setOnlineBattlePlayersBuilder(buildControllerModePlayers);
  mFactory = cBaseLayerDef::create();
  registerBattleScreen(*mFactory);
  battle_entry::registerBattleEntryScreens(*mFactory);
  registerMenuScreens(*mFactory);
  core->initScene(mFactory.get());
}

void LoopSide::TearDown() {
  if (HasFailure()) report("failure", "the side's own checks failed (see its log)");
  // TearDown also runs after a skipped SetUp; the folder has not been read then, and no result
  // file is written.
  if (!folder.empty()) {
    std::ofstream out(folder + "/" + side + ".out");
    for (const auto& [key, value] : mReport) out << key << " " << value << "\n";
  }
  using namespace std::chrono_literals;
  auto& client = engine::HttpClient::getInstance();
  // Requests still in flight get at most 100 pumps of 20 ms, about two seconds, while the game
  // services are still installed.
  for (int round = 0; round < 100 && client.pendingCount() > 0; ++round) client.pump(20ms);
  setOnlineBattlePlayersBuilder(nullptr);
  BattleSceneOptions::shared() = BattleSceneOptions{};
  cGameServices::install(nullptr);
  FrameworkTest::TearDown();
}

// The condition is tested before the deadline, so one met by the last frame still counts as
// success. False means the time ran out.
bool LoopSide::runUntil(const std::function<bool()>& done, double seconds) {
  using namespace std::chrono;
  const auto giveUp = steady_clock::now() + duration<double>(seconds);
  GameLogic* logic = GameLogic::Singleton();
  // Frames keep pace with the wall clock (at twice the game's frame rate), as on a device:
  // the screens time in frames, the controller's search and confirmation in wall time.
  const auto start = steady_clock::now();
  for (long frame = 1; !done(); ++frame) {
    if (steady_clock::now() > giveUp) return false;
    auto& client = engine::HttpClient::getInstance();
    if (client.pendingCount() > 0) client.pump(milliseconds(1));
    // A resource package downloads and unpacks on a worker: its frames wait for it.
    if (logic->isPatchingResources()) logic->waitForResourcePackageWork();
    frames(1);
    // Due times count from the start of the wait, not from the previous frame: after a slow frame
    // the next ones run without sleeping until they have caught up.
    std::this_thread::sleep_until(start + duration<double>(frame / kFramesPerSecond));
  }
  return true;
}

bool LoopSide::tapNode(engine::Node* node) {
  if (!node || !node->isVisible()) return false;
  driver->tap(battleview_test::centreOf(node));
  frames(1);
  return true;
}

bool LoopSide::tapName(const std::string& name) { return tapNode(driver->findByName(name)); }

std::string LoopSide::textOf(const std::string& name) const {
  auto* label = dynamic_cast<engine::Label*>(driver->findByName(name));
  // A missing label gives a marker text, so a failed comparison tells it apart from a label that
  // is empty.
  return label ? label->getString() : "<none>";
}

bool LoopSide::startAtMenu(const std::string& displayName) {
  GameLogic* logic = GameLogic::Singleton();
  logic->connectToParse();
  if (!runUntil([&] { return !logic->isActionInProgress("connectToParse"); })) {
    reportFailure("the backend did not answer the connect");
    return false;
  }
  logic->signUp(displayName, "");
  if (!runUntil([&] { return !logic->needSignUp(); })) {
    reportFailure("no account");
    return false;
  }
  logic->requestPlayerData();
  if (!runUntil([&] { return cGamePlayer::singleton()->getPlayerId() != 0; })) {
    reportFailure("no player id");
    return false;
  }
  playerId = cGamePlayer::singleton()->getPlayerId();
  // League 5 lists its rooms to its neighbours (leagues 1 and 2 meet only the computer).
  nlohmann::json state = quellmoor::test::developmentBackendTestControl({{"ledgerOf", playerId}})["state"];
  if (!state.is_object() || !recruitHero(state, 1005)) {
    reportFailure("the account's state could not be read");
    return false;
  }
  // The state goes back whole, as it was read plus the recruited hero, so the rest of the
  // account's state is kept.
  const nlohmann::json fields = {{"leagueId", 5}, {"topLeagueId", 5}, {"score", 700}, {"state", state}};
  if (quellmoor::test::developmentBackendTestControl({{"setFields", {{"playerId", playerId}, {"fields", fields}}}})
          .is_null()) {
    reportFailure("the backend's test hooks refused the account's league");
    return false;
  }
  logic->resetData();
  // The account was changed on the backend after the model had read it, so the client goes in
  // again through the loading screen.
  core->switchLayerTo(14);
  if (!runUntil([&] { return dynamic_cast<cMainMenu*>(core->currentLayer()) != nullptr; }, 120)) {
    reportFailure("the loading screen did not reach the main menu");
    return false;
  }
  return true;
}

bool LoopSide::playBattle() {
  battleview_test::ScriptedPerson person;
  return runUntil(
      [&] {
        auto* battle = dynamic_cast<cBattleScene*>(core->currentLayer());
        if (battle && battle->isInitialized()) person.act(*driver, battle);
        // Both halves are needed: no battle scene is on screen before the match opens either, and
        // a winner can be known while the scene is still up. battleWinner is not cleared here, so
        // it must be negative on entry.
        return !battle && battleWinner >= 0;
      },
      240);
}

int LoopSide::backendBalance(const std::string& currency) const {
  const nlohmann::json answer = quellmoor::test::developmentBackendTestControl({{"ledgerOf", playerId}});
  // -1 stands for an answer that is no object or a currency the balances do not list, which keeps
  // it apart from a balance of 0.
  return answer.is_object() ? answer["balances"].value(currency, -1) : -1;
}

int LoopSide::backendScore() {
  // The player data reply replaces the model's score with the backend's.
  GameLogic* logic = GameLogic::Singleton();
  logic->requestPlayerData();
  if (!runUntil([&] { return !logic->isActionInProgress("requestPlayerData"); }, 30)) return -1;
  return cGamePlayer::singleton()->getScore();
}

void LoopSide::announce(const std::string& what, const std::string& value) const {
  const std::string path = folder + "/" + side + "." + what;
  // The temporary stream closes at the end of this statement, so the text is complete before the
  // rename. A reader waiting for the final name never finds a half-written file.
  std::ofstream(path + ".part") << value;
  std::filesystem::rename(path + ".part", path);
}

std::string LoopSide::awaitGo() {
  const std::string path = folder + "/" + side + ".go";
  // Frames and network go on during the wait, so the client stays live. An empty result means 240
  // seconds passed or the file was empty. The file is not removed, so a later call returns at once
  // with what it holds then.
  if (!runUntil([&] { return std::filesystem::exists(path); }, 240)) return "";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void LoopSide::report(const std::string& key, const std::string& value) {
  // TearDown's general failure text therefore does not replace a more exact reason given earlier.
  // Other keys keep their latest value.
  if (key == "failure" && mReport.count(key)) return;  // the first reason counts
  mReport[key] = value;
}

}  // namespace loop_test
