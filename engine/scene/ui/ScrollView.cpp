/*
 * Turns finger touches into movement and scaling of one container node, whose position is the
 * scroll offset and whose scale is the zoom. The touch handlers keep `_touches`, `_dragging` and
 * `_touchMoved`: a one-finger drag feeds moveContentTo, a pinch feeds setZoomScale, and lifting
 * the last finger schedules deaccelerateScrolling, which ends in relocateContainer for the spring
 * back. Flings and timed zooms run as keyed per-frame callbacks on the view, while an animated
 * offset is a tagged action on the container. Direct placements pass through moveContentTo, so
 * clamping and the delegate's scroll report sit in one place.
 */
#include "engine/scene/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/Touch.h"

namespace engine {

namespace {
// Marks the offset move among the container's actions, so that stopAnimatedContentOffset ends that
// one and leaves others running.
constexpr int kOffsetAnimationTag = 0x5c0115;
const char* const kZoomKey = "ScrollView.zoom";
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimatedScrollKey = "ScrollView.animatedScroll";

// NONE counts as neither axis here, which is what exempts it from the bounds checks in
// relocateContainer and deaccelerateScrolling.
bool scrollsX(ScrollView::Direction d) {
  return d == ScrollView::Direction::BOTH || d == ScrollView::Direction::HORIZONTAL;
}
bool scrollsY(ScrollView::Direction d) {
  return d == ScrollView::Direction::BOTH || d == ScrollView::Direction::VERTICAL;
}
}  // namespace

ScrollView* ScrollView::create() {
  auto* view = new ScrollView();
  view->init();
  return autoreleased(view);
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  auto* view = new ScrollView();
  view->initWithViewSize(viewSize, container);
  return autoreleased(view);
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  Layer::init();
  if (!container) {
    container = Layer::create();
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ZERO);
  }
  // The container has to exist before anything asks for the content size, since getContentSize
  // falls back to the node's own size without one.
  setContainer(container);
  setViewSize(viewSize);
  setTouchEnabled(true);
  return true;
}

// The listener's callbacks capture `this`, so it must leave the dispatcher before the view is
// gone; the release pairs with the retain in setTouchEnabled.
ScrollView::~ScrollView() {
  if (_touchListener) {
    Director::getInstance()->getEventDispatcher().removeEventListener(_touchListener);
    _touchListener->release();
  }
}

// ---- sizes

void ScrollView::setViewSize(const Size& size) {
  _viewSize = size;
  // Calls the base class directly because this class's setContentSize resizes the container
  // instead of the view.
  Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
  if (_container) _container->setContentSize(size);
}

const Size& ScrollView::getContentSize() const {
  return _container ? _container->getContentSize() : Node::getContentSize();
}

void ScrollView::setContainer(Node* container) {
  // Passing the current container again must do nothing: the removal below would take it out of
  // the tree with the other children.
  if (!container || container == _container) return;
  removeAllChildrenWithCleanup(true);
  _container = container;
  _container->ignoreAnchorPointForPosition(false);
  _container->setAnchorPoint(Vec2::ZERO);
  Node::addChild(_container, 0);
}

Rect ScrollView::getViewRect() const {
  return getNodeToWorldTransform().apply(Rect(0, 0, _viewSize.width, _viewSize.height));
}

void ScrollView::setTouchEnabled(bool enabled) {
  EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
  // Any earlier listener goes first, so enabling twice does not deliver each touch twice.
  if (_touchListener) {
    dispatcher.removeEventListener(_touchListener);
    _touchListener->release();
    _touchListener = nullptr;
  }
  if (enabled) {
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(_touchListener, this);
  } else {
    // No end or cancel will arrive for touches in progress once the listener is gone, so the
    // bookkeeping is reset here.
    _dragging = false;
    _touchMoved = false;
    _touches.clear();
  }
}

// ---- offsets

Vec2 ScrollView::maxContainerOffset() const {
  if (!_container) return Vec2::ZERO;
  Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
  const Size& size = _container->getContentSize();
  return {anchor.x * size.width * _container->getScaleX(), anchor.y * size.height * _container->getScaleY()};
}

// The offset at which the container's far edge meets the view's far edge. A view 200 wide over
// content 500 wide, anchored at 0, gives 200 - 500 = -300; at scale 2 it gives 200 - 1000 = -800.
// Content smaller than the view makes this larger than maxContainerOffset: 100 wide gives 100
// against 0.
Vec2 ScrollView::minContainerOffset() const {
  if (!_container) return Vec2::ZERO;
  Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
  const Size& size = _container->getContentSize();
  float width = size.width * _container->getScaleX();
  float height = size.height * _container->getScaleY();
  return {_viewSize.width - (1.0f - anchor.x) * width, _viewSize.height - (1.0f - anchor.y) * height};
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

void ScrollView::moveContentTo(const Vec2& offset) {
  if (!_container) return;
  Vec2 target = offset;
  // A bouncing view is left unclamped so that drags and flings can overshoot; relocateContainer
  // brings it back later.
  if (!_bounceable) {
    Vec2 low = minContainerOffset(), high = maxContainerOffset();
    target.x = std::max(low.x, std::min(high.x, target.x));
    target.y = std::max(low.y, std::min(high.y, target.y));
  }
  _container->setPosition(target);
  if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  stopDeceleration();
  stopAnimatedContentOffset();
  moveContentTo(offset);
}

// The action moves the container itself, without moveContentTo, so the offset is used as given and
// not clamped. relocateContainer passes a target it has already brought inside the bounds.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
  if (!_container) return;
  stopDeceleration();
  stopAnimatedContentOffset();
  // The callback comes last in the sequence, so it runs only when the move completes; stopping the
  // action early skips it.
  auto* move =
      Sequence::create(MoveTo::create(duration, offset), CallFunc::create([this] { stoppedAnimatedScroll(); }));
  move->setTag(kOffsetAnimationTag);
  _container->runAction(move);
  _animatedScroll = true;
  // Report the content moving every frame while it does.
  schedule(
      [this](float) {
        if (_delegate) _delegate->scrollViewDidScroll(this);
      },
      kAnimatedScrollKey);
}

void ScrollView::stoppedAnimatedScroll() {
  unschedule(kAnimatedScrollKey);
  _animatedScroll = false;
  if (_delegate) _delegate->scrollViewDidScroll(this);
}

// Cuts the move short where it stands. stoppedAnimatedScroll does not run in this case, so the
// flag and the per-frame report are cleared here and the delegate gets no final call.
void ScrollView::stopAnimatedContentOffset() {
  if (!_animatedScroll) return;
  _animatedScroll = false;
  unschedule(kAnimatedScrollKey);
  if (_container) _container->stopActionByTag(kOffsetAnimationTag);
}

bool ScrollView::isDecelerating() const { return isScheduled(kDecelerateKey); }

void ScrollView::stopDeceleration() { unschedule(kDecelerateKey); }

void ScrollView::relocateContainer(bool animated) {
  if (!_container) return;
  Vec2 low = minContainerOffset(), high = maxContainerOffset();
  Vec2 old = _container->getPosition();
  Vec2 target = old;
  // A container smaller than the view keeps to the view's left and top edges.
  if (scrollsX(_direction)) target.x = std::min(std::max(target.x, low.x), high.x);
  // The order of min and max decides which bound wins when they cross. With a view of 200 and
  // content of 100, low is 100 and high is 0: x ends at high, 0, the left edge, and y ends at low,
  // 100, which puts the content's top at the view's top.
  if (scrollsY(_direction)) target.y = std::max(std::min(target.y, high.y), low.y);
  if (target != old) setContentOffset(target, animated);
}

// One frame of a fling: repeats the last finger movement, then shrinks it. The step is per frame
// and ignores the elapsed time. Starting at 10 points, it falls to the stop distance of 1 after 45
// frames, having covered about 180 points.
void ScrollView::deaccelerateScrolling(float) {
  // A new finger ends the fling this way: onTouchBegan only sets `_dragging`, and the next frame
  // notices it here.
  if (_dragging || !_container) {
    stopDeceleration();
    return;
  }
  Vec2 low = minContainerOffset(), high = maxContainerOffset();
  if (_bounceable) {
    // For a view 200 wide the fling may run 40 points past either end before it is stopped and
    // sent back.
    high += Vec2(_viewSize.width, _viewSize.height) * kInsetRatio;
    low -= Vec2(_viewSize.width, _viewSize.height) * kInsetRatio;
  }
  moveContentTo(_container->getPosition() + _scrollDistance);
  _scrollDistance *= kDecelerationRate;
  // Read again after the move because moveContentTo may have clamped it. A view that does not
  // bounce then sits exactly on its bound, and the inclusive comparisons below end the fling
  // there.
  Vec2 position = _container->getPosition();
  bool slow = std::fabs(_scrollDistance.x) <= kDecelerationStopDistance &&
              std::fabs(_scrollDistance.y) <= kDecelerationStopDistance;
  bool outY = scrollsY(_direction) && (position.y >= high.y || position.y <= low.y);
  bool outX = scrollsX(_direction) && (position.x >= high.x || position.x <= low.x);
  if (slow || outX || outY) {
    stopDeceleration();
    relocateContainer(true);
  }
}

// ---- zoom

float ScrollView::getZoomScale() const { return _container ? _container->getScale() : 1.0f; }

void ScrollView::setZoomScale(float scale, bool animated) {
  if (animated) {
    setZoomScaleInDuration(scale, kBounceDuration);
    return;
  }
  if (!_container) return;
  // While both limits keep their initial value of 1, every requested scale becomes 1 and zooming
  // has no effect.
  scale = std::max(_minScale, std::min(_maxScale, scale));
  if (_container->getScale() == scale) return;
  // Zoom around the fingers, or the middle of the view.
  Vec2 centre = _touchLength == 0.0f ? Vec2(_viewSize.width / 2, _viewSize.height / 2) : _touchPoint;
  Vec2 world = convertToWorldSpace(centre);
  // Remembers which point of the content lies under the centre, so the offset can be corrected
  // after scaling. With the container at (0, 0) and the centre at (100, 100), going from scale 1
  // to 2 moves that point to (200, 200), and the container is shifted by (-100, -100) to put it
  // back.
  Vec2 inContainer = _container->convertToNodeSpace(world);
  _container->setScale(scale);
  Vec2 moved = convertToNodeSpace(_container->convertToWorldSpace(inContainer));
  if (_delegate) _delegate->scrollViewDidZoom(this);
  moveContentTo(_container->getPosition() + (centre - moved));
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
  if (!_container) return;
  // Also keeps the division by `duration` in the callback away from zero.
  if (duration <= 0.0f) {
    setZoomScale(scale, false);
    return;
  }
  // Stepped each frame by a callback of the view, so the offset follows the zoom.
  float from = getZoomScale();
  float elapsed = 0.0f;
  schedule(
      [this, from, scale, duration, elapsed](float dt) mutable {
        // `elapsed` is the callback's own copy, kept between frames by `mutable`. From 1 to 2 over
        // 0.15 seconds, 0.05 seconds in gives t = 1/3 and a scale of about 1.33; capping t at 1
        // makes the last step land on the target.
        elapsed += dt;
        float t = std::min(1.0f, elapsed / duration);
        setZoomScale(from + (scale - from) * t, false);
        if (t >= 1.0f) unschedule(kZoomKey);
      },
      kZoomKey);
}

// ---- touches

bool ScrollView::hasVisibleParents() const {
  // Starts at the parent; onTouchBegan checks the view's own visibility separately.
  for (const Node* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool ScrollView::isNodeVisible(const Node* node) const {
  if (!node) return false;
  Rect view = getViewRect();
  Rect box =
      node->getNodeToWorldTransform().apply(Rect(0, 0, node->getContentSize().width, node->getContentSize().height));
  return view.intersectsRect(box);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!isVisible() || !hasVisibleParents()) return false;
  // Once a drag has moved the content, further fingers are refused, so a scroll cannot turn into a
  // pinch halfway.
  if (_touches.size() > 2 || _touchMoved || !getViewRect().containsPoint(touch->getLocation())) return false;
  if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) _touches.push_back(touch);
  if (_touches.size() == 1) {
    _touchPoint = convertTouchToNodeSpace(touch);
    _touchMoved = false;
    _dragging = true;
    _scrollDistance = Vec2::ZERO;
    _touchLength = 0.0f;
  } else if (_touches.size() == 2) {
    Vec2 a = convertTouchToNodeSpace(_touches[0]), b = convertTouchToNodeSpace(_touches[1]);
    _touchPoint = (a + b) * 0.5f;
    _touchLength = a.distance(b);
    // Stays false when one of the two fingers lifts, so the finger left over does not start
    // dragging until it is put down afresh.
    _dragging = false;
  }
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!isVisible()) return;
  if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) return;
  if (_touches.size() == 1 && _dragging) {
    Vec2 point = convertTouchToNodeSpace(touch);
    Vec2 distance = point - _touchPoint;
    if (!_touchMoved) {
      float travelled = _direction == Direction::VERTICAL     ? std::fabs(distance.y)
                        : _direction == Direction::HORIZONTAL ? std::fabs(distance.x)
                                                              : distance.length();
      // Returns without updating `_touchPoint`, so small moves add up from where the finger went
      // down: 3 points and then 5 more make 8, which passes the threshold of 7.
      if (travelled < kScrollStartDistance) return;
      _touchMoved = true;
    }
    // Updated even when the finger is outside the view, so the content does not jump by the whole
    // detour when it comes back in.
    _touchPoint = point;
    if (!getViewRect().containsPoint(touch->getLocation())) return;
    if (_direction == Direction::VERTICAL) distance.x = 0;
    if (_direction == Direction::HORIZONTAL) distance.y = 0;
    _scrollDistance = distance;
    moveContentTo(_container->getPosition() + distance);
  } else if (_touches.size() == 2 && !_dragging) {
    float length = convertTouchToNodeSpace(_touches[0]).distance(convertTouchToNodeSpace(_touches[1]));
    // Scales by the change since the last move: fingers going from 100 to 150 points apart
    // multiply the zoom by 1.5, before setZoomScale applies its limits.
    if (_touchLength > 0.0f) setZoomScale(getZoomScale() * length / _touchLength);
    _touchLength = length;
  }
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (!isVisible()) return;
  auto it = std::find(_touches.begin(), _touches.end(), touch);
  if (it != _touches.end()) {
    // Tested before the touch is erased, so a size of 1 means this was the last finger down.
    if (_touches.size() == 1 && _touchMoved) {
      stopAnimatedContentOffset();
      schedule([this](float dt) { deaccelerateScrolling(dt); }, kDecelerateKey);
    }
    _touches.erase(it);
  }
  // `_dragging` has to be cleared for the fling to run, since deaccelerateScrolling gives up while
  // it is set.
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
  }
}

// Keeps the same bookkeeping as onTouchEnded but starts no fling.
void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (!isVisible()) return;
  auto it = std::find(_touches.begin(), _touches.end(), touch);
  if (it != _touches.end()) _touches.erase(it);
  if (_touches.empty()) {
    _dragging = false;
    _touchMoved = false;
  }
}

// ---- tree

void ScrollView::addChild(Node* child, int localZOrder) {
  if (!child) return;
  // The container itself, or any child while there is no container, attaches to the view; sending
  // the container to itself would make it its own child.
  if (child == _container || !_container) {
    Node::addChild(child, localZOrder);
  } else {
    _container->addChild(child, localZOrder);
  }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  if (!_clippingToBounds) {
    visitContent(renderer, transform);
    return;
  }
  // The clip follows the view size and not the container's, and each push needs its matching pop
  // once the content is drawn.
  renderer.pushScissor(transform.apply(Rect(0, 0, _viewSize.width, _viewSize.height)));
  visitContent(renderer, transform);
  renderer.popScissor();
}

}  // namespace engine
