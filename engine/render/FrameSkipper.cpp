#include "engine/render/FrameSkipper.h"

#include <utility>

namespace engine {

void FrameSkipper::endFrame() {
  _recording->endFrame();
  _lastDrawn = _redraw || !_recording->showsTheSameAs(*_shown);
  if (!_lastDrawn) return;
  _redraw = false;
  _recording->replay(_target);
  std::swap(_recording, _shown);
}

}  // namespace engine
