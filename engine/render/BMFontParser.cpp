/*
 * Parses a font description line by line: splitLine cuts a line into a tag and key=value views,
 * and parseBMFont copies the fields that tag needs into the result. Missing or unreadable numbers
 * take a fallback instead of failing. Only a bad page id stops the parse early; the other
 * requirements are checked once all lines are read, so the order of lines does not matter.
 */
#include "engine/render/BMFontParser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

const BMFontGlyph* BMFontData::glyph(char32_t code) const {
  auto it = glyphs.find(code);
  return it == glyphs.end() ? nullptr : &it->second;
}

// A pair without an entry needs no adjustment, so it gives 0.
float BMFontData::kerningBetween(char32_t first, char32_t second) const {
  auto it = kerning.find({first, second});
  return it == kerning.end() ? 0.0f : it->second;
}

namespace {

constexpr long long kMaxCodePoint = 0x10FFFF;

// One line's key=value pairs; quoted values may hold blanks.
struct LineFields {
  // The tag, keys and values are views into the parsed text, so a LineFields must not outlive it;
  // text() makes a copy for anything kept.
  std::string_view tag;
  std::map<std::string_view, std::string_view> values;

  float number(std::string_view key, float fallback = 0) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // strtof needs a terminated string, which a view does not promise, hence the copy.
    std::string text(it->second);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // When no digits were read, end stays at the beginning and the fallback is used.
    return end == text.c_str() ? fallback : value;
  }
  // Ids and page numbers, held to a range before the cast: casting an out-of-range
  // float to an integer is undefined.
  long long integer(std::string_view key, long long fallback, long long lowest, long long highest) const {
    double value = std::clamp(static_cast<double>(number(key, static_cast<float>(fallback))),
                              static_cast<double>(lowest), static_cast<double>(highest));
    // strtof accepts "nan", and clamp passes it through because its comparisons are false, so it
    // is caught here before the cast. Infinities were already clamped to a bound.
    return std::isnan(value) ? fallback : static_cast<long long>(value);
  }
  std::string text(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? std::string() : std::string(it->second);
  }
  bool has(std::string_view key) const { return values.count(key) != 0; }
};

// For example, char id=65 x=2 gives the tag char and the values id = 65 and x = 2. A repeated key
// keeps its last value.
LineFields splitLine(std::string_view line) {
  LineFields fields;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  };
  skipBlanks();
  std::size_t tagStart = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  fields.tag = line.substr(tagStart, i - tagStart);
  while (i < line.size()) {
    skipBlanks();
    std::size_t keyStart = i;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
    std::string_view key = line.substr(keyStart, i - keyStart);
    if (i >= line.size() || line[i] != '=') {
      // The key is empty here only at the end of the line, after trailing blanks.
      if (key.empty()) break;
      continue;  // a bare word: not part of the format, ignored
    }
    ++i;
    std::string_view value;
    if (i < line.size() && line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      // An unclosed quote takes the rest of the line. The index then ends one past the line's
      // size, which the loop conditions, all testing i < size, allow for.
      if (close == std::string_view::npos) close = line.size();
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      std::size_t valueStart = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      value = line.substr(valueStart, i - valueStart);
    }
    fields.values[key] = value;
  }
  return fields;
}

}  // namespace

BMFontParseResult parseBMFont(std::string_view text) {
  BMFontParseResult result;
  BMFontData& font = result.font;
  bool sawCommon = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    LineFields fields = splitLine(text.substr(start, end - start));
    start = end + 1;
    if (fields.tag == "info") {
      font.face = fields.text("face");
      font.fontSize = fields.number("size");
    } else if (fields.tag == "common") {
      sawCommon = true;
      font.lineHeight = fields.number("lineHeight");
      font.base = fields.number("base");
      font.pageWidth = fields.number("scaleW");
      font.pageHeight = fields.number("scaleH");
    } else if (fields.tag == "page") {
      // The range is one wider on each side than the ids accepted, so a bad id lands on a refused
      // value instead of a real page: 300 becomes 256, and a missing id becomes -1.
      int id = static_cast<int>(fields.integer("id", -1, -1, 256));
      if (id < 0 || id > 255) {
        result.error = "bad page id";
        return result;
      }
      // Pages may come in any order; ids not yet named are left as empty strings.
      if (font.pages.size() <= static_cast<std::size_t>(id)) font.pages.resize(id + 1);
      font.pages[id] = fields.text("file");
    } else if (fields.tag == "char") {
      if (!fields.has("id")) continue;
      BMFontGlyph glyph;
      glyph.id = static_cast<char32_t>(fields.integer("id", 0, 0, kMaxCodePoint));
      glyph.x = fields.number("x");
      glyph.y = fields.number("y");
      glyph.width = fields.number("width");
      glyph.height = fields.number("height");
      glyph.xOffset = fields.number("xoffset");
      glyph.yOffset = fields.number("yoffset");
      glyph.xAdvance = fields.number("xadvance");
      // Out-of-range pages become -1 or 256, which no page list of at most 256 entries contains,
      // so the page must be checked against the list before it is used as an index.
      glyph.page = static_cast<int>(fields.integer("page", 0, -1, 256));
      font.glyphs[glyph.id] = glyph;
    } else if (fields.tag == "kerning") {
      auto first = static_cast<char32_t>(fields.integer("first", 0, 0, kMaxCodePoint));
      auto second = static_cast<char32_t>(fields.integer("second", 0, 0, kMaxCodePoint));
      font.kerning[{first, second}] = fields.number("amount");
    }
  }
  // Page 0 must be named, and BMFontCache relies on this when it reads its first page.
  if (!sawCommon || font.pages.empty() || font.pages[0].empty()) {
    result.error = "missing common or page line";
  } else if (font.lineHeight <= 0) {
    result.error = "line height must be positive";
  }
  return result;
}

}  // namespace engine
