/*
 * Turns a part of a frame into a textured quad: the bounds give the corner positions, and texCoord
 * maps the matching corners of the part into the texture.
 */
#include "engine/render/SpriteQuad.h"

#include <utility>

#include "engine/scene/Texture.h"

namespace engine {

Quad makeFrameQuad(const FrameRegion& region, const Rect& part, const Rect& bounds, const Color4B& color, bool flipX,
                   bool flipY) {
  float width = region.texture ? static_cast<float>(region.texture->getPixelsWide()) : 1.0f;
  float height = region.texture ? static_cast<float>(region.texture->getPixelsHigh()) : 1.0f;
  // Avoids dividing by zero for a texture without size.
  if (width <= 0) width = 1;
  if (height <= 0) height = 1;
  // A point of the upright frame (top-left origin) to texture coordinates.
  auto texCoord = [&](float ux, float uy) {
    // A turned frame takes up height by width pixels in the texture. With origin (10, 20) and
    // upright size 30 x 40, the upright top-left (0, 0) lies at (50, 20) and the bottom-right (30,
    // 40) at (10, 50).
    float tx = region.rotated ? region.rect.origin.x + (region.rect.size.height - uy) : region.rect.origin.x + ux;
    float ty = region.rotated ? region.rect.origin.y + ux : region.rect.origin.y + uy;
    return Tex2F{tx / width, ty / height};
  };
  float left = part.origin.x;
  float top = part.origin.y;
  float right = left + part.size.width;
  float bottom = top + part.size.height;

  Quad quad;
  quad.topLeft = {Vec2(bounds.getMinX(), bounds.getMaxY()), color, texCoord(left, top)};
  quad.topRight = {Vec2(bounds.getMaxX(), bounds.getMaxY()), color, texCoord(right, top)};
  quad.bottomLeft = {Vec2(bounds.getMinX(), bounds.getMinY()), color, texCoord(left, bottom)};
  quad.bottomRight = {Vec2(bounds.getMaxX(), bounds.getMinY()), color, texCoord(right, bottom)};
  // Only texture coordinates change places, so the corners stay where the bounds put them. Both
  // flips together turn the picture by 180°.
  if (flipX) {
    std::swap(quad.topLeft.texCoords, quad.topRight.texCoords);
    std::swap(quad.bottomLeft.texCoords, quad.bottomRight.texCoords);
  }
  if (flipY) {
    std::swap(quad.topLeft.texCoords, quad.bottomLeft.texCoords);
    std::swap(quad.topRight.texCoords, quad.bottomRight.texCoords);
  }
  return quad;
}

}  // namespace engine
