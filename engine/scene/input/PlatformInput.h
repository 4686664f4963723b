#pragma once
// Where a platform (the SDL event pump, the test driver) feeds input in. Touches and
// the mouse become touch events, keys become keyboard events, typed text goes to the
// text-input receiver. Window positions are pixels with the origin at the top left;
// world positions are design-space points.
//
// The mouse is one touch (id 0) while its left button is held; moves without the button
// are ignored. While an edit box has the keyboard, backspace and return edit its text
// instead of reaching keyboard listeners.

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/input/Event.h"
#include "engine/scene/input/KeyCode.h"
#include "engine/scene/input/Touch.h"

namespace engine {

class EventDispatcher;
class TextInput;

class PlatformInput {
 public:
  static constexpr int kMouseTouchId = 0;

  PlatformInput(EventDispatcher& dispatcher, TextInput& textInput);

  // World-space entry points (the test driver).
  void touchBeganAt(int id, const Vec2& world);
  void touchMovedAt(int id, const Vec2& world);
  void touchEndedAt(int id, const Vec2& world);
  void touchCancelledAt(int id, const Vec2& world);

  // Window-pixel entry points (a platform pump).
  void touchBegan(int id, float windowX, float windowY);
  void touchMoved(int id, float windowX, float windowY);
  void touchEnded(int id, float windowX, float windowY);
  void touchCancelled(int id, float windowX, float windowY);
  void mouseDown(float windowX, float windowY);
  void mouseMove(float windowX, float windowY);
  void mouseUp(float windowX, float windowY);

  void keyPressed(KeyCode code);
  void keyReleased(KeyCode code);
  void textTyped(const std::string& text);

  // Ends every touch still down as cancelled (the window lost focus, a scene switch).
  void cancelAllTouches();
  std::size_t getActiveTouchCount() const { return _touches.size(); }

  // Window pixels to world points and back, through the director's current view.
  static Vec2 windowToWorld(float windowX, float windowY);
  static Vec2 worldToWindow(const Vec2& world);

 private:
  void dispatch(EventTouch::EventCode code, int id, const Vec2& world, const Vec2& window);

  EventDispatcher& _dispatcher;
  TextInput& _textInput;
  std::map<int, RefPtr<Touch>> _touches;
  bool _mouseDown = false;
};

}  // namespace engine
