/*
 * Starts SDL video, opens a window with an OpenGL ES 2 context and ties both to the director,
 * which then draws through this view's renderer. Window events flow the other way: they are
 * drained from SDL's queue, mouse positions are scaled to frame pixels, and the results reach the
 * director's platform input. The frame loop puts a frame skipper between director and renderer for
 * as long as it runs, so the skipper is null outside it. Setup and teardown depend on order, since
 * the renderer needs the context and the director holds plain pointers into the view.
 */
#include "engine/render/GLView.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/FrameLoop.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/render/FrameSkipper.h"
#include "engine/render/GLContext.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SdlKeyMap.h"
#include "engine/render/WindowFit.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/PlatformInput.h"
#include "engine/scene/input/TextInput.h"

namespace engine {

namespace {
constexpr const char* kTag = "window";

// A variable that is set but empty counts as no display.
bool haveDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// A driver named in the environment is never replaced: if it fails, so does the call. Otherwise a
// display that will not open leads to a second try with the offscreen driver. The signal hint
// comes first because SDL reads it while starting up.
bool initVideo(bool quitOnSignal) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, quitOnSignal ? "0" : "1");
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  bool explicitDriver = requested && *requested;
  if (!explicitDriver && !haveDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (explicitDriver) {
    ENGINE_LOGE(kTag, "video driver '%s' does not start: %s", requested, SDL_GetError());
    return false;
  }
  ENGINE_LOGW(kTag, "no display (%s); rendering offscreen", SDL_GetError());
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
}  // namespace

std::unique_ptr<GLView> GLView::create(const Options& options) {
  if (!initVideo(options.quitOnSignal)) {
    ENGINE_LOGE(kTag, "cannot start video: %s", SDL_GetError());
    return nullptr;
  }
  installRenderHooks();
  std::unique_ptr<GLView> view(new GLView());
  // SDL may return null here, and a std::string must not be built from null.
  view->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  view->_offscreen = view->_driver == "offscreen";

  // SDL chooses the window's pixel format from these attributes, so they have to be set before the
  // window is created. Clipping nests at one stencil bit per level, so 8 bits allow eight levels.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden || view->_offscreen)
    flags |= SDL_WINDOW_HIDDEN;
  else
    flags |= SDL_WINDOW_RESIZABLE;
  // A display smaller than the window would cut the stage's edges off: the window shrinks
  // to fit, keeping its shape.
  WindowSize opening{options.width, options.height};
  // Hidden windows skip the fitting and keep the requested size; so does a visible one when the
  // display's bounds cannot be read.
  SDL_Rect usable{};
  if (!(flags & SDL_WINDOW_HIDDEN) && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    opening = fitWindowToDisplay(opening, {usable.w, usable.h});
  if (opening.width != options.width)
    ENGINE_LOGI(kTag, "the window fits the display at %d x %d", opening.width, opening.height);
  view->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opening.width,
                                   opening.height, flags);
  if (!view->_window) {
    ENGINE_LOGE(kTag, "cannot open a window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  view->_context = SDL_GL_CreateContext(view->_window);
  if (!view->_context) {
    ENGINE_LOGE(kTag, "cannot make an OpenGL ES 2 context: %s", SDL_GetError());
    SDL_DestroyWindow(view->_window);
    view->_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GL_MakeCurrent(view->_window, view->_context);
  // A visible window waits for the display's refresh on swap; offscreen there is none to wait for.
  SDL_GL_SetSwapInterval(view->_offscreen ? 0 : 1);
  GLContext::contextCreated();
  SDL_StopTextInput();  // until an edit box opens the keyboard

  view->_renderer = std::make_unique<GLRenderer>();
  view->_renderer->setDrainUnpresentedFrames(options.hidden || view->_offscreen);
  Director* director = Director::getInstance();
  // Taken from the drawable, not from the options: fitting or a high-DPI display can make the two
  // differ.
  Size size = view->getFrameSize();
  director->setFrameSize(size.width, size.height);
  director->setRenderer(view->_renderer.get());
  // The hook keeps a plain pointer. It stays good after the return, because moving the unique_ptr
  // does not move the view, and the destructor clears the hook.
  GLView* raw = view.get();
  director->setFrameSizeHook(
      [raw](const Size& frame) { raw->setFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height)); });
  director->getTextInput().setKeyboardHook([](bool open) {
    if (open)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
  return view;
}

GLView::~GLView() {
  Director* director = Director::getInstance();
  // Another renderer installed in the meantime is left in place.
  if (&director->getRenderer() == _renderer.get() || (_skipper && &director->getRenderer() == _skipper.get()))
    director->setRenderer(nullptr);
  // The skipper was built on a reference to the renderer, so it goes first. The renderer in turn
  // goes before the context, which its GL objects belong to.
  _skipper.reset();
  director->setFrameSizeHook(nullptr);
  director->getTextInput().setKeyboardHook(nullptr);
  _renderer.reset();
  GLContext::contextDestroyed();
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GLView::getFrameSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(_window, &width, &height);
  return Size(static_cast<float>(width), static_cast<float>(height));
}

// The request is in window units, while the director gets the drawable size that results, at once
// rather than at the next event pump.
void GLView::setFrameSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(_window, width, height);
  Size size = getFrameSize();
  Director* director = Director::getInstance();
  if (director->getFrameSize() != size) director->setFrameSize(size.width, size.height);
}

void GLView::swapBuffers() { SDL_GL_SwapWindow(_window); }

// The quit flag is never cleared, so after a close request each later call returns false too.
bool GLView::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(&event);
  return !_quit;
}

// The event comes as a void pointer so that the header needs no SDL include.
void GLView::handleEvent(const void* rawEvent) {
  const auto& event = *static_cast<const SDL_Event*>(rawEvent);
  PlatformInput& input = Director::getInstance()->getPlatformInput();
  // Mouse positions come in window units; the frame is in drawable pixels.
  auto toPixels = [this](int x, int y, float& px, float& py) {
    // With a window 800 units wide and a drawable of 1600 pixels, x = 100 becomes 200. The lower
    // bound of 1 prevents a division by zero.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    Size frame = getFrameSize();
    px = static_cast<float>(x) * frame.width / static_cast<float>(std::max(1, windowWidth));
    py = static_cast<float>(y) * frame.height / static_cast<float>(std::max(1, windowHeight));
  };
  float x = 0;
  float y = 0;
  switch (event.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Size size = getFrameSize();
        Director::getInstance()->setFrameSize(size.width, size.height);
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (_skipper) _skipper->requestRedraw();  // the window's pixels may be gone
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Once focus is gone the button's release may not arrive, which would leave the touch held
        // down.
        input.cancelAllTouches();
      } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        input.cancelAllTouches();
        setInBackground(true);
      } else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                 event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        if (_skipper) _skipper->requestRedraw();  // the window's pixels may be gone
        setInBackground(false);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setInBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setInBackground(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      toPixels(event.button.x, event.button.y, x, y);
      input.mouseDown(x, y);
      break;
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not a button is held.
      toPixels(event.motion.x, event.motion.y, x, y);
      input.mouseMove(x, y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      toPixels(event.button.x, event.button.y, x, y);
      input.mouseUp(x, y);
      break;
    case SDL_KEYDOWN: {
      KeyCode code = keyCodeFromSdl(event.key.keysym.sym);
      // Held keys repeat only for deleting text.
      if (code == KeyCode::KEY_NONE || (event.key.repeat && code != KeyCode::KEY_BACKSPACE)) break;
      input.keyPressed(code);
      break;
    }
    case SDL_KEYUP: {
      KeyCode code = keyCodeFromSdl(event.key.keysym.sym);
      if (code != KeyCode::KEY_NONE) input.keyReleased(code);
      break;
    }
    // SDL sends this while text input is started, which the keyboard hook controls; key presses
    // still arrive separately.
    case SDL_TEXTINPUT:
      input.textTyped(event.text.text);
      break;
    default:
      break;
  }
}

// Minimising can bring both a minimised and a hidden event; the second changes nothing and stops
// here. The flag is set before the hook runs, so the hook already sees the new state.
void GLView::setInBackground(bool inBackground) {
  if (inBackground == _inBackground) return;
  _inBackground = inBackground;
  if (_visibilityHook) _visibilityHook(!inBackground);
}

int GLView::getDisplayRefreshRate() const {
  SDL_DisplayMode mode;
  // SDL gives a negative index on failure, and the first display is used then.
  const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) != 0) return 0;
  return std::max(mode.refresh_rate, 0);
}

// The longer interval wins: a director asking for 1/120 s on a 60 Hz display gets 1/60 s, and one
// asking for 1/60 s at 144 Hz keeps 1/60 s.
double GLView::frameInterval(double directorInterval, int displayRefreshRate) {
  const double display = 1.0 / (displayRefreshRate > 0 ? displayRefreshRate : 60);
  return std::max(directorInterval, display);
}

void GLView::run() {
  Director* director = Director::getInstance();
  // Read once, so a window moved to another display keeps this rate until the loop ends.
  const int refreshRate = getDisplayRefreshRate();
  ENGINE_LOGI(kTag, "display refresh rate: %d Hz%s", refreshRate,
              refreshRate > 0 ? "" : " (unknown: 60 frames a second)");
  _skipper = std::make_unique<FrameSkipper>(*_renderer);
  _renderer->setKeepCanvas(true);
  director->setRenderer(_skipper.get());
  // Paced on the clock the frame loop measures dt with.
  ThreadSleeper sleeper;
  FramePacer pacer(director->getFrameLoop().getClock(), sleeper);
  // Events come first, so a close request ends the loop before another frame is made.
  while (pollEvents() && !director->isEnded()) {
    director->mainLoop();
    // After a swap the back buffer's contents are undefined, so swapping without a new drawing
    // could show garbage.
    if (_skipper->wasLastFrameDrawn()) swapBuffers();
    // Asked for on each pass, so a changed animation interval already applies to this wait.
    pacer.setInterval(frameInterval(director->getAnimationInterval(), refreshRate));
    pacer.waitForNextFrame();
  }
  // The director must let go of the skipper before it is destroyed below.
  if (&director->getRenderer() == _skipper.get()) director->setRenderer(_renderer.get());
  _renderer->setKeepCanvas(false);
  _skipper.reset();
}

}  // namespace engine
