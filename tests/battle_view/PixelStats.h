#pragma once
// Pixel statistics of a region of an offscreen frame, for screenshot checks.

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/render/Image.h"

namespace battleview_test {

struct Region {
  int x, y, w, h;  // design space, origin bottom-left
};

struct PixelStats {
  int distinctColours = 0;
  double brightShare = 0;  // share of pixels brighter than 160 on some channel
  double redShare = 0;     // share of pixels clearly red
  double greyShare = 0;    // among the non-dark pixels, the share whose channels agree within 8
};

inline PixelStats statsOf(const engine::Image& pixels, const Region& r) {
  std::map<uint32_t, int> colours;
  int bright = 0, red = 0, grey = 0, lit = 0, total = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const int py = pixels.getHeight() - 1 - y;
      const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + x) * 4];
      ++colours[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
      bright += (p[0] > 160 || p[1] > 160 || p[2] > 160) ? 1 : 0;
      red += (p[0] > 120 && p[1] < 60 && p[2] < 60) ? 1 : 0;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      lit += hi > 40 ? 1 : 0;
      grey += (hi > 40 && hi - lo <= 8) ? 1 : 0;
      ++total;
    }
  const double n = total ? total : 1;
  return {static_cast<int>(colours.size()), bright / n, red / n, lit ? static_cast<double>(grey) / lit : 0};
}

}  // namespace battleview_test
