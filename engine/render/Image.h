#pragma once
// Decoded image pixels: 8-bit RGBA rows from the top, alpha premultiplied into the
// colour when `premultiply` is asked for (the textures' convention). Decoding needs no
// video or GL, so sizes are real in headless runs too, and it is safe on a worker thread.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image {
 public:
  // Decodes a PNG, JPEG or ETC1 ".pkm" file at a full path. On failure returns false and leaves
  // `error` describing why; the image is then empty.
  bool initWithFile(const std::string& fullPath, bool premultiply = true);
  bool initWithFileData(const void* data, std::size_t size, bool premultiply = true);
  // Takes straight-alpha RGBA pixels as they are (screenshots, generated content).
  void initWithRgba(int width, int height, std::vector<uint8_t> pixels, bool premultiplied);

  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  bool isEmpty() const { return _pixels.empty(); }
  bool hasPremultipliedAlpha() const { return _premultiplied; }
  const std::vector<uint8_t>& getPixels() const { return _pixels; }
  std::vector<uint8_t>& getPixels() { return _pixels; }
  const std::string& getError() const { return _error; }

  // Writes the pixels as PNG (undoing the premultiplication). False on failure.
  bool saveToPng(const std::string& path) const;

  // Flips the rows in place; GL read-backs arrive bottom row first.
  void flipVertically();

 private:
  bool initFromSurface(void* surface, bool premultiply);

  int _width = 0;
  int _height = 0;
  bool _premultiplied = false;
  std::vector<uint8_t> _pixels;
  std::string _error;
};

}  // namespace engine
