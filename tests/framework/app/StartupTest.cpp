#include "FrameworkTestSupport.h"
#include "engine/scene/input/KeyCode.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/app/cAppDelegate.h"
#include "framework/app/cSplashScreen.h"

namespace {

using testsupport::FrameworkTest;

// Stands in for the loading screen, which lives above the framework.
class LoadingStandIn : public cSceneBase {
 public:
  explicit LoadingStandIn(std::vector<engine::Ref*>& inits) : cSceneBase(18, false), mInits(inits) {}
  // A null argument is recorded too, so the length of the list is the number of inits.
  void onInit(engine::Ref* argument) override {
    mInits.push_back(argument);
    cSceneBase::onInit(argument);
  }
  void onEnterAnimation() override {}

 private:
  std::vector<engine::Ref*>& mInits;
};

class StartupTest : public FrameworkTest {
 protected:
  // A failed ASSERT in here leaves only boot(), not the test that called it.
  void boot() {
    cAppDelegate::Hooks hooks;
    hooks.registerScreens = [this](cBaseLayerDef& factory) {
      factory.registerScreen(18, [this] { return new LoadingStandIn(loadingInits); });
    };
    delegate = std::make_unique<cAppDelegate>(hooks);
    ASSERT_TRUE(delegate->applicationDidFinishLaunching());
  }
  // Null as soon as a layer of another type is current, so it has to be asked for before the
  // switch has replaced the splash.
  cSplashScreen* splash() const { return dynamic_cast<cSplashScreen*>(core->currentLayer()); }

  std::unique_ptr<cAppDelegate> delegate;
  std::vector<engine::Ref*> loadingInits;
};

TEST_F(StartupTest, BootsToTheSplashWithEveryBundleOnAnEmptySettingsStore) {
  boot();
  auto* director = engine::Director::getInstance();
  EXPECT_FLOAT_EQ(director->getWinSize().width, 1334);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(core->currentScreenId(), 14);
  EXPECT_EQ(cAudio::sharedAudio()->getCurrentMusic(), "audio/bgm/main_theme.mp3");
  EXPECT_FALSE(cAudio::sharedAudio()->isMusicMute());
  EXPECT_FALSE(cAudio::sharedAudio()->isEffectMute());
  EXPECT_FALSE(core->services().camera.createRequests);

  auto* texts = cLocalization::sharedLocalization();
  for (const char* bundle : cAppDelegate::kTextBundles) EXPECT_NE(texts->findTextBundle(bundle), nullptr) << bundle;
  EXPECT_EQ(texts->getText("userInterface", "SCENE_BASE_PARSE_FAILED"), "This screen could not be loaded.");
  EXPECT_NE(driver->findByName("logo", core->currentScene()), nullptr);
  // The logo fills the window's height.
  const engine::Node* logo = driver->findByName("logo", core->currentScene());
  // The content size leaves the scale out, so the two are multiplied to get the height on screen.
  EXPECT_NEAR(logo->getContentSize().height * logo->getScaleY(), director->getWinSize().height, 0.01);
}

TEST_F(StartupTest, EnglishHoldsEveryTextTheFrameworkNames) {
  boot();
  const char* keys[] = {"OK",
                        "YES",
                        "NO",
                        "UI_EDIT",
                        "UI_CONNECTING",
                        "SCENE_BASE_CONNECTION_ERROR",
                        "SCENE_BASE_UPDATE",
                        "SCENE_BASE_DOWNLOAD",
                        "SCENE_BASE_MAINTENANCE",
                        "SCENE_BASE_DUPLICATE_LOGIN",
                        "SCENE_BASE_UNKNOW_ERROR",
                        "SCENE_BASE_CONNECTION_FAIL",
                        "SCENE_BASE_PARSE_FAILED",
                        "GAME_CENTER_HAVE_ACCOUNT",
                        "GAME_CENTER_PLAYER_NAME",
                        "GAME_CENTER_RECOVR_ACCOUNT",
                        "GAME_CENTER_CREATE_ACCOUNT",
                        "GAME_CENTER_CREATE_ACCOUNT_NOTE",
                        "GAME_CENTER_NO_LINK",
                        "GAME_CENTER_LINK_TO_THIS_ACCOUNT",
                        "GAME_CENTER_CREATE_ACCOUNT_NOTE_2",
                        "UI_RATE_POPUP_RATE_GAME",
                        "UI_LOST_TO_SHOP_POPUP_GO_SHOP",
                        "UI_SKILL_UNLOCK_SALE_OFF",
                        "GAME_TITLE",
                        "KAMCORD_SET_TITLE"};
  for (const char* key : keys) {
    // EXPECT lets the loop go on, so one run names every missing key.
    EXPECT_TRUE(cLocalization::sharedLocalization()->hasText("userInterface", key)) << key;
  }
}

TEST_F(StartupTest, StoredLocaleFallsBackToEnglishForMissingTexts) {
  // Both values have to be stored before boot(), which applies them during the launch.
  engine::UserDefault::getInstance()->setIntegerForKey("LOCALE_ID", 7);
  engine::UserDefault::getInstance()->setBoolForKey("SOUND_ON", false);
  boot();
  auto* texts = cLocalization::sharedLocalization();
  EXPECT_EQ(texts->getLocale(), 7);
  EXPECT_EQ(texts->getText("userInterface", "YES"), "はい");
  EXPECT_EQ(texts->getText("userInterface", "SCENE_BASE_DUPLICATE_LOGIN"),
            "Your account was signed in on another device.");  // no Japanese text yet
  // SOUND_ON covers the effects alone; the music keeps its own switch.
  EXPECT_TRUE(cAudio::sharedAudio()->isEffectMute());
  EXPECT_FALSE(cAudio::sharedAudio()->isMusicMute());
  EXPECT_EQ(cAudio::sharedAudio()->getCurrentMusic(), "audio/bgm/main_theme.mp3");  // the theme still plays
  // The localization object is shared by the whole process, so English is put back for whatever
  // runs next.
  engine::UserDefault::getInstance()->setIntegerForKey("LOCALE_ID", 0);
  texts->setLocale(0);
}

TEST_F(StartupTest, SplashSwitchesOnceAfterItsTimeOrAtOnceOnATouch) {
  struct Case {
    float touchAt;  // < 0: no touch
    float switchedBy;
  };
  for (const Case c : {Case{-1.0f, 1.5f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.touchAt);
    // The test framework calls these once per test, so the second case gets its fresh application
    // by hand. loadingInits is untouched by them and is cleared separately.
    TearDown();
    SetUp();
    loadingInits.clear();
    boot();
    if (c.touchAt >= 0) {
      advance(c.touchAt);
      driver->tap({600, 300});
    } else {
      // The limit is 1.5 s: at 1.45 s nothing has happened yet, and 0.06 s more makes 1.51 s, just
      // past it.
      advance(1.45f);
      EXPECT_FALSE(core->isSwitching());
      advance(0.06f);
    }
    EXPECT_TRUE(core->isSwitching());
    // The splash is still the current layer here, because a switch first waits out a short pause
    // before it replaces the old screen.
    EXPECT_TRUE(splash()->hasSwitched());
    advance(0.2f);
    ASSERT_EQ(loadingInits.size(), 1u);
    // The splash passes no argument to the screen it opens.
    EXPECT_EQ(loadingInits[0], nullptr);
    EXPECT_EQ(core->currentScreenId(), 18);
    // In the first case this runs well past the splash's own limit, and in the touch case past the
    // moment at which the timer would have fired.
    advance(3.0f);
    EXPECT_EQ(loadingInits.size(), 1u);  // never requested again
  }
}

TEST_F(StartupTest, BackKeyOnTheSplashEndsTheApplication) {
  boot();
  frames(1);
  // The back key arrives as escape, and on the splash it ends the director instead of switching
  // screens.
  driver->pressKey(engine::KeyCode::KEY_ESCAPE);
  EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
