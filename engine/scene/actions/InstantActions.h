#pragma once
// Actions that act once, at their first step. Every `create` returns an autoreleased
// action. Inside a sequence they run in the frame the sequence reaches them.

#include <functional>

#include "engine/scene/Geometry.h"
#include "engine/scene/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(const std::function<void()>& function);
  CallFunc* clone() const override;
  CallFunc* reverse() const override;  // a copy: a call has no direction
  void update(float t) override;
  // Runs the function; the base of call-on-node actions overrides it.
  virtual void execute();

 protected:
  CallFunc() = default;
  std::function<void()> _function;
};

// Calls back with the node the action runs on.
class CallFuncN : public CallFunc {
 public:
  static CallFuncN* create(const std::function<void(Node*)>& function);
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;
  void execute() override;

 protected:
  CallFuncN() = default;
  std::function<void(Node*)> _nodeFunction;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;  // Hide
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;  // Show
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;
  void update(float t) override;
};

// Removes its node from the parent, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;
  void update(float t) override;

 private:
  bool _cleanup = true;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  Place* reverse() const override;
  void update(float t) override;

 private:
  Vec2 _position;
};

}  // namespace engine
