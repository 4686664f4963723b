#pragma once
// Loads a screen's images before the screen shows: at once, or in the background with
// a completion on the main thread (one per image, whatever came of it).

#include <functional>
#include <string>

class cImagePreloader {
 public:
  virtual ~cImagePreloader() = default;
  virtual void loadNow(const std::string& file) = 0;
  virtual void loadAsync(const std::string& file, std::function<void()> done) = 0;

  // The engine's texture cache.
  static cImagePreloader& textureCache();
};
