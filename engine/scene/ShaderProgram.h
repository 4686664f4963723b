#pragma once
// A shader program a node draws with. The render library implements it (GLSL programs
// and their cache); the node tree only passes it along with the node's draw commands,
// null meaning the standard position-texture-colour program.

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class ShaderProgram : public Ref {
 public:
  // The name the program is cached under ("shader_gray_scale_fx"); empty when uncached.
  virtual const std::string& getProgramName() const = 0;

 protected:
  ShaderProgram() = default;
};

}  // namespace engine
