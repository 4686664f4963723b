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
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

bool Image::initWithFile(const std::string& fullPath, bool premultiply) {
  initDecoders();
  _pixels.clear();
  if (fullPath.ends_with(".pkm")) {
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) {
      _error = SDL_GetError();
      return false;
    }
    std::vector<uint8_t> data(static_cast<std::size_t>(std::max<Sint64>(0, SDL_RWsize(file))));
    std::size_t read = data.empty() ? 0 : SDL_RWread(file, data.data(), 1, data.size());
    SDL_RWclose(file);
    return initWithFileData(data.data(), read, premultiply);
  }
  SDL_Surface* surface = IMG_Load(fullPath.c_str());
  if (!surface) {
    _error = IMG_GetError();
    return false;
  }
  return initFromSurface(surface, premultiply);
}

bool Image::initWithFileData(const void* data, std::size_t size, bool premultiply) {
  initDecoders();
  _pixels.clear();
  if (isPkm(static_cast<const uint8_t*>(data), size)) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    if (!decodePkm(static_cast<const uint8_t*>(data), size, width, height, pixels, _error)) return false;
    initWithRgba(width, height, std::move(pixels), premultiply);  // opaque: the same either way
    return true;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
  if (!surface) {
    _error = IMG_GetError();
    return false;
  }
  return initFromSurface(surface, premultiply);
}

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
      for (int c = 0; c < 3; ++c) _pixels[i + c] = static_cast<uint8_t>((_pixels[i + c] * alpha + 127) / 255);
    }
  }
  _error.clear();
  return true;
}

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
      if (alpha == 0 || alpha == 255) continue;
      for (int c = 0; c < 3; ++c) {
        straight[i + c] = static_cast<uint8_t>(std::min(255u, (straight[i + c] * 255u + alpha / 2) / alpha));
      }
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32, _width * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
