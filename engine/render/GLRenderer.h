#pragma once
// The OpenGL ES 2 renderer. Quads are transformed to world space on the CPU and batched:
// consecutive quads that share texture, program and blend go out in one draw call, so a
// sheet's sprites cost one call. Polygons (draw nodes) go through the same program with
// a white texture. Clipping nodes nest through the stencil buffer, one bit per level
// (an image stencil with an alpha threshold draws through the alpha-test program);
// rectangle clips nest through the scissor box.
//
// Needs a current GL context (a GLView makes one); drawing without one does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Renderer.h"

namespace engine {

class GLProgram;
class Texture2D;

class GLRenderer : public Renderer {
 public:
  GLRenderer();
  ~GLRenderer() override;

  void beginFrame(const FrameInfo& frame) override;
  // Only with a kept canvas that holds the last frame at this frame's size.
  bool beginFrameInArea(const FrameInfo& frame, const Rect& area) override;
  void drawQuad(const QuadCommand& command) override;
  void drawPolygon(const PolygonCommand& command) override;
  void beginStencil(const StencilClipCommand& command) override;
  void beginClippedContent() override;
  void endStencilClip() override;
  void pushScissor(const Rect& worldRect) override;
  void popScissor() override;
  void endFrame() override;
  // Reads the frame just drawn (call it before the window shows the next one).
  bool saveScreenshot(const std::string& path) override;
  // The pixels of the frame just drawn, top row first; empty without GL.
  Image readFramePixels() const;

  // Frames that redraw a part only (`beginFrameInArea`) are drawn into a canvas of the
  // renderer's own, kept from frame to frame and copied to the window at the frame's end
  // (the window's own buffers hold nothing worth keeping once swapped). The first part
  // asked for is refused and the whole frame after it fills the canvas; whole frames
  // otherwise go straight to the window and leave the canvas stale. Falls back to the
  // window alone, with a log line, where the driver cannot make the canvas.
  void setKeepCanvas(bool keep);
  bool isCanvasKept() const { return _keepCanvas; }

  // For surfaces whose swap presents nothing: the renderer itself keeps the driver's queue short.
  void setDrainUnpresentedFrames(bool drain) { _drainUnpresentedFrames = drain; }

  // Counters of the last finished frame.
  int getDrawCalls() const { return _lastDrawCalls; }
  int getQuadCount() const { return _lastQuads; }

 private:
  struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };
  struct BatchKey {
    unsigned int texture = 0;
    const GLProgram* program = nullptr;
    BlendFunc blend;
    float alphaThreshold = 1.0f;
    bool operator==(const BatchKey& o) const {
      return texture == o.texture && program == o.program && blend == o.blend && alphaThreshold == o.alphaThreshold;
    }
  };
  struct StencilLevel {
    float alphaThreshold = 1.0f;
    bool building = true;
  };

  void flush();
  void setBatch(const BatchKey& key);
  // While a stencil is being drawn: its alpha threshold (1 means no alpha test).
  float buildingAlphaThreshold() const;
  const GLProgram* programFor(const ShaderProgram* requested, float alphaThreshold) const;
  unsigned int whiteTexture();
  void applyStencilContentState();
  void applyScissor();
  // Sets up the GL state of a new frame (the canvas bound when kept); false without GL.
  bool startFrame(const FrameInfo& frame, bool toCanvas);
  // Makes the canvas for the frame's size unless it is there; false when it cannot be made.
  bool bindCanvas(const FrameInfo& frame);
  void releaseCanvas();
  // Copies the canvas over the whole window.
  void presentCanvas();
  Rect worldToWindow(const Rect& world) const;

  FrameInfo _frame;
  float _mvp[16] = {};
  bool _inFrame = false;
  std::vector<Vertex> _vertices;
  BatchKey _batch;
  bool _haveBatch = false;
  unsigned int _buffer = 0;
  unsigned int _white = 0;
  uint64_t _generation = 0;
  std::vector<StencilLevel> _stencils;
  std::vector<Rect> _scissors;  // window pixels, already intersected
  int _drawCalls = 0;
  int _quads = 0;
  int _lastDrawCalls = 0;
  int _lastQuads = 0;
  bool _keepCanvas = false;
  unsigned int _canvasFramebuffer = 0;
  unsigned int _canvasTexture = 0;
  unsigned int _canvasStencil = 0;
  Size _canvasSize;
  uint64_t _canvasGeneration = 0;
  bool _canvasHoldsFrame = false;  // a whole frame was drawn into it at its size
  bool _drawingToCanvas = false;   // this frame goes to the canvas
  bool _canvasWanted = false;      // a part was refused: the next whole frame fills the canvas
  bool _drainUnpresentedFrames = false;
  int _framesSinceFinish = 0;
};

}  // namespace engine
