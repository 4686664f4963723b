/*
 * Drives the process's one scene through the shared FrameLoop: the constructor installs an
 * end-of-frame hook, which draws the running scene with the current renderer. Window size, design
 * size and policy feed one derived FrameInfo, recomputed after each change to them and handed to
 * the renderer as a frame begins. Scene changes, ending and reset all go through runWithScene, so
 * a scene leaves by the same exit sequence in each case.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/actions/ActionManager.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/PlatformInput.h"
#include "engine/scene/input/TextInput.h"
#include "engine/scene/nodes/Scene.h"

namespace engine {

namespace {
// Actions run before every other per-frame update.
constexpr int kActionManagerPriority = INT_MIN;
}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes released during static destruction still reach it.
  static Director* instance = new Director();
  return instance;
}

// Members are initialised in the header's declaration order: the dispatcher and text input must
// stay declared before the platform input built from them, and the null renderer before _renderer,
// which borrows its pointer.
Director::Director()
    : _frameLoop(FrameLoop::getInstance()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _textInput(std::make_unique<TextInput>()),
      _platformInput(std::make_unique<PlatformInput>(*_eventDispatcher, *_textInput)),
      _nullRenderer(std::make_unique<NullRenderer>()),
      _renderer(_nullRenderer.get()) {
  updateFrameInfo();
  scheduleActions();
  _frameLoop->addEndOfFrameHook([this](float dt) { onEndOfFrame(dt); });
}

void Director::scheduleActions() {
  Scheduler& scheduler = _frameLoop->getScheduler();
  ActionManager* actions = _actionManager.get();
  // The manager's address is the schedule's target, so calling this after every frame does not
  // register a second update.
  if (scheduler.isUpdateScheduled(actions)) return;
  scheduler.scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, kActionManagerPriority, false);
}

Director::~Director() = default;

Scheduler& Director::getScheduler() const { return _frameLoop->getScheduler(); }

// ---- scenes

void Director::runWithScene(Scene* scene) {
  if (scene == _runningScene) return;
  // Retained before the old scene goes, whose exit hooks may drop the last other reference to the
  // new one.
  if (scene) scene->retain();
  Scene* previous = _runningScene;
  // Switched before the exit hooks run, so getRunningScene called from them already returns the
  // new scene, or null.
  _runningScene = scene;
  if (previous) {
    previous->onExitTransitionDidStart();
    previous->onExit();
    previous->cleanup();
    previous->release();
  }
  if (scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
  }
}

// ---- window and design resolution

void Director::setFrameSize(float width, float height) {
  if (width <= 0 || height <= 0) {
    ENGINE_LOGE("director", "setFrameSize: %.0f x %.0f is not a window size", width, height);
    return;
  }
  _frameSize = Size(width, height);
  updateFrameInfo();
  // Called last, so the hook can read the new frame info.
  if (_frameSizeHook) _frameSizeHook(_frameSize);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) {
    ENGINE_LOGE("director", "setDesignResolutionSize: %.0f x %.0f is not a size", width, height);
    return;
  }
  _designSize = Size(width, height);
  _policy = policy;
  updateFrameInfo();
}

// Both divisors are positive because the setters refuse other sizes. Example: design 1000 x 500 in
// a 2000 x 1500 window gives scales 2 and 3. FIXED_WIDTH uses 2 with a design height of 750;
// SHOW_ALL uses 2 and a 2000 x 1000 viewport at y 250; NO_BORDER uses 3 and a 3000 x 1500 viewport
// at x -500.
void Director::updateFrameInfo() {
  const Size& frame = _frameSize;
  float scaleX = frame.width / _designSize.width;
  float scaleY = frame.height / _designSize.height;
  Size winSize = _designSize;
  switch (_policy) {
    case ResolutionPolicy::FIXED_WIDTH:
      scaleY = scaleX;
      winSize.height = std::ceil(frame.height / scaleX);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      scaleX = scaleY;
      // Rounded up so the design space does not fall short of the window: 2000 / 3 gives 667, and
      // the 2001-pixel viewport overhangs by half a pixel on each side.
      winSize.width = std::ceil(frame.width / scaleY);
      break;
    case ResolutionPolicy::NO_BORDER:
      scaleX = scaleY = std::max(scaleX, scaleY);
      break;
    case ResolutionPolicy::SHOW_ALL:
      scaleX = scaleY = std::min(scaleX, scaleY);
      break;
    case ResolutionPolicy::EXACT_FIT:
      break;
  }
  _frame.frameSize = frame;
  _frame.winSize = winSize;
  _frame.scaleX = scaleX;
  _frame.scaleY = scaleY;
  Size viewportSize(winSize.width * scaleX, winSize.height * scaleY);
  _frame.viewport =
      Rect(Vec2((frame.width - viewportSize.width) / 2, (frame.height - viewportSize.height) / 2), viewportSize);
  // Cropping shows the middle of the design space; every other policy shows all of it.
  if (_policy == ResolutionPolicy::NO_BORDER) {
    Size visible(frame.width / scaleX, frame.height / scaleY);
    _frame.visibleSize = visible;
    _frame.visibleOrigin = Vec2((winSize.width - visible.width) / 2, (winSize.height - visible.height) / 2);
  } else {
    _frame.visibleSize = winSize;
    _frame.visibleOrigin = Vec2::ZERO;
  }
}

// ---- frames

void Director::stopAnimation() { _frameLoop->stop(); }
void Director::startAnimation() {
  if (!_frameLoop->isRunning()) _frameLoop->restart();
}
bool Director::isAnimationRunning() const { return _frameLoop->isRunning(); }
void Director::mainLoop() { _frameLoop->tick(); }
void Director::step(float dt) { _frameLoop->step(dt); }

void Director::onEndOfFrame(float dt) {
  // Stored first, so getDeltaTime gives this frame's value to code that runs during the draw.
  _lastDt = dt;
  drawScene();
  // Someone emptied the scheduler (a test's clean-up): actions run again from the next frame.
  scheduleActions();
}

void Director::setRenderer(Renderer* renderer) { _renderer = renderer ? renderer : _nullRenderer.get(); }

void Director::drawScene() {
  _renderer->beginFrame(_frame);
  if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
  _renderer->endFrame();
  // Counts direct calls and frames without a scene too.
  ++_framesDrawn;
}

// ---- caches and the end

int Director::addCachePurgeHook(std::function<void()> hook) {
  // Ids are not reused, so removing with a stale id has no effect.
  int id = _nextPurgeHookId++;
  _purgeHooks.push_back({id, std::move(hook)});
  return id;
}

void Director::removeCachePurgeHook(int id) {
  _purgeHooks.erase(
      std::remove_if(_purgeHooks.begin(), _purgeHooks.end(), [id](const PurgeHook& hook) { return hook.id == id; }),
      _purgeHooks.end());
}

void Director::purgeCachedData() {
  // A hook may add or remove hooks.
  std::vector<PurgeHook> hooks = _purgeHooks;
  // Iterating over the copy means a hook removed during this pass still runs, and one added waits
  // for the next purge.
  for (const PurgeHook& hook : hooks) {
    if (hook.function) hook.function();
  }
  FileUtils::getInstance()->purgeCachedEntries();
}

void Director::end() {
  if (_ended) return;
  // Set before the scene exits, so an exit hook that calls end again returns at once.
  _ended = true;
  runWithScene(nullptr);
  _frameLoop->stop();
  if (_endHook) _endHook();
}

// The installed hooks, the drawn-frame count and the last dt survive a reset.
void Director::reset() {
  _platformInput->cancelAllTouches();
  if (TextInputReceiver* receiver = _textInput->getReceiver()) _textInput->detach(receiver);
  runWithScene(nullptr);
  _eventDispatcher->removeAllEventListeners();
  _actionManager->removeAllActions();
  Scheduler& scheduler = getScheduler();
  scheduler.unscheduleAll();
  scheduler.setTimeScale(1.0f);
  // unscheduleAll also dropped the action manager's update, so it is registered again before the
  // next frame.
  scheduleActions();
  if (!_frameLoop->isRunning()) _frameLoop->restart();
  _renderer = _nullRenderer.get();
  // Assigned directly, so the frame-size hook is not called.
  _frameSize = Size(1334, 750);
  _designSize = Size(1334, 750);
  _policy = ResolutionPolicy::FIXED_WIDTH;
  _frame.clearColor = Color4F(0, 0, 0, 1);
  updateFrameInfo();
  _animationInterval = 1.0 / 60.0;
  _ended = false;
}

}  // namespace engine
