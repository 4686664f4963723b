/*
 * Keeps programs by name in one shared table, filled at first use with two built-in programs that
 * have the same vertex shader. Lookups return plain pointers while the table holds the reference,
 * so replacing, removing or resetting an entry may end a program that a caller still points to.
 */
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvpMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

constexpr const char* kTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// A discarded pixel does not write to the stencil buffer either, which is how an image's
// see-through parts stay out of a clip shape. The test includes equality: at threshold 0, alpha 0
// is dropped and anything above it is kept.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord);
  if (color.a <= u_alphaThreshold) discard;
  gl_FragColor = v_color * color;
}
)";

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
  static GLProgramCache cache;
  return &cache;
}

GLProgramCache::GLProgramCache() { addBuiltIns(); }

void GLProgramCache::addBuiltIns() {
  addGLProgram(GLProgram::createWithByteArrays(kVertexShader, kTextureColorFragment), kPositionTextureColor);
  GLProgram* alphaTest = GLProgram::createWithByteArrays(kVertexShader, kAlphaTestFragment);
  // Only a starting value; the renderer sets the batch's own threshold before it draws.
  alphaTest->setUniformFloat("u_alphaThreshold", 0.0f);
  addGLProgram(alphaTest, kAlphaTest);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
  auto it = _programs.find(name);
  return it == _programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  if (!program) return;
  program->setProgramName(name);
  _programs[name] = program;
}

void GLProgramCache::removeGLProgram(const std::string& name) {
  if (name == kPositionTextureColor || name == kAlphaTest) return;  // the renderer needs these
  _programs.erase(name);
}

void GLProgramCache::reset() {
  // The new built-ins hold sources only and compile again when first used.
  _programs.clear();
  addBuiltIns();
}

}  // namespace engine
