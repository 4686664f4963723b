#pragma once
// Delivers touch and keyboard events to listeners in priority order (see
// EventListener.h). Node listeners are ordered by the running scene's draw order, the
// node drawn last first. Listeners may be added or removed while an event is being
// delivered: new ones hear from the next event on, removed ones hear nothing more.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/input/Event.h"
#include "engine/scene/input/EventListener.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Binds the listener to the node (retained until removed). A listener is registered
  // once; registering it again is refused with a log line.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // A fixed priority other than 0 (0 is the node listeners' place).
  void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);

  void removeEventListener(EventListener* listener);
  // Every listener bound to the node, and with `recursive` to its descendants.
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeEventListenersForType(EventListener::Type type);
  void removeAllEventListeners();

  // Node listeners of a node that is paused (or not in the running scene) sleep.
  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);

  // A switched-off dispatcher delivers nothing.
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

  void dispatchEvent(Event* event);

  // Listeners currently registered (of one type, or all), for checks and tools.
  std::size_t getListenerCount() const;
  std::size_t getListenerCount(EventListener::Type type) const;
  bool hasListenersForTarget(const Node* node) const;

 private:
  void addListener(EventListener* listener);
  void dispatchTouchEvent(EventTouch* event);
  void deliverTouchEvent(EventTouch* event);
  void dispatchKeyboardEvent(EventKeyboard* event);
  // Registered listeners of a type, in the order they hear events.
  std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
  bool isAwake(const EventListener* listener) const;
  void removeWhere(const std::function<bool(EventListener*)>& match);
  void collectRemoved();

  std::vector<EventListener*> _listeners;  // retained
  int _dispatching = 0;
  bool _enabled = true;
  unsigned long long _nextOrder = 1;
};

}  // namespace engine
