#include "platform/desktop/WindowVisibility.h"

#include "engine/render/GLView.h"
#include "framework/app/cAppDelegate.h"

namespace platform::desktop {

void followWindowVisibility(engine::GLView& view, cAppDelegate& delegate) {
  view.setVisibilityHook([&delegate](bool visible) {
    if (visible) {
      delegate.applicationWillEnterForeground();
    } else {
      delegate.applicationDidEnterBackground();
    }
  });
}

}  // namespace platform::desktop
