/*
 * Loads each bitmap font once per resolved path: a cached font is returned at once, otherwise the
 * text is parsed and its page textures are fetched. The font is stored only as the last step, so a
 * failed load is tried again on the next call.
 */
#include "engine/render/BMFontCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ContentPath.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kTag = "bmfont";
}

BMFontCache* BMFontCache::getInstance() {
  static BMFontCache cache;
  return &cache;
}

std::shared_ptr<const BMFont> BMFontCache::getFont(const std::string& fntFile) {
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
  if (fullPath.empty()) {
    ENGINE_LOGW(kTag, "bitmap font not found: %s", fntFile.c_str());
    return nullptr;
  }
  if (auto it = _fonts.find(fullPath); it != _fonts.end()) return it->second;
  BMFontParseResult parsed = parseBMFont(FileUtils::getInstance()->getStringFromFile(fullPath));
  if (!parsed.ok()) {
    ENGINE_LOGW(kTag, "malformed bitmap font %s: %s", fntFile.c_str(), parsed.error.c_str());
    return nullptr;
  }
  auto font = std::make_shared<BMFont>();
  font->data = std::move(parsed.font);
  // Pages are named relative to the .fnt file, and looked up through the content paths.
  for (const std::string& page : font->data.pages) {
    std::string path = contentPathBeside(fntFile, page);
    if (path.empty() && !page.empty()) {
      ENGINE_LOGW(kTag, "bitmap font %s names a page outside the content: %s", fntFile.c_str(), page.c_str());
    }
    // Skipped page ids have empty names and so get a null entry, which keeps later pages at the
    // index their glyphs refer to.
    font->pages.emplace_back(path.empty() ? nullptr : TextureCache::getInstance()->addImage(path));
  }
  // Index 0 exists here because parseBMFont refuses a font without a first page.
  if (!font->pages[0]) return nullptr;  // the texture cache logged the missing page
  _fonts[fullPath] = font;
  return font;
}

}  // namespace engine
