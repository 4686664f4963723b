#include "engine/render/RenderCaches.h"

#include "engine/render/BMFontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {

void purgeUnusedRenderCaches() {
  // Frames hold their textures, so frames go first.
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  BMFontCache::getInstance()->purge();
  TextureCache::getInstance()->removeUnusedTextures();
  TextLayout::purgeFonts();
}

}  // namespace engine
