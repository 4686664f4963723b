/*
 * Combines rectangles through their edges, and maps rectangles through affine matrices or inverts
 * those matrices.
 */
#include "engine/scene/Geometry.h"

#include <algorithm>

#include "engine/scene/AffineTransform.h"

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const {
  float minX = std::min(getMinX(), r.getMinX());
  float minY = std::min(getMinY(), r.getMinY());
  float maxX = std::max(getMaxX(), r.getMaxX());
  float maxY = std::max(getMaxY(), r.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& r) const {
  float minX = std::max(getMinX(), r.getMinX());
  float minY = std::max(getMinY(), r.getMinY());
  float maxX = std::min(getMaxX(), r.getMaxX());
  float maxY = std::min(getMaxY(), r.getMaxY());
  // Strict comparison: rectangles that only touch give a result of zero width or height. {0, 0, 2,
  // 2} and {2, 0, 2, 2} give {2, 0, 0, 2}.
  if (maxX < minX || maxY < minY) return Rect::ZERO;
  return {minX, minY, maxX - minX, maxY - minY};
}

// Rotation can tilt the rectangle, so the result is the upright box around its four mapped
// corners.
Rect AffineTransform::apply(const Rect& r) const {
  Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                     apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
  float determinant = a * d - b * c;
  // A collapsed matrix, such as one with zero scale, has no inverse; the all-zero result maps
  // every point to the origin.
  if (determinant == 0.0f) return {0, 0, 0, 0, 0, 0};
  float inv = 1.0f / determinant;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
