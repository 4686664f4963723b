/*
 * Runs the life that game screens share, from construction to the switch that replaces them. The
 * constructor records the visit, onInit subscribes to the game controller's failure events,
 * onEnter starts input and per-frame updates, and onExit undoes the registrations and drops the
 * layout. Failures lead to a popup whose button retries, goes to the loading screen or ends the
 * application, while a lost realtime connection is first retried under a spinner. The visit stack,
 * the popup stack and the widget loader outlive any one screen, so switchLayer clears the popups
 * and onExit the loader.
 */
#include "framework/screen/cSceneBase.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/input/KeyCode.h"
#include "engine/scene/input/Touch.h"
#include "framework/app/cApplication.h"
#include "framework/core/cEventDispatcher.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/screen/PopUpManager.h"
#include "framework/services/cAudio.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"

namespace {

engine::Director& director() { return *engine::Director::getInstance(); }
std::string uiText(const std::string& key) {
  return cLocalization::sharedLocalization()->getText("userInterface", key);
}
std::string folderFile(const char* folder, const std::string& file) {
  return engine::stringFormat("%s/%s", folder, file.c_str());
}
engine::Vec2 windowCentre() {
  const engine::Size size = director().getWinSize();
  return engine::Vec2(size.width / 2, size.height / 2);
}

// The game's page in the application store, for the forced update.
std::string storeIdentifier() {
  // A STORE_IDENTIFIER saved in the user defaults wins over the built-in one.
  return engine::UserDefault::getInstance()->getStringForKey("STORE_IDENTIFIER", "com.quellmoor.game");
}

}  // namespace

// The visit is recorded here, so the back stack is up to date before onInit or onEnter runs.
// mJoinsBackStack has to be set first, because onVisitScene reads it. The call names
// cBaseLayer::init, so an init override in a derived screen does not run at this point.
cSceneBase::cSceneBase(int screenId, bool joinsBackStack)
    : IWidgetAccessProvider(WidgetLoader::Singleton()), mJoinsBackStack(joinsBackStack), mScreenId(screenId) {
  cBaseLayer::init();
  onVisitScene(screenId);
}

// Defined here, where the popup classes that the header only forward-declares are complete,
// because the RefPtr members release them.
cSceneBase::~cSceneBase() = default;

// One stack serves all screens and is created on first use; callers get a reference and can change
// it.
std::vector<int>& cSceneBase::sceneVisitStack() {
  static std::vector<int> stack;
  return stack;
}

// Visiting an id that is already stacked cuts the stack back to it instead of adding a duplicate,
// even for a screen that does not join the stack. With 1, 5, 7 stacked, visiting 5 leaves 1, 5.
// Visiting 9 gives 1, 5, 7, 9 if that screen joins and changes nothing if it does not.
void cSceneBase::onVisitScene(int id) {
  mScreenId = id;
  auto& stack = sceneVisitStack();
  const auto found = std::find(stack.begin(), stack.end(), id);
  if (found != stack.end()) {
    stack.erase(found + 1, stack.end());
  } else if (mJoinsBackStack) {
    stack.push_back(id);
  }
}

// Takes off this screen's own id, then the one before it, and switches to the latter, which puts
// itself back through onVisitScene when it is built as a joining screen. From 7 with 1, 5, 7
// stacked, 1 remains and 5 is opened. A screen that never joined finds the previous id on top
// already. With nothing earlier to return to, only the sound plays.
void cSceneBase::onGoBack() {
  playSound("ButtonBack.mp3");
  auto& stack = sceneVisitStack();
  if (stack.empty()) return;
  if (stack.back() == mScreenId) stack.pop_back();
  if (stack.empty()) return;
  const int previous = stack.back();
  stack.pop_back();
  switchLayer(previous);
}

// ---- entering, leaving and frames

void cSceneBase::onEnter() {
  cBaseLayer::onEnter();
  // The listeners capture this, so they must not outlive the screen's time in the scene; onExit
  // removes them by target. They call the virtual handlers, so a derived screen changes touch
  // behaviour by overriding those.
  auto* touches = engine::EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  if (debugKeysAllowed()) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode code, engine::Event* e) { onKeyDown(code, e); };
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* e) { onKeyUp(code, e); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
  }
  scheduleUpdate();
}

void cSceneBase::onExit() {
  director().getEventDispatcher().removeEventListenersForTarget(this, true);
  // A screen that has left is nobody's failure target and hears no controller events.
  cGameServices::shared()->clearParseRequestFailCallback(this);
  if (auto* events = cGameServices::shared()->getGameLogicDispatcher()) events->removeAllEventsWithEventListener(this);
  // The layout goes with the screen: nothing may find its widgets any more.
  if (mSceneRoot) {
    // Guarded by mSceneRoot, so a screen that loaded no layout leaves the shared loader alone.
    // Resetting the pointer also makes getWidgetPosInScene fall back to world positions.
    WidgetLoader::Singleton()->clear();
    mSceneRoot = nullptr;
  }
  cBaseLayer::onExit();
}

void cSceneBase::update(float dt) {
  // The entrance waits for the first frame and runs once per screen object; entering the scene
  // again does not repeat it.
  if (!mFirstUpdateDone) {
    mFirstUpdateDone = true;
    onEnterAnimation();
  }
  PopUpManager::Singleton()->update(dt);
  checkForSceneXmlUpdate();
  // The volume moves by mFadeStep per update, whatever dt is, and lands exactly on the target
  // without overshooting. Fading from 1.0 to 0.5 with a step of 0.2 gives 0.8, 0.6, 0.5. Once both
  // values are equal, the return below skips the audio call.
  if (mCurrentMusicVolume > mTargetMusicVolume) {
    mCurrentMusicVolume = std::max(mTargetMusicVolume, std::max(0.0f, mCurrentMusicVolume - mFadeStep));
  } else if (mCurrentMusicVolume < mTargetMusicVolume) {
    mCurrentMusicVolume = std::min(mTargetMusicVolume, std::min(1.0f, mCurrentMusicVolume + mFadeStep));
  } else {
    return;
  }
  cAudio::sharedAudio()->setBackgroundMusicVolume(mCurrentMusicVolume);
}

void cSceneBase::onInit(engine::Ref*) {
  auto* services = cGameServices::shared();
  services->parseRequestFailCallback(this, [this] { onParseRequestFail(); });
  if (cEventDispatcher* events = services->getGameLogicDispatcher()) {
    events->addEvent(kGameEventConnectionError, this, event_handler(cSceneBase::onConnectingError), true);
    events->addEvent(kGameEventForceUpdate, this, event_handler(cSceneBase::onForceUpdaate), true);
    events->addEvent(kGameEventMaintenance, this, event_handler(cSceneBase::onMaintenance), true);
    events->addEvent(kGameEventDuplicateLogin, this, event_handler(cSceneBase::onSimultaneouslyLogin), true);
    events->addEvent(kGameEventActionFail, this, event_handler(cSceneBase::onActionFail), true);
    // A failed connection and a later drop share one handler, so both count towards the same
    // limit.
    events->addEvent(kGameEventPhotonConnectFail, this, event_handler(cSceneBase::onConnectPhotonFail), true);
    events->addEvent(kGameEventPhotonDisconnected, this, event_handler(cSceneBase::onConnectPhotonFail), true);
  }
  // The connection may have gone down before this screen subscribed, so its state is checked here
  // as well. The call counts as the first failure and starts the first reconnect. The loading
  // screen, offline mode and the tutorial are exempt.
  if (mScreenId != kLoadingScreenId && !services->photonIsConnected() && !services->offlineMode() &&
      !services->tutorialMode()) {
    onConnectPhotonFail(nullptr);
  }
  mCurrentMusicVolume = 1.0f;
  mTargetMusicVolume = 1.0f;
}

// ---- global popups

void cSceneBase::showGlobalPopup(const std::string& messageKey, const std::string& buttonKey, bool closeOnOK,
                                 std::function<void()> onOK) {
  // The first failure wins: while its popup is remembered, later ones are dropped, not queued.
  if (mGlobalPopup) return;
  cPopupOK* popup = cPopupOK::create();
  popup->setString(uiText(messageKey));
  // An empty key leaves the button text as cPopupOK::create made it.
  if (!buttonKey.empty()) popup->setBtnString(uiText(buttonKey));
  popup->setPosition(windowCentre());
  popup->setOnOKCallBack(
      [this, onOK = std::move(onOK)] {
        // onOK may switch screens and drop the last outside reference to this one, so self keeps
        // it alive until the callback is done. The popup is forgotten before onOK runs, so that a
        // failure raised inside it can show a popup of its own.
        engine::RefPtr<cSceneBase> self(this);
        mGlobalPopup = nullptr;
        onOK();
      },
      closeOnOK);
  addChild(popup, kGlobalPopupZOrder);
  popup->open();
  mGlobalPopup = popup;
}

void cSceneBase::onConnectingError(engine::Ref*) {
  showGlobalPopup("SCENE_BASE_CONNECTION_ERROR", "", false,
                  [] { cApplication::sharedApplication()->switchLayerTo(kLoadingScreenId); });
}

void cSceneBase::onForceUpdaate(engine::Ref*) {
  showGlobalPopup("SCENE_BASE_UPDATE", "SCENE_BASE_DOWNLOAD", false, [] {
    // The store page is requested first, since ending the application leaves no chance to open it.
    cApplication::sharedApplication()->extAppStore(storeIdentifier(), false);
    cApplication::sharedApplication()->endApplication();
  });
}

void cSceneBase::onMaintenance(engine::Ref*) {
  showGlobalPopup("SCENE_BASE_MAINTENANCE", "", false, [] { cApplication::sharedApplication()->endApplication(); });
}

void cSceneBase::onSimultaneouslyLogin(engine::Ref*) {
  showGlobalPopup("SCENE_BASE_DUPLICATE_LOGIN", "", true,
                  [] { cApplication::sharedApplication()->switchLayerTo(kLoadingScreenId); });
}

void cSceneBase::onActionFail(engine::Ref*) {
  showGlobalPopup("SCENE_BASE_UNKNOW_ERROR", "", false,
                  [] { cApplication::sharedApplication()->switchLayerTo(kLoadingScreenId); });
}

// Unlike the connection error above, this one keeps the player on the screen and repeats the
// request. If the retry fails too, the popup can come up again, as showGlobalPopup has already
// forgotten the old one.
void cSceneBase::onParseRequestFail() {
  showGlobalPopup("SCENE_BASE_CONNECTION_FAIL", "", true, [] { cGameServices::shared()->parseRetry(); });
}

// ---- realtime reconnect

void cSceneBase::onConnectPhotonFail(engine::Ref*) {
  // The player left the reconnect's wait: this screen tries no more on its own.
  if (mReconnectLeft) return;
  // Failures 1 to 4 each start another attempt under the same spinner; the fifth takes the spinner
  // away and asks the player. Pressing OK resets the count and connects without counting, so that
  // round has one attempt more: the player's own and four automatic ones. A success also resets
  // the count, so the limit applies to failures in a row.
  ++mReconnectCount;
  if (mReconnectCount <= kMaxReconnects) {
    reconnectPhoton();
    return;
  }
  if (mSpinner) {
    mSpinner->close();
    mSpinner = nullptr;
  }
  // One "try again" popup at a time: later failures while it is up add nothing.
  if (mReconnectPopup && mReconnectPopup->getParent() && !mReconnectPopup->isClosing()) return;
  cPopupOK* popup = cPopupOK::create();
  popup->setString(uiText("SCENE_BASE_CONNECTION_FAIL"));
  popup->setPosition(windowCentre());
  popup->setOnOKCallBack(
      [this] {
        mReconnectPopup = nullptr;
        mReconnectCount = 0;
        reconnectPhoton();
      },
      true);
  addChild(popup, kGlobalPopupZOrder);
  popup->open();
  // The reference keeps the object even after the popup has left the screen, which is why the test
  // above asks for its parent and its closing state and not just for null.
  mReconnectPopup = popup;
}

void cSceneBase::reconnectPhoton() {
  // One spinner covers a whole run of attempts, so later calls keep the one that is up. Leaving
  // its wait sets mReconnectLeft, after which onConnectPhotonFail ignores further failures on this
  // screen.
  if (!mSpinner) {
    mSpinner = showLeavableBusy(this, kSpinnerZOrder, uiText("UI_CONNECTING"), [this] {
      mSpinner = nullptr;
      mReconnectLeft = true;
      mReconnectCount = 0;
    });
  }
  auto* services = cGameServices::shared();
  // Subscribed before connecting, so that a success reported from inside connectToPhoton is not
  // missed.
  if (cEventDispatcher* events = services->getGameLogicDispatcher()) {
    events->addEvent(kGameEventPhotonConnected, this, event_handler(cSceneBase::onConnectPhotonSuccess), true);
  }
  services->connectToPhoton();
}

void cSceneBase::onConnectPhotonSuccess(engine::Ref*) {
  mReconnectCount = 0;
  if (mSpinner) {
    mSpinner->close();
    mSpinner = nullptr;
  }
}

// ---- switching

void cSceneBase::removeTouchEvents() {
  // The types are removed without naming a target, so touch listeners of other nodes go as well,
  // not only this screen's. That keeps a further tap from starting a second switch.
  auto& events = director().getEventDispatcher();
  events.removeEventListenersForType(engine::EventListener::Type::TouchOneByOne);
  events.removeEventListenersForType(engine::EventListener::Type::TouchAllAtOnce);
}

void cSceneBase::switchLayer(int id, engine::Ref* argument, cLoadingLayer* loadingLayer) {
  // A refused switch leaves this screen as it was, its touches with it.
  if (!cApplication::sharedApplication()->hasScreen(id)) {
    engine::log("Screen %d does not exist; the switch is refused", id);
    return;
  }
  removeTouchEvents();
  // Forgotten before the switch, because the stack holds plain pointers to popups of a layout that
  // is about to go.
  PopUpManager::Singleton()->clear();
  cApplication::sharedApplication()->switchLayerTo(id, argument, loadingLayer);
}

void cSceneBase::reload(bool reloadTexts) {
  removeTouchEvents();
  PopUpManager::Singleton()->clear();
  if (reloadTexts) {
    auto* texts = cLocalization::sharedLocalization();
    texts->setLocale(texts->getLocale());
  }
  cApplication::sharedApplication()->reloadLayer();
}

void cSceneBase::onSceneFileUpdated() {
  engine::log("Layout folder updated, Reloading scene...");
  reload(false);
}

void cSceneBase::runDelayedAction(float delay, engine::FiniteTimeAction* action) {
  // A zero or negative delay starts the action straight away.
  if (delay > 0) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), action));
  } else {
    runAction(action);
  }
}

// ---- sound

void cSceneBase::playMusic(const std::string& file, bool loop) {
  if (!mMusicEnabled) return;
  // Setting both volumes ends a fade in progress; otherwise update would go on pulling the new
  // track towards the old target.
  mCurrentMusicVolume = mTargetMusicVolume = 1.0f;
  auto* audio = cAudio::sharedAudio();
  audio->setBackgroundMusicVolume(1.0f);
  audio->playBackgroundMusic(folderFile("audio/bgm", file), loop);
}

void cSceneBase::stopMusic() {
  if (mMusicEnabled) cAudio::sharedAudio()->stopBackgroundMusic();
}

int cSceneBase::playSound(const std::string& file, bool loop) {
  if (!mSoundEnabled) return -1;
  return static_cast<int>(cAudio::sharedAudio()->playEffect(folderFile("audio/sfx", file), loop));
}

void cSceneBase::stopSound(int soundId) {
  // The sign test drops the -1 that playSound answers when sounds are off, which the cast would
  // turn into 4294967295.
  if (mSoundEnabled && soundId >= 0) cAudio::sharedAudio()->stopEffect(static_cast<unsigned int>(soundId));
}

void cSceneBase::fadeMusicTo(float duration, float target) {
  if (!mMusicEnabled) return;
  mTargetMusicVolume = target;
  // The step assumes 60 updates a second and a sweep over the full range. A duration of 0.5 gives
  // about 0.033, so going from 1 to 0 takes about 30 updates and from 1 to 0.5 about 15. Without a
  // positive duration the step is 1 and the next update reaches the target. The target should lie
  // between 0 and 1, the range update clamps to.
  mFadeStep = duration > 0 ? (1.0f / 60.0f) / duration : 1.0f;
}

// ---- buttons and touches

bool cSceneBase::onButtonPress(WidgetInfo* widget) {
  if (!widget) return false;
  engine::log("Button Pressed: %s", widget->getName().c_str());
  auto* button = dynamic_cast<cButton*>(widget->getNode());
  // Only an enabled cButton whose widget names a sound is heard; the press itself goes on to the
  // popups either way.
  if (button && button->isEnabled() && widget->hasAttribute("sound")) playSound(widget->getAttribute("sound"), false);
  return PopUpManager::Singleton()->onButtonPress(widget);
}

bool cSceneBase::onTouchBegan(engine::Touch* touch, engine::Event*) {
  mLastTap = touch->getLocation();
  mDragged = false;
  if (mShowDebugInfo) {
    setDebugText(engine::stringFormat("Last Tap(%d,%d)", static_cast<int>(mLastTap.x), static_cast<int>(mLastTap.y)));
  }
  return false;
}

void cSceneBase::onTouchMoved(engine::Touch* touch, engine::Event*) {
  // Compares squared distances, and 1600 is 40 squared. A move of 30 by 30 gives 1800 and counts
  // as a drag, while 30 by 20 gives 1300 and does not. Once set, the flag holds until the next
  // touch begins, even if the finger returns.
  if (touch->getLocation().distanceSquared(mLastTap) > 1600.0f) mDragged = true;
}

void cSceneBase::onTouchEnded(engine::Touch*, engine::Event*) {}

// Positions are relative to the layout root: a node at world (500, 300) under a root at (100, 0)
// gives (400, 300). Without a loaded layout the world position is answered unchanged.
engine::Vec2 cSceneBase::getWidgetPosInScene(engine::Node* node) {
  const engine::Vec2 world = WidgetHelper::GetWorldPos(node);
  return mSceneRoot ? world - WidgetHelper::GetWorldPos(mSceneRoot) : world;
}

void cSceneBase::setDebugText(const std::string& text) {
  // Both labels are made on first use and then reused. The black copy sits one unit further right
  // and one lower, at a smaller z order, and so reads as a shadow. The labels belong to this
  // screen as its children; the members only point at them.
  if (!mDebugText) {
    const float top = director().getVisibleSize().height;
    mDebugShadow = engine::Label::createWithSystemFont("", "arial", 24);
    mDebugShadow->setColor(engine::Color3B::BLACK);
    mDebugShadow->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    mDebugShadow->setPosition(engine::Vec2(10, top - 10));
    addChild(mDebugShadow, 98);
    mDebugText = engine::Label::createWithSystemFont("", "arial", 24);
    mDebugText->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    mDebugText->setPosition(engine::Vec2(9, top - 9));
    addChild(mDebugText, 99);
  }
  mDebugShadow->setString(text);
  mDebugText->setString(text);
}

// ---- the XML layout

bool cSceneBase::loadScene(const std::string& file, engine::Node* parent) {
  auto* loader = WidgetLoader::Singleton();
  const engine::Size frame = director().getFrameSize();
  loader->setTarget(frame.width > 0 && frame.height / frame.width < 1.778666f ? "ar_android" : "ar_16_9");
  KeyValManager::Singleton()->clear();
  PopUpManager::Singleton()->clear();

  auto* files = engine::FileUtils::getInstance();
  const KeyValPair* skipCommon = KeyValManager::Singleton()->get("common");
  if (!(skipCommon && skipCommon->intValue(0) == 1)) {
    const std::string common = folderFile("layout", "Common.xml");
    if (files->isFileExist(common)) {
      loader->fromXml(files->getStringFromFile(common), parent, true);
      const engine::Size design = director().getDesignResolutionSize();
      // The design size is stored as text before the screen's own file is parsed, so that it is
      // there when that layout is built. A width of 1334 becomes 1334.000000 and its half
      // 667.000000. The values are set only when Common.xml was found.
      loader->setData("system.screen-width", engine::stringFormat("%f", design.width), true);
      loader->setData("system.screen-half-width", engine::stringFormat("%f", design.width / 2), true);
      loader->setData("system.screen-height", engine::stringFormat("%f", design.height), true);
      loader->setData("system.screen-half-height", engine::stringFormat("%f", design.height / 2), true);
    }
  }
  if (!files->isFileExist(file)) {
    engine::log("Layout %s does not exist", file.c_str());
    showParseFailure();
    return false;
  }
  loader->setResourcesBasePath("image");
  loader->setLayoutBasePath("iPhone/en/layout");
  // Set before the file below is built. Presses reach the virtual onButtonPress, so a derived
  // screen can handle them first.
  loader->setButtonHandler([this](WidgetInfo* widget) { return onButtonPress(widget); });

  engine::Node* root = loader->fromXml(files->getStringFromFile(file), parent, true);
  // Returns before mSceneRoot changes, so a failed build is not taken for a loaded layout.
  if (!root) {
    showParseFailure();
    return false;
  }
  mSceneRoot = root;
  // With a parent given, the root is left to the loader, which received that parent; otherwise
  // this screen adds it.
  if (!parent) addChild(root, 0);
  const engine::Vec2 origin = director().getVisibleOrigin();
  const float designWidth = director().getDesignResolutionSize().width;
  // Centres the design area across the visible width. With 1600 visible and a design width of
  // 1334, the root moves 133 to the right of the origin; vertically it stays at the origin.
  root->setPosition(origin + engine::Vec2((director().getVisibleSize().width - designWidth) / 2, 0));
  auto* container = engine::Node::create();
  container->setName("PopUpContainer");
  // The reference from new is given up only after attachTo; releasing first would destroy the info
  // before the container had it.
  auto* info = new WidgetInfo("PopUpContainer", "", nullptr, nullptr);
  info->attachTo(container);
  info->release();
  root->addChild(container, 99);
  // A missing setting counts as on. Until a layout has loaded, both flags keep their initial true,
  // so sounds and music started earlier are not held back by these settings.
  mSoundEnabled = getData_Int("common.sfx", 1) != 0;
  mMusicEnabled = getData_Int("common.bgm", 1) != 0;
  return true;
}

void cSceneBase::showParseFailure() {
  // A layout that cannot be built shows why instead of ending the game.
  if (getChildByName("SCENE_BASE_PARSE_FAILED")) return;
  auto* label = engine::Label::createWithSystemFont(uiText("SCENE_BASE_PARSE_FAILED"), "arial", 32);
  label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  label->setPosition(engine::Vec2(667, 375));
  // The test at the top looks for this name, so repeated failures show just one label.
  label->setName("SCENE_BASE_PARSE_FAILED");
  addChild(label);
}

// ---- debugging aids

bool cSceneBase::debugKeysAllowed() const {
#ifdef QUELLMOOR_DEVELOPMENT
  return cGameServices::shared()->isPrivilegedPlayer();
#else
  return false;
#endif
}

// Frame size and design resolution are changed before the reload, because loadScene reads both
// while it builds the layout.
void cSceneBase::resizeForDebug(float width, float height, float designWidth, float designHeight, bool noBorder,
                                const std::string& target) {
  director().setFrameSize(width, height);
  director().setDesignResolutionSize(
      designWidth, designHeight,
      noBorder ? engine::ResolutionPolicy::NO_BORDER : engine::ResolutionPolicy::FIXED_WIDTH);
  WidgetLoader::Singleton()->setTarget(target);
  cApplication::sharedApplication()->reloadLayer();
}

void cSceneBase::onKeyDown(engine::KeyCode code, engine::Event* event) {
  // Asked again for each key, as the player's privilege may have changed since onEnter added the
  // listener.
  if (!debugKeysAllowed()) return;
  using Key = engine::KeyCode;
  switch (code) {
    case Key::KEY_BACK:
      engine::log("User Click the Back Button");
      break;
    case Key::KEY_RIGHT_SHIFT:
      mShiftDown = true;
      event->stopPropagation();
      break;
    case Key::KEY_F1:
    case Key::KEY_F3:
      event->stopPropagation();
      break;
    case Key::KEY_MENU:
    case Key::KEY_KP_MULTIPLY:
      switchLayer(1);
      break;
    case Key::KEY_KP_PG_DOWN:
      resizeForDebug(960, 640, 1125, 750, false, "ar_3_2");
      break;
    case Key::KEY_KP_INSERT:
      resizeForDebug(1334, 750, 1334, 750, true, "ar_16_9");
      break;
    case Key::KEY_KP_DELETE:
      resizeForDebug(1024, 768, 1125, 750, false, "ar_3_2");
      break;
    case Key::KEY_F2:
      reload(false);
      break;
    case Key::KEY_F10:
      // Triple speed lasts while F10 is held; onKeyUp sets the scale back to 1.
      director().getScheduler().setTimeScale(3.0f);
      break;
    default:
      break;
  }
}

void cSceneBase::onKeyUp(engine::KeyCode code, engine::Event*) {
  if (!debugKeysAllowed()) return;
  using Key = engine::KeyCode;
  switch (code) {
    case Key::KEY_BACK:
      engine::log("Android Press the Back Button");
      break;
    case Key::KEY_RIGHT_SHIFT:
      mShiftDown = false;
      break;
    case Key::KEY_F10:
      director().getScheduler().setTimeScale(1.0f);
      break;
    default:
      break;
  }
}
