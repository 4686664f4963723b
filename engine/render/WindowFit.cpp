/*
 * Shrinks a window size to fit a display, using one scale for both sides and never enlarging.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize fitWindowToDisplay(WindowSize wanted, WindowSize usable) {
  if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || usable.height <= 0) return wanted;
  if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
  // The tighter side decides: 1000x800 in 500x600 takes min(0.5, 0.75) and gives 500x400.
  const double scale =
      std::min(static_cast<double>(usable.width) / wanted.width, static_cast<double>(usable.height) / wanted.height);
  // Rounded down, so that neither side passes the usable area.
  return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
          std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

}  // namespace engine
