/*
 * Plain float value types with mostly constexpr operations: a Rect is a Vec2 origin plus a Size,
 * and its edges are derived from the two on each call. Equality is exact, which lets node setters
 * detect a real change, while fuzzyEquals takes a tolerance. The named constants are declared
 * inside each struct and defined after it, since a constexpr object needs its type to be complete.
 */
#pragma once
// 2D value types of the node tree: points and vectors, sizes and axis-aligned rectangles.
// Coordinates are design-resolution points with the origin at the bottom left, y up.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // A zero divisor gives infinities or NaN, so callers check first, as getNormalized does.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  // Positive when the vectors point less than 90 degrees apart, zero when they are perpendicular.
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is 1.
  // Swapping the operands flips the sign.
  constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  // Saves the square root when only comparing, but the limit must be squared too: 25 for a radius
  // of 5.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float length() const { return std::sqrt(lengthSquared()); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
  // Angle of the vector from the x axis, radians, counter-clockwise.
  float getAngle() const { return std::atan2(y, x); }
  // A zero vector stays zero instead of turning into NaN; (3, 4) has length 5 and becomes (0.6,
  // 0.8).
  Vec2 getNormalized() const {
    float len = length();
    return len > 0.0f ? *this / len : Vec2{};
  }
  // The tolerance is inclusive and applies to each axis separately, so a matching point can lie
  // further than epsilon away along a diagonal.
  bool fuzzyEquals(const Vec2& o, float epsilon) const {
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
  }
  bool isZero() const { return x == 0.0f && y == 0.0f; }

  static const Vec2 ZERO;
  static const Vec2 ONE;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
// Anchors are fractions of a node's content size with y up, so 1 means the right or top edge.
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

using Point = Vec2;

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  // Explicit here and in the conversion back to Vec2, so a point and a size are not mixed up
  // without a visible cast.
  constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

  constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
  constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr Size operator/(float s) const { return {width / s, height / s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr explicit operator Vec2() const { return {width, height}; }
  constexpr bool isZero() const { return width == 0.0f && height == 0.0f; }

  static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

// The origin is the corner with the smallest x and y as long as the size is not negative. Sizes
// are not normalised: a negative width puts getMaxX left of getMinX, and containsPoint then fails
// for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  // Derived, not stored: a Rect(10, 20, 30, 40) ends at x 40 and y 60, with its middle at (25,
  // 40).
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr float getMaxY() const { return origin.y + size.height; }

  // Edges count as inside, as hit tests on the engine always did.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Tests for a gap on either axis and negates it. Touching edges count as intersecting, in line
  // with containsPoint, so a true result can go with an overlap of zero area.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
  }
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const;
  // The overlap of both; a zero rectangle when they do not overlap.
  Rect intersection(const Rect& r) const;

  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

  static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
