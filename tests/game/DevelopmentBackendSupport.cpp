/*
 * Connects a real game controller to the development backend through the JSON files its start
 * script writes. SetUp stores the connection settings first, then creates the backend, the
 * controller and the event recorder. Tests act through call and testControl; run alternates frames
 * with network pumping until both are idle. The test hooks use an HTTP client of their own and
 * wait for their answer themselves.
 */
#include "DevelopmentBackendSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "GameFlowTestSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Json.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "game/GameSettings.h"
#include "game/config/NewGameConfig.h"
#include "model/cGamePlayer.h"

namespace quellmoor::test {

namespace {

std::string dataFolder() {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  // An empty variable counts as unset, so both cases fall back to the folder compiled in.
  return variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA;
}

nlohmann::json readJson(const std::string& path) {
  std::ifstream file(path);
  // A missing file gives null and unparsable text a discarded value, since exceptions are off;
  // neither is an object, which is what SetUp tests for.
  if (!file) return {};
  return nlohmann::json::parse(file, nullptr, false);
}

}  // namespace

nlohmann::json developmentBackendClient() { return readJson(dataFolder() + "/client.json"); }
nlohmann::json developmentBackendSettings() { return readJson(dataFolder() + "/settings.json"); }

void DevelopmentBackendTest::SetUp() {
  client = developmentBackendClient();
  ASSERT_TRUE(client.is_object()) << "no running backend (server/backend/start.sh) on " << dataFolder();
  auto* stored = engine::UserDefault::getInstance();
  stored->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  engine::FileUtils::getInstance()->addSearchPath(QUELLMOOR_RESOURCES_DIR, true);
  NewGameConfig::Singleton()->setParams(nullptr);
  backend = cBackend::create(http);
  logic = GameLogic::create(backend.get());
  logic->loadDefinitionFiles();
  logic->resetData();
  auto recorder = engine::makeRef<EventRecorder>(heard);
  recorder->listenTo(*logic);
  // The local reference ends with SetUp; the member keeps the recorder alive for the test.
  _recorder = recorder;
}

void DevelopmentBackendTest::run() { run(*logic, *backend, http); }

void DevelopmentBackendTest::run(GameLogic& logic, cBackend& backend, engine::HttpClient& client) {
  using namespace std::chrono_literals;
  for (int round = 0; round < 3000; ++round) {
    engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
    cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
    backend.updateRequests();
    // A patching round waits for the package work and skips both the idle check and the pump, so
    // the next round starts with a drain.
    if (logic.isPatchingResources()) {
      logic.waitForResourcePackageWork();
      continue;
    }
    // Both have to be empty: a queued main-thread task may still send a request.
    if (client.pendingCount() == 0 && engine::FrameLoop::getInstance()->getMainThreadQueue().pending() == 0) return;
    client.pump(20ms);
  }
  ADD_FAILURE() << "still busy";
}

nlohmann::json developmentBackendTestControl(const nlohmann::json& params) {
  const nlohmann::json client = developmentBackendClient();
  const nlohmann::json settings = developmentBackendSettings();
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = client["serverURL"].get<std::string>() + "/functions/testControl";
  request.caFile = client["caFile"].get<std::string>();
  request.headers = {"X-Parse-Application-Id: " + client["applicationId"].get<std::string>(),
                     "X-Parse-Master-Key: " + settings.value("masterKey", std::string()),
                     "Content-Type: application/json"};
  request.body = params.dump();
  engine::HttpClient hooks;
  nlohmann::json answer;
  // The callback writes to a local, so the loop below must finish before the return. A failed
  // status, an unparsable body or an absent result leaves the answer null.
  hooks.send(request, [&answer](const engine::HttpResponse& response) {
    auto parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (response.isSuccess() && parsed.is_object()) answer = parsed["result"];
  });
  while (hooks.pendingCount() > 0) hooks.pump(std::chrono::milliseconds(50));
  return answer;
}

nlohmann::json DevelopmentBackendTest::testControl(const nlohmann::json& params) {
  return developmentBackendTestControl(params);
}

engine::RefPtr<engine::Dictionary> DevelopmentBackendTest::call(const std::string& function,
                                                                engine::Dictionary* params) {
  engine::RefPtr<engine::Dictionary> sent(logic->mergeCloudCodeHeader(engine::Dictionary::create()));
  if (params)
    for (const auto& entry : *params) sent->setObject(entry.value.get(), entry.key);
  engine::RefPtr<engine::Dictionary> result;
  backend->parseCloudFunction(
      function, sent.get(),
      [&result](engine::Dictionary*, engine::Ref* reply) {
        result = engine::RefPtr<engine::Dictionary>(dynamic_cast<engine::Dictionary*>(reply));
      },
      3, 0);
  // The reply lambda holds result by reference, so everything must settle before the return; a
  // reply that is not a dictionary leaves it null.
  run();
  return result;
}

}  // namespace quellmoor::test
