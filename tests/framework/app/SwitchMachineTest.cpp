/*
 * Tests how the application core switches screens: the old layer goes after a pause, the new
 * screen names its images, these load behind an optional loading layer, and then the screen is
 * initialised. Recording screens write their inits and destructions into one log owned by the
 * fixture, so the order of events can be compared as a list. A preloader that finishes a load only
 * on request, together with manually advanced time, lets a test stop between any two of these
 * steps.
 */
#include <functional>

#include "FrameworkTestSupport.h"
#include "engine/core/Value.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/app/cAppDelegate.h"
#include "framework/app/cImagePreloader.h"
#include "framework/app/cLoadingLayer.h"
#include "framework/services/CrashlyticsUtils.h"

namespace {

using testsupport::FrameworkTest;

// An init adds to both lists but a destruction only to calls, so an index into one does not fit
// the other.
struct ScreenLog {
  std::vector<std::string> calls;  // "<id>:init", "<id>:destroyed"
  std::vector<engine::Ref*> arguments;
};

class RecordingScreen : public cBaseLayer {
 public:
  // init() runs in the constructor, so the factory's lambdas can return the result of a plain new.
  RecordingScreen(int id, int images, ScreenLog& log) : mId(id), mImages(images), mLog(log) { init(); }
  // A screen replaced while its images still load logs this without an init before it.
  ~RecordingScreen() override { mLog.calls.push_back(std::to_string(mId) + ":destroyed"); }
  void onPreloadResources(std::vector<std::string>& images, engine::Ref*) override {
    // No such files are needed, as ManualPreloader only notes the requests.
    for (int i = 0; i < mImages; ++i) images.push_back("image/test_" + std::to_string(i) + ".png");
  }
  void onInit(engine::Ref* argument) override {
    mLog.calls.push_back(std::to_string(mId) + ":init");
    mLog.arguments.push_back(argument);
  }

 private:
  int mId;
  int mImages;
  ScreenLog& mLog;
};

class TimedLoadingLayer : public cLoadingLayer {
 public:
  // The result is autoreleased, so a test holds it in a RefPtr to read its records after the core
  // has removed it.
  static TimedLoadingLayer* create(int64_t seconds) {
    auto* layer = new TimedLoadingLayer(seconds);
    layer->init();
    layer->autorelease();
    return layer;
  }
  cDuration minAppearDuration() const override { return cDuration(mSeconds); }
  void onLoadingProgress(float progress) override {
    // The base call comes first, so that the text read below already belongs to this progress: 1
    // of 3 images gives "Loading... 33%".
    cLoadingLayer::onLoadingProgress(progress);
    progresses.push_back(progress);
    texts.push_back(getProgressText());
  }
  std::vector<float> progresses;
  std::vector<std::string> texts;

 private:
  explicit TimedLoadingLayer(int64_t seconds) : mSeconds(seconds) {}
  int64_t mSeconds;
};

// Completes background loads only when the test says so.
class ManualPreloader : public cImagePreloader {
 public:
  void loadNow(const std::string& file) override { loadedNow.push_back(file); }
  void loadAsync(const std::string&, std::function<void()> done) override { pending.push_back(std::move(done)); }
  // Finishes the oldest load. Its callback is moved out and erased before it runs, so a callback
  // that starts another load can append to pending without harm. There must be a pending load, as
  // front() on an empty vector is undefined.
  void completeNext() {
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done();
  }
  std::vector<std::string> loadedNow;
  std::vector<std::function<void()>> pending;
};

class SwitchMachineTest : public FrameworkTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because it is what fills in core.
    FrameworkTest::SetUp();
    core->setImagePreloader(&preloader);
    factory = cBaseLayerDef::create();
    for (int id : {1, 2, 3}) {
      // imagesPerScreen is read when a screen is built, not when it is registered, so a test can
      // change it between two switches.
      factory->registerScreen(id, [this, id] { return new RecordingScreen(id, imagesPerScreen, log); });
    }
    core->initScene(factory.get());
  }
  void TearDown() override {
    // The preloader is a member of the fixture, so it is taken away from the core before the core
    // is destroyed.
    core->setImagePreloader(nullptr);
    FrameworkTest::TearDown();
  }

  // The id alone is not enough: the layer must also hang directly in the current scene.
  bool shows(int id) const {
    return core->currentLayer() && core->currentLayer()->getParent() == core->currentScene() &&
           core->currentScreenId() == id;
  }

  ScreenLog log;
  int imagesPerScreen = 0;
  ManualPreloader preloader;
  engine::RefPtr<cBaseLayerDef> factory;
};

TEST_F(SwitchMachineTest, FirstSwitchShowsAtOnceThenOldLayerGoesAfterItsPause) {
  engine::RefPtr<engine::Ref> first(engine::Integer::create(1));
  engine::RefPtr<engine::Ref> second(engine::Integer::create(2));
  engine::RefPtr<engine::Ref> dropped(engine::Integer::create(3));

  core->switchLayerTo(1, first.get());
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:init"}));  // no remove animation, no pause
  EXPECT_TRUE(shows(1));

  core->switchLayerTo(2, second.get());
  core->switchLayerTo(3, dropped.get());  // same frame: dropped whole
  EXPECT_EQ(core->switchArgument(), second.get());
  // 0.05 s is half of the pause; the next advance brings the total to 0.15 s, which ends it.
  advance(0.05f);
  EXPECT_EQ(log.calls.size(), 1u);  // still in the 0.1 s pause
  advance(0.1f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:init", "1:destroyed", "2:init"}));
  EXPECT_EQ(log.arguments.back(), second.get());
  EXPECT_TRUE(shows(2));
  // The one reference left is the RefPtr above.
  EXPECT_EQ(dropped->getReferenceCount(), 1u);  // the dropped argument is not kept
  EXPECT_EQ(CrashlyticsUtils::sharedCrashlytics()->getIntValue("Current Scene"), 2);
}

TEST_F(SwitchMachineTest, ReloadBuildsTheScreenAgainWithTheSameArgument) {
  engine::RefPtr<engine::Ref> argument(engine::Integer::create(7));
  core->switchLayerTo(1, argument.get());
  // No argument is given here: the core reuses the one kept from the last switch.
  core->reloadLayer();
  advance(0.2f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:init", "1:destroyed", "1:init"}));
  EXPECT_EQ(log.arguments[0], argument.get());
  EXPECT_EQ(log.arguments[1], argument.get());
}

TEST_F(SwitchMachineTest, UnknownScreenIsRefusedBeforeAnythingIsBuilt) {
  testsupport::LogCapture capture;
  core->switchLayerTo(1);
  core->switchLayerTo(25);
  core->switchLayerTo(-1);
  EXPECT_FALSE(core->isSwitching());
  EXPECT_EQ(core->currentScreenId(), 1);
  EXPECT_TRUE(capture.contains("Screen 25 does not exist"));
  // Much longer than the 0.1 s pause, so a switch that had been started would have replaced screen
  // 1 by now.
  advance(0.5f);
  EXPECT_TRUE(shows(1));
}

TEST_F(SwitchMachineTest, LoadingLayerShowsProgressPerImageAndStaysItsMinimumTime) {
  imagesPerScreen = 3;
  engine::RefPtr<TimedLoadingLayer> loading(TimedLoadingLayer::create(5));
  core->switchLayerTo(1, loading.get());
  EXPECT_EQ(loading->getParent(), core->currentScene());
  EXPECT_EQ(preloader.pending.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    advance(0.25f);
    preloader.completeNext();
  }
  // The percentage is cut, not rounded: two of three images is 66.7 and reads 66%.
  EXPECT_EQ(loading->texts, (std::vector<std::string>{"Loading... 33%", "Loading... 66%", "Loading... 100%"}));
  EXPECT_NEAR(loading->progresses[0], 1.0f / 3, 1e-6);
  advance(3.0f);  // 3.75 s in: all loaded, minimum not reached
  EXPECT_TRUE(log.calls.empty());
  // Now 5.25 s in, past the minimum of 5 s, so the screen is finally initialised.
  advance(1.5f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:init"}));
  EXPECT_EQ(loading->getParent(), nullptr);  // removed when it disappears
}

TEST_F(SwitchMachineTest, LoadingLayerWithoutImagesIsNotShownAndIsKeptForReload) {
  engine::RefPtr<TimedLoadingLayer> loading(TimedLoadingLayer::create(5));
  core->switchLayerTo(1, loading.get());
  // With nothing to load, the layer's minimum of 5 s does not apply either, and the screen is
  // initialised at once.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:init"}));
  EXPECT_EQ(loading->getParent(), nullptr);
  // The reload builds screen 1 anew, this time with two images, so there is now something for the
  // loading layer to show.
  imagesPerScreen = 2;
  core->reloadLayer();
  advance(0.2f);
  EXPECT_EQ(loading->getParent(), core->currentScene());  // the kept layer came along
  EXPECT_EQ(preloader.pending.size(), 2u);
}

TEST_F(SwitchMachineTest, SwitchDuringALoadDropsThatLoadsProgress) {
  imagesPerScreen = 2;
  engine::RefPtr<TimedLoadingLayer> firstLoading(TimedLoadingLayer::create(0));
  engine::RefPtr<TimedLoadingLayer> secondLoading(TimedLoadingLayer::create(0));
  core->switchLayerTo(1, firstLoading.get());
  preloader.completeNext();  // one of the first screen's two images
  core->switchLayerTo(2, secondLoading.get());
  EXPECT_EQ(firstLoading->getParent(), nullptr);  // went with its load
  advance(0.2f);
  ASSERT_EQ(preloader.pending.size(), 3u);  // one left of the first load, two of the second
  // Loads finish oldest first, so the one at the front still belongs to screen 1.
  preloader.completeNext();                 // the first load's late completion counts for nothing
  EXPECT_TRUE(secondLoading->progresses.empty());
  preloader.completeNext();
  preloader.completeNext();
  // Progress counts screen 2's own two images from zero: 1/2, then 2/2.
  EXPECT_EQ(secondLoading->progresses, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_TRUE(shows(2));
  // Screen 1 was never initialised, since one of its images was still missing when it was
  // replaced.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"1:destroyed", "2:init"}));
}

TEST_F(SwitchMachineTest, BackgroundAndForegroundRaiseTheirEventsWithNoFramesBetween) {
  struct Listener : engine::Ref, cEventListener {
    // The numbers are this listener's marks: 0 for a frame, 4 for entering the background, 5 for
    // coming back.
    void onFrame(engine::Ref*) { events.push_back(0); }
    void onBackground(engine::Ref*) { events.push_back(4); }
    void onForeground(engine::Ref*) { events.push_back(5); }
    std::vector<int> events;
  };
  auto listener = engine::makeRef<Listener>();
  core->addEvent(kAppEventFrame, listener.get(), event_handler(Listener::onFrame), true);
  core->addEvent(kAppEventEnterBackground, listener.get(), event_handler(Listener::onBackground), true);
  core->addEvent(kAppEventEnterForeground, listener.get(), event_handler(Listener::onForeground), true);
  cAppDelegate delegate;
  frames(1);
  delegate.applicationDidEnterBackground();
  // These three frames leave no 0 between the 4 and the 5, since the core raises no frame event in
  // the background.
  frames(3);
  delegate.applicationWillEnterForeground();
  frames(1);
  EXPECT_EQ(listener->events, (std::vector<int>{0, 4, 5, 0}));
}

TEST_F(SwitchMachineTest, RealTextureLoadsCompleteOnTheMainThread) {
  core->setImagePreloader(nullptr);  // the engine's texture cache
  // Registering after initScene still works, because the core looks screens up in this same
  // factory object.
  factory->registerScreen(4, [this] {
    struct ImageScreen : RecordingScreen {
      using RecordingScreen::RecordingScreen;
      // Replaces the numbered names, so the image count of 0 passed to the constructor plays no
      // part.
      void onPreloadResources(std::vector<std::string>& images, engine::Ref*) override {
        images = {"image/General_Popup/button.png", "image/General_Popup/yesno_button.png", "image/no/such.png"};
      }
    };
    return new ImageScreen(4, 0, log);
  });
  engine::RefPtr<TimedLoadingLayer> loading(TimedLoadingLayer::create(0));
  core->switchLayerTo(4, loading.get());
  EXPECT_TRUE(log.calls.empty());
  // Blocks until the loads themselves are done; their callbacks are still queued, and the frames
  // below deliver them.
  engine::TextureCache::getInstance()->waitForPendingLoads();
  EXPECT_TRUE(log.calls.empty());  // completions wait for the frame loop
  frames(2);
  EXPECT_EQ(loading->texts.back(), "Loading... 100%");  // a missing image counts as loaded
  EXPECT_EQ(log.calls, (std::vector<std::string>{"4:init"}));
}

}  // namespace
