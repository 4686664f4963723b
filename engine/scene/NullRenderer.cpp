/*
 * Turns each drawing call into an entry appended to one list, in call order, and puts nothing on
 * screen. Every entry goes through record, which stamps it with the clip state of that moment, so
 * the clip calls change that state before or after recording to choose which side of the clip the
 * entry belongs to. The list survives endFrame and is emptied by the next beginFrame.
 */
#include "engine/scene/NullRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Seeding from the first transformed point keeps the origin out of the result: corners (0, 0) to
// (10, 20) moved by (5, 5) give {5, 5, 10, 20}.
Rect boundsOf(const std::vector<Vec2>& points, const AffineTransform& transform) {
  if (points.empty()) return Rect::ZERO;
  Vec2 first = transform.apply(points.front());
  float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
  for (const Vec2& point : points) {
    Vec2 p = transform.apply(point);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

// The returned reference points into _draws, so fill it in before the next record call, which may
// reallocate the vector.
RecordedDraw& NullRenderer::record(RecordedDraw::Kind kind, const Node* node) {
  RecordedDraw& draw = _draws.emplace_back();
  draw.kind = kind;
  draw.node = node;
  if (node) draw.nodeName = node->getName();
  draw.buildsStencil = !_stencilBuilding.empty() && _stencilBuilding.back();
  draw.clipDepth = _clipDepth;
  return draw;
}

void NullRenderer::beginFrame(const FrameInfo& frame) {
  _frame = frame;
  _draws.clear();
  _stencilBuilding.clear();
  _clipDepth = 0;
}

void NullRenderer::drawQuad(const QuadCommand& command) {
  RecordedDraw& draw = record(RecordedDraw::Kind::Quad, command.node);
  draw.texture = command.texture;
  draw.program = command.program;
  draw.blend = command.blend;
  draw.color = command.quad.bottomLeft.color;
  const Quad& q = command.quad;
  draw.worldBounds = boundsOf({q.bottomLeft.position, q.bottomRight.position, q.topLeft.position, q.topRight.position},
                              command.transform);
}

void NullRenderer::drawPolygon(const PolygonCommand& command) {
  RecordedDraw& draw = record(RecordedDraw::Kind::Polygon, command.node);
  draw.blend = command.blend;
  draw.color = Color4B(command.fillColor);
  draw.worldBounds = boundsOf(command.points, command.transform);
}

void NullRenderer::beginStencil(const StencilClipCommand& command) {
  RecordedDraw& draw = record(RecordedDraw::Kind::StencilBegin, command.node);
  draw.alphaThreshold = command.alphaThreshold;
  draw.inverted = command.inverted;
  // Raised after recording, so an outermost begin entry has depth 0 and the commands inside it
  // have 1.
  ++_clipDepth;
  _stencilBuilding.push_back(true);
}

void NullRenderer::beginClippedContent() {
  if (!_stencilBuilding.empty()) _stencilBuilding.back() = false;
  record(RecordedDraw::Kind::ClippedContentBegin, nullptr);
}

void NullRenderer::endStencilClip() {
  if (!_stencilBuilding.empty()) _stencilBuilding.pop_back();
  // Lowered before recording, so the end entry matches its begin; an unmatched end stays at 0.
  _clipDepth = std::max(0, _clipDepth - 1);
  record(RecordedDraw::Kind::StencilEnd, nullptr);
}

void NullRenderer::pushScissor(const Rect& worldRect) {
  RecordedDraw& draw = record(RecordedDraw::Kind::ScissorPush, nullptr);
  draw.worldBounds = worldRect;
  ++_clipDepth;
}

void NullRenderer::popScissor() {
  _clipDepth = std::max(0, _clipDepth - 1);
  record(RecordedDraw::Kind::ScissorPop, nullptr);
}

void NullRenderer::endFrame() { ++_frames; }

bool NullRenderer::saveScreenshot(const std::string& path) {
  ENGINE_LOGW("renderer", "no screenshot: the null renderer has no pixels (%s)", path.c_str());
  return false;
}

std::vector<std::string> NullRenderer::getDrawnNodeNames() const {
  std::vector<std::string> names;
  for (const RecordedDraw& draw : _draws) {
    bool shape = draw.kind == RecordedDraw::Kind::Quad || draw.kind == RecordedDraw::Kind::Polygon;
    // Mask shapes are left out; a node that drew twice is listed twice.
    if (shape && !draw.buildsStencil) names.push_back(draw.nodeName);
  }
  return names;
}

}  // namespace engine
