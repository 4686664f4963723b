#pragma once
// The director runs the process's one scene: it owns the action manager, the event
// dispatcher and the input entry points, maps the design resolution onto the window,
// and draws a frame at the end of every frame of the core FrameLoop:
//
//   main-thread tasks -> scheduler (time-scaled; the action manager runs first among
//   the per-frame updates) -> visit the scene through the renderer -> release pool.
//
// Until a renderer is installed the director draws through a NullRenderer, so
// everything runs headless.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FrameLoop;
class NullRenderer;
class PlatformInput;
class Scene;
class Scheduler;
class TextInput;

enum class ResolutionPolicy {
  // The design width fills the window; the height follows the window's aspect ratio.
  FIXED_WIDTH,
  // The design height fills the window; the width follows.
  FIXED_HEIGHT,
  // The design size covers the window, cropping one axis.
  NO_BORDER,
  // The design size fits in the window, with bars on one axis.
  SHOW_ALL,
  // The design size is stretched to the window.
  EXACT_FIT,
};

class Director {
 public:
  static Director* getInstance();

  FrameLoop& getFrameLoop() const { return *_frameLoop; }
  Scheduler& getScheduler() const;
  ActionManager& getActionManager() const { return *_actionManager; }
  EventDispatcher& getEventDispatcher() const { return *_eventDispatcher; }
  PlatformInput& getPlatformInput() const { return *_platformInput; }
  TextInput& getTextInput() const { return *_textInput; }

  // ---- scenes
  // Makes the scene the running one (retained); the previous one exits and is cleaned up.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene) { runWithScene(scene); }
  Scene* getRunningScene() const { return _runningScene; }

  // ---- window and design resolution
  // The window's size in pixels (the render side sets it when it opens or resizes the
  // window; changing it here asks the window to follow through the frame-size hook).
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return _frameSize; }
  void setFrameSizeHook(std::function<void(const Size&)> hook) { _frameSizeHook = std::move(hook); }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return _designSize; }
  ResolutionPolicy getResolutionPolicy() const { return _policy; }
  // The design-space size of the window (with a fixed width: 1334 by the height that the
  // window's aspect ratio gives).
  const Size& getWinSize() const { return _frame.winSize; }
  Size getVisibleSize() const { return _frame.visibleSize; }
  Vec2 getVisibleOrigin() const { return _frame.visibleOrigin; }
  const FrameInfo& getFrameInfo() const { return _frame; }
  void setClearColor(const Color4F& color) { _frame.clearColor = color; }

  // ---- frames
  // Seconds between frames the platform loop aims at (1/60 by default).
  void setAnimationInterval(double seconds) { _animationInterval = seconds; }
  double getAnimationInterval() const { return _animationInterval; }
  // Stops and restarts the frame loop: frames, schedules and actions stand still between.
  void stopAnimation();
  void startAnimation();
  bool isAnimationRunning() const;
  // One frame with a measured dt; the platform loop calls this.
  void mainLoop();
  // One frame with a given dt (the test driver).
  void step(float dt);
  uint64_t getTotalFrames() const { return _framesDrawn; }
  float getDeltaTime() const { return _lastDt; }

  // ---- rendering
  // The renderer frames are drawn through (not owned); null goes back to the built-in
  // NullRenderer.
  void setRenderer(Renderer* renderer);
  Renderer& getRenderer() const { return *_renderer; }
  NullRenderer& getNullRenderer() const { return *_nullRenderer; }
  // Draws the running scene once, now.
  void drawScene();

  // ---- caches and the end
  // Hooks that free cached data nothing uses (textures, sprite frames, fonts); run by
  // purgeCachedData, with the file-lookup cache cleared after them.
  int addCachePurgeHook(std::function<void()> hook);
  void removeCachePurgeHook(int id);
  void purgeCachedData();

  // Ends the application: the running scene exits and the end hook (the platform loop
  // quitting) runs. isEnded stays true until reset.
  void end();
  bool isEnded() const { return _ended; }
  void setEndHook(std::function<void()> hook) { _endHook = std::move(hook); }

  // Back to a fresh state (tests): no scene, no listeners, actions or schedules, the
  // frame loop running, the null renderer, 1334 x 750 fixed width.
  void reset();

 private:
  Director();
  ~Director();
  void updateFrameInfo();
  // Makes the action manager the scheduler's first per-frame update, unless it is.
  void scheduleActions();
  void onEndOfFrame(float dt);

  FrameLoop* _frameLoop;
  std::unique_ptr<ActionManager> _actionManager;
  std::unique_ptr<EventDispatcher> _eventDispatcher;
  std::unique_ptr<TextInput> _textInput;
  std::unique_ptr<PlatformInput> _platformInput;
  std::unique_ptr<NullRenderer> _nullRenderer;
  Renderer* _renderer;
  Scene* _runningScene = nullptr;

  Size _frameSize{1334, 750};
  Size _designSize{1334, 750};
  ResolutionPolicy _policy = ResolutionPolicy::FIXED_WIDTH;
  FrameInfo _frame;
  std::function<void(const Size&)> _frameSizeHook;

  double _animationInterval = 1.0 / 60.0;
  uint64_t _framesDrawn = 0;
  float _lastDt = 0.0f;

  struct PurgeHook {
    int id;
    std::function<void()> function;
  };
  std::vector<PurgeHook> _purgeHooks;
  int _nextPurgeHookId = 1;
  bool _ended = false;
  std::function<void()> _endHook;
};

}  // namespace engine
