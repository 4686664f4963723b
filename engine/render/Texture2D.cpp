/*
 * Keeps decoded pixels in memory and copies them to GL lazily. Changes to pixels or filtering only
 * set _dirty and report to content_version, so they need no GL context; getName does the upload
 * when a renderer next asks. _generation ties the GL name to the context that made it.
 */
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include "engine/render/ContentVersion.h"
#include "engine/render/GLContext.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) {
  if (image.isEmpty()) return nullptr;
  auto* texture = new Texture2D(std::move(image));
  if (_defaultFormat != PixelFormat::AUTO) texture->_format = _defaultFormat;
  content_version::changed(texture);
  texture->autorelease();
  return texture;
}

Texture2D::~Texture2D() {
  content_version::forget(this);
  // A name from an earlier context is not deleted, because the same number may by now belong to
  // another texture in the new one.
  if (_name != 0 && _generation == GLContext::generation()) {
    GLuint name = _name;
    glDeleteTextures(1, &name);
  }
}

unsigned int Texture2D::getName() const {
  if (!GLContext::isCurrent()) return 0;
  // Checked before _dirty, so a name from a lost context is dropped and upload generates a new
  // one.
  if (_generation != GLContext::generation()) {
    _name = 0;  // made in a context that is gone
    _dirty = true;
  }
  if (_dirty) upload();
  return _name;
}

void Texture2D::upload() const {
  _generation = GLContext::generation();
  // An existing name is kept and its storage respecified, so updateImage does not change the name
  // within one context.
  if (_name == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    _name = name;
  }
  glBindTexture(GL_TEXTURE_2D, _name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _image.getWidth(), _image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               _image.getPixels().data());
  // Non-power-of-two sizes are allowed in ES 2 only with clamping and no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  applyFilter();
  _dirty = false;
}

void Texture2D::applyFilter() const {
  GLint filter = _aliased ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Filtering is applied inside upload, so a change takes effect through a full upload at the next
// getName.
void Texture2D::setAliasTexParameters() {
  if (_aliased) return;
  _aliased = true;
  _dirty = true;
  content_version::changed(this);
}

void Texture2D::setAntiAliasTexParameters() {
  if (!_aliased) return;
  _aliased = false;
  _dirty = true;
  content_version::changed(this);
}

void Texture2D::updateImage(Image image) {
  _image = std::move(image);
  _dirty = true;
  content_version::changed(this);
}

}  // namespace engine
