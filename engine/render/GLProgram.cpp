/*
 * Keeps shader sources and named uniform values in memory and turns them into a GL program on
 * demand. The setters write to maps and raise the program's content version when a value really
 * changes; use() builds if needed, makes the program current and uploads the stored values. The
 * outcome of a build, failure included, belongs to one GLContext generation, so a new context
 * brings one new attempt. Uniform locations are cached by name and dropped at the next attempt.
 */
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ContentVersion.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {
constexpr const char* kTag = "shader";

// Returns 0 on failure, which is never a valid shader name. On success the caller owns the shader
// and must delete it.
GLuint compile(GLenum kind, const std::string& source, const std::string& programName) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // Zero-filled and offered one byte short, so the text ends properly even when the driver
    // writes nothing.
    char log[1024] = {0};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    ENGINE_LOGE(kTag, "%s shader of '%s' does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                programName.c_str(), log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GLProgram::GLProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {
  // Counts as a change from birth, so a program made at the address of a freed one is not taken
  // for it when recordings compare pointer and version.
  content_version::changed(this);
}

GLProgram::~GLProgram() {
  content_version::forget(this);
  // After its context has ended, the name may belong to another object or to none. generation() is
  // 0 without a context and a built program's generation is not, so nothing is deleted then
  // either.
  if (_program != 0 && _generation == GLContext::generation()) glDeleteProgram(_program);
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
  auto* program = new GLProgram(vertexSource, fragmentSource);
  program->autorelease();
  return program;
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
  FileUtils* files = FileUtils::getInstance();
  auto vertex = files->readFile(vertexFile);
  auto fragment = files->readFile(fragmentFile);
  if (!vertex || !fragment) {
    // When both files are missing, the log names the vertex file.
    ENGINE_LOGW(kTag, "shader file not found: %s", (!vertex ? vertexFile : fragmentFile).c_str());
    return nullptr;
  }
  return createWithByteArrays(*vertex, *fragment);
}

bool GLProgram::link() {
  // Answers from the last attempt: true here means "not known to fail", not "linked".
  if (!GLContext::isCurrent()) return !_failed;
  return build();
}

// Needs a current context; link() checks for one and the renderer does so at the start of a frame.
// Repeated calls are cheap, since a success or failure in this generation is answered without
// compiling again.
bool GLProgram::build() const {
  if (_program != 0 && _generation == GLContext::generation()) return true;
  if (_failed && _generation == GLContext::generation()) return false;
  _generation = GLContext::generation();
  // The old name is forgotten, not deleted, because it belonged to an earlier context.
  _program = 0;
  _locations.clear();
  // Failure is assumed up front, so each early return below leaves it recorded; only a finished
  // link clears it.
  _failed = true;
  GLuint vertex = compile(GL_VERTEX_SHADER, _vertexSource, _name);
  // The fragment shader is not tried after a failed vertex shader, so on failure only the vertex
  // shader can need deleting.
  GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, _fragmentSource, _name) : 0;
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute bindings take effect at link time and so must come before glLinkProgram. The fixed
  // slots let the renderer set up its vertex layout alike for all programs.
  glBindAttribLocation(program, kAttribPosition, "a_position");
  glBindAttribLocation(program, kAttribColor, "a_color");
  glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {0};
    glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    ENGINE_LOGE(kTag, "program '%s' does not link: %s", _name.c_str(), log);
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  _failed = false;
  _mvpLocation = glGetUniformLocation(program, "u_mvpMatrix");
  _textureLocation = glGetUniformLocation(program, "u_texture");
  return true;
}

bool GLProgram::use(const float mvp[16]) const {
  if (!build()) return false;
  // glUniform calls act on the current program, so this must come before them. Stored values are
  // applied last and win over the two standard ones if they share a name.
  glUseProgram(_program);
  if (_mvpLocation >= 0) glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, mvp);
  if (_textureLocation >= 0) glUniform1i(_textureLocation, 0);
  applyUniforms();
  return true;
}

void GLProgram::applyUniforms() const {
  for (const auto& [name, value] : _uniforms) {
    auto found = _locations.find(name);
    // A missing uniform's -1 is cached as well, so the driver is asked once per name and build.
    if (found == _locations.end()) found = _locations.emplace(name, glGetUniformLocation(_program, name.c_str())).first;
    GLint location = found->second;
    if (location < 0) continue;
    if (const int* integer = std::get_if<int>(&value)) {
      glUniform1i(location, *integer);
      continue;
    }
    const auto& floats = std::get<std::vector<float>>(value);
    switch (floats.size()) {
      case 1:
        glUniform1f(location, floats[0]);
        break;
      case 2:
        glUniform2f(location, floats[0], floats[1]);
        break;
      case 3:
        glUniform3f(location, floats[0], floats[1], floats[2]);
        break;
      case 4:
        glUniform4f(location, floats[0], floats[1], floats[2], floats[3]);
        break;
      default:
        break;
    }
  }
  // Units follow the map's name order: "u_a" gets 1 and "u_b" gets 2. Adding a name can shift the
  // others, so the sampler numbers are set again on each use.
  GLint unit = 1;
  for (const auto& [name, texture] : _textures) {
    auto found = _locations.find(name);
    if (found == _locations.end()) found = _locations.emplace(name, glGetUniformLocation(_program, name.c_str())).first;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    if (found->second >= 0) glUniform1i(found->second, unit);
    ++unit;
  }
  // Other code binds textures without choosing a unit and relies on unit 0 being active.
  glActiveTexture(GL_TEXTURE0);
}

void GLProgram::setUniformTexture(const std::string& name, Texture* texture) {
  const auto found = _textures.find(name);
  if (found != _textures.end() && found->second.get() == texture) return;
  if (texture) {
    _textures[name] = texture;
  } else if (found != _textures.end()) {
    _textures.erase(found);
  } else {
    // Removing a texture that was not set changes nothing, so the version stays.
    return;
  }
  content_version::changed(this);
}

Texture* GLProgram::getUniformTexture(const std::string& name) const {
  const auto found = _textures.find(name);
  return found == _textures.end() ? nullptr : found->second.get();
}

namespace {
// Stores a uniform's value; a new value is a new version of the program (the renderer sets
// some uniforms every batch, mostly to the value they hold).
template <class Uniforms, class Value>
void storeUniform(const GLProgram* program, Uniforms& uniforms, const std::string& name, Value value) {
  const auto found = uniforms.find(name);
  // The stored type counts too: the int 1 and the float 1.0 are different values. Raising the
  // version for an equal value would make an unchanged frame look changed. A NaN never equals
  // itself and so counts as new each time.
  if (found != uniforms.end() && found->second == typename Uniforms::mapped_type(value)) return;
  uniforms[name] = std::move(value);
  content_version::changed(program);
}
}  // namespace

void GLProgram::setUniformInt(const std::string& name, int value) { storeUniform(this, _uniforms, name, value); }
void GLProgram::setUniformFloat(const std::string& name, float value) {
  storeUniform(this, _uniforms, name, std::vector<float>{value});
}
void GLProgram::setUniformVec2(const std::string& name, float x, float y) {
  storeUniform(this, _uniforms, name, std::vector<float>{x, y});
}
void GLProgram::setUniformVec3(const std::string& name, float x, float y, float z) {
  storeUniform(this, _uniforms, name, std::vector<float>{x, y, z});
}
void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
  storeUniform(this, _uniforms, name, std::vector<float>{x, y, z, w});
}

std::vector<float> GLProgram::getUniformValue(const std::string& name) const {
  auto it = _uniforms.find(name);
  if (it == _uniforms.end()) return {};
  // An int comes back as a single float, so 3 reads as {3.0}.
  if (const int* integer = std::get_if<int>(&it->second)) return {static_cast<float>(*integer)};
  return std::get<std::vector<float>>(it->second);
}

}  // namespace engine
