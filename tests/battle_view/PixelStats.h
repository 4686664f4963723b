#pragma once
// The battle screen tests' names for the shared screenshot checks (tests/engine/render/support).

#include "ScreenPixels.h"

namespace battleview_test {

using Region = screen_pixels::Box;
using PixelStats = screen_pixels::Stats;
using screen_pixels::statsOf;

}  // namespace battleview_test
