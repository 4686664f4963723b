#pragma once
// The window's first size: the wanted one, or where the display's usable area is smaller,
// the largest size of the same shape that fits inside it. The design width stays fixed, so
// a smaller window shows the whole stage scaled down instead of cutting its edges off.

namespace engine {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// `usable` with a side of zero or less (no display to ask) keeps `wanted`.
WindowSize fitWindowToDisplay(WindowSize wanted, WindowSize usable);

}  // namespace engine
