/*
 * Turns encoded image bytes into tightly packed 8-bit RGBA rows, and writes such rows back out as
 * PNG. A file is read whole and handed to the in-memory path, which picks a decoder from the
 * leading bytes: PKM data goes to the ETC1 decoder, while PNG and JPEG have their declared size
 * checked before SDL_image decodes them. The SDL surface is then converted, copied and optionally
 * premultiplied. A failed load leaves the pixels empty and a message in the error string.
 */
#include "engine/render/Image.h"

#include "engine/render/Etc1.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

void initDecoders() {
  // Threads that load their first image together wait here until one of them has finished the
  // setup.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Larger than any texture we draw: a header asking for more is refused before decoding,
// so a few bytes of outside data cannot ask for gigabytes.
constexpr uint32_t kMaxSide = 8192;
constexpr Sint64 kMaxFileBytes = Sint64{128} << 20;

uint32_t bigEndian32(const uint8_t* bytes) {
  // The bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would not
  // fit a signed int. The bytes 00 00 02 00 give 512.
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

bool isPng(const uint8_t* data, std::size_t size) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool isJpeg(const uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The size in the PNG's IHDR chunk, which always comes first.
bool pngSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height) {
  // Eight signature bytes and a four-byte chunk length put the type at 12, the width at 16 and the
  // height at 20, so 24 bytes are needed.
  if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  width = bigEndian32(data + 16);
  height = bigEndian32(data + 20);
  return true;
}

// The size in the JPEG's first start-of-frame marker.
bool jpegSize(const uint8_t* data, std::size_t size, uint32_t& width, uint32_t& height) {
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
    // C4, C8 and CC lie within the start-of-frame range but mark other segments, so their bytes
    // hold no image size.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Marker, length and one precision byte come first, then the height before the width: nine
      // bytes in all.
      if (at + 9 > size) return false;
      height = (uint32_t{data[at + 5]} << 8) | data[at + 6];
      width = (uint32_t{data[at + 7]} << 8) | data[at + 8];
      return true;
    }
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next marker at 20.
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool Image::initWithFile(const std::string& fullPath, bool premultiply) {
  _pixels.clear();
  SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (!file) {
    _error = SDL_GetError();
    return false;
  }
  // A folder opens too, and tells a size of 2^63 - 1: only a size an image can have is read.
  const Sint64 size = SDL_RWsize(file);
  if (size < 0 || size > kMaxFileBytes) {
    SDL_RWclose(file);
    _error = "not an image file of a readable size";
    return false;
  }
  std::vector<uint8_t> data(static_cast<std::size_t>(size));
  // The count really read is passed on, so a short read is judged as shorter data and not as
  // zero-filled bytes.
  const std::size_t read = data.empty() ? 0 : SDL_RWread(file, data.data(), 1, data.size());
  SDL_RWclose(file);
  return initWithFileData(data.data(), read, premultiply);
}

bool Image::initWithFileData(const void* data, std::size_t size, bool premultiply) {
  initDecoders();
  _pixels.clear();
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (isPkm(bytes, size)) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    if (!decodePkm(bytes, size, width, height, pixels, _error)) return false;
    initWithRgba(width, height, std::move(pixels), premultiply);  // opaque: the same either way
    return true;
  }
  // Only the formats the engine supports, each by its own decoder: SDL_image's guessing
  // would also hand outside bytes to its BMP, XCF, TGA... readers.
  const bool png = isPng(bytes, size);
  if (!png && !isJpeg(bytes, size)) {
    _error = "not a PNG, JPEG or PKM image";
    return false;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  if (!(png ? pngSize(bytes, size, width, height) : jpegSize(bytes, size, width, height))) {
    _error = "image header unreadable";
    return false;
  }
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    _error = "image of " + std::to_string(width) + "x" + std::to_string(height) + " is outside the supported size";
    return false;
  }
  // SDL takes the memory size as an int, so the cast below needs this bound.
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    _error = "image data too large";
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* surface = nullptr;
  if (stream) {
    surface = png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    // The typed loaders leave the stream open. Closing it does not free the caller's bytes.
    SDL_RWclose(stream);
  }
  if (!surface) {
    _error = IMG_GetError();
    return false;
  }
  return initFromSurface(surface, premultiply);
}

// Takes over the surface and frees it whether or not the conversion succeeds; the caller must not
// touch it afterwards.
bool Image::initFromSurface(void* rawSurface, bool premultiply) {
  auto* surface = static_cast<SDL_Surface*>(rawSurface);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(surface);
  if (!rgba) {
    _error = SDL_GetError();
    return false;
  }
  _width = rgba->w;
  _height = rgba->h;
  _pixels.resize(static_cast<std::size_t>(_width) * _height * 4);
  SDL_LockSurface(rgba);
  for (int row = 0; row < _height; ++row) {
    // SDL may pad its rows, so pitch can exceed width * 4; copying by row drops the padding.
    std::memcpy(&_pixels[static_cast<std::size_t>(row) * _width * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                static_cast<std::size_t>(_width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  _premultiplied = premultiply;
  if (premultiply) {
    for (std::size_t i = 0; i < _pixels.size(); i += 4) {
      unsigned alpha = _pixels[i + 3];
      if (alpha == 255) continue;
      // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255 =
      // 100.
      for (int c = 0; c < 3; ++c) _pixels[i + c] = static_cast<uint8_t>((_pixels[i + c] * alpha + 127) / 255);
    }
  }
  _error.clear();
  return true;
}

// The flag records how the pixels already are; nothing is multiplied here. The other methods rely
// on the vector holding width * height * 4 bytes.
void Image::initWithRgba(int width, int height, std::vector<uint8_t> pixels, bool premultiplied) {
  _width = width;
  _height = height;
  _pixels = std::move(pixels);
  _premultiplied = premultiplied;
  _error.clear();
}

void Image::flipVertically() {
  std::size_t rowBytes = static_cast<std::size_t>(_width) * 4;
  std::vector<uint8_t> row(rowBytes);
  // With five rows this swaps 0 with 4 and 1 with 3, and the middle row stays. An empty image
  // never enters the loop.
  for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = &_pixels[top * rowBytes];
    uint8_t* b = &_pixels[bottom * rowBytes];
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
}

bool Image::saveToPng(const std::string& path) const {
  if (isEmpty()) return false;
  std::vector<uint8_t> straight = _pixels;
  if (_premultiplied) {
    for (std::size_t i = 0; i < straight.size(); i += 4) {
      unsigned alpha = straight[i + 3];
      // At alpha 0 the colour is lost and the division below would be by zero; at 255 nothing was
      // changed.
      if (alpha == 0 || alpha == 255) continue;
      for (int c = 0; c < 3; ++c) {
        // The minimum catches colours larger than their alpha. Rounding loses a little: 200 at
        // alpha 128 was stored as 100 and comes back as 199.
        straight[i + c] = static_cast<uint8_t>(std::min(255u, (straight[i + c] * 255u + alpha / 2) / alpha));
      }
    }
  }
  // The surface borrows the pixels of `straight`, which therefore has to live until the surface is
  // freed.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
