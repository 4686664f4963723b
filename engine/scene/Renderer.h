#pragma once
// The drawing interface the node tree talks to. Visiting the scene calls these in draw
// order (parents before children, children by z-order, ties by arrival), so a renderer
// draws each command as it comes or batches consecutive ones. Implementations: the
// NullRenderer (records commands, for tests and headless runs) and the render library's
// OpenGL ES 2 renderer.
//
// Clipping nests: between beginStencil and beginClippedContent the commands build the
// mask (they are not shown), the commands up to endStencilClip are drawn through it.
// Scissor rectangles nest the same way and intersect with the enclosing one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/AffineTransform.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;
class Texture;
class ShaderProgram;

struct Tex2F {
  float u = 0.0f;
  float v = 0.0f;
};

struct QuadVertex {
  Vec2 position;  // in the submitting node's space
  Color4B color;  // final colour, opacity already applied as the node wants it
  Tex2F texCoords;
};

// Corners of a textured rectangle; texture coordinates have v = 0 at the top of the image.
struct Quad {
  QuadVertex bottomLeft;
  QuadVertex bottomRight;
  QuadVertex topLeft;
  QuadVertex topRight;
};

struct QuadCommand {
  const Node* node = nullptr;              // who submitted it (tests and debugging)
  const Texture* texture = nullptr;        // null: a plain colour rectangle
  const ShaderProgram* program = nullptr;  // null: the standard program for the kind
  BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
  Quad quad;
  AffineTransform transform;  // node space to world (design) space
};

// A filled convex polygon with an optional border, or an open polyline when `closed` is
// false (then only the border is drawn).
struct PolygonCommand {
  const Node* node = nullptr;
  std::vector<Vec2> points;  // in the node's space
  Color4F fillColor;
  float borderWidth = 0.0f;
  Color4F borderColor;
  bool closed = true;
  BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  AffineTransform transform;
};

struct StencilClipCommand {
  const Node* node = nullptr;  // the clipping node
  // Stencil pixels with alpha at or below the threshold do not count; 1 keeps every pixel
  // the stencil draws (no alpha test).
  float alphaThreshold = 1.0f;
  bool inverted = false;  // draw the content outside the stencil instead of inside
};

// How the design resolution maps onto the window for this frame.
struct FrameInfo {
  Size frameSize;       // window size in pixels
  Size winSize;         // design-space size the window shows through the viewport
  Rect viewport;        // window pixels the design space is drawn into
  float scaleX = 1.0f;  // window pixels per design point
  float scaleY = 1.0f;
  Vec2 visibleOrigin;  // design-space point shown at the window's bottom left
  Size visibleSize;
  Color4F clearColor{0, 0, 0, 1};
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame(const FrameInfo& frame) = 0;
  // Begins a frame that redraws only the world rectangle `area` and keeps the last frame's
  // pixels elsewhere; false (and no frame begun) when this renderer keeps none, and the
  // caller begins a whole frame instead.
  virtual bool beginFrameInArea(const FrameInfo&, const Rect&) { return false; }
  virtual void drawQuad(const QuadCommand& command) = 0;
  virtual void drawPolygon(const PolygonCommand& command) = 0;

  virtual void beginStencil(const StencilClipCommand& command) = 0;
  virtual void beginClippedContent() = 0;
  virtual void endStencilClip() = 0;

  // Clips to an axis-aligned rectangle in world (design) space.
  virtual void pushScissor(const Rect& worldRect) = 0;
  virtual void popScissor() = 0;

  virtual void endFrame() = 0;

  // Writes the last finished frame to a PNG file; false when this renderer cannot.
  virtual bool saveScreenshot(const std::string& path) = 0;
};

// Applies a transform to a point of a quad: the world position of that vertex.
inline Vec2 worldPosition(const QuadCommand& command, const QuadVertex& vertex) {
  return command.transform.apply(vertex.position);
}

}  // namespace engine
