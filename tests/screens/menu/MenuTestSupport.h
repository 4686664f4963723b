#pragma once
// The menu screens opened through the real screen factory on the test driver, with the
// process's game controller talking to a scripted loopback backend: every cloud function
// answers "ok" unless a test scripts it, every query answers no rows. Screens the menu
// leads to but that are not ours record their arrival.

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FrameworkTestSupport.h"
#include "TestHttpsPeer.h"
#include "engine/core/Value.h"
#include "engine/network/HttpClient.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "framework/screen/cBaseLayerDef.h"
#include "game/GameLogic.h"
#include "game/GameServices.h"
#include "game/GameSettings.h"
#include "screens/menu/MenuScreens.h"

namespace menu_test {

using quellmoor::test::ReceivedRequest;
using quellmoor::test::ScriptedReply;

// A screen that only records that it was shown and with which integer argument (-1: none).
class ArrivalScreen : public cBaseLayer {
 public:
  ArrivalScreen(int id, std::vector<std::pair<int, int>>& arrivals) : mId(id), mArrivals(arrivals) { init(); }
  void onInit(engine::Ref* argument) override {
    auto* number = dynamic_cast<engine::Integer*>(argument);
    mArrivals.emplace_back(mId, number ? number->getValue() : -1);
  }

 private:
  int mId;
  std::vector<std::pair<int, int>>& mArrivals;
};

class MenuTest : public testsupport::FrameworkTest {
 protected:
  // With `drawn`, frames are drawn by GL into an offscreen window (for screenshots).
  explicit MenuTest(bool drawn = false) : mDrawn(drawn) {}
  void SetUp() override;
  void TearDown() override;
  // Points the backend client's settings at the scripted peer; a test of the development
  // backend points them there instead.
  virtual void configureBackend();

  // Answers a cloud function with these result fields from now on.
  void cloud(const std::string& function, const std::string& resultFields);
  // Answers a cloud function with a failing status word ("actionFail") from now on.
  void cloudFails(const std::string& function, const std::string& replyStr);
  // Answers a class query ("DEF_IAP") with these rows.
  void rows(const std::string& className, const std::string& rowsJson);
  // Answers the user queries (the rank lists): `around` for those that skip ahead.
  void users(const std::string& topRowsJson, const std::string& aroundRowsJson);
  // The remote configuration's parameters (a JSON object's members).
  void config(const std::string& paramsJson);
  std::vector<ReceivedRequest> requestsTo(const std::string& path) const;
  int cloudCalls(const std::string& function) const {
    return static_cast<int>(requestsTo("/1/functions/" + function).size());
  }

  // Frames at 1/60 s with the network given time between them, until `done` holds.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 1200);
  // The network alone, with no frame, until nothing is in flight (a guard of two minutes
  // against a hang): however long a loaded machine takes to answer, the screens' clocks
  // stand still meanwhile, so a reply reaches them at the same frame every run.
  void awaitReplies();
  void tapNode(engine::Node* node);
  // A returning player: a stored user name, and player data with these currencies.
  void returningPlayer(int gold, int gem, int dust);

  std::string serverTime() const;
  // The last drawn frame (drawn fixtures only); kept as $QUELLMOOR_SCREENSHOTS/<test suite>/<name>.png when set.
  engine::Image picture(const std::string& name);

  quellmoor::test::TestHttpsPeer peer;
  engine::RefPtr<cBaseLayerDef> factory;
  std::vector<std::pair<int, int>> arrivals;
  // The menu's own screens shown for real; every other screen id records its arrival.
  std::set<int> realScreens{15, 18};
  // Screens this build lacks (the test screens of a normal build): never registered.
  std::set<int> absentScreens;
  // Whether the realtime service answers (until the game has a realtime client, its
  // stand-in fails every connect and the screen base ends with a popup over the screen).
  bool realtimeUp = false;

  std::unique_ptr<engine::GLView> view;

 private:
  bool mDrawn;
  mutable std::mutex mMutex;
  std::map<std::string, std::string> mCloud;
  std::map<std::string, std::string> mCloudFailures;
  std::map<std::string, std::string> mRows;
  std::string mConfig;
  std::string mTopUsers = "[]";
  std::string mAroundUsers = "[]";
};

}  // namespace menu_test
