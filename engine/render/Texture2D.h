#pragma once
// A texture made from decoded pixels. The pixels stay in memory, so sizes and pixels are
// there without GL; the GL texture is made the first time a renderer asks for its name
// while a GL context is current (and made again after a new context).

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Texture.h"

namespace engine {

class Texture2D : public Texture {
 public:
  // The pixel format new textures would use. Ours are always uploaded as 8-bit RGBA, so
  // this is a hint: each texture records the format it was asked for when it was made
  // (AUTO records RGBA8888), for code that switches it around big loads.
  enum class PixelFormat { AUTO, RGBA8888, RGBA4444, RGB565, A8 };
  static void setDefaultAlphaPixelFormat(PixelFormat format) { _defaultFormat = format; }
  static PixelFormat getDefaultAlphaPixelFormat() { return _defaultFormat; }
  PixelFormat getPixelFormat() const { return _format; }

  // An autoreleased texture holding the image's pixels; null for an empty image.
  static Texture2D* createWithImage(Image image);

  unsigned int getName() const override;
  int getPixelsWide() const override { return _image.getWidth(); }
  int getPixelsHigh() const override { return _image.getHeight(); }
  bool hasPremultipliedAlpha() const override { return _image.hasPremultipliedAlpha(); }

  // Nearest-pixel sampling (the layouts' "alias") or smooth sampling (the default).
  void setAliasTexParameters();
  void setAntiAliasTexParameters();
  bool isAliased() const { return _aliased; }

  const Image& getImage() const { return _image; }
  // The full path it was loaded from (the cache key), empty for made-up textures.
  const std::string& getPath() const { return _path; }
  void setPath(std::string path) { _path = std::move(path); }

  // Replaces the pixels (labels re-rendering their text); the GL copy follows lazily.
  void updateImage(Image image);

 protected:
  explicit Texture2D(Image image) : _image(std::move(image)) {}
  ~Texture2D() override;

 private:
  void upload() const;
  void applyFilter() const;

  static inline PixelFormat _defaultFormat = PixelFormat::AUTO;

  Image _image;
  std::string _path;
  bool _aliased = false;
  PixelFormat _format = PixelFormat::RGBA8888;
  mutable unsigned int _name = 0;
  mutable uint64_t _generation = 0;
  mutable bool _dirty = true;
};

}  // namespace engine
