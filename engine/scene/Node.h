#pragma once
// The node tree: every visible thing is a Node with a transform relative to its parent,
// a colour and opacity that may cascade to its children, and children kept in draw
// order (local z-order, ties by arrival: the later one is drawn on top).
//
// A node is reference counted: `create` returns an autoreleased node, its parent holds
// one reference per child. A node is "running" while it is in the running scene; its
// actions and schedules advance only then (and while it is not paused).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scene;
class ShaderProgram;
class Touch;
class Scheduler;

class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  static Node* create();
  virtual bool init();

  // ---- identity
  void setTag(int tag) { _tag = tag; }
  int getTag() const { return _tag; }
  void setName(const std::string& name) { _name = name; }
  const std::string& getName() const { return _name; }
  // A pointer the node does not own (the layout loader's widget record, a store item).
  void setUserData(void* data) { _userData = data; }
  void* getUserData() const { return _userData; }
  // A retained object that lives as long as the node keeps it.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return _userObject; }

  // ---- geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return _position; }
  void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
  void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
  float getPositionX() const { return _position.x; }
  float getPositionY() const { return _position.y; }

  // (0, 0) is the bottom left of the content, (1, 1) the top right. Rotation and scale
  // turn around the anchor; the position places the anchor in the parent.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return _anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  // When set, the position places the bottom-left corner instead of the anchor (scenes
  // and layers do this); the anchor still centres rotation and scale.
  virtual void ignoreAnchorPointForPosition(bool ignore);
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition(ignore); }
  bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

  virtual void setContentSize(const Size& size);
  virtual const Size& getContentSize() const { return _contentSize; }

  // A negative scale mirrors the node along that axis.
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The uniform scale; with different axes it is the x scale.
  float getScale() const { return _scaleX; }
  float getScaleX() const { return _scaleX; }
  float getScaleY() const { return _scaleY; }

  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return _rotation; }
  // Degrees; a skew x slants vertical lines, a skew y horizontal ones.
  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return _skewX; }
  float getSkewY() const { return _skewY; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return _visible; }

  // ---- colour and opacity
  // The node's own colour and opacity are "real"; what it shows is "displayed": the real
  // value times the parent's displayed value when the parent cascades it.
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return _realColor; }
  const Color3B& getDisplayedColor() const { return _displayedColor; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return _realOpacity; }
  uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
  // Passes this node's displayed colour or opacity down to its children.
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
  // When set, opacity also darkens the colour it draws with (premultiplied drawing).
  virtual void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
  virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }
  virtual void updateDisplayedColor(const Color3B& parentColor);
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  // The vertex colour this node draws with: displayed colour and opacity, with the
  // colour scaled by opacity when opacity modifies it.
  Color4B getDrawColor() const;

  // ---- children
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // Children in draw order.
  const std::vector<Node*>& getChildren() const { return _children; }
  std::size_t getChildrenCount() const { return _children.size(); }
  // First child in draw order with that tag or name; null when none.
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return _parent; }

  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  // Clean-up stops the child's actions and schedules (and its descendants').
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  // A new z-order puts the child after its equals, as if it had just arrived.
  virtual void reorderChild(Node* child, int localZOrder);
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return _localZOrder; }
  std::uint64_t getOrderOfArrival() const { return _orderOfArrival; }

  // The scene this node is in, or null.
  Scene* getScene() const;

  // ---- life cycle
  // Called when the node (or an ancestor) is added to the running scene; subclasses
  // call the base first. Entering resumes its actions and schedules.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  // Called when it leaves the running scene; subclasses call the base last.
  virtual void onExit();
  // Stops every action and schedule of this node and its descendants.
  virtual void cleanup();
  bool isRunning() const { return _running; }

  // ---- actions
  // Runs the action on this node (retained until it ends or is stopped); returns it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- scheduling
  // Calls update(dt) every frame; a lower priority runs earlier.
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Calls back every `interval` seconds (every frame for 0), `repeat` more times after
  // the first (REPEAT_FOREVER for no end), starting after `delay`. A key already
  // scheduled on this node is rescheduled.
  static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // Pauses this node's actions, schedules and event listeners (not its children's).
  virtual void pause();
  virtual void resume();

  // ---- coordinates
  // Node space: (0, 0) at the bottom left of the content. World space: the scene's.
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, relative to the anchor point instead of the bottom left.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
  // The content rectangle in the parent's space (axis-aligned bounds).
  virtual Rect getBoundingBox() const;

  // ---- drawing
  // Draws this node and its children through the renderer, in draw order: children
  // below zero, this node, the rest. Invisible nodes draw nothing, children included.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
  // This node's own drawing; `transform` is node to world.
  virtual void draw(Renderer& renderer, const AffineTransform& transform);

  // The program this node draws with; null is the standard one. Retained.
  void setGLProgram(ShaderProgram* program);
  ShaderProgram* getGLProgram() const { return _program; }
  virtual void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
  virtual const BlendFunc& getBlendFunc() const { return _blendFunc; }

  // The class name shown in tree dumps ("Node", "LayerColor", "cButton").
  virtual std::string getDescription() const;

 protected:
  Node();
  ~Node() override;

  // Visits the children below zero, draws this node, then visits the rest; `transform`
  // is this node's node-to-world transform.
  void visitContent(Renderer& renderer, const AffineTransform& transform);
  // Cascades after this node's own colour or opacity changed.
  void updateCascadeColor();
  void updateCascadeOpacity();
  void markTransformDirty() { _transformDirty = true; }

  Scheduler& scheduler() const;
  ActionManager& actionManager() const;

  BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(std::size_t index, bool cleanup);
  std::size_t indexOfChild(const Node* child) const;

  int _tag = INVALID_TAG;
  std::string _name;
  void* _userData = nullptr;
  Ref* _userObject = nullptr;

  Vec2 _position;
  Vec2 _anchorPoint;
  bool _ignoreAnchorPointForPosition = false;
  Size _contentSize;
  float _scaleX = 1.0f;
  float _scaleY = 1.0f;
  float _rotation = 0.0f;
  float _skewX = 0.0f;
  float _skewY = 0.0f;
  bool _visible = true;
  mutable AffineTransform _transform;
  mutable bool _transformDirty = true;

  Color3B _realColor = Color3B::WHITE;
  Color3B _displayedColor = Color3B::WHITE;
  uint8_t _realOpacity = 255;
  uint8_t _displayedOpacity = 255;
  bool _cascadeColorEnabled = false;
  bool _cascadeOpacityEnabled = false;
  bool _opacityModifyRGB = false;

  Node* _parent = nullptr;
  std::vector<Node*> _children;
  int _localZOrder = 0;
  std::uint64_t _orderOfArrival = 0;

  bool _running = false;
  bool _updateScheduled = false;
  ShaderProgram* _program = nullptr;
};

}  // namespace engine
