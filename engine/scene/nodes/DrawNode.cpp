/*
 * Records shapes as polygon commands in the node's own space and replays them to the renderer in
 * draw. Filled shapes and the rectangle outline go through drawPolygon, while a segment is stored
 * directly as an open two-point path. The stored list is the only state behind a picture, and it
 * grows with every call until clear.
 */
#include "engine/scene/nodes/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/core/Autorelease.h"

namespace engine {

DrawNode::DrawNode() { _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED; }

DrawNode* DrawNode::create() {
  auto* node = new DrawNode();
  node->init();
  return autoreleased(node);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
  // A null pointer or fewer than three points records nothing, which is why drawSegment has to
  // bypass this method.
  if (!points || count < 3) return;
  PolygonCommand shape;
  shape.points.assign(points, points + count);
  shape.fillColor = fillColor;
  shape.borderWidth = borderWidth;
  shape.borderColor = borderColor;
  _shapes.push_back(std::move(shape));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  drawPolygon(corners, 4, color, 0.0f, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
  // The outline is purely the border: a fill with zero alpha inside a border 1 wide.
  drawPolygon(corners, 4, Color4F(0, 0, 0, 0), 1.0f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  PolygonCommand shape;
  shape.points = {from, to};
  // The border extends to both sides of the line, so a radius of 0.5 gives a width of 1.
  shape.borderWidth = radius * 2.0f;
  shape.borderColor = color;
  shape.closed = false;
  _shapes.push_back(std::move(shape));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  constexpr int kSegments = 24;
  std::vector<Vec2> points;
  points.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    // The step is 15 degrees and the last point sits at 345, so the first point is not repeated.
    float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    points.emplace_back(position.x + radius * std::cos(angle), position.y + radius * std::sin(angle));
  }
  drawPolygon(points, color, 0.0f, color);
}

void DrawNode::clear() { _shapes.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& transform) {
  float alpha = getDisplayedOpacity() / 255.0f;
  for (const PolygonCommand& shape : _shapes) {
    // Work on a copy: scaling the stored alpha would fade the shape further on every draw.
    PolygonCommand command = shape;
    command.node = this;
    command.blend = _blendFunc;
    command.transform = transform;
    command.fillColor.a *= alpha;
    command.borderColor.a *= alpha;
    renderer.drawPolygon(command);
  }
}

}  // namespace engine
