#include "engine/render/FrameRecording.h"

#include <cmath>

#include "engine/render/ContentVersion.h"

namespace engine {

namespace {

// Window pixels a vertex may lie from where the shown frame drew it and still count as
// unmoved: a slow turn or drift (the menu's rings turn a degree a second) is drawn again
// once some vertex has moved half a pixel, not on every frame of a sub-pixel step.
constexpr float kStillWithinPixels = 0.5f;

bool near(const Vec2& a, const Vec2& b, const FrameInfo& frame) {
  return std::abs(a.x - b.x) * frame.scaleX < kStillWithinPixels &&
         std::abs(a.y - b.y) * frame.scaleY < kStillWithinPixels;
}

bool sameVertex(const QuadCommand& x, const QuadVertex& a, const QuadCommand& y, const QuadVertex& b,
                const FrameInfo& frame) {
  return a.color == b.color && a.texCoords.u == b.texCoords.u && a.texCoords.v == b.texCoords.v &&
         near(worldPosition(x, a), worldPosition(y, b), frame);
}

bool sameQuad(const QuadCommand& x, const QuadCommand& y, const FrameInfo& frame) {
  return sameVertex(x, x.quad.bottomLeft, y, y.quad.bottomLeft, frame) &&
         sameVertex(x, x.quad.bottomRight, y, y.quad.bottomRight, frame) &&
         sameVertex(x, x.quad.topLeft, y, y.quad.topLeft, frame) &&
         sameVertex(x, x.quad.topRight, y, y.quad.topRight, frame);
}

bool samePoints(const PolygonCommand& x, const PolygonCommand& y, const FrameInfo& frame) {
  if (x.points.size() != y.points.size()) return false;
  for (std::size_t i = 0; i < x.points.size(); ++i)
    if (!near(x.transform.apply(x.points[i]), y.transform.apply(y.points[i]), frame)) return false;
  return true;
}

bool sameFrame(const FrameInfo& a, const FrameInfo& b) {
  return a.frameSize == b.frameSize && a.winSize == b.winSize && a.viewport == b.viewport && a.scaleX == b.scaleX &&
         a.scaleY == b.scaleY && a.visibleOrigin == b.visibleOrigin && a.visibleSize == b.visibleSize &&
         a.clearColor == b.clearColor;
}

}  // namespace

void FrameRecording::beginFrame(const FrameInfo& frame) {
  _frame = frame;
  _commands.clear();
}

void FrameRecording::drawQuad(const QuadCommand& command) {
  _commands.emplace_back(Quad{command, contentVersion(command.texture), contentVersion(command.program)});
}

void FrameRecording::drawPolygon(const PolygonCommand& command) { _commands.emplace_back(Polygon{command}); }
void FrameRecording::beginStencil(const StencilClipCommand& command) { _commands.emplace_back(Stencil{command}); }
void FrameRecording::beginClippedContent() { _commands.emplace_back(ClippedContent{}); }
void FrameRecording::endStencilClip() { _commands.emplace_back(StencilEnd{}); }
void FrameRecording::pushScissor(const Rect& worldRect) { _commands.emplace_back(ScissorPush{worldRect}); }
void FrameRecording::popScissor() { _commands.emplace_back(ScissorPop{}); }

void FrameRecording::replay(Renderer& target) const {
  target.beginFrame(_frame);
  for (const Command& command : _commands) {
    std::visit(
        [&target](const auto& recorded) {
          using Kind = std::decay_t<decltype(recorded)>;
          if constexpr (std::is_same_v<Kind, Quad>) target.drawQuad(recorded.command);
          if constexpr (std::is_same_v<Kind, Polygon>) target.drawPolygon(recorded.command);
          if constexpr (std::is_same_v<Kind, Stencil>) target.beginStencil(recorded.command);
          if constexpr (std::is_same_v<Kind, ClippedContent>) target.beginClippedContent();
          if constexpr (std::is_same_v<Kind, StencilEnd>) target.endStencilClip();
          if constexpr (std::is_same_v<Kind, ScissorPush>) target.pushScissor(recorded.rect);
          if constexpr (std::is_same_v<Kind, ScissorPop>) target.popScissor();
        },
        command);
  }
  target.endFrame();
}

bool FrameRecording::same(const Command& a, const Command& b, const FrameInfo& frame) {
  if (a.index() != b.index()) return false;
  if (const auto* quad = std::get_if<Quad>(&a)) {
    const auto& other = std::get<Quad>(b);
    const QuadCommand& x = quad->command;
    const QuadCommand& y = other.command;
    // A texture or program freed and another made at its address has another version.
    return x.texture == y.texture && quad->textureVersion == other.textureVersion && x.program == y.program &&
           quad->programVersion == other.programVersion && x.blend == y.blend && sameQuad(x, y, frame);
  }
  if (const auto* polygon = std::get_if<Polygon>(&a)) {
    const PolygonCommand& x = polygon->command;
    const PolygonCommand& y = std::get<Polygon>(b).command;
    return x.fillColor == y.fillColor && x.borderWidth == y.borderWidth && x.borderColor == y.borderColor &&
           x.closed == y.closed && x.blend == y.blend && samePoints(x, y, frame);
  }
  if (const auto* stencil = std::get_if<Stencil>(&a)) {
    const StencilClipCommand& y = std::get<Stencil>(b).command;
    return stencil->command.alphaThreshold == y.alphaThreshold && stencil->command.inverted == y.inverted;
  }
  if (const auto* scissor = std::get_if<ScissorPush>(&a)) return scissor->rect == std::get<ScissorPush>(b).rect;
  return true;
}

bool FrameRecording::showsTheSameAs(const FrameRecording& other) const {
  if (!sameFrame(_frame, other._frame) || _commands.size() != other._commands.size()) return false;
  for (std::size_t i = 0; i < _commands.size(); ++i)
    if (!same(_commands[i], other._commands[i], _frame)) return false;
  return true;
}

}  // namespace engine
