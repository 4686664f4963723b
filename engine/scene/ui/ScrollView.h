#pragma once
// A window onto a larger container that the finger drags. The view shows `viewSize`
// of the container (children added to the view go into the container); the content
// offset is the container's position, from maxContainerOffset (the start, (0, 0) for a
// container anchored at its bottom left) down to minContainerOffset (the far end).
//
// Dragging moves the content once the finger has moved kScrollStartDistance from where
// it went down; lifting the finger after a drag flings the content on, slowing each
// frame, and a bouncing view then springs back inside its bounds. Direction NONE scrolls
// both ways like BOTH but never springs back.
//
// The touch bookkeeping is the view's own and open to subclasses (pagers replace the
// end of a touch): `_touches` lists the touches the view follows, `_dragging` is set
// while one finger drags, `_touchMoved` once that drag has moved the content.

#include <vector>

#include "engine/scene/nodes/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class Event;
class ScrollView;
class Touch;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewDidZoom(ScrollView*) {}
};

class ScrollView : public Layer {
 public:
  enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

  // Points the finger must travel before a drag moves the content.
  static constexpr float kScrollStartDistance = 7.0f;
  // Share of the fling speed kept from one frame to the next, and the speed (points per
  // frame) below which the fling stops.
  static constexpr float kDecelerationRate = 0.95f;
  static constexpr float kDecelerationStopDistance = 1.0f;
  // How long an animated offset change takes when no time is given.
  static constexpr float kBounceDuration = 0.15f;
  // How far past its bounds a bouncing view lets a fling carry, as a share of the view.
  static constexpr float kInsetRatio = 0.2f;

  static ScrollView* create();
  // A new container (a layer anchored at its bottom left) is made when none is given.
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
  bool init() override;

  // ---- sizes
  void setViewSize(const Size& size);
  const Size& getViewSize() const { return _viewSize; }
  // The content size is the container's.
  void setContentSize(const Size& size) override;
  const Size& getContentSize() const override;
  // Replaces the container: every child of the view goes, the new one is anchored at its
  // bottom left and becomes the only child.
  void setContainer(Node* container);
  Node* getContainer() const { return _container; }
  // The view's rectangle in world space.
  Rect getViewRect() const;

  // ---- behaviour
  void setDirection(Direction direction) { _direction = direction; }
  Direction getDirection() const { return _direction; }
  void setBounceable(bool bounceable) { _bounceable = bounceable; }
  bool isBounceable() const { return _bounceable; }
  void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
  bool isClippingToBounds() const { return _clippingToBounds; }
  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchListener != nullptr; }
  void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
  ScrollViewDelegate* getDelegate() const { return _delegate; }

  // ---- offsets
  // Without animation the content jumps there (clamped to the bounds unless the view
  // bounces), ending any fling or offset animation; with it, it moves there in
  // kBounceDuration.
  void setContentOffset(const Vec2& offset, bool animated = false);
  void setContentOffsetInDuration(const Vec2& offset, float duration);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  // Moves the content back inside its bounds when a drag or fling left it outside.
  void relocateContainer(bool animated);
  bool isDecelerating() const;
  void stopDeceleration();
  bool isAnimatingOffset() const { return _animatedScroll; }
  void stopAnimatedContentOffset();

  // ---- zoom
  void setZoomScale(float scale, bool animated = false);
  void setZoomScaleInDuration(float scale, float duration);
  float getZoomScale() const;
  void setMinScale(float scale) { _minScale = scale; }
  void setMaxScale(float scale) { _maxScale = scale; }
  float getMinScale() const { return _minScale; }
  float getMaxScale() const { return _maxScale; }

  // ---- touch state
  const std::vector<Touch*>& getTouches() const { return _touches; }
  bool isDragging() const { return _dragging; }
  bool isTouchMoved() const { return _touchMoved; }
  // Whether any part of the node (a descendant of the container) shows in the view.
  bool isNodeVisible(const Node* node) const;

  // ---- touch handlers (the view's listener calls these; subclasses override)
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);

  // Children go into the container.
  using Node::addChild;
  void addChild(Node* child, int localZOrder) override;

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 protected:
  ScrollView() = default;
  ~ScrollView() override;

  // Places the content without ending motion (drags and flings use it).
  void moveContentTo(const Vec2& offset);
  void deaccelerateScrolling(float dt);
  void stoppedAnimatedScroll();
  bool hasVisibleParents() const;

  Node* _container = nullptr;  // a child of the view
  Size _viewSize;
  Direction _direction = Direction::BOTH;
  bool _bounceable = true;
  bool _clippingToBounds = true;
  ScrollViewDelegate* _delegate = nullptr;
  EventListenerTouchOneByOne* _touchListener = nullptr;

  std::vector<Touch*> _touches;
  bool _dragging = false;
  bool _touchMoved = false;
  Vec2 _touchPoint;           // the finger in the view's space when the drag last moved
  Vec2 _scrollDistance;       // the last move, carried on by the fling
  float _touchLength = 0.0f;  // finger distance of a two-finger zoom
  bool _animatedScroll = false;
  float _minScale = 1.0f;
  float _maxScale = 1.0f;
};

}  // namespace engine
