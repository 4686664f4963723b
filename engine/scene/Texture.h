#pragma once
// What the node tree knows of a texture: its size and a handle the renderer binds. The
// render library implements it (GL textures, decoded images); headless code may use
// textures that only carry a size.

#include "engine/core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Texture : public Ref {
 public:
  // The GL texture name, 0 while nothing is uploaded (headless).
  virtual unsigned int getName() const = 0;
  virtual int getPixelsWide() const = 0;
  virtual int getPixelsHigh() const = 0;
  // Size in points; the engine draws one point per pixel of the design resolution.
  virtual Size getContentSize() const {
    return {static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh())};
  }
  // Colour already multiplied by alpha: such textures blend with ALPHA_PREMULTIPLIED and
  // their sprites fold opacity into the vertex colour.
  virtual bool hasPremultipliedAlpha() const = 0;

 protected:
  Texture() = default;
};

}  // namespace engine
