#include "engine/render/FrameSkipper.h"

#include <optional>
#include <utility>

namespace engine {

namespace {
// A change over more of the window than this redraws the whole frame: the kept canvas's
// copy to the window would cost more than the part saves.
constexpr float kLargestPart = 0.5f;

bool worthAPart(const Rect& area, const FrameInfo& frame) {
  const Rect part = area.intersection(Rect(frame.visibleOrigin, frame.visibleSize));
  return part.size.width * part.size.height <= kLargestPart * frame.visibleSize.width * frame.visibleSize.height;
}
}  // namespace

void FrameSkipper::endFrame() {
  _recording->endFrame();
  _lastDrawn = _redraw || !_recording->showsTheSameAs(*_shown);
  if (!_lastDrawn) return;
  // Only what changed is drawn again where the target keeps the frame on it.
  const std::optional<Rect> area = _redraw ? std::nullopt : _recording->changedArea(*_shown);
  _redraw = false;
  const bool part = area && worthAPart(*area, _recording->getFrameInfo());
  _recording->replay(_target, part ? &*area : nullptr);
  std::swap(_recording, _shown);
}

}  // namespace engine
