/*
 * Detects real scrolling by comparing the content offset between touch events, and holds the
 * buttons from the first change it sees. Touch end, cancel, leaving the scene and destruction all
 * give them back through releaseButtons.
 */
#include "framework/widgets/cScrollView.h"

#include "framework/widgets/cButton.h"

engine::Vec2 cScrollView::lastContentOffset;

cScrollView* cScrollView::create() { return create(engine::Size(100, 100)); }

cScrollView* cScrollView::create(const engine::Size& viewSize) {
  auto* view = new cScrollView();
  view->initWithViewSize(viewSize);
  view->autorelease();
  return view;
}

cScrollView::~cScrollView() { releaseButtons(); }

void cScrollView::releaseButtons() {
  // Several of these exits can follow one another for a single drag; the flag makes only the first
  // release the buttons, and a view that never held them releases nothing.
  if (!mHoldsButtons) return;
  mHoldsButtons = false;
  cButton::releaseAllButtons(this);
}

void cScrollView::stopScroll() { setContentOffset(getContentOffset(), false); }

bool cScrollView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  const bool claimed = engine::ScrollView::onTouchBegan(touch, event);
  // Only a claimed touch writes the shared offset, so a view that refuses the touch leaves it
  // alone.
  if (claimed) lastContentOffset = getContentOffset();
  return claimed;
}

void cScrollView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  const engine::Vec2 offset = getContentOffset();
  // Runs before the base class moves the content, so a drag is noticed one event late: the first
  // move still sees the starting offset, and the second sees what the first one changed.
  if (offset != lastContentOffset) {
    // The content moved since the last touch event: buttons wait until the finger lifts.
    mHoldsButtons = true;
    cButton::holdAllButtons(this);
    lastContentOffset = offset;
  }
  engine::ScrollView::onTouchMoved(touch, event);
}

void cScrollView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  releaseButtons();
  lastContentOffset = getContentOffset();
  engine::ScrollView::onTouchEnded(touch, event);
}

void cScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  releaseButtons();
  engine::ScrollView::onTouchCancelled(touch, event);
}

void cScrollView::onExit() {
  // A screen that closes during a drag leaves the buttons usable.
  releaseButtons();
  engine::ScrollView::onExit();
}
