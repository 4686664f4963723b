#pragma once
// The desktop's background and foreground: a minimised or hidden window is the application
// leaving, as a phone's app going to the background; restored or shown, it comes back.

class cAppDelegate;
namespace engine {
class GLView;
}

namespace platform::desktop {

// From now on the view's visibility changes reach the delegate.
void followWindowVisibility(engine::GLView& view, cAppDelegate& delegate);

}  // namespace platform::desktop
