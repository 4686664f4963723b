#pragma once
// The pictures the battle widgets' sprites show, for likeness checks of offscreen frames.

#include <cstdint>
#include <utility>
#include <vector>

#include "ScreenPixels.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace testsupport {

// The picture a sprite shows, cut from its sheet (an unrotated frame).
inline engine::Image pictureOf(const engine::Sprite* sprite) {
  const engine::SpriteFrame* frame = sprite->getSpriteFrame();
  const engine::Image sheet = screen_pixels::loadArt(frame->getTexture()->getPath());
  const engine::Rect rect = frame->getRect();
  const int x0 = static_cast<int>(rect.origin.x), y0 = static_cast<int>(rect.origin.y);
  const int w = static_cast<int>(rect.size.width), h = static_cast<int>(rect.size.height);
  std::vector<uint8_t> pixels;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 4; ++c)
        pixels.push_back(sheet.getPixels()[(static_cast<std::size_t>(y) * sheet.getWidth() + x) * 4 + c]);
  engine::Image cut;
  cut.initWithRgba(w, h, std::move(pixels), false);
  return cut;
}

// The picture seen through a veil of `colour` at `opacity` (0..255), its transparency kept.
inline engine::Image veiled(const engine::Image& picture, const engine::Color3B& colour, int opacity) {
  std::vector<uint8_t> pixels = picture.getPixels();
  const int veil[3] = {colour.r, colour.g, colour.b};
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * (255 - opacity) + veil[c] * opacity) / 255);
  engine::Image out;
  out.initWithRgba(picture.getWidth(), picture.getHeight(), std::move(pixels), false);
  return out;
}

}  // namespace testsupport
