#pragma once
// Programs by name. The built-in ones are there from the start:
//   kPositionTextureColor: the standard textured program (texture times vertex colour);
//   kAlphaTest: the same, discarding pixels whose alpha is at or below the uniform
//     "u_alphaThreshold" (image stencils of clipping nodes).

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace engine {

class GLProgramCache {
 public:
  static constexpr const char* kPositionTextureColor = "position_texture_color";
  static constexpr const char* kAlphaTest = "position_texture_color_alpha_test";

  static GLProgramCache* getInstance();

  GLProgram* getGLProgram(const std::string& name) const;
  // Caches the program under the name (replacing one held there) and names it so.
  void addGLProgram(GLProgram* program, const std::string& name);
  void removeGLProgram(const std::string& name);

  // The standard program nodes draw with when they have none of their own.
  GLProgram* getDefaultProgram() const { return getGLProgram(kPositionTextureColor); }

  // Forgets the custom programs and makes the built-ins anew.
  void reset();

 private:
  GLProgramCache();
  void addBuiltIns();

  std::map<std::string, RefPtr<GLProgram>> _programs;
};

}  // namespace engine
