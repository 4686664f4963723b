// A returning player's cold start: application, definitions, the whole start-up chain
// against the development backend, and the main menu built and drawn once (on the null
// renderer). Frames run on the test driver's clock, so the minimum display times the
// screens keep (the splash, the realtime retry pauses, the bar's fill) cost no wall time:
// what is measured is the work and the network. Target: at most 2 s on the machine of the
// repository. Needs a running backend (server/backend/start.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/cFont.h"
#include "game/GameLogic.h"
#include "game/GameServices.h"
#include "game/GameSettings.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/MenuScreens.h"
#include "screens/menu/cMainMenu.h"

namespace {

using namespace std::chrono_literals;

nlohmann::json clientSettings() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/client.json");
  if (!file) return {};
  return nlohmann::json::parse(file, nullptr, false);
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  const nlohmann::json client = clientSettings();
  if (!client.is_object()) {
    state.SkipWithError("no running development backend (server/backend/start.sh)");
    return;
  }
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    quellmoor::test::TempFolder folder;
    engine::TestDriver driver;
    auto* files = engine::FileUtils::getInstance();
    files->setContentRoot(QUELLMOOR_RESOURCES_DIR);
    files->setWritablePath(folder.path() + "/");
    engine::UserDefault::destroyInstance();
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
    settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
    cFont::sharedFont()->registerGameFonts();
    auto* texts = cLocalization::sharedLocalization();
    texts->setDirectoryPath2(0, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
    for (const char* bundle : {"userInterface", "cardSkillName", "cardSkillDesc", "heroName"})
      texts->addTextBundle(bundle);
    texts->setLocale(0);
    auto* core = platform::desktop::cDesktopApplication::shared();
    cGameLogicServices::install();
    engine::RefPtr<cBaseLayerDef> factory(cBaseLayerDef::create());
    registerMenuScreens(*factory);
    core->initScene(factory.get());

    // A returning player: the account exists and its user name is stored.
    GameLogic* logic = GameLogic::Singleton();
    auto& http = engine::HttpClient::getInstance();
    auto runUntil = [&](auto done) {
      for (int frame = 0; frame < 20000 && !done(); ++frame) {
        if (http.pendingCount() > 0) http.pump(5ms);
        if (logic->isPatchingResources()) logic->waitForResourcePackageWork();
        driver.advance(1);
      }
      return done();
    };
    // Making the account belongs to an earlier run of the game: its time is left out.
    std::chrono::duration<double> signUp{0};
    if (logic->needSignUp()) {
      const auto before = std::chrono::steady_clock::now();
      logic->connectToParse();
      runUntil([&] { return !logic->isActionInProgress("connectToParse"); });
      logic->signUp("Bench", "");
      runUntil([&] { return !logic->needSignUp(); });
      logic->resetData();
      signUp = std::chrono::steady_clock::now() - before;
    }
    core->switchLayerTo(14);
    const bool arrived = runUntil([&] { return dynamic_cast<cMainMenu*>(core->currentLayer()) != nullptr; });
    driver.advance(1);  // the menu's first frame
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start - signUp).count();
    if (!arrived) state.SkipWithError("the main menu never came");
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
  }
  engine::setLogSink({});
}

// One cold start per process: the controller and the backend client are process-wide.
BENCHMARK(BM_ColdStartToMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
