#pragma once
// Lays out UTF-8 text in TrueType fonts: splits it into runs by the font that provides
// each character (the label's own face, then the fallback chain), breaks lines at line
// feeds and, with a width limit, at word boundaries (CJK and Thai at any character),
// and measures everything with the fonts' real metrics. Rasterising the layout gives
// a premultiplied RGBA image. All of it works without video or GL.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontRegistry.h"
#include "engine/render/Image.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
  FontFace face;
  int fontSize = 12;
  float maxLineWidth = 0;  // 0: lines break only at line feeds
  float lineHeight = 0;    // 0: the font's own line skip
  int outlineWidth = 0;    // pixels around every glyph, added to the size
  TextHAlignment hAlign = TextHAlignment::Left;
  TextVAlignment vAlign = TextVAlignment::Top;
  float boxWidth = 0;  // dimensions; 0 means fit to the text
  float boxHeight = 0;
};

struct TextRun {
  FontFace face;
  std::string text;
  const char* script = "Latn";  // ISO 15924 code the run is shaped as
  bool rightToLeft = false;
  bool hasStrong = false;  // holds letters or digits, not only blanks and punctuation
  float x = 0;             // from the line's left edge
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;  // in display order, left to right
  float width = 0;
  float x = 0;  // offset of the line inside the box (alignment)
  float y = 0;  // top of the line from the top of the box
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  float width = 0;  // content size, outline and box included
  float height = 0;
  float lineHeight = 0;  // the height of one line at this size
};

class TextLayout {
 public:
  // False (and an empty result) when no font can be opened at all.
  static bool layout(std::string_view text, const TextStyle& style, TextLayoutResult& out);

  // The line height of the face at a size (the font's line skip), 0 when it cannot open.
  static float lineHeightOf(const FontFace& face, int fontSize);

  // Draws a layout: fill in `textColor` over an outline in `outlineColor` (RGBA, 0-255).
  static Image rasterize(const TextLayoutResult& layout, const TextStyle& style, const uint8_t textColor[4],
                         const uint8_t outlineColor[4]);

  // Closes every cached font (tests and shutdown).
  static void purgeFonts();
  // Faces, sizes and outlines open now (at most a bounded number, however many were asked for).
  static std::size_t openFontCount();
};

}  // namespace engine
