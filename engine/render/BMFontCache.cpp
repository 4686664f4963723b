#include "engine/render/BMFontCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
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
  std::size_t slash = fntFile.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
  for (const std::string& page : font->data.pages) {
    if (page.empty() || page.find("..") != std::string::npos) {
      font->pages.emplace_back();
      continue;
    }
    font->pages.emplace_back(TextureCache::getInstance()->addImage(folder + page));
  }
  if (!font->pages[0]) return nullptr;  // the texture cache logged the missing page
  _fonts[fullPath] = font;
  return font;
}

}  // namespace engine
