#include "MenuTestSupport.h"

#include "engine/core/UserDefault.h"
#include "engine/render/GLRenderer.h"
#include "framework/core/cDateTime.h"
#include "framework/services/cFont.h"
#include "game/backend/cBackend.h"
#include "game/db/DBValues.h"
#include "screens/menu/cMainBG.h"
#include "tests/screens/FreshGameController.h"
#include "tests/screens/RealtimeUpServices.h"

namespace menu_test {

void MenuTest::SetUp() {
  FrameworkTest::SetUp();
  // The game's font map, as the game loads it at start: texts are measured and drawn in the
  // fonts a player sees.
  cFont::registerSystemFonts("font/SystemFonts.xml");
  if (mDrawn) {
    view = engine::GLView::create(engine::GLView::Options{"menu", 1334, 750, true});
    ASSERT_NE(view, nullptr);
  }
  configureBackend();
  screens_test::freshGameController();
  // The menu's background carries its rings' angles from one menu to the next: a fresh
  // process starts them at rest.
  cMainBG::storedAngles() = {};
  peer.setHandler([this](const ReceivedRequest& request) {
    std::lock_guard<std::mutex> lock(mMutex);
    const std::string functions = "/1/functions/";
    if (request.path.rfind(functions, 0) == 0) {
      const std::string function = request.path.substr(functions.size());
      if (auto failing = mCloudFailures.find(function); failing != mCloudFailures.end())
        return ScriptedReply{200, R"({"result":{"replyStr":")" + failing->second + R"("}})"};
      auto found = mCloud.find(function);
      const std::string fields = found == mCloud.end() ? std::string() : found->second;
      return ScriptedReply{200, R"({"result":{"replyStr":"","serverTime":")" + serverTime() + "\"" +
                                    (fields.empty() ? "" : "," + fields) + "}}"};
    }
    if (request.path == "/1/users") {
      const bool around = request.rawQuery().find("skip=") != std::string::npos;
      return ScriptedReply{200, R"({"results":)" + (around ? mAroundUsers : mTopUsers) + R"(,"count":0})"};
    }
    if (request.path == "/1/config") return ScriptedReply{200, R"({"params":{)" + mConfig + "}}"};
    const std::string classes = "/1/classes/";
    if (request.path.rfind(classes, 0) == 0) {
      auto found = mRows.find(request.path.substr(classes.size()));
      return ScriptedReply{
          200, R"({"results":)" + (found == mRows.end() ? std::string("[]") : found->second) + R"(,"count":0})"};
    }
    return ScriptedReply{200, R"({"results":[],"count":0})"};
  });
  auto* texts = cLocalization::sharedLocalization();
  for (const char* bundle : {"cardSkillName", "cardSkillDesc", "heroName"}) texts->addTextBundle(bundle);
  texts->setLocale(0);
  cGameLogicServices::install();
  if (realtimeUp) {
    static screens_test::RealtimeUpServices* up = new screens_test::RealtimeUpServices(*cGameServices::shared());
    cGameServices::install(up);
  }
  factory = cBaseLayerDef::create();
  registerMenuScreens(*factory);
  for (int id : {1, 13, 15, 16, 18, 19, 20, 22, 24})
    if (!realScreens.count(id) && !absentScreens.count(id))
      factory->registerScreen(id, [this, id] { return new ArrivalScreen(id, arrivals); });
  core->initScene(factory.get());
}

void MenuTest::configureBackend() {
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(game_settings::kBackendHost.key, peer.host());
  settings->setStringForKey(game_settings::kBackendCaFile.key, peer.caFile());
}

void MenuTest::TearDown() {
  // Requests still in flight are answered first: the client would wait for them at exit.
  using namespace std::chrono_literals;
  auto& client = engine::HttpClient::getInstance();
  // Their replies are handled here too, by frames: an action left in progress would refuse the
  // next test's request of the same name (the controller lives as long as the process).
  for (int round = 0; round < 100 && client.pendingCount() > 0; ++round) {
    client.pump(20ms);
    frames(1);
  }
  frames(1);
  // A screen that asks on every frame (the draw shop with no running event) has sent again:
  // with no frame listener left, that request is answered too before the peer goes.
  cApplication::sharedApplication()->removeAllEvents();
  for (int round = 0; round < 100 && client.pendingCount() > 0; ++round) client.pump(20ms);
  cGameServices::install(nullptr);
  cApplication::destroySharedApplication();
  view.reset();
  FrameworkTest::TearDown();
}

engine::Image MenuTest::picture(const std::string& name) {
  engine::Image pixels = view->getRenderer().readFramePixels();
  if (const std::string path = testsupport::screenshotPath(name); !path.empty()) pixels.saveToPng(path);
  return pixels;
}

std::string MenuTest::serverTime() const {
  return formatBackendDate(cDateTime(static_cast<int64_t>(std::time(nullptr))));
}

void MenuTest::cloud(const std::string& function, const std::string& resultFields) {
  std::lock_guard<std::mutex> lock(mMutex);
  mCloud[function] = resultFields;
}

void MenuTest::cloudFails(const std::string& function, const std::string& replyStr) {
  std::lock_guard<std::mutex> lock(mMutex);
  mCloudFailures[function] = replyStr;
}

void MenuTest::users(const std::string& topRowsJson, const std::string& aroundRowsJson) {
  std::lock_guard<std::mutex> lock(mMutex);
  mTopUsers = topRowsJson;
  mAroundUsers = aroundRowsJson;
}

void MenuTest::config(const std::string& paramsJson) {
  std::lock_guard<std::mutex> lock(mMutex);
  mConfig = paramsJson;
}

void MenuTest::rows(const std::string& className, const std::string& rowsJson) {
  std::lock_guard<std::mutex> lock(mMutex);
  mRows[className] = rowsJson;
}

std::vector<ReceivedRequest> MenuTest::requestsTo(const std::string& path) const {
  std::vector<ReceivedRequest> found;
  for (const ReceivedRequest& request : peer.requests())
    if (request.path == path) found.push_back(request);
  return found;
}

bool MenuTest::runUntil(const std::function<bool()>& done, int maxFrames) {
  using namespace std::chrono_literals;
  for (int frame = 0; frame < maxFrames && !done(); ++frame) {
    auto& client = engine::HttpClient::getInstance();
    if (client.pendingCount() > 0) client.pump(20ms);
    // A resource package downloads and unpacks on a worker: its frames wait for it.
    if (GameLogic::Singleton()->isPatchingResources()) GameLogic::Singleton()->waitForResourcePackageWork();
    frames(1);
  }
  return done();
}

void MenuTest::awaitReplies() {
  auto& client = engine::HttpClient::getInstance();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (client.pendingCount() > 0 && std::chrono::steady_clock::now() < giveUp)
    client.pump(std::chrono::milliseconds(100));
}

void MenuTest::tapNode(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  driver->tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

void MenuTest::returningPlayer(int gold, int gem, int dust) {
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, "returning-user");
  cloud("requestPlayerData", R"("user":{"createdAt":"2026-12-01T10:00:00.000Z","playerId":77,"score":950,)"
                             R"("leagueId":6,"topLeagueId":7,"displayName":"Wanda","gold":)" +
                                 std::to_string(gold) + R"(,"gem":)" + std::to_string(gem) + R"(,"token":3,"dust":)" +
                                 std::to_string(dust) + R"(,"type":"Player"},"heroAr":[],"heroVariationAr":[])");
}

}  // namespace menu_test
