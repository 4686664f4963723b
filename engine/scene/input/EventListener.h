#pragma once
// Listeners register on the EventDispatcher, either bound to a node (scene-graph
// priority: the node drawn on top hears first; the listener sleeps while its node is
// not in the running scene or is paused) or with a fixed priority (lower first;
// negative ones before all node listeners, positive ones after).

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/input/Event.h"

namespace engine {

class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

  Type getType() const { return _type; }
  // A disabled listener hears nothing until enabled again.
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  // Bookkeeping of the dispatcher.
  bool isRegistered() const { return _registered; }
  bool isPaused() const { return _paused; }
  Node* getAssociatedNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }

  virtual EventListener* clone() const = 0;

 protected:
  explicit EventListener(Type type) : _type(type) {}

 private:
  friend class EventDispatcher;

  Type _type;
  bool _enabled = true;
  bool _registered = false;
  bool _paused = false;
  Node* _node = nullptr;  // not retained: a node removes its listeners when it goes
  int _fixedPriority = 0;
  unsigned long long _order = 0;  // registration order, for ties
};

// Sees each touch on its own. Began answers whether the listener claims the touch;
// only a claimed touch reaches moved, ended and cancelled. A swallowing listener keeps
// the touches it claimed from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  // May change while the listener is registered; it applies from the next event.
  void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
  bool isSwallowTouches() const { return _swallowTouches; }
  const std::vector<Touch*>& getClaimedTouches() const { return _claimedTouches; }

  EventListenerTouchOneByOne* clone() const override;

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  bool _swallowTouches = false;
  std::vector<Touch*> _claimedTouches;
};

// Sees every touch of an event together, after the one-by-one listeners (without the
// touches they swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;

  EventListenerTouchAllAtOnce* clone() const override;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

  EventListenerKeyboard* clone() const override;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
