/*
 * Builds listeners and copies them. The create functions hand out autoreleased objects, so code
 * that wants to keep a listener has to retain or register it. A clone starts from create and then
 * takes over the callbacks, so it is a separate listener that can be registered on its own.
 */
#include "engine/scene/input/EventListener.h"

#include "engine/core/Autorelease.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
  auto* copy = create();
  copy->onTouchBegan = onTouchBegan;
  copy->onTouchMoved = onTouchMoved;
  copy->onTouchEnded = onTouchEnded;
  copy->onTouchCancelled = onTouchCancelled;
  // Enabled state, priority, node binding and claimed touches are not copied; a clone of a
  // disabled listener starts enabled.
  copy->_swallowTouches = _swallowTouches;
  return copy;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return autoreleased(new EventListenerTouchAllAtOnce());
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
  auto* copy = create();
  copy->onTouchesBegan = onTouchesBegan;
  copy->onTouchesMoved = onTouchesMoved;
  copy->onTouchesEnded = onTouchesEnded;
  copy->onTouchesCancelled = onTouchesCancelled;
  return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() { return autoreleased(new EventListenerKeyboard()); }

EventListenerKeyboard* EventListenerKeyboard::clone() const {
  auto* copy = create();
  copy->onKeyPressed = onKeyPressed;
  copy->onKeyReleased = onKeyReleased;
  return copy;
}

}  // namespace engine
