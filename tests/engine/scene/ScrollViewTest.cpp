// The scroll view: drags, flings, bounds and bounce-back, animated offsets, and the
// touch bookkeeping that pagers build on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "engine/scene/ui/ScrollView.h"

namespace engine {
namespace {

class CountingDelegate : public ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(ScrollView*) override { ++zooms; }
  int scrolls = 0;
  int zooms = 0;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  // A 300 x 200 view at (100, 100) on a 1000 x 200 horizontal strip.
  ScrollView* makeView(ScrollView::Direction direction = ScrollView::Direction::HORIZONTAL) {
    ScrollView* view = ScrollView::create(Size(300, 200));
    view->setPosition(100, 100);
    view->setContentSize(Size(1000, 200));
    view->setDirection(direction);
    view->setDelegate(&delegate);
    driver.getScene()->addChild(view);
    return view;
  }

  CountingDelegate delegate;
  TestDriver driver;
};

TEST_F(ScrollViewTest, ADragMovesTheContentOnceTheFingerHasTravelledFarEnough) {
  ScrollView* view = makeView();
  driver.touchBegan({250, 200});
  EXPECT_TRUE(view->isDragging());
  EXPECT_EQ(view->getTouches().size(), 1u);

  driver.touchMoved({246, 210});  // 4 points across: below the start distance
  EXPECT_EQ(view->getContentOffset(), Vec2::ZERO);
  EXPECT_FALSE(view->isTouchMoved());

  driver.touchMoved({230, 230});  // past it: the whole way from the start counts, across only
  EXPECT_TRUE(view->isTouchMoved());
  EXPECT_EQ(view->getContentOffset(), Vec2(-20, 0));
  driver.touchMoved({200, 230});
  EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));

  driver.touchCancelled({200, 230});
  EXPECT_TRUE(view->getTouches().empty());
  EXPECT_FALSE(view->isDragging());
  EXPECT_FALSE(view->isTouchMoved());
  EXPECT_FALSE(view->isDecelerating());  // a cancelled drag does not fling
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrOnAHiddenViewAreNotClaimed) {
  ScrollView* view = makeView();
  driver.touchBegan({50, 50});
  EXPECT_TRUE(view->getTouches().empty());
  driver.touchEnded({50, 50});
  view->setVisible(false);
  driver.touchBegan({250, 200});
  EXPECT_TRUE(view->getTouches().empty());
}

TEST_F(ScrollViewTest, AFlingCarriesTheLastMoveOnAndSlowsEachFrameUntilItStops) {
  ScrollView* view = makeView();
  view->setBounceable(false);
  driver.touchBegan({350, 200});
  driver.touchMoved({330, 200});
  driver.touchMoved({310, 200});  // last move: 20 points left
  driver.touchEnded({310, 200});
  EXPECT_TRUE(view->isDecelerating());
  ASSERT_EQ(view->getContentOffset(), Vec2(-40, 0));

  // Each frame moves by the speed, then keeps 95 % of it, until it is at most a point.
  float expected = -40.0f, speed = -20.0f;
  int frames = 0;
  while (std::fabs(speed) > ScrollView::kDecelerationStopDistance) {
    expected += speed;
    speed *= ScrollView::kDecelerationRate;
    ++frames;
  }
  driver.advance(frames - 1);
  EXPECT_TRUE(view->isDecelerating());
  driver.advance(1);
  EXPECT_FALSE(view->isDecelerating());
  EXPECT_NEAR(view->getContentOffset().x, expected, 0.01f);
  EXPECT_GT(delegate.scrolls, frames);
}

TEST_F(ScrollViewTest, ABouncingFlingPastTheEndSpringsBackToTheBound) {
  ScrollView* view = makeView();
  driver.touchBegan({350, 200});
  driver.touchMoved({150, 200});  // fast, towards the far end
  driver.touchMoved({120, 200});
  driver.touchEnded({120, 200});
  driver.advance(120);
  EXPECT_FALSE(view->isDecelerating());
  EXPECT_FALSE(view->isAnimatingOffset());
  EXPECT_FLOAT_EQ(view->getContentOffset().x, view->minContainerOffset().x);
  EXPECT_FLOAT_EQ(view->minContainerOffset().x, -700.0f);
}

TEST_F(ScrollViewTest, AWithoutBounceDragStopsAtTheBounds) {
  ScrollView* view = makeView(ScrollView::Direction::BOTH);
  view->setBounceable(false);
  driver.touchBegan({350, 200});
  driver.touchMoved({380, 150});  // right and down: past the start on both axes
  EXPECT_EQ(view->getContentOffset(), Vec2::ZERO);
}

TEST_F(ScrollViewTest, AnAnimatedOffsetMovesInItsTimeAndSettingTheOffsetStopsAnyMotion) {
  ScrollView* view = makeView();
  view->setContentOffsetInDuration({-300, 0}, 0.2f);
  EXPECT_TRUE(view->isAnimatingOffset());
  driver.advanceTime(0.1f);
  EXPECT_NEAR(view->getContentOffset().x, -150.0f, 0.5f);
  driver.advanceTime(0.1f);
  EXPECT_FALSE(view->isAnimatingOffset());
  EXPECT_FLOAT_EQ(view->getContentOffset().x, -300.0f);

  // Setting the offset to where it is during a fling leaves the content there.
  driver.touchBegan({350, 200});
  driver.touchMoved({330, 200});
  driver.touchMoved({300, 200});
  driver.touchEnded({300, 200});
  driver.advance(3);
  Vec2 now = view->getContentOffset();
  view->setContentOffset(now);
  driver.advance(30);
  EXPECT_EQ(view->getContentOffset(), now);
  EXPECT_FALSE(view->isDecelerating());
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndAShortListKeepsToTheTop) {
  ScrollView* view = makeView(ScrollView::Direction::VERTICAL);
  Node* row = Node::create();
  view->addChild(row);
  EXPECT_EQ(row->getParent(), view->getContainer());

  Layer* replacement = Layer::create();
  replacement->setContentSize(Size(300, 120));  // shorter than the view
  view->setContainer(replacement);
  EXPECT_EQ(view->getChildrenCount(), 1u);
  EXPECT_EQ(view->getContentSize(), Size(300, 120));
  view->relocateContainer(false);
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 80));
}

TEST_F(ScrollViewTest, TheViewClipsItsContentToItsRectangle) {
  ScrollView* view = makeView();
  LayerColor* tile = LayerColor::create(Color4B::WHITE, 50, 50);
  tile->setName("tile");
  view->addChild(tile);
  driver.advance(1);
  const auto& draws = driver.getNullRenderer().getDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].kind, RecordedDraw::Kind::ScissorPush);
  EXPECT_EQ(draws[0].worldBounds, Rect(100, 100, 300, 200));
  EXPECT_EQ(draws[1].nodeName, "tile");
  EXPECT_EQ(draws[1].clipDepth, 1);
}

TEST_F(ScrollViewTest, ZoomStaysWithinItsScalesAroundTheMiddleOfTheView) {
  ScrollView* view = makeView(ScrollView::Direction::BOTH);
  view->setMinScale(0.5f);
  view->setMaxScale(2.0f);
  view->setZoomScale(4.0f);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 2.0f);
  EXPECT_EQ(delegate.zooms, 1);
  // The point under the middle of the view stays there.
  EXPECT_EQ(view->getContentOffset(), Vec2(-150, -100));
  view->setZoomScaleInDuration(1.0f, 0.2f);
  driver.advanceTime(0.2f);
  EXPECT_FLOAT_EQ(view->getZoomScale(), 1.0f);
  EXPECT_TRUE(view->getContentOffset().fuzzyEquals(Vec2::ZERO, 1e-3f));
}

// A pager in the way the game's pagers are written: the view's own handling begins
// the drag; the end of the touch is its own and snaps to whole pages.
class Pager : public ScrollView {
 public:
  static Pager* create(const Size& viewSize) {
    auto* pager = new Pager();
    pager->initWithViewSize(viewSize);
    pager->autorelease();
    return pager;
  }
  void onTouchEnded(Touch* touch, Event*) override {
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end()) return;
    if (_touches.size() == 1 && _touchMoved) {
      float width = getViewSize().width;
      float page = std::round(-getContentOffset().x / width);
      setContentOffset(Vec2(-page * width, 0), true);
    }
    _touches.erase(it);
    if (_touches.empty()) _dragging = _touchMoved = false;
  }
};

TEST_F(ScrollViewTest, APagerReplacingTheTouchEndSnapsToAPage) {
  Pager* pager = Pager::create(Size(300, 200));
  pager->setContentSize(Size(900, 200));
  pager->setDirection(ScrollView::Direction::HORIZONTAL);
  driver.getScene()->addChild(pager);
  driver.drag({250, 100}, {60, 100});
  EXPECT_FALSE(pager->isDragging());
  EXPECT_FALSE(pager->isDecelerating());
  driver.advanceTime(0.2f);
  EXPECT_FLOAT_EQ(pager->getContentOffset().x, -300.0f);
}

}  // namespace
}  // namespace engine
