/*
 * Carries out one-off effects in update(), whatever progress value it is given, so every call to
 * update() triggers the effect again. Each create() stores its arguments in a new autoreleased
 * action, and clone() builds another from the same arguments. The actions that change a node do
 * nothing while they have no target.
 */
#include "engine/scene/actions/InstantActions.h"

#include "engine/core/Autorelease.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
  auto* action = new CallFunc();
  action->_function = function;
  return autoreleased(action);
}
CallFunc* CallFunc::clone() const { return create(_function); }
CallFunc* CallFunc::reverse() const { return clone(); }
// Goes through the virtual execute(), so CallFuncN inherits this update() and replaces only the
// call.
void CallFunc::update(float) { execute(); }
void CallFunc::execute() {
  // Calling an empty std::function throws, hence the test.
  if (_function) _function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
  auto* action = new CallFuncN();
  action->_nodeFunction = function;
  return autoreleased(action);
}
CallFuncN* CallFuncN::clone() const { return create(_nodeFunction); }
CallFuncN* CallFuncN::reverse() const { return clone(); }
void CallFuncN::execute() {
  if (_nodeFunction) _nodeFunction(_target);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
  if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
  if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
// A second toggle undoes the first, so the reverse is simply another one.
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
  if (_target) _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* action = new RemoveSelf();
  action->_cleanup = cleanup;
  return autoreleased(action);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
// A copy and not null, because a null here would make a Sequence that contains this action
// irreversible.
RemoveSelf* RemoveSelf::reverse() const { return clone(); }
void RemoveSelf::update(float) {
  // The clean-up may stop this very action, so nothing follows the call.
  if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) {
  auto* action = new Place();
  action->_position = position;
  return autoreleased(action);
}
Place* Place::clone() const { return create(_position); }
// The earlier position is not recorded, so the reverse places the node at the same spot.
Place* Place::reverse() const { return clone(); }
void Place::update(float) {
  if (_target) _target->setPosition(_position);
}

}  // namespace engine
