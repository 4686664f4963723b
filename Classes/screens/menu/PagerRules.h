#pragma once
// The page-snapping rule of the horizontal pagers: where a drag starts from and which
// page it ends on. `w` is the view width, offsets are the content's (0 on the first
// page, negative further right).

namespace pager {

// The page nearest to the offset when a drag starts (division truncating toward zero).
int startOffset(int offsetX, int w);
// The sell-all pager: a drag of a third of a page or less, or one that ends past either
// end, goes back to where it started; a longer one turns one page its way.
float sellAllTarget(float current, float start, int w, float containerWidth);
// The drop-info and sale-package pager: like the sell-all one, but a drag past either end
// lands on that end.
float dropInfoTarget(float current, float start, int w, float containerWidth);
// The dot that an offset shows; -1 when there is no page (a zero width).
int pageOfOffset(float offsetX, int w);

}  // namespace pager
