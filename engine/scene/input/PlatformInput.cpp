/*
 * Turns raw input into events, handing each one to the dispatcher before the call returns. Window
 * and world entry points both compute the missing coordinate form and meet in one private
 * dispatch, which keeps a map of the touches that are down so that a finger is the same Touch
 * object from press to release. Mouse calls reuse the touch path, while keys first pass the text
 * input, which may consume them.
 */
#include "engine/scene/input/PlatformInput.h"

#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/TextInput.h"

namespace engine {

PlatformInput::PlatformInput(EventDispatcher& dispatcher, TextInput& textInput)
    : _dispatcher(dispatcher), _textInput(textInput) {}

// Flips y, then removes the viewport offset and the scale. With a frame 600 high, a viewport
// origin of (100, 0) and a scale of 2, window (300, 200) is 400 from the bottom and gives world
// (100, 200).
Vec2 PlatformInput::windowToWorld(float windowX, float windowY) {
  const FrameInfo& frame = Director::getInstance()->getFrameInfo();
  float fromBottom = frame.frameSize.height - windowY;
  return {(windowX - frame.viewport.origin.x) / frame.scaleX, (fromBottom - frame.viewport.origin.y) / frame.scaleY};
}

Vec2 PlatformInput::worldToWindow(const Vec2& world) {
  const FrameInfo& frame = Director::getInstance()->getFrameInfo();
  float x = world.x * frame.scaleX + frame.viewport.origin.x;
  float fromBottom = world.y * frame.scaleY + frame.viewport.origin.y;
  return {x, frame.frameSize.height - fromBottom};
}

void PlatformInput::dispatch(EventTouch::EventCode code, int id, const Vec2& world, const Vec2& window) {
  // Holds a reference for the whole delivery, since the event gets a bare pointer and the map
  // entry may be gone by then.
  RefPtr<Touch> touch;
  if (code == EventTouch::EventCode::BEGAN) {
    // A second press of a finger that is down: end the first one.
    if (_touches.count(id)) dispatch(EventTouch::EventCode::CANCELLED, id, world, window);
    // A cancel for a repeated press has already erased the old entry, so the new press starts with
    // a fresh Touch and start location.
    touch = Touch::create(id, world, window);
    _touches[id] = touch;
  } else {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;  // a move or release of a touch that never began
    touch = it->second;
    touch->moveTo(world, window);
    // The entry goes before listeners run, so during an ended or cancelled event the active touch
    // count no longer includes this touch.
    if (code != EventTouch::EventCode::MOVED) _touches.erase(it);
  }
  EventTouch event(code, {touch.get()});
  _dispatcher.dispatchEvent(&event);
}

void PlatformInput::touchBeganAt(int id, const Vec2& world) {
  dispatch(EventTouch::EventCode::BEGAN, id, world, worldToWindow(world));
}
void PlatformInput::touchMovedAt(int id, const Vec2& world) {
  dispatch(EventTouch::EventCode::MOVED, id, world, worldToWindow(world));
}
void PlatformInput::touchEndedAt(int id, const Vec2& world) {
  dispatch(EventTouch::EventCode::ENDED, id, world, worldToWindow(world));
}
void PlatformInput::touchCancelledAt(int id, const Vec2& world) {
  dispatch(EventTouch::EventCode::CANCELLED, id, world, worldToWindow(world));
}

void PlatformInput::touchBegan(int id, float windowX, float windowY) {
  dispatch(EventTouch::EventCode::BEGAN, id, windowToWorld(windowX, windowY), {windowX, windowY});
}
void PlatformInput::touchMoved(int id, float windowX, float windowY) {
  dispatch(EventTouch::EventCode::MOVED, id, windowToWorld(windowX, windowY), {windowX, windowY});
}
void PlatformInput::touchEnded(int id, float windowX, float windowY) {
  dispatch(EventTouch::EventCode::ENDED, id, windowToWorld(windowX, windowY), {windowX, windowY});
}
void PlatformInput::touchCancelled(int id, float windowX, float windowY) {
  dispatch(EventTouch::EventCode::CANCELLED, id, windowToWorld(windowX, windowY), {windowX, windowY});
}

void PlatformInput::mouseDown(float windowX, float windowY) {
  _mouseDown = true;
  touchBegan(kMouseTouchId, windowX, windowY);
}

void PlatformInput::mouseMove(float windowX, float windowY) {
  if (_mouseDown) touchMoved(kMouseTouchId, windowX, windowY);
}

void PlatformInput::mouseUp(float windowX, float windowY) {
  // Also covers a button release that follows cancelAllTouches, which has cleared the flag and
  // ended the touch.
  if (!_mouseDown) return;
  _mouseDown = false;
  touchEnded(kMouseTouchId, windowX, windowY);
}

void PlatformInput::keyPressed(KeyCode code) {
  // Keys other than these go on to keyboard listeners even while text is being edited.
  if (_textInput.isActive()) {
    if (code == KeyCode::KEY_BACKSPACE) {
      _textInput.deleteBackward();
      return;
    }
    if (code == KeyCode::KEY_RETURN || code == KeyCode::KEY_KP_ENTER) {
      _textInput.submit();
      return;
    }
  }
  EventKeyboard event(code, true);
  _dispatcher.dispatchEvent(&event);
}

void PlatformInput::keyReleased(KeyCode code) {
  if (_textInput.isActive() &&
      (code == KeyCode::KEY_BACKSPACE || code == KeyCode::KEY_RETURN || code == KeyCode::KEY_KP_ENTER)) {
    return;
  }
  EventKeyboard event(code, false);
  _dispatcher.dispatchEvent(&event);
}

void PlatformInput::textTyped(const std::string& text) { _textInput.insertText(text); }

void PlatformInput::cancelAllTouches() {
  // Works from a copy because each cancel erases its entry from the map. Passing the touch's own
  // last location makes its delta zero, and an id that a listener ended meanwhile is ignored by
  // dispatch.
  std::vector<std::pair<int, Vec2>> down;
  for (const auto& [id, touch] : _touches) down.emplace_back(id, touch->getLocation());
  for (const auto& [id, location] : down) touchCancelledAt(id, location);
  _mouseDown = false;
}

}  // namespace engine
