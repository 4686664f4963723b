// The game flow against the development backend (server/backend/start.sh, found through
// QM_BACKEND_DATA or the test run's data folder): a returning player's whole start-up
// chain from connect to the draw-event campaign, and one card draw from request to the
// applied reply. Without a running backend the benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "BenchSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Value.h"
#include "engine/network/HttpClient.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/backend/cBackend.h"
#include "model/cGamePlayer.h"

namespace {

using namespace std::chrono_literals;

// Hears every controller event and counts it by id.
class EventCounter : public engine::Ref, public cEventListener {
 public:
  EventCounter(int id, std::vector<std::size_t>& counts) : _id(id), _counts(counts) {}
  void onEvent(engine::Ref*) { ++_counts[static_cast<std::size_t>(_id)]; }

 private:
  int _id;
  std::vector<std::size_t>& _counts;
};

// A controller on the development backend with a player already signed up.
class Session {
 public:
  bool open(benchmark::State& state) {
    client = quellmoor::bench::backendClientSettings();
    if (!client.is_object()) {
      state.SkipWithError("no development backend running (server/backend/start.sh; QM_BACKEND_DATA)");
      for (auto _ : state) {  // skipped: ends at once
      }
      return false;
    }
    quellmoor::bench::useBackend(client);
    engine::FileUtils::getInstance()->addSearchPath(QUELLMOOR_RESOURCES_DIR, true);
    backend = cBackend::create(http);
    logic = GameLogic::create(backend.get());
    for (int id = GameLogicEvent::kFirst; id <= GameLogicEvent::kLast; ++id) {
      _counters.push_back(engine::makeRef<EventCounter>(id, _counts));
      logic->addEvent(id, _counters.back().get(), event_handler(EventCounter::onEvent), true);
    }
    logic->loadDefinitionFiles();
    logic->connectToParse();
    bool ready = until(GameLogicEvent::ConnectParseSuccess);
    if (ready) logic->signUp("Bench", "");
    ready = ready && until(GameLogicEvent::SignUpSuccess);
    if (ready) logic->requestPlayerData();
    ready = ready && until(GameLogicEvent::RequestPlayerDataSuccess);
    if (!ready) {
      state.SkipWithError("the development backend does not answer");
      for (auto _ : state) {  // skipped: ends at once
      }
    }
    return ready;
  }

  // Frames until the controller has raised `event`; false when a failure event (1 to 5)
  // came first.
  bool until(int event) {
    const std::vector<std::size_t> before = _counts;
    for (int round = 0; round < 5000; ++round) {
      if (_counts[static_cast<std::size_t>(event)] > before[static_cast<std::size_t>(event)]) return true;
      for (int failure = GameLogicEvent::ConnectingError; failure <= GameLogicEvent::ActionFail; ++failure)
        if (_counts[static_cast<std::size_t>(failure)] > before[static_cast<std::size_t>(failure)]) return false;
      engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
      cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
      backend->updateRequests();
      if (logic->isPatchingResources()) logic->waitForResourcePackageWork();
      http.pump(5ms);
    }
    return false;
  }

  // The backend's test hooks (master key of its settings): enough gold for any run.
  void giveGold() {
    std::ifstream file(quellmoor::bench::backendDataFolder() + "/settings.json");
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = client["serverURL"].get<std::string>() + "/functions/testControl";
    request.caFile = client["caFile"].get<std::string>();
    request.headers = {"X-Parse-Application-Id: " + client["applicationId"].get<std::string>(),
                       "X-Parse-Master-Key: " + (settings.is_object() ? settings.value("masterKey", "") : ""),
                       "Content-Type: application/json"};
    request.body =
        nlohmann::json{
            {"setFields", {{"playerId", cGamePlayer::singleton()->getPlayerId()}, {"fields", {{"gold", 1000000000}}}}}}
            .dump();
    http.send(request, {});
    while (http.pendingCount() > 0) http.pump(20ms);
    logic->requestPlayerData();
    until(GameLogicEvent::RequestPlayerDataSuccess);
  }

  nlohmann::json client;
  engine::HttpClient http;
  engine::RefPtr<cBackend> backend;
  engine::RefPtr<GameLogic> logic;

 private:
  std::vector<std::size_t> _counts = std::vector<std::size_t>(GameLogicEvent::kLast + 1, 0);
  std::vector<engine::RefPtr<EventCounter>> _counters;
};

void BM_ReturningPlayerStartUpChain(benchmark::State& state) {
  quellmoor::bench::Environment environment;
  Session session;
  if (!session.open(state)) return;
  GameLogic& logic = *session.logic;
  const std::pair<void (GameLogic::*)(), int> chain[] = {
      {&GameLogic::connectToParse, GameLogicEvent::ConnectParseSuccess},
      {&GameLogic::requestGameConfig, GameLogicEvent::RequestGameConfigSuccess},
      {&GameLogic::requestCardDefData, GameLogicEvent::RequestCardDefDataSuccess},
      {&GameLogic::patchResourceFiles, GameLogicEvent::PatchResourceFileSuccess},
      {&GameLogic::login, GameLogicEvent::LoginSuccess},
      {&GameLogic::requestPlayerData, GameLogicEvent::RequestPlayerDataSuccess},
      {&GameLogic::requestDrawEventHero, GameLogicEvent::RequestDrawEventHeroSuccess},
  };
  for (auto _ : state) {
    // Time from connect to the draw-event campaign, the last event the loading screen waits for.
    for (const auto& [start, event] : chain) {
      (logic.*start)();
      if (!session.until(event)) {
        state.SkipWithError("a step of the chain failed");
        break;
      }
    }
  }
}
BENCHMARK(BM_ReturningPlayerStartUpChain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawRoundTrip(benchmark::State& state) {
  quellmoor::bench::Environment environment;
  Session session;
  if (!session.open(state)) return;
  GameLogic& logic = *session.logic;
  logic.requestGameConfig();
  session.until(GameLogicEvent::RequestGameConfigSuccess);
  session.giveGold();
  for (auto _ : state) {
    logic.drawCards(true, 1);
    if (!session.until(GameLogicEvent::DrawCardsSuccess)) state.SkipWithError("a draw was refused");
  }
}
BENCHMARK(BM_DrawRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
