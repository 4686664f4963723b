/*
 * Brings up a game signed in as a new player on the development backend and drives it from the
 * test's own thread. SetUp stores the backend's connection settings, walks the loading chain one
 * request at a time and hands the scene a factory of screens. Tests then move with runUntil, which
 * advances real frames, or settle, which empties the network and main-thread queues. Both work on
 * the shared HttpClient, while testControl talks to the backend through a client of its own.
 * TearDown lets pending requests finish before it dismantles the services and the application.
 */
#include "CollectionTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/FrameLoop.h"
#include "engine/network/HttpClient.h"
#include "engine/render/GLRenderer.h"
#include "framework/core/cDateTime.h"
#include "framework/dialogs/cDialogs.h"
#include "game/GameLogic.h"
#include "game/GameServices.h"
#include "game/GameSettings.h"
#include "game/config/NewGameConfig.h"
#include "screens/collection/CollectionScreens.h"
#include "screens/menu/cMainMenu.h"
#include "tests/screens/FreshGameController.h"
#include "tests/screens/RealtimeUpServices.h"

namespace collection_test {

// An empty QM_BACKEND_DATA counts as unset. With exceptions off, malformed JSON gives a discarded
// value rather than null, so callers check is_object() instead of is_null().
nlohmann::json backendFile(const char* name) {
  const char* variable = std::getenv("QM_BACKEND_DATA");
  std::ifstream file(std::string(variable && *variable ? variable : QUELLMOOR_BACKEND_TEST_DATA) + "/" + name);
  return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}

void CollectionTest::SetUp() {
  FrameworkTest::SetUp();
  if (mDrawn) {
    view = engine::GLView::create(engine::GLView::Options{"collection", 1334, 750, true});
    ASSERT_NE(view, nullptr);
  }
  client = backendFile("client.json");
  ASSERT_TRUE(client.is_object()) << "no running development backend (server/backend/start.sh)";
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(game_settings::kBackendHost.key, client["host"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendApplicationId.key, client["applicationId"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendRestKey.key, client["restKey"].get<std::string>());
  settings->setStringForKey(game_settings::kBackendCaFile.key, client["caFile"].get<std::string>());
  screens_test::freshGameController();
  auto* texts = cLocalization::sharedLocalization();
  for (const char* bundle : {"cardSkillName", "cardSkillDesc", "heroName"}) texts->addTextBundle(bundle);
  texts->setLocale(0);
  cGameLogicServices::install();
  // Being static, the wrapper is built in the first SetUp of the process and reused by later ones;
  // the install below runs each time because TearDown installs null.
  static screens_test::RealtimeUpServices* up = new screens_test::RealtimeUpServices(*cGameServices::shared());
  cGameServices::install(up);
  NewGameConfig::Singleton()->setParams(nullptr);

  // The loading screen's chain, for a new player.
  GameLogic* logic = GameLogic::Singleton();
  // Each settle lets the replies to one step arrive before the next step is issued.
  logic->connectToParse();
  settle();
  logic->requestGameConfig();
  settle();
  logic->requestCardDefData();
  settle();
  logic->loadDefinitionFiles();
  logic->signUp("Collector", "");
  settle();
  logic->requestPlayerData();
  settle();

  factory = cBaseLayerDef::create();
  registerCollectionScreens(*factory);
  // Registered before the derived SetUp goes on, so a test can register a real screen under the
  // same id afterwards, as the chat test does with 15. The lambda holds the fixture, whose
  // arrivals list the screens write into.
  for (int id : {13, 15, 19, 23, 24})
    factory->registerScreen(id, [this, id] { return new ArrivalScreen(id, arrivals); });
  core->initScene(factory.get());
}

void CollectionTest::TearDown() {
  using namespace std::chrono_literals;
  auto& client = engine::HttpClient::getInstance();
  // Bounded at 100 rounds, so a request that never completes cannot hang the teardown.
  for (int round = 0; round < 100 && client.pendingCount() > 0; ++round) client.pump(20ms);
  cGameServices::install(nullptr);
  cApplication::destroySharedApplication();
  view.reset();
  FrameworkTest::TearDown();
}

bool CollectionTest::runUntil(const std::function<bool()>& done, int maxFrames) {
  using namespace std::chrono_literals;
  // The condition is tested before each frame: one that already holds runs no frame at all.
  for (int frame = 0; frame < maxFrames && !done(); ++frame) {
    auto& client = engine::HttpClient::getInstance();
    if (client.pendingCount() > 0) client.pump(20ms);
    frames(1);
  }
  return done();
}

void CollectionTest::settle() {
  using namespace std::chrono_literals;
  auto& client = engine::HttpClient::getInstance();
  for (int round = 0; round < 3000; ++round) {
    engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
    cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
    // Checked after the drain and the frame event, since either may start a new request. Both
    // counts must be zero in the same round.
    if (client.pendingCount() == 0 && engine::FrameLoop::getInstance()->getMainThreadQueue().pending() == 0) return;
    client.pump(20ms);
  }
  // Not fatal: the test carries on after the 3000 rounds, marked as failed.
  ADD_FAILURE() << "still busy";
}

engine::Image CollectionTest::picture(const std::string& name) {
  // Needs the fixture built with drawn set; otherwise view is null.
  engine::Image pixels = view->getRenderer().readFramePixels();
  if (const std::string path = testsupport::screenshotPath(name); !path.empty()) pixels.saveToPng(path);
  return pixels;
}

nlohmann::json CollectionTest::testControl(const nlohmann::json& params) {
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = client["serverURL"].get<std::string>() + "/functions/testControl";
  request.caFile = client["caFile"].get<std::string>();
  request.headers = {"X-Parse-Application-Id: " + client["applicationId"].get<std::string>(),
                     "X-Parse-Master-Key: " + backendFile("settings.json").value("masterKey", std::string()),
                     "Content-Type: application/json"};
  request.body = params.dump();
  // A separate client keeps this request out of the shared pending count, and it is pumped here
  // directly, so it also works under HeldNetwork. The loop ends only when nothing is pending,
  // which keeps the captured answer alive for the callback.
  engine::HttpClient hooks;
  nlohmann::json answer;
  hooks.send(request, [&answer](const engine::HttpResponse& response) {
    auto parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (response.isSuccess() && parsed.is_object()) answer = parsed["result"];
  });
  while (hooks.pendingCount() > 0) hooks.pump(std::chrono::milliseconds(50));
  return answer;
}

void CollectionTest::tapNode(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  driver->tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

cBaseLayer* CollectionTest::open(int screenId, engine::Ref* argument) {
  engine::RefPtr<engine::Ref> kept(argument);
  cApplication::sharedApplication()->switchLayerTo(screenId, argument);
  // The result is not checked: after a timeout, open returns whatever layer is current, so callers
  // verify its type.
  runUntil([&] {
    auto* screen = dynamic_cast<cSceneBase*>(core->currentLayer());
    return screen && screen->getScreenId() == screenId;
  });
  driver->advanceTime(1.5f, 0.1f);  // the opening animations (coarse steps: drawn frames are slow)
  return core->currentLayer();
}

cMainMenu* CollectionTest::openMainMenu() {
  open(cMainMenu::kScreenId, nullptr);
  settle();
  auto* menu = current<cMainMenu>();
  driver->advanceTime(2.0f, 0.05f);
  // Closes every cPopupOK directly on the menu, whatever raised it. A test that must leave such a
  // message standing uses open instead.
  if (menu)
    for (engine::Node* child : menu->getChildren())
      if (auto* message = dynamic_cast<cPopupOK*>(child)) message->close();
  driver->advanceTime(0.5f, 0.05f);
  return menu;
}

}  // namespace collection_test
