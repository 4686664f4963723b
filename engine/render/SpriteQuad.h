#pragma once
// Building the quads that sprites and nine-patches submit: corners in node space and
// texture coordinates for a part of a sprite frame, whether the sheet stored the frame
// upright or turned.

#include "engine/scene/Renderer.h"

namespace engine {

class Texture;

// Where a frame lies in its texture: `rect` in texture pixels (top-left origin) with the
// frame's upright size; `rotated` when stored turned 90° clockwise.
struct FrameRegion {
  const Texture* texture = nullptr;
  Rect rect;
  bool rotated = false;
};

// A quad showing `part` of the upright frame (pixels from the frame's top-left) at
// `bounds` in node space (y up), in one colour. Flips mirror the picture in place.
Quad makeFrameQuad(const FrameRegion& region, const Rect& part, const Rect& bounds, const Color4B& color,
                   bool flipX = false, bool flipY = false);

}  // namespace engine
