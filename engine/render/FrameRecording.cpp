#include "engine/render/FrameRecording.h"

#include "engine/render/ContentVersion.h"

namespace engine {

namespace {

bool sameVertex(const QuadVertex& a, const QuadVertex& b) {
  return a.position == b.position && a.color == b.color && a.texCoords.u == b.texCoords.u &&
         a.texCoords.v == b.texCoords.v;
}

bool sameQuad(const engine::Quad& a, const engine::Quad& b) {
  return sameVertex(a.bottomLeft, b.bottomLeft) && sameVertex(a.bottomRight, b.bottomRight) &&
         sameVertex(a.topLeft, b.topLeft) && sameVertex(a.topRight, b.topRight);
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

bool FrameRecording::same(const Command& a, const Command& b) {
  if (a.index() != b.index()) return false;
  if (const auto* quad = std::get_if<Quad>(&a)) {
    const auto& other = std::get<Quad>(b);
    const QuadCommand& x = quad->command;
    const QuadCommand& y = other.command;
    // A texture or program freed and another made at its address has another version.
    return x.texture == y.texture && quad->textureVersion == other.textureVersion && x.program == y.program &&
           quad->programVersion == other.programVersion && x.blend == y.blend && x.transform == y.transform &&
           sameQuad(x.quad, y.quad);
  }
  if (const auto* polygon = std::get_if<Polygon>(&a)) {
    const PolygonCommand& x = polygon->command;
    const PolygonCommand& y = std::get<Polygon>(b).command;
    return x.points == y.points && x.fillColor == y.fillColor && x.borderWidth == y.borderWidth &&
           x.borderColor == y.borderColor && x.closed == y.closed && x.blend == y.blend && x.transform == y.transform;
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
    if (!same(_commands[i], other._commands[i])) return false;
  return true;
}

}  // namespace engine
