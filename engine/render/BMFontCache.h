#pragma once
// Parsed ".fnt" files by full path, with their page textures. Missing or malformed fonts
// log one line and yield null.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/BMFontParser.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct BMFont {
  BMFontData data;
  std::vector<RefPtr<Texture2D>> pages;  // by page id; entries may be null
};

class BMFontCache {
 public:
  static BMFontCache* getInstance();
  std::shared_ptr<const BMFont> getFont(const std::string& fntFile);
  void purge() { _fonts.clear(); }

 private:
  BMFontCache() = default;
  std::map<std::string, std::shared_ptr<const BMFont>> _fonts;
};

}  // namespace engine
