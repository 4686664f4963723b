/*
 * Decides from offsets and widths alone where a horizontal drag starts and where it comes to rest,
 * keeping no state.
 */
#include "screens/menu/PagerRules.h"

#include <cmath>

namespace pager {

int startOffset(int offsetX, int w) {
  if (w <= 0) return 0;
  // With w 300, -440 gives -590 / 300 = -1, so -300, while -460 gives -600.
  return ((offsetX - w / 2) / w) * w;
}

float sellAllTarget(float current, float start, int w, float containerWidth) {
  const float page = static_cast<float>(w);
  // With w 300, a drag of exactly 100 still returns to the start.
  if (std::fabs(current - start) <= static_cast<float>(w / 3) || current >= 0 || current <= -(containerWidth - page))
    return start;
  return current - start <= 0 ? start - page : start + page;
}

float dropInfoTarget(float current, float start, int w, float containerWidth) {
  const float page = static_cast<float>(w);
  // Three pages of 300 put the last page at -600.
  const float last = -(containerWidth - page);
  if (std::fabs(current - start) > static_cast<float>(w / 3) && last < current && current < 0)
    return current > start ? start + page : start - page;
  if (current >= 0) return 0;
  if (current <= last) return last;
  return start;
}

int pageOfOffset(float offsetX, int w) {
  if (w <= 0) return -1;
  // Offsets are 0, -w, -2w, ...: the page is how many widths lie left of the view.
  return static_cast<int>(std::fabs(offsetX) / static_cast<float>(w) + 0.5f);
}

}  // namespace pager
