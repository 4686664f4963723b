#pragma once
// The collection screens opened through the real screen factory on the test driver, with
// the process's game controller signed up as a new player on the development backend.
// Screens that are not ours record their arrival.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameworkTestSupport.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Value.h"
#include "engine/network/HttpClient.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "framework/screen/cBaseLayerDef.h"

class cMainMenu;

namespace collection_test {

// A file the development backend's start.sh wrote for clients (client.json, settings.json) in
// the data folder of this run ($QM_BACKEND_DATA, else the build's); null when it is not there.
nlohmann::json backendFile(const char* name);

class ArrivalScreen : public cBaseLayer {
 public:
  ArrivalScreen(int id, std::vector<std::pair<int, int>>& arrivals) : mId(id), mArrivals(arrivals) { init(); }
  void onInit(engine::Ref* argument) override {
    auto* number = dynamic_cast<engine::Integer*>(argument);
    mArrivals.emplace_back(mId, number ? number->intValue() : -1);
  }

 private:
  int mId;
  std::vector<std::pair<int, int>>& mArrivals;
};

class CollectionTest : public testsupport::FrameworkTest {
 protected:
  // With `drawn`, frames are drawn by GL into an offscreen window (for screenshots).
  explicit CollectionTest(bool drawn = false) : mDrawn(drawn) {}
  void SetUp() override;
  void TearDown() override;

  // Frames at 1/60 s with the network given time between them, until `done` holds.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 1500);
  // The network and frames until no request is in flight.
  void settle();
  void tapNode(engine::Node* node);
  // The backend's master-key test hooks ("setFields" of the signed-up player and the like):
  // the answer, null when refused.
  nlohmann::json testControl(const nlohmann::json& params);
  // Switches to a screen and runs until it is the current one.
  cBaseLayer* open(int screenId, engine::Ref* argument);
  // Opens the main menu (registered by the test) and lets it settle: the games-service
  // sign-in's own message, which is not the menu's, closed. Null when it did not open.
  cMainMenu* openMainMenu();
  template <class Screen>
  Screen* current() const {
    return dynamic_cast<Screen*>(core->currentLayer());
  }

  // The last drawn frame; kept as $QUELLMOOR_SCREENSHOTS/<test suite>/<name>.png when set.
  engine::Image picture(const std::string& name);

  nlohmann::json client;
  engine::RefPtr<cBaseLayerDef> factory;
  std::vector<std::pair<int, int>> arrivals;
  std::unique_ptr<engine::GLView> view;

 private:
  bool mDrawn;
};

// The network held still: replies wait until it is let go (the frame loop polls nothing).
struct HeldNetwork {
  HeldNetwork() { engine::FrameLoop::getInstance()->getScheduler().pauseTarget(&engine::HttpClient::getInstance()); }
  ~HeldNetwork() { engine::FrameLoop::getInstance()->getScheduler().resumeTarget(&engine::HttpClient::getInstance()); }
  HeldNetwork(const HeldNetwork&) = delete;
  HeldNetwork& operator=(const HeldNetwork&) = delete;
};

}  // namespace collection_test
