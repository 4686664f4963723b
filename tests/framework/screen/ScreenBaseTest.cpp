/*
 * Runs screens on the framework's core with the game controller replaced by a fake that records
 * calls, and checks how an open screen reacts to game events, backend failures, a lost realtime
 * connection, touches and debug keys. A typical test opens a screen by id, raises an event through
 * the fake's dispatcher, advances the clock, and then reads the popups and the fake's counters.
 * Screen switches and popups take time, so the advance calls between steps are part of the logic.
 * Flags on the fake that affect opening must be set before the screen is opened.
 */
#include "FrameworkTestSupport.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/app/cDebugConsole.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/screen/PopUpBase.h"

namespace {

using testsupport::FrameworkTest;

// The game controller and backend client as the screens see them.
class FakeGame : public cGameServices {
 public:
  // Adds reference counting to the dispatcher, so that a RefPtr can hold it.
  struct Events : engine::Ref, cEventDispatcher {};

  cEventDispatcher* getGameLogicDispatcher() override { return events.get(); }
  bool offlineMode() const override { return offline; }
  bool tutorialMode() const override { return tutorial; }
  void connectToPhoton() override { ++connectCalls; }
  cDateTime getCurrentDateTime() const override { return cDateTime(); }
  bool photonIsConnected() const override { return connected; }
  // There is one slot: a new registration replaces both the previous target and its operation.
  void parseRequestFailCallback(engine::Ref* newTarget, std::function<void()> operation) override {
    target = newTarget;
    onFail = std::move(operation);
  }
  // Only the current target can empty the slot. If a new screen registers before the old one
  // leaves, the old one's late call changes nothing and the new registration survives.
  void clearParseRequestFailCallback(engine::Ref* leaving) override {
    if (target != leaving) return;
    target = nullptr;
    onFail = nullptr;
  }
  void parseRetry() override { ++retries; }
  int getRatingPrizeDust() const override { return 50; }
  cDateTime getDrawCardsDiscountStartDate() const override { return cDateTime(); }
  cDateTime getDrawCardsDiscountEndDate() const override { return cDateTime(); }
  int getRemoteConfigInt(const std::string&, int fallback) const override { return fallback; }
  void setDisplayName(const std::string& name) override { displayName = name; }
  bool isPrivilegedPlayer() const override { return privileged; }

  // Tests check results right after this call without advancing the clock, so they rely on
  // listeners having run before it returns.
  void raise(int id) { events->dispatchEvent(id); }

  engine::RefPtr<Events> events = engine::makeRef<Events>();
  bool offline = false;
  bool tutorial = false;
  bool privileged = false;
  bool connected = true;
  int connectCalls = 0;
  int retries = 0;
  // Not owned; used only for comparing identity.
  engine::Ref* target = nullptr;
  std::function<void()> onFail;
  std::string displayName;
};

class PlainScreen : public cSceneBase {
 public:
  explicit PlainScreen(int id) : cSceneBase(id, false) {}
  void onEnterAnimation() override {}
  // Claims touches so that moves arrive (the base answers false).
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
    // The base still sees the touch, so its own tracking runs; only its answer is replaced.
    cSceneBase::onTouchBegan(touch, event);
    return true;
  }
};

class ScreenBaseTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The fake is a fixture member, so it outlives a TearDown and SetUp made inside a test: its
    // flags and counters carry over from round to round.
    cGameServices::install(&game);
    factory = cBaseLayerDef::create();
    // The inner lambda copies id because the factory calls it later, when the loop variable is
    // gone.
    for (int id : {15, 18, 19}) factory->registerScreen(id, [id] { return new PlainScreen(id); });
    core->initScene(factory.get());
  }
  // The switch is only started by the call; the 0.2 s lets it finish. Returns null if the current
  // layer is not a PlainScreen.
  PlainScreen* open(int id) {
    core->switchLayerTo(id);
    advance(0.2f);
    return dynamic_cast<PlainScreen*>(core->currentLayer());
  }
  // Taps the OK button of the popup through the real touch dispatch.
  void tapOK(cPopupOK* popup) {
    cButton* ok = popup->getOKButton();
    const engine::Size size = ok->getContentSize();
    // Aims at the button's centre in its own coordinates, then converts: a 100 by 40 button is hit
    // at local (50, 20) wherever the popup stands.
    driver->tap(ok->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  }
  // Looks at direct children only. Counting them reveals a duplicate popup, which the single
  // getGlobalPopup pointer could not show.
  std::vector<cPopupOK*> popupsOn(cSceneBase* screen) {
    std::vector<cPopupOK*> popups;
    for (engine::Node* child : screen->getChildren()) {
      if (auto* popup = dynamic_cast<cPopupOK*>(child)) popups.push_back(popup);
    }
    return popups;
  }

  FakeGame game;
  engine::RefPtr<cBaseLayerDef> factory;
};

TEST_F(ScreenBaseTest, FirstFailureEventWinsAndItsOKOpensTheLoadingScreen) {
  PlainScreen* screen = open(15);
  game.raise(kGameEventConnectionError);
  game.raise(kGameEventActionFail);  // dropped while the first popup is on show
  ASSERT_NE(screen->getGlobalPopup(), nullptr);
  EXPECT_EQ(popupsOn(screen).size(), 1u);
  EXPECT_EQ(screen->getGlobalPopup()->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "SCENE_BASE_CONNECTION_ERROR"));
  advance(0.4f);  // opened
  tapOK(screen->getGlobalPopup());
  advance(0.2f);
  EXPECT_EQ(core->currentScreenId(), 18);
}

TEST_F(ScreenBaseTest, GlobalPopupOKClearsTheXmlPopupStackBeforeTheSwitch) {
  PlainScreen* screen = open(15);
  struct Popup : PopUpBase {
    Popup() : PopUpBase("stale") {}
  } stale;
  stale.open();
  game.raise(kGameEventDuplicateLogin);
  advance(0.4f);
  tapOK(screen->getGlobalPopup());
  // Checked before the clock advances, so the tap itself must have emptied the stack, not the
  // later switch.
  EXPECT_EQ(PopUpManager::Singleton()->size(), 0u);
  advance(0.2f);
  EXPECT_EQ(core->currentScreenId(), 18);
}

TEST_F(ScreenBaseTest, MaintenanceAndForcedUpdateEndTheApplication) {
  for (int event : {kGameEventMaintenance, kGameEventForceUpdate}) {
    SCOPED_TRACE(event);
    // Gives each event a new core within one test. The calls stay paired with the framework's own
    // first SetUp and last TearDown.
    TearDown();
    SetUp();
    PlainScreen* screen = open(15);
    game.raise(event);
    advance(0.4f);
    tapOK(screen->getGlobalPopup());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded() || core->services().endRequested);
    EXPECT_EQ(core->services().appStoreRequests.size(), event == kGameEventForceUpdate ? 1u : 0u);
  }
}

TEST_F(ScreenBaseTest, BackendFailureTargetsTheOpenScreenUntilItLeaves) {
  PlainScreen* screen = open(15);
  EXPECT_EQ(game.target, screen);
  // Plays the part of a failed backend request. An empty function would throw here, so the open
  // screen must have registered one.
  game.onFail();
  advance(0.4f);
  tapOK(screen->getGlobalPopup());
  EXPECT_EQ(game.retries, 1);
  open(19);
  EXPECT_EQ(game.target, core->currentLayer());  // the new screen, not the old one
  core->switchLayerTo(18);
  advance(0.05f);  // 19 is still on show until its pause ends
  advance(0.2f);
  EXPECT_EQ(game.target, core->currentLayer());
}

TEST_F(ScreenBaseTest, RealtimeDownMeansFourAttemptsThenAPopupThatTriesAgain) {
  game.connected = false;
  PlainScreen* screen = open(15);
  EXPECT_EQ(game.connectCalls, 1);  // opening counts as the first attempt
  ASSERT_NE(screen->getReconnectSpinner(), nullptr);
  // Opening made attempt 1, and these three events bring attempts 2, 3 and 4. The next event
  // starts no attempt and brings the popup instead.
  for (int failure = 2; failure <= 4; ++failure) game.raise(kGameEventPhotonConnectFail);
  EXPECT_EQ(game.connectCalls, 4);
  game.raise(kGameEventPhotonDisconnected);  // the fifth failure
  EXPECT_EQ(game.connectCalls, 4);
  EXPECT_EQ(screen->getReconnectSpinner(), nullptr);
  game.raise(kGameEventPhotonDisconnected);  // a later failure adds no second popup
  auto popups = popupsOn(screen);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(screen->getGlobalPopup(), nullptr);  // not the global popup
  advance(0.4f);
  tapOK(popups[0]);
  // OK makes an attempt at once, 4 becoming 5, and the count of zero below gives the new round its
  // full number of tries.
  EXPECT_EQ(game.connectCalls, 5);
  EXPECT_EQ(screen->getReconnectCount(), 0);
  ASSERT_NE(screen->getReconnectSpinner(), nullptr);
  // The fake's connected flag is still false, so the event alone removes the spinner.
  game.raise(kGameEventPhotonConnected);
  EXPECT_EQ(screen->getReconnectSpinner(), nullptr);
}

TEST_F(ScreenBaseTest, NoReconnectOfflineInTheTutorialOrOnTheLoadingScreen) {
  struct Case {
    bool offline, tutorial;
    int screen;
  };
  // Each case has just one reason not to reconnect, so a failure points at the rule that broke.
  for (const Case c : {Case{true, false, 15}, Case{false, true, 15}, Case{false, false, 18}}) {
    TearDown();
    SetUp();
    game.connected = false;
    game.offline = c.offline;
    game.tutorial = c.tutorial;
    PlainScreen* screen = open(c.screen);
    EXPECT_EQ(game.connectCalls, 0);
    EXPECT_EQ(screen->getReconnectSpinner(), nullptr);
  }
}

TEST_F(ScreenBaseTest, MusicFadesOneStepPerFrameAndDragNeedsMoreThanFortyUnits) {
  PlainScreen* screen = open(15);
  // Halfway at 60 frames and zero after 122 fits a fall from 1.0 in about 120 steps; the two extra
  // frames leave room for rounding.
  screen->fadeMusicTo(2.0f, 0.0f);
  frames(60);
  EXPECT_NEAR(screen->getMusicVolume(), 0.5f, 0.02f);
  frames(62);
  EXPECT_FLOAT_EQ(screen->getMusicVolume(), 0.0f);

  // The limit is strict: 40 units is still a tap, 41 is a drag. The flag is read while the finger
  // is down.
  for (const auto& [distance, dragged] : {std::pair{40.0f, false}, std::pair{41.0f, true}}) {
    driver->touchBegan({100, 100});
    driver->touchMoved({100 + distance, 100});
    EXPECT_EQ(screen->getIsDragged(), dragged) << distance;
    driver->touchEnded({100 + distance, 100});
  }
  // The start of the touch is kept, not its end: the last touch ended at (141, 100).
  EXPECT_EQ(screen->getLastTapPosition(), engine::Vec2(100, 100));
}

TEST_F(ScreenBaseTest, DebugKeysWorkOnlyInDevelopmentBuildsForPrivilegedPlayers) {
  auto& scheduler = engine::Director::getInstance()->getScheduler();
  for (const bool privileged : {false, true}) {
    TearDown();
    SetUp();
    game.privileged = privileged;
    open(15);
    driver->keyPressed(engine::KeyCode::KEY_F10);  // triples the time scale
    // Where the console is unavailable, both rounds expect 1.0, so the test holds in either kind
    // of build.
    const bool live = privileged && cDebugConsole::isAvailable();
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), live ? 3.0f : 1.0f) << privileged;
    driver->keyReleased(engine::KeyCode::KEY_F10);
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), 1.0f);
  }
}

TEST_F(ScreenBaseTest, GoingBackWithAnEmptyBackStackOnlyPlaysTheSound) {
  PlainScreen* screen = open(15);
  screen->onGoBack();
  EXPECT_EQ(cAudio::sharedAudio()->playedEffects().count("audio/sfx/ButtonBack.mp3"), 1u);
  EXPECT_FALSE(core->isSwitching());
}

}  // namespace
