/*
 * Checks that a wanted window size is shrunk to a display's usable area by one scale for both
 * sides, and is never enlarged.
 */
#include <gtest/gtest.h>

#include "engine/render/WindowFit.h"

namespace {

using engine::fitWindowToDisplay;
using engine::WindowSize;

struct FitCase {
  const char* what;
  WindowSize usable;
  WindowSize expected;
};

// Sizes round down: 1280 / 1334 * 750 is 719.6 and gives 719.
TEST(WindowFit, TheWindowKeepsItsShapeAndNeverPassesTheDisplaysUsableArea) {
  const WindowSize wanted{1334, 750};
  const FitCase cases[] = {
      {"a large display keeps the design size", {1920, 1040}, {1334, 750}},
      {"exactly the design size", {1334, 750}, {1334, 750}},
      {"a narrow display scales by its width", {1280, 1024}, {1280, 719}},
      {"a short display scales by its height", {1920, 700}, {1245, 700}},
      {"a laptop's area under its task bar", {1366, 728}, {1294, 728}},
      {"no display to ask", {0, 0}, {1334, 750}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowSize got = fitWindowToDisplay(wanted, c.usable);
    EXPECT_EQ(got, c.expected);
    // A zero area means no display was found, so there is no limit to hold the result to.
    if (c.usable.width > 0) {
      EXPECT_LE(got.width, c.usable.width);
      EXPECT_LE(got.height, c.usable.height);
    }
  }
}

}  // namespace
