#pragma once
// Events handed to listeners. A listener may stop an event's propagation: listeners
// after it (lower in the scene, or later in priority) do not see it.

#include <utility>
#include <vector>

#include "engine/scene/input/KeyCode.h"

namespace engine {

class Node;
class Touch;

class Event {
 public:
  enum class Type { Touch, Keyboard };

  explicit Event(Type type) : _type(type) {}
  virtual ~Event() = default;

  Type getType() const { return _type; }
  void stopPropagation() { _stopped = true; }
  bool isStopped() const { return _stopped; }
  // The node of the listener being called (null for fixed-priority listeners).
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* target) { _currentTarget = target; }

 private:
  Type _type;
  bool _stopped = false;
  Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::Touch), _code(code), _touches(std::move(touches)) {}
  EventCode getEventCode() const { return _code; }
  const std::vector<Touch*>& getTouches() const { return _touches; }

 private:
  EventCode _code;
  std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), _code(code), _pressed(pressed) {}
  KeyCode getKeyCode() const { return _code; }
  bool isPressed() const { return _pressed; }

 private:
  KeyCode _code;
  bool _pressed;
};

}  // namespace engine
