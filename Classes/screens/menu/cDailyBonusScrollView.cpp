/*
 * Builds the pager and jumps it to a page by content offset, handing the same offset to the
 * pager's delegate as the end of a drag.
 */
#include "screens/menu/cDailyBonusScrollView.h"

#include "engine/core/Autorelease.h"

cDailyBonusScrollView* cDailyBonusScrollView::create(const engine::Size& viewSize) {
  auto* view = new cDailyBonusScrollView();
  if (!view->initWithViewSize(viewSize)) {
    delete view;
    return nullptr;
  }
  return engine::autoreleased(view);
}

void cDailyBonusScrollView::setNowDayPage(int page) {
  // Pages run leftwards: page 2 at a page width of 800 gives x = -1600.
  const float x = -static_cast<float>(pageWidth()) * static_cast<float>(page);
  setContentOffset(engine::Vec2(x, 0), false);
  if (pagerDelegate()) pagerDelegate()->endDrag(x);
}
