#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Fonts stay open for the process (or until purgeFonts); labels of one face and size
// share one FreeType object. Main thread only, as all label work is.
struct FontKey {
  FontFace face;
  int size;
  int outline;
  bool operator<(const FontKey& other) const {
    return std::tie(face, size, outline) < std::tie(other.face, other.size, other.outline);
  }
};

std::map<FontKey, TTF_Font*>& fontTable() {
  static std::map<FontKey, TTF_Font*> table;
  return table;
}

TTF_Font* openFont(const FontFace& face, int size, int outline = 0) {
  if (!face.valid() || size <= 0) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  FontKey key{face, size, outline};
  auto& table = fontTable();
  auto it = table.find(key);
  if (it != table.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
  if (font && outline > 0) TTF_SetFontOutline(font, outline);
  table.emplace(key, font);  // a failed open is remembered too, so it is tried once
  return font;
}

struct CodePoint {
  char32_t value;
  std::size_t offset;  // byte offset in the text
  std::size_t length;  // byte length
};

// Malformed bytes read as U+FFFD, one byte each, so every byte belongs to a character.
std::vector<CodePoint> decodeUtf8(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t value = 0xFFFD;
    std::size_t length = utf8::readCodePoint(text, i, value);
    if (length == 0) {
      value = 0xFFFD;
      length = 1;
    }
    out.push_back({value, i, length});
    i += length;
  }
  return out;
}

bool isArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}
bool isThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Marks drawn on the character before them: a line never breaks in front of one.
bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x3099 && c <= 0x309A);
}

// The end of the character at `i` together with the marks on it.
std::size_t clusterEnd(const std::vector<CodePoint>& cps, std::size_t i, std::size_t end) {
  std::size_t j = i + 1;
  while (j < end && isCombining(cps[j].value)) ++j;
  return j;
}

const char* scriptOf(char32_t c) {
  if (isArabic(c)) return "Arab";
  if (isThai(c)) return "Thai";
  if (c >= 0x3040 && c <= 0x309F) return "Hira";
  if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
  if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
  if (isCjk(c)) return "Hani";
  if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
  return "Latn";
}

// A character's face: the label's own when it has the glyph, else the first fallback
// that has it, else the label's own (which draws its missing-glyph box).
struct FaceChooser {
  const FontFace& primary;
  int size;

  bool provides(const FontFace& face, char32_t c) const {
    TTF_Font* font = openFont(face, size);
    return font && TTF_GlyphIsProvided32(font, c);
  }

  const FontFace& choose(char32_t c) const {
    TTF_Font* own = openFont(primary, size);
    if (c < 0x20 || isSpace(c) || (own && TTF_GlyphIsProvided32(own, c))) return primary;
    for (const FontFace& fallback : FontRegistry::getInstance().getFallbackChain()) {
      TTF_Font* font = openFont(fallback, size);
      if (font && TTF_GlyphIsProvided32(font, c)) return fallback;
    }
    return primary;
  }
};

void prepareFont(TTF_Font* font, const char* script, bool rightToLeft) {
  TTF_SetFontScriptName(font, script);
  TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

float measureRun(const TextRun& run, int size) {
  TTF_Font* font = openFont(run.face, size);
  if (!font || run.text.empty()) return 0;
  prepareFont(font, run.script, run.rightToLeft);
  int width = 0;
  int height = 0;
  TTF_SizeUTF8(font, run.text.c_str(), &width, &height);
  return static_cast<float>(width);
}

// Writing direction of a character: 1 left to right (letters, digits, CJK), -1 right to
// left (Arabic), 0 neutral (blanks, punctuation, marks).
int directionOf(char32_t c) {
  if (isArabic(c)) return isCombining(c) ? 0 : -1;
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) ? 1 : 0;
  if (isSpace(c) || isCombining(c) || (c >= 0x2000 && c <= 0x206F)) return 0;
  return 1;
}

// Runs of consecutive characters that share a face, script and direction, in reading
// order. A neutral between two characters of one direction takes it; elsewhere it takes
// the direction of the text (that of its first strong character). Visual order is the
// caller's business (reorderForDisplay).
std::vector<TextRun> makeRuns(std::string_view text, const std::vector<CodePoint>& cps, std::size_t begin,
                              std::size_t end, const FaceChooser& chooser, int size) {
  std::vector<int> direction(end - begin);
  int textDirection = 0;
  for (std::size_t i = begin; i < end; ++i) {
    direction[i - begin] = directionOf(cps[i].value);
    if (!textDirection) textDirection = direction[i - begin];
  }
  if (!textDirection) textDirection = 1;
  for (std::size_t i = 0; i < direction.size();) {
    if (direction[i] != 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < direction.size() && direction[j] == 0) ++j;
    int before = i > 0 ? direction[i - 1] : textDirection;
    int after = j < direction.size() ? direction[j] : textDirection;
    int resolved = before == after ? before : textDirection;
    for (std::size_t k = i; k < j; ++k) direction[k] = resolved;
    i = j;
  }

  std::vector<TextRun> runs;
  for (std::size_t i = begin; i < end; ++i) {
    char32_t c = cps[i].value;
    bool rtl = direction[i - begin] < 0;
    bool strong = directionOf(c) != 0;
    // Blanks and punctuation stay in the face of the run they continue when it has them.
    bool continues =
        !strong && !runs.empty() && runs.back().rightToLeft == rtl && chooser.provides(runs.back().face, c);
    const FontFace& face = continues ? runs.back().face : chooser.choose(c);
    const char* script = scriptOf(c);
    bool joinsCurrent = !runs.empty() && runs.back().face == face && runs.back().rightToLeft == rtl &&
                        (!strong || script == runs.back().script || !runs.back().hasStrong);
    // Blanks that open a run take the face of the letters that follow them.
    if (!joinsCurrent && strong && !runs.empty() && !runs.back().hasStrong && runs.back().rightToLeft == rtl) {
      bool faceHasThem = true;
      for (char32_t blank : utf8::decode(runs.back().text)) faceHasThem = faceHasThem && chooser.provides(face, blank);
      if (faceHasThem) {
        runs.back().face = face;
        joinsCurrent = true;
      }
    }
    if (!joinsCurrent) {
      TextRun run;
      run.face = face;
      run.script = script;
      run.rightToLeft = rtl;
      runs.push_back(std::move(run));
    }
    TextRun& run = runs.back();
    if (strong && !run.hasStrong) {
      run.script = script;  // a run that began with blanks takes its letters' script
      run.hasStrong = true;
    }
    run.text.append(text.substr(cps[i].offset, cps[i].length));
  }
  float x = 0;
  for (TextRun& run : runs) {
    run.x = x;
    run.width = measureRun(run, size);
    x += run.width;
  }
  return runs;
}

// Puts a line's runs in the order they show: a right-to-left text reads its runs from
// the right, each run keeping its own direction inside.
void reorderForDisplay(std::vector<TextRun>& runs) {
  bool rightToLeft = false;
  for (const TextRun& run : runs) {
    if (run.hasStrong) {
      rightToLeft = run.rightToLeft;
      break;
    }
  }
  if (!rightToLeft) return;
  std::reverse(runs.begin(), runs.end());
  float x = 0;
  for (TextRun& run : runs) {
    run.x = x;
    x += run.width;
  }
}

float measureRange(std::string_view text, const std::vector<CodePoint>& cps, std::size_t begin, std::size_t end,
                   const FaceChooser& chooser, int size) {
  float width = 0;
  for (const TextRun& run : makeRuns(text, cps, begin, end, chooser, size)) width += run.width;
  return width;
}

// Greedy line breaking of one paragraph [begin, end) into ranges of code points.
void breakParagraph(std::string_view text, const std::vector<CodePoint>& cps, std::size_t begin, std::size_t end,
                    float maxWidth, const FaceChooser& chooser, int size,
                    std::vector<std::pair<std::size_t, std::size_t>>& lines) {
  if (maxWidth <= 0) {
    lines.emplace_back(begin, end);
    return;
  }
  // Tokens: runs of spaces, single CJK/Thai characters, or words.
  std::vector<std::pair<std::size_t, std::size_t>> tokens;
  for (std::size_t i = begin; i < end;) {
    std::size_t j = clusterEnd(cps, i, end);
    char32_t c = cps[i].value;
    if (isSpace(c)) {
      while (j < end && isSpace(cps[j].value)) ++j;
    } else if (!isCjk(c) && !isThai(c)) {
      while (j < end && !isSpace(cps[j].value) && !isCjk(cps[j].value) && !isThai(cps[j].value)) ++j;
    }
    tokens.emplace_back(i, j);
    i = j;
  }
  const std::size_t linesBefore = lines.size();
  std::size_t lineStart = begin;
  std::size_t lineEnd = begin;  // end of the last token that fitted
  float lineWidth = 0;
  auto commit = [&](std::size_t stop) {
    std::size_t trimmed = stop;
    while (trimmed > lineStart && isSpace(cps[trimmed - 1].value)) --trimmed;
    lines.emplace_back(lineStart, trimmed);
  };
  for (auto [tokenBegin, tokenEnd] : tokens) {
    bool spaces = isSpace(cps[tokenBegin].value);
    if (spaces && lineEnd == lineStart && lines.size() > linesBefore) {
      lineStart = lineEnd = tokenEnd;  // no leading blanks on a wrapped line
      continue;
    }
    float tokenWidth = measureRange(text, cps, tokenBegin, tokenEnd, chooser, size);
    if (lineWidth + tokenWidth <= maxWidth || spaces) {
      lineWidth += tokenWidth;
      lineEnd = tokenEnd;
      continue;
    }
    if (lineEnd > lineStart) {
      commit(lineEnd);
      lineStart = lineEnd = tokenBegin;
      lineWidth = 0;
    }
    if (tokenWidth <= maxWidth) {
      lineWidth = tokenWidth;
      lineEnd = tokenEnd;
      continue;
    }
    // A word wider than the limit breaks between characters.
    for (std::size_t i = tokenBegin; i < tokenEnd;) {
      std::size_t next = clusterEnd(cps, i, tokenEnd);
      float charWidth = measureRange(text, cps, i, next, chooser, size);
      if (lineWidth + charWidth > maxWidth && lineEnd > lineStart) {
        commit(lineEnd);
        lineStart = i;
        lineWidth = 0;
      }
      lineWidth += charWidth;
      lineEnd = i = next;
    }
  }
  if (lineEnd > lineStart || lines.size() == linesBefore) commit(lineEnd);
}

void compositeOver(Image& canvas, SDL_Surface* surface, int left, int top) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  auto& pixels = canvas.getPixels();
  int width = canvas.getWidth();
  int height = canvas.getHeight();
  for (int y = 0; y < rgba->h; ++y) {
    int cy = top + y;
    if (cy < 0 || cy >= height) continue;
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      int cx = left + x;
      if (cx < 0 || cx >= width) continue;
      const uint8_t* src = row + x * 4;
      unsigned alpha = src[3];
      if (alpha == 0) continue;
      uint8_t* dst = &pixels[(static_cast<std::size_t>(cy) * width + cx) * 4];
      unsigned keep = 255 - alpha;
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * alpha + dst[c] * keep + 127) / 255);
      dst[3] = static_cast<uint8_t>(alpha + (dst[3] * keep + 127) / 255);
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// Every face, size and outline asked for stays open; content can ask for any size, so past
// this many the table starts again. Only at the start of a public call: fonts opened
// within one call are used until it returns.
constexpr std::size_t kMaxOpenFonts = 64;

void boundFontTable() {
  if (fontTable().size() > kMaxOpenFonts) TextLayout::purgeFonts();
}

}  // namespace

float TextLayout::lineHeightOf(const FontFace& face, int fontSize) {
  boundFontTable();
  TTF_Font* font = openFont(face, fontSize);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

bool TextLayout::layout(std::string_view text, const TextStyle& style, TextLayoutResult& out) {
  boundFontTable();
  out = TextLayoutResult{};
  TTF_Font* primary = openFont(style.face, style.fontSize);
  if (!primary) return false;
  float lineHeight = style.lineHeight > 0 ? style.lineHeight : static_cast<float>(TTF_FontLineSkip(primary));
  out.lineHeight = lineHeight;
  float outline = static_cast<float>(std::max(0, style.outlineWidth));
  float wrapWidth = style.boxWidth > 0 ? style.boxWidth : style.maxLineWidth;
  if (wrapWidth > 0) wrapWidth = std::max(1.0f, wrapWidth - 2 * outline);

  FaceChooser chooser{style.face, style.fontSize};
  std::vector<CodePoint> cps = decodeUtf8(text);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  if (!cps.empty()) {
    std::size_t paragraph = 0;
    for (std::size_t i = 0; i <= cps.size(); ++i) {
      if (i == cps.size() || cps[i].value == '\n') {
        breakParagraph(text, cps, paragraph, i, wrapWidth, chooser, style.fontSize, ranges);
        paragraph = i + 1;
      }
    }
  }

  float textWidth = 0;
  for (auto [begin, end] : ranges) {
    TextLine line;
    line.runs = makeRuns(text, cps, begin, end, chooser, style.fontSize);
    reorderForDisplay(line.runs);
    for (const TextRun& run : line.runs) line.width += run.width;
    textWidth = std::max(textWidth, line.width);
    out.lines.push_back(std::move(line));
  }
  float textHeight = out.lines.empty() ? 0 : lineHeight * out.lines.size();
  if (!out.lines.empty()) {
    textWidth += 2 * outline;
    textHeight += 2 * outline;
  }
  out.width = style.boxWidth > 0 ? style.boxWidth : std::ceil(textWidth);
  out.height = style.boxHeight > 0 ? style.boxHeight : std::ceil(textHeight);

  float top = 0;
  if (style.vAlign == TextVAlignment::Center) top = (out.height - textHeight) / 2;
  if (style.vAlign == TextVAlignment::Bottom) top = out.height - textHeight;
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    TextLine& line = out.lines[i];
    switch (style.hAlign) {
      case TextHAlignment::Left:
        line.x = outline;
        break;
      case TextHAlignment::Center:
        line.x = (out.width - line.width) / 2;
        break;
      case TextHAlignment::Right:
        line.x = out.width - line.width - outline;
        break;
    }
    line.y = top + outline + lineHeight * i;
  }
  return true;
}

Image TextLayout::rasterize(const TextLayoutResult& layout, const TextStyle& style, const uint8_t textColor[4],
                            const uint8_t outlineColor[4]) {
  boundFontTable();
  Image canvas;
  int width = static_cast<int>(std::ceil(layout.width));
  int height = static_cast<int>(std::ceil(layout.height));
  if (width <= 0 || height <= 0) return canvas;
  canvas.initWithRgba(width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 0), true);
  TTF_Font* primary = openFont(style.face, style.fontSize);
  int primaryAscent = primary ? TTF_FontAscent(primary) : 0;
  SDL_Color fill{textColor[0], textColor[1], textColor[2], textColor[3]};
  SDL_Color edge{outlineColor[0], outlineColor[1], outlineColor[2], outlineColor[3]};
  int outline = std::max(0, style.outlineWidth);
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      TTF_Font* font = openFont(run.face, style.fontSize);
      if (!font) continue;
      int left = static_cast<int>(std::lround(line.x + run.x));
      int top = static_cast<int>(std::lround(line.y)) + primaryAscent - TTF_FontAscent(font);
      if (outline > 0) {
        if (TTF_Font* outlined = openFont(run.face, style.fontSize, outline)) {
          prepareFont(outlined, run.script, run.rightToLeft);
          if (SDL_Surface* surface = TTF_RenderUTF8_Blended(outlined, run.text.c_str(), edge)) {
            compositeOver(canvas, surface, left - outline, top - outline);
            SDL_FreeSurface(surface);
          }
        }
      }
      prepareFont(font, run.script, run.rightToLeft);
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), fill)) {
        compositeOver(canvas, surface, left, top);
        SDL_FreeSurface(surface);
      }
    }
  }
  return canvas;
}

std::size_t TextLayout::openFontCount() { return fontTable().size(); }

void TextLayout::purgeFonts() {
  for (auto& [key, font] : fontTable()) {
    if (font) TTF_CloseFont(font);
  }
  fontTable().clear();
}

}  // namespace engine
