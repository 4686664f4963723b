#pragma once
// Runs the actions of every node once per frame. Nodes are stepped in the order their
// first running action arrived, and each node's actions in the order they were run, so
// callbacks that complete in the same frame run in that order.
//
// A node with actions is retained until its last action ends. Stopping an action (by
// the node's stop calls or its clean-up) calls the action's stop() before dropping it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target (calls startWithTarget); a paused target keeps it
  // waiting until resumed. An action can run on one node at a time.
  void addAction(Action* action, Node* target, bool paused);

  void removeAllActions();
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  // The first action of the target with that tag.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);

  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // One frame: steps every action of every unpaused target by dt.
  void update(float dt);

 private:
  struct Slot {
    Action* action = nullptr;  // retained; null once removed
    std::uint64_t addedInPass = 0;
  };
  struct Element {
    Node* target = nullptr;  // retained while the element lives
    std::vector<Slot> slots;
    bool paused = false;
  };

  Element* find(const Node* target) const;
  void dropAction(Element& element, std::size_t index, bool callStop);
  void dropElementIfEmpty(Element& element);
  void collect();

  std::vector<std::unique_ptr<Element>> _elements;
  std::unordered_map<const Node*, Element*> _byTarget;
  std::vector<Action*> _dropped;  // released after the pass that dropped them
  std::uint64_t _pass = 0;        // the pass running now, 0 between passes
  std::uint64_t _passCounter = 0;
};

}  // namespace engine
