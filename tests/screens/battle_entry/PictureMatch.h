#pragma once
// Which picture a screenshot shows where a sprite stands: the shot's pixels over a part of
// the sprite compared with each candidate picture file at the same points. A test names
// the candidates (the heroes of a battle, the league emblems) and expects the right one
// to be the closest.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace battle_entry_test {

// The part of a sprite's box compared, in fractions of its size (origin bottom-left).
struct Part {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Mean difference per channel (0..255) between the shot over `sprite`'s part and `file`
// stretched over the sprite's box; the largest value when the file cannot be read.
inline double pictureDifference(const engine::Image& shot, const engine::Node* sprite, const std::string& file,
                                Part part = {}) {
  engine::Image picture;
  if (!picture.initWithFile(engine::FileUtils::getInstance()->fullPathForFilename(file), false))
    return std::numeric_limits<double>::max();
  const engine::Size size = sprite->getContentSize();
  double difference = 0;
  int samples = 0;
  constexpr int kSteps = 24;
  for (int i = 0; i < kSteps; ++i)
    for (int j = 0; j < kSteps; ++j) {
      const float fx = part.x0 + (part.x1 - part.x0) * (static_cast<float>(i) + 0.5f) / kSteps;
      const float fy = part.y0 + (part.y1 - part.y0) * (static_cast<float>(j) + 0.5f) / kSteps;
      const engine::Vec2 at = sprite->convertToWorldSpace({fx * size.width, fy * size.height});
      const int sx = static_cast<int>(at.x), sy = shot.getHeight() - 1 - static_cast<int>(at.y);
      if (sx < 0 || sy < 0 || sx >= shot.getWidth() || sy >= shot.getHeight()) continue;
      // The picture's rows run from the top.
      const int px = std::min(picture.getWidth() - 1, static_cast<int>(fx * static_cast<float>(picture.getWidth())));
      const int py =
          std::min(picture.getHeight() - 1, static_cast<int>((1.0f - fy) * static_cast<float>(picture.getHeight())));
      const uint8_t* s = &shot.getPixels()[(static_cast<std::size_t>(sy) * shot.getWidth() + sx) * 4];
      const uint8_t* p = &picture.getPixels()[(static_cast<std::size_t>(py) * picture.getWidth() + px) * 4];
      for (int c = 0; c < 3; ++c) difference += std::abs(static_cast<int>(s[c]) - static_cast<int>(p[c]));
      ++samples;
    }
  return samples ? difference / (3.0 * samples) : std::numeric_limits<double>::max();
}

// The candidate file the shot shows over the sprite's part, "" when none can be read.
inline std::string closestPicture(const engine::Image& shot, const engine::Node* sprite,
                                  const std::vector<std::string>& candidates, Part part = {}) {
  std::string best;
  double bestDifference = std::numeric_limits<double>::max();
  for (const std::string& file : candidates) {
    const double difference = pictureDifference(shot, sprite, file, part);
    if (difference < bestDifference) {
      bestDifference = difference;
      best = file;
    }
  }
  return best;
}

// The hero cut pictures of the ids.
inline std::vector<std::string> cutPictures(const std::vector<int>& heroIds) {
  std::vector<std::string> files;
  for (int id : heroIds) files.push_back("image/Hero/Pic/Cut/" + std::to_string(id) + ".jpg");
  return files;
}

}  // namespace battle_entry_test
