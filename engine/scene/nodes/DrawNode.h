#pragma once
// Shapes drawn in the node's space: filled polygons with a border, rectangles, segments
// and dots. They stay until clear(). As a clipping stencil, every shape counts as solid.

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class DrawNode : public Node {
 public:
  static DrawNode* create();

  // A filled convex polygon; a border width of 0 draws no border.
  void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor);
  void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                   const Color4F& borderColor) {
    drawPolygon(points.data(), static_cast<int>(points.size()), fillColor, borderWidth, borderColor);
  }
  void drawSolidPolygon(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0.0f, color);
  }
  // Corners `origin` and `destination`.
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void clear();

  // The shapes drawn so far, in order.
  const std::vector<PolygonCommand>& getShapes() const { return _shapes; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  DrawNode();

 private:
  std::vector<PolygonCommand> _shapes;
};

}  // namespace engine
