/*
 * Turns draw commands into world-space triangles and sends them to OpenGL ES in batches. Quads and
 * polygons append to one vertex list, which is flushed when the batch key changes and before each
 * clip change, because GL state applies to what is drawn after it. Stencil levels and window-pixel
 * scissors are two stacks whose tops decide the current clip. A frame runs from beginFrame or
 * beginFrameInArea to endFrame; without a GL context the calls in between do nothing. A frame
 * drawn on the kept canvas is copied to the window at its end.
 */
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {
constexpr const char* kTag = "renderer";
constexpr std::size_t kMaxStencilLevels = 8;  // one bit each in an 8-bit stencil buffer
// Waiting for every frame would stall the CPU on the rasterizer; a few queued are cheap.
constexpr int kFramesPerFinish = 8;

// Points from (0, 0) to (width, height) onto the whole viewport.
void orthographic(float mvp[16], float width, float height) {
  // Stored column by column, so elements 12 and 13 are the shift. With a width of 800, x = 0 maps
  // to -1, x = 400 to 0 and x = 800 to 1.
  std::fill(mvp, mvp + 16, 0.0f);
  mvp[0] = 2.0f / width;
  mvp[5] = 2.0f / height;
  mvp[10] = -1.0f;
  mvp[12] = -1.0f;
  mvp[13] = -1.0f;
  mvp[15] = 1.0f;
}

// Clamping first keeps out-of-range colours from wrapping round in the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

GLRenderer::GLRenderer() = default;

GLRenderer::~GLRenderer() {
  // The generation is 0 until a frame has run with a context, and generation() is also 0 when
  // there is none, so equality alone would not prove that these names are still valid.
  if (_generation != 0 && _generation == GLContext::generation()) {
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_white) glDeleteTextures(1, &_white);
  }
  releaseCanvas();
}

// Lets untextured shapes use the textured shader, since white times the vertex colour is the
// vertex colour. Needs a current context. Binding it here does not upset a waiting batch, because
// flush() binds that batch's own texture.
unsigned int GLRenderer::whiteTexture() {
  if (_white == 0) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return _white;
}

// Returns false without a context and leaves _inFrame false, which turns the draw and clip calls
// into no-ops until a later frame starts with one.
bool GLRenderer::startFrame(const FrameInfo& frame, bool toCanvas) {
  _frame = frame;
  _inFrame = GLContext::isCurrent();
  _drawCalls = 0;
  _quads = 0;
  // Drops whatever a frame that never reached endFrame left behind.
  _stencils.clear();
  _scissors.clear();
  _vertices.clear();
  _haveBatch = false;
  _drawingToCanvas = false;
  if (!_inFrame) return false;
  // In a new context the old names mean nothing, or mean other objects, so they are zeroed and not
  // deleted. The buffer, white texture and canvas are then made again when needed.
  if (_generation != GLContext::generation()) {
    _generation = GLContext::generation();
    _buffer = 0;
    _white = 0;
    // The canvas went with the old context.
    _canvasFramebuffer = _canvasTexture = _canvasStencil = 0;
    _canvasHoldsFrame = false;
  }
  if (_buffer == 0) glGenBuffers(1, &_buffer);
  // With no canvas kept, the framebuffer binding is not touched at all, and the frame goes to
  // whatever is bound.
  if (_keepCanvas && toCanvas) {
    _drawingToCanvas = bindCanvas(frame);
    if (!_drawingToCanvas) {
      ENGINE_LOGW(kTag, "cannot keep a canvas of %.0f x %.0f; frames are drawn whole onto the window",
                  frame.frameSize.width, frame.frameSize.height);
      _keepCanvas = false;
    }
  } else if (_keepCanvas) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the window's
  }

  // The lower limit of 1 avoids a division by zero for an empty window size.
  orthographic(_mvp, std::max(1.0f, frame.winSize.width), std::max(1.0f, frame.winSize.height));

  glViewport(static_cast<GLint>(frame.viewport.origin.x), static_cast<GLint>(frame.viewport.origin.y),
             static_cast<GLsizei>(frame.viewport.size.width), static_cast<GLsizei>(frame.viewport.size.height));
  // Each state is set anew because earlier drawing may have changed it. The scissor and the write
  // masks matter most here: glClear obeys them, so a leftover box or mask would leave parts of the
  // last frame standing.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, frame.clearColor.a);
  return true;
}

void GLRenderer::beginFrame(const FrameInfo& frame) {
  // A whole frame goes to the canvas only when a part was asked for and refused: a screen
  // that changes all over draws straight to the window, without the canvas's copy.
  const bool toCanvas = _canvasWanted;
  // The request holds for one frame only.
  _canvasWanted = false;
  if (!startFrame(frame, toCanvas)) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // A frame drawn straight to the window leaves the canvas out of date, so this also turns the
  // flag off.
  _canvasHoldsFrame = _drawingToCanvas;
}

// When this returns false no frame has been begun that the caller can use, and it must call
// beginFrame, as FrameRecording::replay does. A first request is usually refused and sets
// _canvasWanted, the whole frame then goes to the canvas, and the next request of the same size
// can redraw just a part.
bool GLRenderer::beginFrameInArea(const FrameInfo& frame, const Rect& area) {
  if (!_keepCanvas) return false;
  if (!_canvasHoldsFrame || !GLContext::isCurrent() || _generation != GLContext::generation() ||
      _canvasSize != frame.frameSize) {
    _canvasWanted = true;
    return false;
  }
  if (!startFrame(frame, true) || !_drawingToCanvas) return false;
  // Everything the frame draws, its clear included, stays inside the area; nested clips
  // intersect with it.
  _scissors.push_back(worldToWindow(area));
  // Must come before the clear, which would otherwise wipe the kept picture outside the area too.
  applyScissor();
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  return true;
}

// Turning it on allocates nothing until a frame needs the canvas, and allows another try after a
// failed allocation switched it off.
void GLRenderer::setKeepCanvas(bool keep) {
  _keepCanvas = keep;
  _canvasWanted = false;
  if (!keep) releaseCanvas();
}

bool GLRenderer::bindCanvas(const FrameInfo& frame) {
  // The canvas is reused only at exactly the same size; any other size rebuilds it and loses the
  // kept picture.
  if (_canvasFramebuffer != 0 && _canvasSize == frame.frameSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, _canvasFramebuffer);
    return true;
  }
  releaseCanvas();
  const auto width = static_cast<GLsizei>(frame.frameSize.width);
  const auto height = static_cast<GLsizei>(frame.frameSize.height);
  if (width <= 0 || height <= 0) return false;
  glGenTextures(1, &_canvasTexture);
  glBindTexture(GL_TEXTURE_2D, _canvasTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // OpenGL ES 2 lets a texture whose sides are not powers of two be sampled only without mipmaps
  // and with clamped edges, and a canvas has the window's size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &_canvasFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _canvasFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _canvasTexture, 0);
  // Clips need a stencil buffer on the canvas too, with 8 bits for the 8 levels.
  glGenRenderbuffers(1, &_canvasStencil);
  glBindRenderbuffer(GL_RENDERBUFFER, _canvasStencil);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _canvasStencil);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // The window is bound again first, so that after a failure the caller goes on drawing there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    releaseCanvas();
    return false;
  }
  _canvasSize = frame.frameSize;
  // The new texture's pixels are undefined until a whole frame has been drawn into it.
  _canvasHoldsFrame = false;
  return true;
}

void GLRenderer::releaseCanvas() {
  // GL objects are deleted only in the context that made them; the names are forgotten in either
  // case.
  if (_generation != 0 && _generation == GLContext::generation()) {
    if (_canvasFramebuffer) glDeleteFramebuffers(1, &_canvasFramebuffer);
    if (_canvasStencil) glDeleteRenderbuffers(1, &_canvasStencil);
    if (_canvasTexture) glDeleteTextures(1, &_canvasTexture);
  }
  _canvasFramebuffer = _canvasTexture = _canvasStencil = 0;
  _canvasHoldsFrame = false;
}

// Sends the canvas through the normal batch path as one quad. It must run while _inFrame is still
// true, since flush() drops the vertices otherwise, and after the clip tests are off, so that the
// copy covers the whole window.
void GLRenderer::presentCanvas() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const float width = _canvasSize.width;
  const float height = _canvasSize.height;
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  // The canvas over the whole window, pixel for pixel, replacing what is there.
  float frameMvp[16];
  // flush() takes its matrix from _mvp, so the frame's own is put aside and restored afterwards.
  std::copy(std::begin(_mvp), std::end(_mvp), frameMvp);
  orthographic(_mvp, width, height);
  BatchKey key;
  key.texture = _canvasTexture;
  key.program = programFor(nullptr, 1.0f);
  // Source times one plus target times zero: the canvas replaces the window's pixels, and its
  // alpha does not blend with them.
  key.blend = BlendFunc{BlendFactor::One, BlendFactor::Zero};
  _haveBatch = false;
  setBatch(key);
  // Texture row 0 is the bottom row, so v = 0 belongs at y = 0 and the copy stays upright.
  const Vertex bottomLeft{0, 0, 255, 255, 255, 255, 0, 0};
  const Vertex bottomRight{width, 0, 255, 255, 255, 255, 1, 0};
  const Vertex topLeft{0, height, 255, 255, 255, 255, 0, 1};
  const Vertex topRight{width, height, 255, 255, 255, 255, 1, 1};
  _vertices = {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight};
  const int drawCalls = _drawCalls;
  flush();
  _drawCalls = drawCalls;  // the copy is none of the frame's own draw calls
  std::copy(std::begin(frameMvp), std::end(frameMvp), _mvp);
}

// An alpha threshold below 1 takes precedence over the requested program, because a clip shape
// needs the discard. A null request or another kind of ShaderProgram ends up at the default.
const GLProgram* GLRenderer::programFor(const ShaderProgram* requested, float alphaThreshold) const {
  GLProgramCache* cache = GLProgramCache::getInstance();
  if (alphaThreshold < 1.0f) return cache->getGLProgram(GLProgramCache::kAlphaTest);
  if (auto* program = dynamic_cast<const GLProgram*>(requested)) return program;
  return cache->getDefaultProgram();
}

// 1 stands for "no alpha test". Only the innermost clip counts, and only while its shape is being
// drawn; its content is drawn normally.
float GLRenderer::buildingAlphaThreshold() const {
  return !_stencils.empty() && _stencils.back().building ? _stencils.back().alphaThreshold : 1.0f;
}

void GLRenderer::setBatch(const BatchKey& key) {
  if (_haveBatch && key == _batch) return;
  // The waiting vertices belong to the old key, so they must be drawn before it is replaced.
  flush();
  _batch = key;
  _haveBatch = true;
}

void GLRenderer::drawQuad(const QuadCommand& command) {
  if (!_inFrame) return;
  float threshold = buildingAlphaThreshold();
  BatchKey key;
  key.texture = command.texture ? command.texture->getName() : 0;
  // A null texture and one without a GL name both draw as plain vertex colour.
  if (key.texture == 0) key.texture = whiteTexture();
  key.program = programFor(command.program, threshold);
  key.blend = command.blend;
  key.alphaThreshold = threshold;
  setBatch(key);
  auto toVertex = [&](const QuadVertex& corner) {
    // Transforming here and not in the shader lets quads with different transforms share one draw
    // call.
    Vec2 world = command.transform.apply(corner.position);
    return Vertex{world.x,        world.y,        corner.color.r,     corner.color.g,
                  corner.color.b, corner.color.a, corner.texCoords.u, corner.texCoords.v};
  };
  const Quad& quad = command.quad;
  Vertex bl = toVertex(quad.bottomLeft);
  Vertex br = toVertex(quad.bottomRight);
  Vertex tl = toVertex(quad.topLeft);
  Vertex tr = toVertex(quad.topRight);
  // Two triangles that share the diagonal from bottom right to top left, so 100 quads in one batch
  // are 600 vertices and one draw call.
  _vertices.insert(_vertices.end(), {bl, br, tl, tl, br, tr});
  ++_quads;
}

void GLRenderer::drawPolygon(const PolygonCommand& command) {
  // One point has no edge, and with none the size() - 1 below would wrap round.
  if (!_inFrame || command.points.size() < 2) return;
  float threshold = buildingAlphaThreshold();
  BatchKey key;
  key.texture = whiteTexture();
  key.program = programFor(nullptr, threshold);
  key.blend = command.blend;
  key.alphaThreshold = threshold;
  setBatch(key);

  std::vector<Vec2> world;
  world.reserve(command.points.size());
  for (const Vec2& point : command.points) world.push_back(command.transform.apply(point));
  auto vertex = [](const Vec2& p, const Color4F& c) {
    // The texture coordinates point at the middle of the single white pixel.
    return Vertex{p.x, p.y, channel(c.r), channel(c.g), channel(c.b), channel(c.a), 0.5f, 0.5f};
  };
  // The fill is a fan around the first point: five points give the triangles 0-1-2, 0-2-3 and
  // 0-3-4. Such a fan matches the outline when the polygon is convex.
  if (command.closed && world.size() >= 3 && command.fillColor.a > 0) {
    for (std::size_t i = 1; i + 1 < world.size(); ++i) {
      _vertices.push_back(vertex(world[0], command.fillColor));
      _vertices.push_back(vertex(world[i], command.fillColor));
      _vertices.push_back(vertex(world[i + 1], command.fillColor));
    }
  }
  if (command.borderWidth > 0 && command.borderColor.a > 0) {
    // Each edge as a band of the border width centred on it; the transform's scale
    // applies to the width as to everything else.
    float scale =
        std::sqrt(std::fabs(command.transform.a * command.transform.d - command.transform.b * command.transform.c));
    // The scale is the square root of the determinant's size, an average when the axes differ:
    // scaling by 1 and 4 gives 2, so a border of 3 is drawn 6 wide and reaches 3 to each side.
    float half = command.borderWidth * scale / 2;
    // Four points have four edges when closed and three when open; only the closed form wraps back
    // to point 0.
    std::size_t edges = command.closed ? world.size() : world.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
      Vec2 a = world[i];
      Vec2 b = world[(i + 1) % world.size()];
      Vec2 direction = (b - a).getNormalized();
      // The direction turned by a quarter turn. An edge from (0, 0) to (10, 0) with half = 1
      // becomes a band from -1 to 11 in x and from -1 to 1 in y.
      Vec2 normal(-direction.y * half, direction.x * half);
      Vec2 along = direction * half;  // overlap the corners
      Vec2 a0 = a - along - normal, a1 = a - along + normal, b0 = b + along - normal, b1 = b + along + normal;
      _vertices.insert(_vertices.end(), {vertex(a0, command.borderColor), vertex(b0, command.borderColor),
                                         vertex(a1, command.borderColor), vertex(a1, command.borderColor),
                                         vertex(b0, command.borderColor), vertex(b1, command.borderColor)});
    }
  }
}

void GLRenderer::flush() {
  if (!_inFrame || _vertices.empty() || !_haveBatch) {
    _vertices.clear();
    return;
  }
  auto* program = const_cast<GLProgram*>(_batch.program);
  // Has to be set before use(), which uploads the stored uniforms. The threshold is part of the
  // batch key, so one batch never mixes two of them.
  if (_batch.alphaThreshold < 1.0f) program->setUniformFloat("u_alphaThreshold", _batch.alphaThreshold);
  if (!program->use(_mvp)) {
    // A program that cannot be built is replaced by the default, so the shapes still appear
    // without their effect. If that fails as well, the vertices are dropped so that they do not
    // end up in the next batch.
    program = GLProgramCache::getInstance()->getDefaultProgram();
    if (!program->use(_mvp)) {
      _vertices.clear();
      return;
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _batch.texture);
  // The factors are cast straight to GL enums, so BlendFactor's values must stay equal to GL's.
  glBlendFunc(static_cast<GLenum>(_batch.blend.src), static_cast<GLenum>(_batch.blend.dst));

  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(GLProgram::kAttribPosition);
  glEnableVertexAttribArray(GLProgram::kAttribColor);
  glEnableVertexAttribArray(GLProgram::kAttribTexCoord);
  // With a buffer bound, the last argument is a byte offset into it and not an address, so
  // glBindBuffer must come first.
  glVertexAttribPointer(GLProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(GLProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(GLProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  ++_drawCalls;
  _vertices.clear();
}

// Starts a clip whose shape is whatever is drawn until beginClippedContent; the content follows
// until endStencilClip. Each nesting level owns one stencil bit, so an inner shape can be drawn
// without disturbing the outer ones.
void GLRenderer::beginStencil(const StencilClipCommand& command) {
  if (!_inFrame) return;
  // Shapes still waiting belong to the state before this clip.
  flush();
  if (_stencils.size() >= kMaxStencilLevels) {
    ENGINE_LOGW(kTag, "clipping nested deeper than %zu levels; the inner clip is ignored", kMaxStencilLevels);
  }
  std::size_t level = std::min(_stencils.size(), kMaxStencilLevels - 1);
  // The third nested clip has level 2 and so bit 4; bits 1 and 2 belong to the clips around it.
  GLuint bit = 1u << level;
  _stencils.push_back({command.alphaThreshold, true});
  glEnable(GL_STENCIL_TEST);
  // Start this level's bit as "outside": 0, or 1 when inverted; the stencil's pixels
  // then write the other value.
  glStencilMask(bit);
  glClearStencil(command.inverted ? 0xFF : 0);
  // The clear obeys the stencil mask set above, so it resets this level's bit and keeps the outer
  // levels' bits.
  glClear(GL_STENCIL_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // GL_NEVER fails every fragment, and the first stencil operation, the one for failures, then
  // writes the reference value through the mask. The shape thus marks the stencil buffer and
  // paints nothing.
  glStencilFunc(GL_NEVER, command.inverted ? 0 : bit, bit);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

// Works out the GL state afresh from the stack's top, so entering content and leaving a nested
// clip share one path.
void GLRenderer::applyStencilContentState() {
  if (_stencils.empty()) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  std::size_t levels = std::min(_stencils.size(), kMaxStencilLevels);
  // Three levels give (1 << 3) - 1 = 7. Content passes only where all three bits are set, which is
  // inside every clip at once.
  GLuint mask = (1u << levels) - 1;
  if (_stencils.back().building) {
    GLuint bit = 1u << (levels - 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    return;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Content is tested against the bits but must not write them, or it would alter the clip for
  // what follows.
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, mask, mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::beginClippedContent() {
  if (!_inFrame || _stencils.empty()) return;
  // The waiting vertices are the clip's shape and must be drawn while the stencil is still being
  // written.
  flush();
  _stencils.back().building = false;
  applyStencilContentState();
}

void GLRenderer::endStencilClip() {
  if (!_inFrame || _stencils.empty()) return;
  // The last content must still be drawn under this clip. The level's bit stays in the buffer
  // afterwards, but is no longer tested and is reset when a clip next uses that level.
  flush();
  _stencils.pop_back();
  applyStencilContentState();
}

// Both spaces count y from the bottom, so nothing is flipped. With the viewport at 10 and a scale
// of 1.5, x = 5.5 gives 18.25 and rounds down to 18, and a width of 7 gives 10.5 and rounds up to
// 11.
Rect GLRenderer::worldToWindow(const Rect& world) const {
  float x = _frame.viewport.origin.x + world.origin.x * _frame.scaleX;
  float y = _frame.viewport.origin.y + world.origin.y * _frame.scaleY;
  return Rect(std::floor(x), std::floor(y), std::ceil(world.size.width * _frame.scaleX),
              std::ceil(world.size.height * _frame.scaleY));
}

void GLRenderer::applyScissor() {
  if (_scissors.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& box = _scissors.back();
  glEnable(GL_SCISSOR_TEST);
  // glScissor rejects a negative size and would keep the previous box; a size of 0 clips
  // everything away.
  glScissor(static_cast<GLint>(box.origin.x), static_cast<GLint>(box.origin.y),
            static_cast<GLsizei>(std::max(0.0f, box.size.width)),
            static_cast<GLsizei>(std::max(0.0f, box.size.height)));
}

void GLRenderer::pushScissor(const Rect& worldRect) {
  if (!_inFrame) return;
  flush();
  Rect box = worldToWindow(worldRect);
  // The parent entry is already in window pixels and already cut by its own parents, so one
  // intersection takes in the whole stack.
  if (!_scissors.empty()) box = box.intersection(_scissors.back());
  _scissors.push_back(box);
  applyScissor();
}

// In a frame limited to an area, the bottom entry is that area, so a pop without its push would
// let drawing spill outside it.
void GLRenderer::popScissor() {
  if (!_inFrame || _scissors.empty()) return;
  flush();
  _scissors.pop_back();
  applyScissor();
}

void GLRenderer::endFrame() {
  if (!_inFrame) return;
  flush();
  // Clips left open by the scene end with the frame.
  _stencils.clear();
  _scissors.clear();
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (_drawingToCanvas) presentCanvas();
  // Frames that are never presented (offscreen surface, hidden window) are handed to the
  // driver here and waited for every few frames: nothing else drains its queue, and a
  // software driver keeps every queued frame's commands and vertices, growing without end.
  if (_drainUnpresentedFrames) {
    // Of each eight frames, seven are only handed over with glFlush and the eighth waits for all
    // of them.
    if (++_framesSinceFinish == kFramesPerFinish) {
      glFinish();
      _framesSinceFinish = 0;
    } else {
      glFlush();
    }
  }
  // Published at the end, so the finished frame's counts outlast the reset in startFrame.
  _lastDrawCalls = _drawCalls;
  _lastQuads = _quads;
  _inFrame = false;
}

// Reads whichever framebuffer is bound, at the last frame's size. The image comes back empty
// without a context or with a size of zero.
Image GLRenderer::readFramePixels() const {
  Image image;
  if (!GLContext::isCurrent()) return image;
  int width = static_cast<int>(_frame.frameSize.width);
  int height = static_cast<int>(_frame.frameSize.height);
  if (width <= 0 || height <= 0) return image;
  // The cast comes first so that the whole product is computed in std::size_t and not in int.
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  image.initWithRgba(width, height, std::move(pixels), true);
  // GL delivers the bottom row first, while the image is wanted from the top.
  image.flipVertically();
  return image;
}

bool GLRenderer::saveScreenshot(const std::string& path) {
  Image image = readFramePixels();
  if (image.isEmpty()) return false;
  // The frame is opaque where something was drawn over the clear colour; write it so.
  for (std::size_t i = 3; i < image.getPixels().size(); i += 4) image.getPixels()[i] = 255;
  image.initWithRgba(image.getWidth(), image.getHeight(), std::move(image.getPixels()), false);
  if (!image.saveToPng(path)) {
    ENGINE_LOGW(kTag, "cannot write screenshot %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
