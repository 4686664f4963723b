#pragma once
// A GLSL ES 2 program: a vertex and a fragment shader with the engine's vertex layout
// (attribute locations: a_position 0, a_color 1, a_texCoord 2) and uniforms set by name.
// The sources are kept; the program compiles the first time a renderer uses it while a
// GL context is current, so programs can be made and cached headless too.
//
// Every program gets these uniforms from the renderer when it draws:
//   uniform mat4 u_mvpMatrix;       world (design) space to clip space
//   uniform sampler2D u_texture;    texture unit 0
// and the values set here by name, which stay until changed.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Texture.h"

namespace engine {

class GLProgram : public ShaderProgram {
 public:
  static constexpr int kAttribPosition = 0;
  static constexpr int kAttribColor = 1;
  static constexpr int kAttribTexCoord = 2;

  // Autoreleased; never null.
  static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
  // Reads the two content files; null (one log line) when either is missing.
  static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

  const std::string& getProgramName() const override { return _name; }
  void setProgramName(std::string name) { _name = std::move(name); }

  // Compiles and links now when a GL context is current; false with a log line when
  // compiling or linking fails. Without a context it answers true and waits.
  bool link();
  // The standard uniforms are the renderer's job; kept for callers written that way.
  void updateUniforms() {}

  void setUniformInt(const std::string& name, int value);
  void setUniformFloat(const std::string& name, float value);
  void setUniformVec2(const std::string& name, float x, float y);
  void setUniformVec3(const std::string& name, float x, float y, float z);
  void setUniformVec4(const std::string& name, float x, float y, float z, float w);
  // A second (third, ...) texture the program samples under this sampler name; bound to
  // texture units from 1 up whenever the program is used. Null removes it.
  void setUniformTexture(const std::string& name, Texture* texture);
  Texture* getUniformTexture(const std::string& name) const;
  // The value set by name, for tests; empty when never set.
  std::vector<float> getUniformValue(const std::string& name) const;

  const std::string& getVertexSource() const { return _vertexSource; }
  const std::string& getFragmentSource() const { return _fragmentSource; }
  bool hasFailed() const { return _failed; }

  // Renderer side: makes the program current with the frame's matrix; false when it
  // cannot be built (the renderer then falls back to the standard program).
  bool use(const float mvp[16]) const;

 protected:
  GLProgram(std::string vertexSource, std::string fragmentSource);
  ~GLProgram() override;

 private:
  using UniformValue = std::variant<int, std::vector<float>>;
  bool build() const;
  void applyUniforms() const;

  std::string _name;
  std::string _vertexSource;
  std::string _fragmentSource;
  std::map<std::string, UniformValue> _uniforms;
  std::map<std::string, RefPtr<Texture>> _textures;
  mutable unsigned int _program = 0;
  mutable uint64_t _generation = 0;
  mutable bool _failed = false;
  mutable int _mvpLocation = -1;
  mutable int _textureLocation = -1;
  mutable std::map<std::string, int> _locations;
};

}  // namespace engine
