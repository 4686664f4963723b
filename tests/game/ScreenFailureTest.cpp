// A request that fails its attempts reaches the open screen's connection popup, and the
// popup's OK sends it again: the screen base, the game's services, the controller and
// the backend client together, against a real HTTPS peer.
#include <chrono>

#include "../framework/FrameworkTestSupport.h"
#include "TestHttpsPeer.h"
#include "engine/network/HttpClient.h"
#include "framework/dialogs/cDialogs.h"
#include "game/GameLogic.h"
#include "game/GameServices.h"
#include "game/GameSettings.h"
#include "game/backend/cBackend.h"

namespace {

using namespace std::chrono_literals;
using quellmoor::test::ScriptedReply;

class PlainScreen : public cSceneBase {
 public:
  explicit PlainScreen(int id) : cSceneBase(id, false) {}
  void onEnterAnimation() override {}
};

class ScreenFailureTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(game_settings::kBackendHost.key, peer.host());
    settings->setStringForKey(game_settings::kBackendCaFile.key, peer.caFile());
    // The process's backend client read the settings of the first test that used it.
    cBackend::sharedBackend()->init();
    cGameLogicServices::install();
    GameLogic::Singleton()->offlineMode = true;  // no realtime reconnect on opening a screen
    factory = cBaseLayerDef::create();
    factory->registerScreen(15, [] { return new PlainScreen(15); });
    core->initScene(factory.get());
  }

  // Frames, with the network given time between them, until `done` holds.
  template <class Done>
  bool runUntil(Done done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) {
      engine::HttpClient::getInstance().pump(20ms);
      // The process's client sends its retries from the frame update it scheduled when it was
      // made, on the frame loop of the test that made it: this test's frames do not run it.
      cBackend::sharedBackend()->updateRequests();
      frames(1);
    }
    return done();
  }

  quellmoor::test::TestHttpsPeer peer;
  engine::RefPtr<cBaseLayerDef> factory;
};

TEST_F(ScreenFailureTest, TheConnectionPopupSendsTheFailedRequestAgain) {
  core->switchLayerTo(15);
  advance(0.2f);
  auto* screen = dynamic_cast<PlainScreen*>(core->currentLayer());
  ASSERT_NE(screen, nullptr);

  peer.queueReplies({{500, ""}, {503, ""}, {200, "garbage"}, {200, R"({"result":{"replyStr":"ok"}})"}});
  GameLogic* logic = GameLogic::Singleton();
  bool replied = false;
  ASSERT_TRUE(logic->startAction("login"));  // three attempts, no pause
  logic->sendCloudFunction("login", nullptr, [&](engine::Dictionary*, engine::Dictionary*) { replied = true; });

  ASSERT_TRUE(runUntil([&] { return screen->getGlobalPopup() != nullptr; }));
  EXPECT_EQ(peer.requestCount(), 3u);
  EXPECT_EQ(screen->getGlobalPopup()->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "SCENE_BASE_CONNECTION_FAIL"));
  EXPECT_FALSE(replied);

  advance(0.4f);  // the popup has opened
  cButton* ok = screen->getGlobalPopup()->getOKButton();
  const engine::Size size = ok->getContentSize();
  driver->tap(ok->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  ASSERT_TRUE(runUntil([&] { return replied; }));
  EXPECT_EQ(peer.requestCount(), 4u);
  EXPECT_EQ(cBackend::sharedBackend()->getPendingRequestCount(), 0u);
  EXPECT_EQ(screen->getGlobalPopup(), nullptr);
}

}  // namespace
