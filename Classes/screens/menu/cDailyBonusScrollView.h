#pragma once
// The snapping pager of the league ladder, opened on a given page.

#include "screens/menu/cSellAllCardPopup.h"

using cDailyBonusScrollViewDelegate = cSellAllScrollViewDelegate;

class cDailyBonusScrollView : public cSellAllScrollView {
 public:
  static cDailyBonusScrollView* create(const engine::Size& viewSize);
  void setNowDayPage(int page);
};
