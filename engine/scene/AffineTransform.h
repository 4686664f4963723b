#pragma once
// A 2D affine transform (x' = a*x + c*y + tx, y' = b*x + d*y + ty): the node tree needs
// nothing more, and the renderer widens it to a 4x4 matrix where it must.

#include "engine/scene/Geometry.h"

namespace engine {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies only the linear part (directions and deltas).
  constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The axis-aligned bounds of the transformed rectangle.
  Rect apply(const Rect& r) const;

  // `this * other`: other is applied first, then this.
  constexpr AffineTransform operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // The inverse; a singular transform (a zero scale) inverts to all zeros.
  AffineTransform inverse() const;

  static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

  constexpr bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }

  static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
