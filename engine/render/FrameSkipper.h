#pragma once
// A renderer in front of another that passes a frame on only when it would show something
// else than the last frame passed on: the commands, their textures' pixels and programs'
// uniforms (`ContentVersion.h`) and the frame info. The interactive window draws through
// it, so a still screen costs a scene visit a frame and no rasterising, and swaps only
// the frames that were passed on. A target that keeps its last frame (the GL renderer's
// kept canvas) is asked to redraw only the area around the commands that changed, when
// that area is at most half the window.

#include <string>

#include "engine/render/FrameRecording.h"

namespace engine {

class FrameSkipper : public Renderer {
 public:
  explicit FrameSkipper(Renderer& target) : _target(target) {}

  void beginFrame(const FrameInfo& frame) override { _recording->beginFrame(frame); }
  void drawQuad(const QuadCommand& command) override { _recording->drawQuad(command); }
  void drawPolygon(const PolygonCommand& command) override { _recording->drawPolygon(command); }
  void beginStencil(const StencilClipCommand& command) override { _recording->beginStencil(command); }
  void beginClippedContent() override { _recording->beginClippedContent(); }
  void endStencilClip() override { _recording->endStencilClip(); }
  void pushScissor(const Rect& worldRect) override { _recording->pushScissor(worldRect); }
  void popScissor() override { _recording->popScissor(); }
  void endFrame() override;
  bool saveScreenshot(const std::string& path) override { return _target.saveScreenshot(path); }

  // The next frame is passed on whatever it shows (the window lost its pixels).
  void requestRedraw() { _redraw = true; }
  // Whether the last finished frame went to the target.
  bool wasLastFrameDrawn() const { return _lastDrawn; }

 private:
  Renderer& _target;
  FrameRecording _a;
  FrameRecording _b;
  FrameRecording* _recording = &_a;  // the frame being drawn
  FrameRecording* _shown = &_b;      // the last frame passed on
  bool _redraw = true;
  bool _lastDrawn = false;
};

}  // namespace engine
