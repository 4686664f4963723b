/*
 * Implements a reference-counted scene tree: a parent retains its children, children point back
 * without retaining, and siblings stay sorted by z-order and then by arrival. Transform setters
 * only mark the local matrix dirty; it is rebuilt on the next read and multiplied down the tree
 * during a visit. Colour and opacity are instead pushed down at once when a value or the parent
 * changes. Entering and exiting walk the tree and resume or pause the schedules, actions and
 * listeners that the Director's shared services hold under each node's address.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <typeinfo>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/actions/Action.h"
#include "engine/scene/actions/ActionManager.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Scene.h"

namespace engine {

namespace {

std::uint64_t nextOrderOfArrival() {
  static std::uint64_t counter = 0;
  return ++counter;
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Treats b as a fraction of 255: 255 leaves a unchanged and 0 clears it. The product is an int, so
// it does not wrap, and the division truncates: 128 by 128 is 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

// The result is autoreleased, so the caller must retain it or add it to a parent to keep it once
// the release pool drains.
Node* Node::create() {
  auto* node = new Node();
  node->init();
  return autoreleased(node);
}

bool Node::init() { return true; }

Node::Node() = default;

Node::~Node() {
  Director* director = Director::getInstance();
  // The shared services know this node by its raw address, so its entries must go before the
  // memory does.
  director->getScheduler().unscheduleAllForTarget(this);
  director->getActionManager().removeAllActionsFromTarget(this);
  director->getEventDispatcher().removeEventListenersForTarget(this);
  for (Node* child : _children) {
    // A child that is retained elsewhere outlives this node, so its back pointer is cleared before
    // the release.
    child->_parent = nullptr;
    child->release();
  }
  safeRelease(_userObject);
  safeRelease(_program);
}

void Node::setUserObject(Ref* object) {
  // Retaining first matters when the same object is set again: releasing first could destroy it.
  safeRetain(object);
  safeRelease(_userObject);
  _userObject = object;
}

// ---- geometry

void Node::setPosition(const Vec2& position) {
  if (_position == position) return;
  _position = position;
  markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (_anchorPoint == anchor) return;
  _anchorPoint = anchor;
  markTransformDirty();
}

// An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
  return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
  if (_ignoreAnchorPointForPosition == ignore) return;
  _ignoreAnchorPointForPosition = ignore;
  markTransformDirty();
}

void Node::setContentSize(const Size& size) {
  if (_contentSize == size) return;
  _contentSize = size;
  // The anchor is a fraction of the size, so a new size shifts the anchor offset inside the
  // matrix.
  markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  _scaleX = scaleX;
  _scaleY = scaleY;
  markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
  _rotation = degrees;
  markTransformDirty();
}

void Node::setSkewX(float degrees) {
  _skewX = degrees;
  markTransformDirty();
}

void Node::setSkewY(float degrees) {
  _skewY = degrees;
  markTransformDirty();
}

void Node::setVisible(bool visible) { _visible = visible; }

// ---- colour and opacity

void Node::setColor(const Color3B& color) {
  // The colour that was set is kept apart from the displayed one, which is derived from it afresh
  // each time, so parent changes do not pile up rounding losses.
  _realColor = color;
  updateCascadeColor();
}

void Node::setOpacity(uint8_t opacity) {
  _realOpacity = opacity;
  updateCascadeOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (_cascadeColorEnabled == enabled) return;
  _cascadeColorEnabled = enabled;
  if (enabled) {
    updateCascadeColor();
  } else {
    // Children go back to their own colours.
    _displayedColor = _realColor;
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (_cascadeOpacityEnabled == enabled) return;
  _cascadeOpacityEnabled = enabled;
  if (enabled) {
    updateCascadeOpacity();
  } else {
    _displayedOpacity = _realOpacity;
    // 255 is the neutral factor: each child shows its own opacity again and passes it on if it
    // cascades.
    for (Node* child : _children) child->updateDisplayedOpacity(255);
  }
}

// Looking one level up is enough, because the parent's displayed colour already includes what it
// inherited. A missing or non-cascading parent counts as white, which changes nothing.
void Node::updateCascadeColor() {
  Color3B parentColor = Color3B::WHITE;
  if (_parent && _parent->isCascadeColorEnabled()) parentColor = _parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void Node::updateCascadeOpacity() {
  uint8_t parentOpacity = 255;
  if (_parent && _parent->isCascadeOpacityEnabled()) parentOpacity = _parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  _displayedColor = {multiply(_realColor.r, parentColor.r), multiply(_realColor.g, parentColor.g),
                     multiply(_realColor.b, parentColor.b)};
  if (_cascadeColorEnabled) {
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
  }
}

// Recurses until it meets a node that does not cascade. Example: a child set to 200 under a parent
// showing 128 displays 200 * 128 / 255 = 100, and passes 100 on.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  _displayedOpacity = multiply(_realOpacity, parentOpacity);
  if (_cascadeOpacityEnabled) {
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
  }
}

Color4B Node::getDrawColor() const {
  Color4B color(_displayedColor, _displayedOpacity);
  // Scales the colour channels by the opacity as premultiplied blending expects: white at 128
  // becomes (128, 128, 128, 128).
  if (isOpacityModifyRGB()) {
    color.r = multiply(color.r, _displayedOpacity);
    color.g = multiply(color.g, _displayedOpacity);
    color.b = multiply(color.b, _displayedOpacity);
  }
  return color;
}

// ---- children

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    ENGINE_LOGE("node", "addChild: null child");
    return;
  }
  // A child must be removed from its old parent first; otherwise it would sit in two child lists
  // with a single parent pointer.
  if (child->_parent) {
    ENGINE_LOGE("node", "addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    ENGINE_LOGE("node", "addChild: a node cannot be its own child");
    return;
  }
  child->retain();
  child->_parent = this;
  insertChild(child, localZOrder);
  child->markTransformDirty();
  // The child is linked by now, so its enter hooks can reach the parent and the scene. Under a
  // parent that is not running, it enters later, with the parent's onEnter.
  if (_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
  // The child shows what its new parent passes down, or its own values.
  child->updateCascadeColor();
  child->updateCascadeOpacity();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Null is passed on, so the overload called below logs the refusal.
  if (child) child->setTag(tag);
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->setName(name);
  addChild(child, localZOrder);
}

// The binary search relies on the list being sorted by z-order, so this is the one place that
// inserts. With children at 0, 0 and 5, a new child at 0 lands at index 2. The child must not be
// in the list already.
void Node::insertChild(Node* child, int localZOrder) {
  child->_localZOrder = localZOrder;
  child->_orderOfArrival = nextOrderOfArrival();
  // The newest arrival goes after every child of the same or a lower z-order.
  auto position = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                                   [](int z, const Node* other) { return z < other->_localZOrder; });
  _children.insert(position, child);
}

// Returns the child count, not -1, when the node is not a direct child; callers compare against
// _children.size().
std::size_t Node::indexOfChild(const Node* child) const {
  auto it = std::find(_children.begin(), _children.end(), child);
  return it == _children.end() ? _children.size() : static_cast<std::size_t>(it - _children.begin());
}

// Searches direct children only; with duplicate tags the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : _children) {
    if (child->_tag == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : _children) {
    if (child->_name == name) return child;
  }
  return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  std::size_t index = indexOfChild(child);
  if (index == _children.size()) return;
  detachChild(index, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
  Node* child = _children[index];
  // Keep it alive through its exit hooks, which may drop other references.
  RefPtr<Node> guard(child);
  // Exit hooks run while the child is still linked, so they can use getParent-style links and
  // getScene.
  if (_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // onExit only paused the actions and schedules. Without cleanup they stay registered, and carry
  // on if the node is added again under a running parent.
  if (cleanup) child->cleanup();
  // Exit hooks may have reordered the children.
  index = indexOfChild(child);
  // If a hook has already removed the child, that nested call did the unlinking and the release,
  // and a second release here would unbalance the count.
  if (index < _children.size()) {
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    // With the parent gone, this brings back the node's own colour, and the next line its own
    // opacity.
    child->updateCascadeColor();
    child->updateCascadeOpacity();
    child->release();
  }
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Works from the back, so erasing shifts no siblings, and looks at the list afresh each time
// because exit hooks may change it.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  std::size_t index = indexOfChild(child);
  if (index == _children.size()) return;
  // Moves the child without retain, release or enter and exit hooks. It gets a new arrival number
  // and goes behind its equals, even when the z-order is unchanged.
  _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
  insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int localZOrder) {
  if (_localZOrder == localZOrder) return;
  // The parent's list is sorted by this value, so a node with a parent must be moved by it rather
  // than just change its own field.
  if (_parent) {
    _parent->reorderChild(this, localZOrder);
  } else {
    _localZOrder = localZOrder;
  }
}

// Climbs to the topmost node; the result is null when that is not a Scene, as in a detached
// subtree.
Scene* Node::getScene() const {
  const Node* node = this;
  while (node->_parent) node = node->_parent;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- life cycle

void Node::onEnter() {
  // Children enter before this node counts as running. The index loop reads the size again each
  // time because a hook may change the list, which would invalidate iterators.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onEnter();
  _running = true;
  // Starts whatever was registered paused while the node was not running; it also undoes an
  // earlier pause by hand.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so a child added by one of their hooks is not entered into a
  // tree that is leaving.
  _running = false;
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->onExit();
}

// Clears the whole subtree's actions and schedules. Event listeners are left alone here; the
// destructor removes them.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// ---- actions

Action* Node::runAction(Action* action) {
  if (!action) {
    ENGINE_LOGE("node", "runAction: null action");
    return nullptr;
  }
  // On a node that is not running the action is added paused, and onEnter resumes it.
  actionManager().addAction(action, this, !_running);
  return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// ---- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback holds this without retaining it; the destructor's unscheduling keeps it from
  // firing on a destroyed node.
  scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
  schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
  // The node's own forever marker is translated into the scheduler's, so the two constants need
  // not be equal.
  scheduler().schedule(callback, this, interval, repeat == REPEAT_FOREVER ? Scheduler::kRepeatForever : repeat, delay,
                       !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Acts on this node alone; children are paused by their own onExit.
void Node::pause() {
  scheduler().pauseTarget(this);
  actionManager().pauseTarget(this);
  Director::getInstance()->getEventDispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actionManager().resumeTarget(this);
  Director::getInstance()->getEventDispatcher().resumeEventListenersForTarget(this);
}

Scheduler& Node::scheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager& Node::actionManager() const { return Director::getInstance()->getActionManager(); }

// ---- coordinates

const AffineTransform& Node::getNodeToParentTransform() const {
  if (!_transformDirty) return _transform;
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 position = _position;
  // Makes the position refer to the bottom-left corner: this offset cancels the final shift by the
  // anchor, while rotation and scale still pivot on the anchor.
  if (_ignoreAnchorPointForPosition) position += anchor;

  // Clockwise degrees: a positive rotation turns +x towards -y.
  float angle = radians(_rotation);
  float cosine = std::cos(angle), sine = std::sin(angle);
  // At 90 degrees this takes (1, 0) to (0, -1).
  AffineTransform rotation{cosine, -sine, sine, cosine, 0, 0};
  // The product applies from right to left: shift the anchor to the origin, skew, scale, rotate,
  // then move to the position. With size 4 x 4, a middle anchor, scale 2 and position (10, 0), the
  // corner (4, 4) becomes (2, 2), then (4, 4), then (14, 4).
  AffineTransform result =
      AffineTransform::translation(position.x, position.y) * rotation * AffineTransform::scaling(_scaleX, _scaleY);
  if (_skewX != 0.0f || _skewY != 0.0f) {
    result = result * AffineTransform{1, std::tan(radians(_skewY)), std::tan(radians(_skewX)), 1, 0, 0};
  }
  _transform = result * AffineTransform::translation(-anchor.x, -anchor.y);
  _transformDirty = false;
  return _transform;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform transform = getNodeToParentTransform();
  // Each ancestor multiplies on the left, as its matrix applies later. The local matrices are
  // cached but this product is not, so each call climbs to the root.
  for (const Node* p = _parent; p; p = p->_parent) transform = p->getNodeToParentTransform() * transform;
  return transform;
}

// With a zero scale anywhere on the path the inverse is all zeros, and every world point converts
// to (0, 0).
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Measures from the anchor instead of the bottom-left corner: the centre of a node with a middle
  // anchor reads as (0, 0).
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// The box is in the parent's coordinates and covers the content size only; children that reach
// beyond it are not included.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// ---- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // Hides the whole subtree from drawing only; its schedules and actions keep running.
  if (!_visible) return;
  visitContent(renderer, parentTransform * getNodeToParentTransform());
}

void Node::visitContent(Renderer& renderer, const AffineTransform& transform) {
  std::size_t i = 0;
  // Relies on the z-order sorting to stop at the first child that is not negative. Children at -1,
  // 0 and 2 draw as -1, this node, 0, 2.
  for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, transform);
  draw(renderer, transform);
  for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::setGLProgram(ShaderProgram* program) {
  safeRetain(program);
  safeRelease(_program);
  _program = program;
}

std::string Node::getDescription() const {
  // typeid on the object gives its dynamic class, so subclasses get their own name without
  // overriding this.
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter; if it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The order matters: engine::(anonymous namespace)::Foo loses the outer prefix first and then
  // the inner one, leaving Foo.
  for (std::string_view prefix : {"engine::", "(anonymous namespace)::"}) {
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  }
  return name;
}

}  // namespace engine
