#pragma once
// The window and its OpenGL ES 2 context, through SDL2. Where a display exists it is a
// real window; where none does (no DISPLAY or WAYLAND_DISPLAY, or SDL cannot open one)
// SDL's "offscreen" video driver renders through Mesa into an invisible surface, so
// frames and screenshots work on a headless machine. An explicit SDL_VIDEODRIVER wins.
//
// The view installs its GL renderer on the director, keeps the director's frame size in
// step with the window, and its event pump feeds the director's platform input: the
// mouse as one touch, keys as key events (Escape is the back key), typed text to the
// edit box that has the keyboard.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/GLRenderer.h"
#include "engine/scene/Geometry.h"

struct SDL_Window;

namespace engine {

class FrameSkipper;

class GLView {
 public:
  struct Options {
    std::string title = "Quellmoor";
    int width = 1334;
    int height = 750;
    bool hidden = false;  // a window that is never shown (tests on a desktop)
    // SDL turns SIGINT and SIGTERM into a quit event, which only a program with an event
    // loop sees; false keeps their default action (benchmarks, so `timeout` stops them).
    // Read by the first view a process makes.
    bool quitOnSignal = true;
  };

  // Null (with a log line) when neither a window nor the offscreen driver can be made.
  static std::unique_ptr<GLView> create(const Options& options);
  static std::unique_ptr<GLView> create() { return create(Options{}); }
  ~GLView();
  GLView(const GLView&) = delete;
  GLView& operator=(const GLView&) = delete;

  bool isOffscreen() const { return _offscreen; }
  const std::string& getVideoDriver() const { return _driver; }
  Size getFrameSize() const;
  void setFrameSize(int width, int height);
  GLRenderer& getRenderer() { return *_renderer; }

  // Handles every pending window event; false once the window was asked to close.
  bool pollEvents();
  // Told false when the window is minimised or hidden and true when it is restored or shown
  // again, once per change: on a desktop that is the application leaving and coming back.
  void setVisibilityHook(std::function<void(bool visible)> hook) { _visibilityHook = std::move(hook); }
  bool isInBackground() const { return _inBackground; }
  // Shows the frame just drawn.
  void swapBuffers();

  // Runs frames until the window closes or the director ends: events, one director
  // frame at the measured dt, swap (only when the frame changed: the director skips
  // unchanged frames here), then sleeping until the next frame is due.
  void run();
  // The display's refresh rate in frames a second; 0 when the display gives none.
  int getDisplayRefreshRate() const;
  // Seconds between frames: the director's interval, but never shorter than the
  // display's refresh period (1/60 s when the display gives no rate).
  static double frameInterval(double directorInterval, int displayRefreshRate);

 private:
  GLView() = default;
  void handleEvent(const void* event);
  void setInBackground(bool inBackground);

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<GLRenderer> _renderer;
  std::unique_ptr<FrameSkipper> _skipper;  // in front of the renderer while run() runs
  bool _offscreen = false;
  bool _quit = false;
  bool _inBackground = false;
  std::function<void(bool visible)> _visibilityHook;
  std::string _driver;
};

}  // namespace engine
