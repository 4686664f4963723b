#pragma once
// A frame's draw commands kept whole, in order, so the frame can be drawn later through
// another renderer and compared with the frame before: a window whose scene shows the same
// commands with the same textures and programs at the same versions shows the same pixels
// (or the same but for a sub-pixel step), and need not be drawn again (`FrameSkipper`).

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

class FrameRecording : public Renderer {
 public:
  void beginFrame(const FrameInfo& frame) override;
  void drawQuad(const QuadCommand& command) override;
  void drawPolygon(const PolygonCommand& command) override;
  void beginStencil(const StencilClipCommand& command) override;
  void beginClippedContent() override;
  void endStencilClip() override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;
  void endFrame() override {}
  bool saveScreenshot(const std::string&) override { return false; }

  // Draws the recorded frame through `target`, from beginFrame to endFrame; with an area,
  // only inside it where the target keeps the frame before (`beginFrameInArea`).
  void replay(Renderer& target, const Rect* area = nullptr) const;
  // The world rectangle holding every difference from `other` (which the target shows):
  // the bounds of both sides of each command that is not exactly the same. Nothing when
  // the two differ in frame info, in their commands' count or kinds, or in a clip.
  std::optional<Rect> changedArea(const FrameRecording& other) const;
  // The same frame info and the same commands, with textures and programs unchanged since;
  // vertices may lie less than half a window pixel from where the other frame drew them.
  bool showsTheSameAs(const FrameRecording& other) const;
  std::size_t getCommandCount() const { return _commands.size(); }
  const FrameInfo& getFrameInfo() const { return _frame; }

 private:
  struct Quad {
    QuadCommand command;
    uint64_t textureVersion = 0;
    uint64_t programVersion = 0;
  };
  struct Polygon {
    PolygonCommand command;
  };
  struct Stencil {
    StencilClipCommand command;
  };
  struct ClippedContent {};
  struct StencilEnd {};
  struct ScissorPush {
    Rect rect;
  };
  struct ScissorPop {};
  using Command = std::variant<Quad, Polygon, Stencil, ClippedContent, StencilEnd, ScissorPush, ScissorPop>;

  // `within`: vertices less than the still distance apart count as the same.
  static bool same(const Command& a, const Command& b, const FrameInfo& frame, bool within);

  FrameInfo _frame;
  std::vector<Command> _commands;
};

}  // namespace engine
