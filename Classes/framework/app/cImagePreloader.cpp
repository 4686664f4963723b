#include "framework/app/cImagePreloader.h"

#include "engine/render/TextureCache.h"

namespace {

class TextureCachePreloader final : public cImagePreloader {
 public:
  void loadNow(const std::string& file) override { engine::TextureCache::getInstance()->addImage(file); }
  void loadAsync(const std::string& file, std::function<void()> done) override {
    engine::TextureCache::getInstance()->addImageAsync(file, [done = std::move(done)](engine::Texture2D*) { done(); });
  }
};

}  // namespace

cImagePreloader& cImagePreloader::textureCache() {
  static TextureCachePreloader preloader;
  return preloader;
}
