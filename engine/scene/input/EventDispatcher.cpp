/*
 * Keeps the registered listeners and delivers touch and keyboard events to them in priority order.
 * Each delivery works on a sorted snapshot of raw pointers, and handlers may add, remove or pause
 * listeners while it runs. Removal therefore only clears a flag, and the release waits until no
 * dispatch is in progress. Touches go first to the one-by-one listeners, which may claim and
 * swallow them, and what remains goes to the all-at-once listeners.
 */
#include "engine/scene/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Scene.h"

namespace engine {

namespace {

// Draw order of every node in the running scene: children below zero, the node, the
// rest. A higher number is drawn later, on top.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
  const auto& children = node->getChildren();
  std::size_t i = 0;
  // Relies on the children being in ascending local z order, since the loop stops at the first one
  // that is not negative.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
  // The map's size before insertion is the next free number. A node with one child at z -1 and one
  // at z 0 gets 1, and the children get 0 and 2.
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

// Keeps the dispatcher's "dispatching" count up for one delivery.
class DispatchScope {
 public:
  // Counting in a constructor and destructor keeps the count right on each way out of the scope,
  // and lets dispatches nest.
  explicit DispatchScope(int& counter) : _counter(counter) { ++_counter; }
  ~DispatchScope() { --_counter; }

 private:
  int& _counter;
};

}  // namespace

EventDispatcher::~EventDispatcher() {
  for (EventListener* listener : _listeners) {
    // A listener still held elsewhere outlives the dispatcher; clearing the flag lets it be
    // registered again.
    listener->_registered = false;
    listener->release();
  }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) {
    ENGINE_LOGE("events", "addEventListenerWithSceneGraphPriority: null listener or node");
    return;
  }
  // One listener holds one registration, because node, priority, order and claims are stored in
  // the listener itself.
  if (listener->_registered) {
    ENGINE_LOGE("events", "the listener is registered already");
    return;
  }
  listener->_node = node;
  listener->_fixedPriority = 0;
  // A pause left from an earlier registration does not carry over.
  listener->_paused = false;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
  if (!listener) {
    ENGINE_LOGE("events", "addEventListenerWithFixedPriority: null listener");
    return;
  }
  if (fixedPriority == 0) {
    ENGINE_LOGE("events", "fixed priority 0 is reserved for node listeners");
    return;
  }
  if (listener->_registered) {
    ENGINE_LOGE("events", "the listener is registered already");
    return;
  }
  // The null node is what marks a fixed-priority listener in orderedListeners and isAwake.
  listener->_node = nullptr;
  listener->_fixedPriority = fixedPriority;
  listener->_paused = false;
  addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
  // This reference is given back in collectRemoved or in the destructor.
  listener->retain();
  listener->_registered = true;
  // Grows with each registration, and settles the order between listeners of equal fixed priority.
  listener->_order = _nextOrder++;
  _listeners.push_back(listener);
}

// First step of removal: matching listeners are marked but stay in the list, so the snapshots of a
// running dispatch keep valid pointers. With no dispatch running, they are swept out at once.
void EventDispatcher::removeWhere(const std::function<bool(EventListener*)>& match) {
  for (EventListener* listener : _listeners) {
    if (!listener->_registered || !match(listener)) continue;
    listener->_registered = false;
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
      // Drops the claims so that a listener registered again later does not receive moves or ends
      // of touches it claimed before.
      static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches.clear();
    }
  }
  if (_dispatching == 0) collectRemoved();
}

void EventDispatcher::collectRemoved() {
  std::vector<EventListener*> removed;
  // The stable partition keeps the surviving listeners in registration order, which the sort of
  // node listeners depends on for ties.
  auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                    [](EventListener* listener) { return listener->_registered; });
  // The marked listeners leave _listeners before any is released, so the list is already
  // consistent if a release runs code that calls back into the dispatcher.
  removed.assign(keep, _listeners.end());
  _listeners.erase(keep, _listeners.end());
  for (EventListener* listener : removed) {
    listener->_node = nullptr;
    listener->release();
  }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  removeWhere([listener](EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  // Fixed-priority listeners have a null node, so a null argument let through here would match all
  // of them.
  if (!node) return;
  removeWhere([node](EventListener* l) { return l->_node == node; });
  if (recursive) {
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
  }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  removeWhere([type](EventListener* l) { return l->getType() == type; });
}

void EventDispatcher::removeAllEventListeners() {
  removeWhere([](EventListener*) { return true; });
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  for (EventListener* listener : _listeners) {
    // Marks only listeners registered at this moment; one added to the node later starts unpaused.
    if (listener->_node == node) listener->_paused = true;
  }
  if (recursive) {
    for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
  }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  for (EventListener* listener : _listeners) {
    // The pause is a flag and not a count, so one resume undoes any number of pauses.
    if (listener->_node == node) listener->_paused = false;
  }
  if (recursive) {
    for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
  }
}

std::size_t EventDispatcher::getListenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(_listeners.begin(), _listeners.end(), [](EventListener* l) { return l->_registered; }));
}

std::size_t EventDispatcher::getListenerCount(EventListener::Type type) const {
  return static_cast<std::size_t>(std::count_if(_listeners.begin(), _listeners.end(), [type](EventListener* l) {
    return l->_registered && l->getType() == type;
  }));
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const {
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [node](EventListener* l) { return l->_registered && l->_node == node; });
}

// Asked right before each delivery and not when the snapshot is made, because an earlier handler
// may have removed, disabled or paused a listener further on.
bool EventDispatcher::isAwake(const EventListener* listener) const {
  if (!listener->_registered || !listener->_enabled || listener->_paused) return false;
  return listener->_node == nullptr || listener->_node->isRunning();
}

// Builds the delivery order for one type: negative priorities, then node listeners, then positive
// priorities. The result is a separate vector, so a listener added by a handler does not enter a
// list already being walked.
std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
  std::vector<EventListener*> before, nodes, after;
  for (EventListener* listener : _listeners) {
    if (!listener->_registered || listener->getType() != type) continue;
    if (listener->_node) {
      nodes.push_back(listener);
    } else if (listener->_fixedPriority < 0) {
      before.push_back(listener);
    } else {
      after.push_back(listener);
    }
  }
  auto byPriority = [](EventListener* a, EventListener* b) {
    // Lower numbers come first, so -10 runs before -5, and equal priorities run in registration
    // order.
    return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority : a->_order < b->_order;
  };
  std::stable_sort(before.begin(), before.end(), byPriority);
  std::stable_sort(after.begin(), after.end(), byPriority);

  if (!nodes.empty()) {
    std::unordered_map<const Node*, std::size_t> drawOrder;
    // Renumbered on each call that has node listeners, so changes in the tree or z order count
    // from the next event. The cost is a walk over the whole running scene.
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawOrder(scene, drawOrder);
    auto rank = [&](const EventListener* l) -> long long {
      auto it = drawOrder.find(l->_node);
      // A node outside the running scene ranks -1 and sorts after all nodes that are drawn.
      return it == drawOrder.end() ? -1 : static_cast<long long>(it->second);
    };
    // Top-most first; listeners of one node in registration order.
    std::stable_sort(nodes.begin(), nodes.end(), [&](EventListener* a, EventListener* b) { return rank(a) > rank(b); });
  }

  std::vector<EventListener*> ordered;
  ordered.reserve(before.size() + nodes.size() + after.size());
  ordered.insert(ordered.end(), before.begin(), before.end());
  ordered.insert(ordered.end(), nodes.begin(), nodes.end());
  ordered.insert(ordered.end(), after.begin(), after.end());
  return ordered;
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!_enabled || !event) return;
  {
    // The inner block ends this scope before the check below it; otherwise the count would never
    // be 0 there and removed listeners would not be swept.
    DispatchScope scope(_dispatching);
    if (event->getType() == Event::Type::Touch) {
      dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
      dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
    }
  }
  // A dispatch started from inside a handler still sees the outer count and leaves the sweep to
  // the outermost call.
  if (_dispatching == 0) collectRemoved();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  // Delivery can return early when a handler stops the event. Keeping it in its own method makes
  // the cleanup below run in that case too.
  deliverTouchEvent(event);
  // An ended touch is gone for every listener, including ones that slept through its
  // end: a later touch may reuse its address.
  if (event->getEventCode() == EventTouch::EventCode::ENDED ||
      event->getEventCode() == EventTouch::EventCode::CANCELLED) {
    for (EventListener* listener : _listeners) {
      if (listener->getType() != EventListener::Type::TouchOneByOne) continue;
      auto& claimed = static_cast<EventListenerTouchOneByOne*>(listener)->_claimedTouches;
      for (Touch* touch : event->getTouches())
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
  }
}

void EventDispatcher::deliverTouchEvent(EventTouch* event) {
  const EventTouch::EventCode code = event->getEventCode();
  // A copy, so that swallowing a touch shortens only what the all-at-once listeners get and leaves
  // the event's own list whole.
  std::vector<Touch*> remaining = event->getTouches();
  std::vector<EventListener*> oneByOne = orderedListeners(EventListener::Type::TouchOneByOne);

  // One touch passes through all one-by-one listeners before the next touch starts.
  for (Touch* touch : event->getTouches()) {
    for (EventListener* base : oneByOne) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
      if (!isAwake(listener)) continue;
      event->setCurrentTarget(listener->_node);
      bool claimed = false;
      auto& claimedTouches = listener->_claimedTouches;
      if (code == EventTouch::EventCode::BEGAN) {
        if (listener->onTouchBegan) claimed = listener->onTouchBegan(touch, event);
        // The handler may have removed its own listener, which cleared the claims; adding the
        // touch now would leave a stale entry behind.
        if (claimed && listener->_registered) claimedTouches.push_back(touch);
      } else {
        // Later phases reach only listeners that returned true for this touch when it began.
        auto it = std::find(claimedTouches.begin(), claimedTouches.end(), touch);
        if (it != claimedTouches.end()) {
          claimed = true;
          if (code == EventTouch::EventCode::MOVED) {
            if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
          } else {
            // Forget the touch before the handler runs: it may remove the listener.
            claimedTouches.erase(it);
            auto& handler = code == EventTouch::EventCode::ENDED ? listener->onTouchEnded : listener->onTouchCancelled;
            if (handler) handler(touch, event);
          }
        }
      }
      // Stopping ends the whole delivery: further touches of this event and the all-at-once
      // listeners are skipped as well.
      if (event->isStopped()) return;
      // A swallowing listener hides the touch from the listeners after it, in every phase of a
      // touch it claimed. With touches A and B and only A swallowed, the all-at-once listeners
      // receive just B. A listener that removed itself in the handler no longer swallows.
      if (claimed && listener->_registered && listener->_swallowTouches) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
        break;
      }
    }
  }

  if (remaining.empty()) return;
  // Ordered only now, after the one-by-one handlers ran, so their additions, removals and tree
  // changes are taken into account.
  for (EventListener* base : orderedListeners(EventListener::Type::TouchAllAtOnce)) {
    auto* listener = static_cast<EventListenerTouchAllAtOnce*>(base);
    if (!isAwake(listener)) continue;
    event->setCurrentTarget(listener->_node);
    switch (code) {
      case EventTouch::EventCode::BEGAN:
        // These listeners claim nothing and get all remaining touches in a single call.
        if (listener->onTouchesBegan) listener->onTouchesBegan(remaining, event);
        break;
      case EventTouch::EventCode::MOVED:
        if (listener->onTouchesMoved) listener->onTouchesMoved(remaining, event);
        break;
      case EventTouch::EventCode::ENDED:
        if (listener->onTouchesEnded) listener->onTouchesEnded(remaining, event);
        break;
      case EventTouch::EventCode::CANCELLED:
        if (listener->onTouchesCancelled) listener->onTouchesCancelled(remaining, event);
        break;
    }
    if (event->isStopped()) return;
  }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
  // The vector lives for the whole loop, so handlers can change _listeners without disturbing it.
  for (EventListener* base : orderedListeners(EventListener::Type::Keyboard)) {
    auto* listener = static_cast<EventListenerKeyboard*>(base);
    if (!isAwake(listener)) continue;
    event->setCurrentTarget(listener->_node);
    auto& handler = event->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
    if (handler) handler(event->getKeyCode(), event);
    // Keys have no claims; stopping the event is the one way to keep it from the listeners that
    // follow.
    if (event->isStopped()) return;
  }
}

}  // namespace engine
