#pragma once
// Reader for the text form of BMFont ".fnt" descriptions: "info", "common", "page",
// "char" and "kerning" lines of key=value pairs. The page images are named relative to
// the .fnt file; resolving them is the caller's business.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BMFontGlyph {
  char32_t id = 0;
  float x = 0, y = 0, width = 0, height = 0;  // rectangle in the page, top-left origin
  float xOffset = 0, yOffset = 0;             // from the pen position to the glyph's top-left
  float xAdvance = 0;
  int page = 0;
};

struct BMFontData {
  std::string face;
  float fontSize = 0;
  float lineHeight = 0;
  float base = 0;  // from the line's top to the baseline
  float pageWidth = 0, pageHeight = 0;
  std::vector<std::string> pages;  // page file names by id
  std::map<char32_t, BMFontGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, float> kerning;

  const BMFontGlyph* glyph(char32_t code) const;
  float kerningBetween(char32_t first, char32_t second) const;
};

struct BMFontParseResult {
  BMFontData font;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

BMFontParseResult parseBMFont(std::string_view text);

}  // namespace engine
