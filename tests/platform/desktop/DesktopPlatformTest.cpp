#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Value.h"
#include "framework/services/cAnalyticsBridge.h"
#include "framework/services/cIAPItem.h"
#include "platform/desktop/cDesktopApplication.h"

namespace {

using platform::desktop::cDesktopApplication;

// The handler gets no event id that it could read, so each Recorder is registered for a single id
// and stores its own `current` whenever it is called.
class Recorder : public engine::Ref, public cEventListener {
 public:
  void onEvent(engine::Ref*) { events.push_back(current); }
  std::vector<int> events;
  int current = 0;
};

// Records every application event id in the order raised.
struct EventLog {
  // Listens only to the ids listed here; any other event goes unnoticed. Create the log before the
  // calls whose events it should see.
  explicit EventLog(cApplication& core) {
    for (int id : {8, 9, 10, 11, 15, 16, 17, 20}) {
      recorders.push_back(engine::makeRef<Recorder>());
      auto& recorder = recorders.back();
      recorder->current = id;
      core.addEvent(id, recorder.get(), event_handler(Recorder::onEvent), true);
    }
  }
  // Joins the recorders one after another, so the result is grouped by id in the order of the
  // constructor's list. Events raised as 10, 8, 10 come back as 8, 10, 10.
  std::vector<int> all() const {
    std::vector<int> ids;
    for (const auto& recorder : recorders) ids.insert(ids.end(), recorder->events.begin(), recorder->events.end());
    return ids;
  }
  std::vector<engine::RefPtr<Recorder>> recorders;
};

class DesktopPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes a core that earlier code may have left, so shared() has to make a new one.
    cApplication::destroySharedApplication();
    core = cDesktopApplication::shared();
  }
  void TearDown() override { cApplication::destroySharedApplication(); }
  // Runs one frame of 1/60 second, in which the answers waiting for a later frame are delivered.
  void nextFrame() { engine::FrameLoop::getInstance()->step(1.0f / 60.0f); }

  cDesktopApplication* core = nullptr;
};

TEST_F(DesktopPlatformTest, GenUuidIsAFreshVersion4UuidEveryCall) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = core->genUUID();
    ASSERT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  // Equal ids would collapse in the set, so the full count proves that all 1000 differ.
  EXPECT_EQ(seen.size(), 1000u);
}

// The log is never cleared, so the final list also holds the 8 from the first query.
TEST_F(DesktopPlatformTest, StoreAnswersOnALaterFrameThroughApplicationEvents) {
  auto& store = core->services().store;
  store.products.push_back({"gems_100", "100 Gems", "A pile of gems", 1.99f, "USD"});
  // A product listed here is still known to the store, but buying it fails.
  store.failingProducts.push_back("gems_fail");
  store.products.push_back({"gems_fail", "Broken", "", 0.99f, "USD"});
  store.queuedPurchases.push_back({"gems_100", "queued-receipt", "sig"});
  EventLog log(*core);

  // The unknown id doesn't spoil the query: one known product is enough for event 8. The later
  // query for the unknown id alone gives 9.
  core->queryIAPItem({"gems_100", "unknown"});
  EXPECT_TRUE(log.all().empty());  // never answered inside the call
  nextFrame();
  EXPECT_EQ(log.all(), (std::vector<int>{8}));
  auto* item = core->getIAPItems()->objectForKeyAs<cIAPItem>("gems_100");
  ASSERT_NE(item, nullptr);
  // Currency code and price are joined without a space: USD and 1.99 give USD1.99.
  EXPECT_EQ(item->priceText, "USD1.99");

  // Four requests are made before a single frame, and that one frame answers them all.
  core->queryIAPItem({"unknown"});
  core->buyIAPItem("gems_100");
  core->buyIAPItem("gems_fail");
  core->retrieveQueuedIAPItemPaymentReceipt();
  nextFrame();
  // 9 (empty list), 10 twice (one purchase, one queued), 11 (failed), 15 (retrieved).
  std::vector<int> ids = log.all();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{8, 9, 10, 10, 11, 15}));
  auto* receipts = core->getNewIAPItemPaymentReceipts();
  // The failed purchase leaves no receipt. The new purchase comes first and the queued one second,
  // following the order of the requests.
  ASSERT_EQ(receipts->count(), 2u);
  EXPECT_EQ(receipts->objectAtIndexAs<cIAPItemPaymentReceipt>(1)->receipt, "queued-receipt");
}

TEST_F(DesktopPlatformTest, GamesServiceSignInAndScores) {
  auto& games = core->services().gamesService;
  EventLog log(*core);
  games.signInSucceeds = false;
  core->loginToGameCenter();
  nextFrame();
  // Event 20 is the refused sign-in. In the list further down, 16 is the accepted one and 17 the
  // answer when already signed in.
  EXPECT_EQ(log.all(), (std::vector<int>{20}));
  EXPECT_FALSE(core->isGameCenterAuthenticated());

  games.signInSucceeds = true;
  core->loginToGameCenter();
  nextFrame();
  // No frame is stepped after this call, so the 17 can only have been raised inside it.
  core->loginToGameCenter();  // already signed in: answered at once
  std::vector<int> ids = log.all();
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{16, 17, 20}));
  EXPECT_EQ(core->getGameCenterId(), "desktop-player");
  core->reportLeaderboardScore("league", 1234);
  ASSERT_EQ(games.reportedScores.size(), 1u);
  EXPECT_EQ(games.reportedScores[0].second, 1234);
}

// The answer to the query is still waiting when its core is destroyed, so the frame runs it with
// no core to receive it.
TEST_F(DesktopPlatformTest, AnswersForADestroyedCoreAreDropped) {
  core->services().store.products.push_back({"gems_100", "100 Gems", "", 1.99f, "USD"});
  core->queryIAPItem({"gems_100"});
  cApplication::destroySharedApplication();
  nextFrame();  // must not touch the freed core
  // The old pointer is dangling after the destroy and has to be replaced before it is used again.
  // The empty item list shows that the late answer wasn't passed to the new core either.
  core = cDesktopApplication::shared();
  EXPECT_EQ(core->getIAPItems()->count(), 0u);
}

// Values are kept as text: 3 becomes "3" and true becomes "true". The array can't be sent and is
// left out without affecting the others, which stay in the order they were set.
TEST_F(DesktopPlatformTest, AnalyticsKeepsSendableParametersInOrder) {
  engine::RefPtr<engine::Dictionary> parameters = engine::makeRef<engine::Dictionary>();
  parameters->setString("Type", "spend_gem_20");
  parameters->setInteger("Count", 3);
  parameters->setBool("First", true);
  parameters->setObject(engine::Array::create(), "Skipped");
  core->analytics().logCustomEvent("REFILL_STAMINA", *parameters);
  core->analytics().logCustomEvent("TUTORIAL");
  const auto& events = core->services().analyticsEvents;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "REFILL_STAMINA");
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(events[0].parameters, (Parameters{{"Type", "spend_gem_20"}, {"Count", "3"}, {"First", "true"}}));
  EXPECT_TRUE(events[1].parameters.empty());
}

// These requests are recorded during the call itself, so no frame has to be stepped before reading
// them.
TEST_F(DesktopPlatformTest, DesktopStandInsRecordWhatTheGameAsked) {
  core->copyToPasteboard("friend-code");
  core->extSendMail("help@example.org", "Subject", "Body");
  core->extWebBrowser("https://example.org");
  core->extAppStore("store-id", false);
  auto& services = core->services();
  EXPECT_EQ(services.clipboard, "friend-code");
  EXPECT_EQ(services.mails.size(), 1u);
  EXPECT_EQ(services.openedWebPages.size(), 1u);
  EXPECT_EQ(services.appStoreRequests.size(), 1u);
  EXPECT_FALSE(core->isCreateCameraSuccess());
  EXPECT_FALSE(core->isForceTouchAvailable());
  EXPECT_TRUE(core->addSkipBackupAttributeToItemAtPath("anything"));
  EXPECT_FALSE(core->getProjectVersion().empty());
  EXPECT_FALSE(core->getAppVersion().empty());
}

}  // namespace
