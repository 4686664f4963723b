/*
 * Stores each renderer call as a tagged value in a list, then plays the list back into another
 * renderer or compares it with a second recording. beginFrame empties the list and the draw and
 * clip calls append to it, so the same index in two recordings is the same step of the frame. Both
 * comparisons walk the two lists in parallel through same(): showsTheSameAs allows a sub-pixel
 * move, changedArea does not. Neither looks at the commands before the frame info and the command
 * counts are known to match.
 */
#include "engine/render/FrameRecording.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ContentVersion.h"

namespace engine {

namespace {

// Window pixels a vertex may lie from where the shown frame drew it and still count as
// unmoved: a slow turn or drift (the menu's rings turn a degree a second) is drawn again
// once some vertex has moved half a pixel, not on every frame of a sub-pixel step.
constexpr float kStillWithinPixels = 0.5f;
// Window pixels added around a changed command's bounds when only a part is redrawn.
constexpr float kAreaMarginPixels = 2.0f;

// Exactly the same point, or (`within`) less than the still distance away.
bool near(const Vec2& a, const Vec2& b, const FrameInfo& frame, bool within) {
  // The exact mode skips the scaling, so even the smallest move counts as a change there.
  if (!within) return a == b;
  // Each axis is tested by itself. With scaleX at 2, a move of 0.2 units is 0.4 pixels and passes,
  // while 0.3 units is 0.6 pixels and fails.
  return std::abs(a.x - b.x) * frame.scaleX < kStillWithinPixels &&
         std::abs(a.y - b.y) * frame.scaleY < kStillWithinPixels;
}

bool sameVertex(const QuadCommand& x, const QuadVertex& a, const QuadCommand& y, const QuadVertex& b,
                const FrameInfo& frame, bool within) {
  // Colour and texture coordinates get no tolerance, only the position does. Positions are
  // compared after each command's own transform, so different transforms still match when the
  // corners land in the same place.
  return a.color == b.color && a.texCoords.u == b.texCoords.u && a.texCoords.v == b.texCoords.v &&
         near(worldPosition(x, a), worldPosition(y, b), frame, within);
}

bool sameQuad(const QuadCommand& x, const QuadCommand& y, const FrameInfo& frame, bool within) {
  return sameVertex(x, x.quad.bottomLeft, y, y.quad.bottomLeft, frame, within) &&
         sameVertex(x, x.quad.bottomRight, y, y.quad.bottomRight, frame, within) &&
         sameVertex(x, x.quad.topLeft, y, y.quad.topLeft, frame, within) &&
         sameVertex(x, x.quad.topRight, y, y.quad.topRight, frame, within);
}

bool samePoints(const PolygonCommand& x, const PolygonCommand& y, const FrameInfo& frame, bool within) {
  // Also keeps the loop below from reading past the end of y.points.
  if (x.points.size() != y.points.size()) return false;
  for (std::size_t i = 0; i < x.points.size(); ++i)
    if (!near(x.transform.apply(x.points[i]), y.transform.apply(y.points[i]), frame, within)) return false;
  return true;
}

// Grows `area` by a rectangle around the points.
void addPoints(std::optional<Rect>& area, const Vec2* points, std::size_t count, float margin) {
  // Leaves an unset area unset, and points[0] below needs at least one point.
  if (count == 0) return;
  float left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y;
  for (std::size_t i = 1; i < count; ++i) {
    left = std::min(left, points[i].x);
    right = std::max(right, points[i].x);
    bottom = std::min(bottom, points[i].y);
    top = std::max(top, points[i].y);
  }
  // The margin is added on both sides: points from x = 10 to x = 30 with a margin of 2 give left 8
  // and width 24.
  const Rect box(left - margin, bottom - margin, right - left + 2 * margin, top - bottom + 2 * margin);
  area = area ? area->unionWithRect(box) : box;
}

// A difference in any of these can alter the whole picture, so callers give up on it first. Past
// this test both frames have the same scale, and either one's may be used for the vertex
// tolerance.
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
  // The versions are read now, at the draw call, because a texture's pixels or a program's
  // uniforms can change later while the pointer stays the same.
  _commands.emplace_back(Quad{command, contentVersion(command.texture), contentVersion(command.program)});
}

void FrameRecording::drawPolygon(const PolygonCommand& command) { _commands.emplace_back(Polygon{command}); }
void FrameRecording::beginStencil(const StencilClipCommand& command) { _commands.emplace_back(Stencil{command}); }
void FrameRecording::beginClippedContent() { _commands.emplace_back(ClippedContent{}); }
void FrameRecording::endStencilClip() { _commands.emplace_back(StencilEnd{}); }
void FrameRecording::pushScissor(const Rect& worldRect) { _commands.emplace_back(ScissorPush{worldRect}); }
void FrameRecording::popScissor() { _commands.emplace_back(ScissorPop{}); }

void FrameRecording::replay(Renderer& target, const Rect* area) const {
  // Without an area, or when the target refuses it, the whole frame is begun instead. The complete
  // command list is replayed either way; the area only limits where the target lets it land.
  if (!area || !target.beginFrameInArea(_frame, *area)) target.beginFrame(_frame);
  for (const Command& command : _commands) {
    std::visit(
        [&target](const auto& recorded) {
          using Kind = std::decay_t<decltype(recorded)>;
          // The kind is tested at compile time, so `recorded.command` and `recorded.rect` are
          // compiled only for the kinds that have them.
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

bool FrameRecording::same(const Command& a, const Command& b, const FrameInfo& frame, bool within) {
  // Comparing the kinds first is what makes each std::get<...>(b) below valid; on another kind it
  // would throw.
  if (a.index() != b.index()) return false;
  if (const auto* quad = std::get_if<Quad>(&a)) {
    const auto& other = std::get<Quad>(b);
    const QuadCommand& x = quad->command;
    const QuadCommand& y = other.command;
    // A texture or program freed and another made at its address has another version.
    return x.texture == y.texture && quad->textureVersion == other.textureVersion && x.program == y.program &&
           quad->programVersion == other.programVersion && x.blend == y.blend && sameQuad(x, y, frame, within);
  }
  if (const auto* polygon = std::get_if<Polygon>(&a)) {
    const PolygonCommand& x = polygon->command;
    const PolygonCommand& y = std::get<Polygon>(b).command;
    return x.fillColor == y.fillColor && x.borderWidth == y.borderWidth && x.borderColor == y.borderColor &&
           x.closed == y.closed && x.blend == y.blend && samePoints(x, y, frame, within);
  }
  if (const auto* stencil = std::get_if<Stencil>(&a)) {
    const StencilClipCommand& y = std::get<Stencil>(b).command;
    return stencil->command.alphaThreshold == y.alphaThreshold && stencil->command.inverted == y.inverted;
  }
  if (const auto* scissor = std::get_if<ScissorPush>(&a)) return scissor->rect == std::get<ScissorPush>(b).rect;
  // The remaining kinds carry no data, so being of equal kind makes them equal.
  return true;
}

// The tolerance is measured against `other`, which FrameSkipper keeps at the last frame passed on,
// so slow drift adds up. At 0.2 pixels a frame, 0.2 and 0.4 count as the same and 0.6 does not.
bool FrameRecording::showsTheSameAs(const FrameRecording& other) const {
  if (!sameFrame(_frame, other._frame) || _commands.size() != other._commands.size()) return false;
  for (std::size_t i = 0; i < _commands.size(); ++i)
    if (!same(_commands[i], other._commands[i], _frame, true)) return false;
  return true;
}

}  // namespace engine

namespace engine {

// The result is also empty when no command differs exactly, so a caller cannot tell "no change"
// from "cannot be narrowed down" by it. The margin is divided by the smaller scale: with scales 2
// and 4 it is 1 world unit, which is 2 pixels across and 4 pixels up.
std::optional<Rect> FrameRecording::changedArea(const FrameRecording& other) const {
  if (!sameFrame(_frame, other._frame) || _commands.size() != other._commands.size()) return std::nullopt;
  // A window pixel around what moved: rounding to pixels and filtering stay inside.
  const float margin = kAreaMarginPixels / std::min(_frame.scaleX, _frame.scaleY);
  std::optional<Rect> area;
  for (std::size_t i = 0; i < _commands.size(); ++i) {
    const Command& a = _commands[i];
    const Command& b = other._commands[i];
    // Exact on purpose: once a part is redrawn, a command that slid a quarter pixel would appear
    // at its new place inside the area and at its old place outside it.
    if (same(a, b, _frame, false)) continue;
    if (a.index() != b.index()) return std::nullopt;
    // The old bounds must be repainted to uncover what lay beneath, and the new bounds to show the
    // command where it is now.
    for (const Command* command : {&a, &b}) {
      if (const auto* quad = std::get_if<Quad>(command)) {
        const QuadCommand& c = quad->command;
        const Vec2 corners[4] = {worldPosition(c, c.quad.bottomLeft), worldPosition(c, c.quad.bottomRight),
                                 worldPosition(c, c.quad.topLeft), worldPosition(c, c.quad.topRight)};
        addPoints(area, corners, 4, margin);
      } else if (const auto* polygon = std::get_if<Polygon>(command)) {
        const PolygonCommand& c = polygon->command;
        std::vector<Vec2> world;
        world.reserve(c.points.size());
        for (const Vec2& point : c.points) world.push_back(c.transform.apply(point));
        // The border's band and its overlapping corners, at any scale of the transform.
        const float scale = std::sqrt(std::fabs(c.transform.a * c.transform.d - c.transform.b * c.transform.c));
        // A border corner lies half a width outwards and half a width along the edge, about 0.71
        // widths from its point. Allowing a full width covers that: a width of 4 at scale 1
        // reaches 2.83 and gets 4.
        addPoints(area, world.data(), world.size(), margin + c.borderWidth * scale);
      } else {
        return std::nullopt;  // another clip: anything may show differently
      }
    }
  }
  return area;
}

}  // namespace engine
