#pragma once
// A renderer that draws nothing and records every command of the last frame in order,
// so tests can check what is drawn, where, with what, and in which order.

#include <string>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

struct RecordedDraw {
  enum class Kind { Quad, Polygon, StencilBegin, ClippedContentBegin, StencilEnd, ScissorPush, ScissorPop };

  Kind kind = Kind::Quad;
  const Node* node = nullptr;
  std::string nodeName;
  const Texture* texture = nullptr;
  const ShaderProgram* program = nullptr;
  BlendFunc blend;
  Color4B color;               // quads: the bottom-left vertex colour; polygons: the fill colour
  Rect worldBounds;            // quads and polygons: axis-aligned bounds in world space; scissors: the rectangle
  bool buildsStencil = false;  // drawn into a stencil mask, not shown
  int clipDepth = 0;           // how many clips (stencil or scissor) enclose it
  float alphaThreshold = 1.0f;
  bool inverted = false;
};

class NullRenderer : public Renderer {
 public:
  void beginFrame(const FrameInfo& frame) override;
  void drawQuad(const QuadCommand& command) override;
  void drawPolygon(const PolygonCommand& command) override;
  void beginStencil(const StencilClipCommand& command) override;
  void beginClippedContent() override;
  void endStencilClip() override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;
  void endFrame() override;
  // There are no pixels to write.
  bool saveScreenshot(const std::string& path) override;

  // The commands of the frame being drawn, or of the last finished one.
  const std::vector<RecordedDraw>& getDraws() const { return _draws; }
  // Names of the nodes that drew a quad or polygon (shown), in order.
  std::vector<std::string> getDrawnNodeNames() const;
  const FrameInfo& getLastFrameInfo() const { return _frame; }
  int getFramesDrawn() const { return _frames; }

 private:
  RecordedDraw& record(RecordedDraw::Kind kind, const Node* node);

  std::vector<RecordedDraw> _draws;
  std::vector<bool> _stencilBuilding;  // one per open stencil clip
  int _clipDepth = 0;
  FrameInfo _frame;
  int _frames = 0;
};

}  // namespace engine
