/*
 * Keeps running actions grouped by node and steps them frame by frame. Each node with actions has
 * one element, owned by _elements in order of arrival and looked up through _byTarget, so both
 * have to change together. While update() walks the elements, _pass is not zero: removals then
 * only blank the slot and queue the action, which keeps the indexes of the walk valid, and
 * collect() compacts and releases afterwards. Between passes a removal takes effect at once.
 */
#include "engine/scene/actions/ActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/Action.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = _byTarget.find(target);
  return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (action->getTarget()) {
    ENGINE_LOGE("actions", "addAction: the action is running already; run a clone instead");
    return;
  }
  Element* element = find(target);
  // The paused argument counts only for a new element; a node that already has one keeps its
  // present state.
  if (!element) {
    auto fresh = std::make_unique<Element>();
    fresh->target = target;
    fresh->paused = paused;
    target->retain();
    element = fresh.get();
    _byTarget[target] = element;
    _elements.push_back(std::move(fresh));
  }
  action->retain();
  // Added during a pass: it waits for the next one.
  element->slots.push_back({action, _pass});
  // The action is started even when the node is paused; pausing holds back the steps, not the
  // start.
  action->startWithTarget(target);
}

void ActionManager::dropAction(Element& element, std::size_t index, bool callStop) {
  Action* action = element.slots[index].action;
  if (!action) return;
  // Blanked before stop() is called: a hook that removes the same action again finds a null slot,
  // so stop() does not run twice.
  element.slots[index].action = nullptr;
  // The stop hook may run or stop other actions of the node, so the slot is found again.
  if (callStop) action->stop();
  // During a pass the action may be inside its own step() right now, and a release could destroy
  // it there, so its reference moves to _dropped.
  if (_pass != 0) {
    _dropped.push_back(action);
  } else {
    auto& slots = element.slots;
    // Erases by content and not by index, because the stop hook may have shifted the slots.
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.action; }), slots.end());
    action->release();
  }
}

void ActionManager::dropElementIfEmpty(Element& element) {
  if (_pass != 0) return;  // the collection after the pass drops it
  bool empty =
      std::none_of(element.slots.begin(), element.slots.end(), [](const Slot& slot) { return slot.action != nullptr; });
  if (!empty) return;
  // Copied out because the element dies in the erase below. The release comes last, as it may
  // destroy the node.
  Node* target = element.target;
  _byTarget.erase(target);
  auto it = std::find_if(_elements.begin(), _elements.end(),
                         [&](const std::unique_ptr<Element>& e) { return e.get() == &element; });
  if (it != _elements.end()) _elements.erase(it);
  target->release();
}

void ActionManager::removeAllActions() {
  if (_pass != 0) {
    // Elements stay until the pass ends; the collection after it drops them.
    for (auto& element : _elements) {
      for (std::size_t i = 0; i < element->slots.size(); ++i) dropAction(*element, i, true);
    }
    return;
  }
  while (!_elements.empty()) removeAllActionsFromTarget(_elements.front()->target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* element = find(target);
  if (!element) return;
  // Backwards, since a drop between passes erases the slot: going forwards through A, B, C would
  // drop A at 0, then find C at 1 and miss B. The index is tested again because a stop hook may
  // have shortened the list.
  for (std::size_t i = element->slots.size(); i-- > 0;) {
    if (i < element->slots.size()) dropAction(*element, i, true);
  }
  // Stop hooks may have run new actions on the target.
  if (Element* still = find(target)) dropElementIfEmpty(*still);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (auto& element : _elements) {
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
      if (element->slots[i].action == action) {
        Element& owner = *element;
        dropAction(owner, i, true);
        dropElementIfEmpty(owner);
        // The loops must not go on from here, because the element and slots they walk may just
        // have been erased.
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->slots.size(); ++i) {
    Action* action = element->slots[i].action;
    if (action && action->getTag() == tag) {
      dropAction(*element, i, true);
      dropElementIfEmpty(*element);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = element->slots.size(); i-- > 0;) {
    if (i >= element->slots.size()) continue;
    Action* action = element->slots[i].action;
    if (action && action->getTag() == tag) dropAction(*element, i, true);
  }
  dropElementIfEmpty(*element);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* element = find(target);
  if (!element) return nullptr;
  for (const Slot& slot : element->slots) {
    // Slots blanked during the running pass are skipped. The caller gets no reference of its own.
    if (slot.action && slot.action->getTag() == tag) return slot.action;
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  // An action removed earlier in the running pass is already left out, although its slot remains
  // until collect().
  return static_cast<std::size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                                [](const Slot& slot) { return slot.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t count = 0;
  for (const auto& element : _elements) count += getNumberOfRunningActionsInTarget(element->target);
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  // A node without actions has no element, so nothing is remembered for it; addAction takes the
  // state from its own argument.
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* element = find(target);
  return element && element->paused;
}

void ActionManager::update(float dt) {
  _pass = ++_passCounter;
  // Elements added during the pass are appended; their actions carry this pass's number
  // and are skipped, so walking by index is safe.
  for (std::size_t e = 0; e < _elements.size(); ++e) {
    Element* element = _elements[e].get();
    // Read once, when the node's turn comes: a pause set by an earlier node's action counts in
    // this frame, one set by the node's own action from the next.
    if (element->paused) continue;
    for (std::size_t i = 0; i < element->slots.size(); ++i) {
      // A copy, because step() may add actions to this node and make the vector reallocate.
      Slot slot = element->slots[i];
      // A slot added in pass 7 carries 7 and is skipped there; collect() resets it to 0 and pass 8
      // steps it. Slots added between passes carry 0, which differs from the running pass, as the
      // counter is raised before use.
      if (!slot.action || slot.addedInPass == _pass) continue;
      slot.action->step(dt);
      // The step may have stopped it (or everything) already.
      if (element->slots[i].action == slot.action && slot.action->isDone()) {
        dropAction(*element, i, true);
      }
    }
  }
  // Cleared before collecting, so that removals set off by the releases take the immediate path.
  _pass = 0;
  collect();
}

void ActionManager::collect() {
  // Moved to a local list, which calls back into the manager cannot change during the release
  // loop.
  std::vector<Action*> dropped;
  dropped.swap(_dropped);
  std::vector<Node*> emptied;
  for (auto& element : _elements) {
    auto& slots = element->slots;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.action; }), slots.end());
    for (Slot& slot : slots) slot.addedInPass = 0;
    if (slots.empty()) emptied.push_back(element->target);
  }
  for (Node* target : emptied) {
    _byTarget.erase(target);
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [&](const std::unique_ptr<Element>& e) { return e->target == target; }),
                    _elements.end());
  }
  // Releasing may destroy nodes, whose destructors call back into the manager.
  for (Action* action : dropped) action->release();
  for (Node* target : emptied) target->release();
}

}  // namespace engine
