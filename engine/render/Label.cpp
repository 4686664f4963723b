/*
 * Lays out text for three kinds of font and draws it as quads. The factories store the font source
 * first and then run a shared initialisation that makes the first layout; later changes to text,
 * font or box lay out again, so the content size is current at once. TrueType and system font text
 * is rasterised later, when a draw finds a current GL context and the texture is marked stale.
 * Bitmap fonts skip that texture: their layout leaves placed glyph rectangles, and drawing issues
 * a quad per glyph from the font's page images.
 */
#include "engine/render/Label.h"

#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/GLContext.h"
#include "engine/render/SpriteQuad.h"

namespace engine {

namespace {
constexpr const char* kTag = "label";

// Rounds to whole pixels and never goes below one: 12.5 gives 13, and 0.3 gives 1 instead of 0.
int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// A TrueType font file named by content: through the content paths, else a font file
// path or name the registry knows. Empty when there is none.
FontFace findFontFile(const std::string& file) {
  if (file.empty()) return {};
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
  if (!fullPath.empty()) return FontFace{fullPath, 0};
  FontRegistry& registry = FontRegistry::getInstance();
  // The registry is asked to resolve known names only, so a missing file is reported as missing
  // and is not replaced by a default font.
  return registry.isKnown(file) ? registry.resolve(file) : FontFace{};
}

// The face of a TrueType configuration, or an invalid face (with a log line) when the
// font is missing or gives no lines at that size.
FontFace openTTF(const TTFConfig& config) {
  FontFace face = findFontFile(config.fontFilePath);
  if (face.valid() && TextLayout::lineHeightOf(face, pixelSize(config.fontSize)) > 0) return face;
  ENGINE_LOGW(kTag, "cannot open font %s", config.fontFilePath.c_str());
  return {};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  auto* label = new Label();
  if (!label->initTTF(TTFConfig(fontFile, fontSize))) {
    label->release();
    return nullptr;
  }
  // initCommon() lays the text out at once, so whatever affects the layout has to be stored before
  // it. The other factories keep the same order.
  label->_dimensions = dimensions;
  label->initCommon(text, hAlign, vAlign);
  return autoreleased(label);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
  auto* label = new Label();
  if (!label->initTTF(config)) {
    label->release();
    return nullptr;
  }
  label->_maxLineWidth = maxLineWidth;
  label->_outlineWidth = config.outlineSize;
  label->initCommon(text, hAlign, TextVAlignment::Top);
  return autoreleased(label);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  auto* label = new Label();
  label->init();
  label->_kind = Kind::SystemFont;
  label->_systemFontName = fontName;
  label->_systemFontSize = fontSize;
  label->_dimensions = dimensions;
  label->initCommon(text, hAlign, vAlign);
  return autoreleased(label);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth, const Vec2& imageOffset) {
  std::shared_ptr<const BMFont> font = BMFontCache::getInstance()->getFont(fntFile);
  // The font is fetched before the label exists, so a failure here has nothing to release.
  if (!font) return nullptr;
  auto* label = new Label();
  label->init();
  label->_kind = Kind::BMFont;
  label->_bmFont = std::move(font);
  label->_imageOffset = imageOffset;
  label->_maxLineWidth = maxLineWidth;
  label->initCommon(text, hAlign, TextVAlignment::Top);
  return autoreleased(label);
}

bool Label::initTTF(const TTFConfig& config) {
  init();
  _kind = Kind::TTF;
  FontFace face = openTTF(config);
  if (!face.valid()) return false;
  _ttf = config;
  _ttfFace = face;
  return true;
}

void Label::initCommon(const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign) {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setCascadeOpacityEnabled(true);
  setOpacityModifyRGB(true);
  setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  _text = text;
  _hAlign = hAlign;
  _vAlign = vAlign;
  // The first layout runs whatever the text is, even when it is empty; setString() would return
  // early for a text equal to the stored one.
  relayout();
}

void Label::setString(const std::string& text) {
  if (text == _text) return;
  _text = text;
  relayout();
}

bool Label::setTTFConfig(const TTFConfig& config) {
  // The new font is opened before any member changes, so a failure leaves the label as it was.
  // Success also turns a label of another kind into a TrueType one.
  FontFace face = openTTF(config);
  if (!face.valid()) return false;
  _kind = Kind::TTF;
  _ttf = config;
  _ttfFace = face;
  // A configuration without an outline keeps the current one; enableOutline() with width 0 removes
  // it.
  if (config.outlineSize > 0) _outlineWidth = config.outlineSize;
  relayout();
  return true;
}

void Label::setSystemFontName(const std::string& name) {
  _systemFontName = name;
  // The name is kept for any kind of label, but it affects the layout only while the label uses a
  // system font.
  if (_kind == Kind::SystemFont) relayout();
}

void Label::setSystemFontSize(float size) {
  _systemFontSize = size;
  if (_kind == Kind::SystemFont) relayout();
}

float Label::getFontSize() const {
  switch (_kind) {
    case Kind::TTF:
      return _ttf.fontSize;
    case Kind::SystemFont:
      return _systemFontSize;
    case Kind::BMFont:
      return _bmFont->data.fontSize;
  }
  return 0;
}

void Label::setDimensions(float width, float height) {
  // Clamping comes before the comparison, so a negative width on a label that already has width 0
  // causes no new layout.
  Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
  if (dimensions == _dimensions) return;
  _dimensions = dimensions;
  relayout();
}

void Label::setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
  if (hAlign == _hAlign && vAlign == _vAlign) return;
  _hAlign = hAlign;
  _vAlign = vAlign;
  relayout();
}

void Label::setMaxLineWidth(float width) {
  _maxLineWidth = std::max(0.0f, width);
  relayout();
}

void Label::enableWrap(bool enable) {
  if (enable == _wrap) return;
  _wrap = enable;
  relayout();
}

void Label::setLineHeight(float height) {
  _lineHeight = std::max(0.0f, height);
  relayout();
}

float Label::getLineHeight() const {
  if (_lineHeight > 0) return _lineHeight;
  if (_kind == Kind::BMFont) return _bmFont->data.lineHeight;
  return TextLayout::lineHeightOf(resolveFace(), pixelSize(getFontSize()));
}

void Label::enableOutline(const Color4B& color, int width) {
  _outlineColor = color;
  _outlineWidth = std::max(0, width);
  relayout();
}

void Label::setTextColor(const Color4B& color) {
  _textColor = color;
  // Colour changes no metrics, so the layout stands and the text is just rasterised again when its
  // texture is next needed.
  _textureDirty = true;
}

int Label::getStringNumLines() const {
  return _kind == Kind::BMFont ? _bmLines : static_cast<int>(_layout.lines.size());
}

FontFace Label::resolveFace() const {
  if (_kind == Kind::TTF) return _ttfFace;
  // A system font by name; a font file of the content named so serves too, when it opens
  // (a TrueType label that failed passes its path here as the name).
  FontRegistry& registry = FontRegistry::getInstance();
  // A registered name wins over a content file of the same name. The file has to yield a line
  // height as proof that it opens; otherwise the registry chooses the face.
  if (!registry.isKnown(_systemFontName)) {
    FontFace file{FileUtils::getInstance()->fullPathForFilename(_systemFontName), 0};
    if (file.valid() && TextLayout::lineHeightOf(file, pixelSize(_systemFontSize)) > 0) return file;
  }
  return registry.resolve(_systemFontName);
}

TextStyle Label::makeStyle() const {
  TextStyle style;
  style.face = resolveFace();
  style.fontSize = pixelSize(getFontSize());
  // With wrapping off, both widths go in as 0 and the lines are not limited. The box height still
  // applies.
  style.maxLineWidth = _wrap ? _maxLineWidth : 0;
  style.lineHeight = _lineHeight;
  style.outlineWidth = _outlineWidth;
  style.hAlign = _hAlign;
  style.vAlign = _vAlign;
  style.boxWidth = _wrap ? _dimensions.width : 0;
  style.boxHeight = _dimensions.height;
  return style;
}

void Label::relayout() {
  // Layout changes come through here, so the texture is marked stale together with the layout it
  // was drawn from.
  _textureDirty = true;
  if (_kind == Kind::BMFont) {
    layoutBitmapFont();
  } else {
    layoutTrueType();
  }
}

void Label::layoutTrueType() {
  TextStyle style = makeStyle();
  if (!TextLayout::layout(_text, style, _layout)) {
    ENGINE_LOGW(kTag, "no font to lay out '%s' in", _systemFontName.c_str());
  }
  Size size(_layout.width, _layout.height);
  // Without wrapping a box width still holds the content size.
  if (!_wrap && _dimensions.width > 0) size.width = _dimensions.width;
  setContentSize(size);
}

void Label::layoutBitmapFont() {
  const BMFontData& font = _bmFont->data;
  float lineHeight = _lineHeight > 0 ? _lineHeight : font.lineHeight;
  // The box width takes precedence over the maximum line width: a box of 200 with a maximum of 300
  // wraps at 200. Zero means no limit.
  float limit = _wrap ? (_dimensions.width > 0 ? _dimensions.width : _maxLineWidth) : 0;
  std::vector<char32_t> text = utf8::decode(_text);

  // The kerning with the previous character is part of the advance; a previous of 0 marks the
  // start of a line, where there is none. A character without a glyph adds no advance of its own.
  auto advanceOf = [&](char32_t c, char32_t previous) {
    const BMFontGlyph* glyph = font.glyph(c);
    return (glyph ? glyph->xAdvance : 0) + (previous ? font.kerningBetween(previous, c) : 0);
  };
  // Lines as ranges of characters, wrapped at blanks when a limit is set.
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t lineStart = 0;
  std::size_t lastBreak = std::string::npos;
  float width = 0;
  // The index runs one past the last character so that the end of the text closes a line just as a
  // line feed does. "a" followed by a line feed therefore gives two lines, the second one empty.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.emplace_back(lineStart, i);
      lineStart = i + 1;
      lastBreak = std::string::npos;
      width = 0;
      continue;
    }
    if (text[i] == ' ') lastBreak = i;
    width += advanceOf(text[i], i > lineStart ? text[i - 1] : 0);
    // The last condition keeps at least one character on a line even when it is wider than the
    // limit; without it the wrapping could make no progress.
    if (limit > 0 && width > limit && i > lineStart) {
      // Cuts at the last blank, or before the current character when the line has no usable one.
      // With advances of 10 and a limit of 35, "ab cd" reaches 40 at "c" and is cut at the blank,
      // giving "ab" and "cd".
      std::size_t cut = lastBreak != std::string::npos && lastBreak > lineStart ? lastBreak : i;
      lines.emplace_back(lineStart, cut);
      // The blank at the cut belongs to neither line. A character cut without a blank opens the
      // next line.
      lineStart = text[cut] == ' ' ? cut + 1 : cut;
      lastBreak = std::string::npos;
      width = 0;
      // The loop has already passed the characters between the cut and i, so their width is
      // measured again as the start of the new line.
      for (std::size_t k = lineStart; k <= i; ++k) width += advanceOf(text[k], k > lineStart ? text[k - 1] : 0);
    }
  }
  // The loop above records one empty line for an empty text; dropping it makes the line count and
  // the text height 0.
  if (_text.empty()) lines.clear();
  _bmLines = static_cast<int>(lines.size());

  std::vector<float> lineWidths;
  float textWidth = 0;
  for (auto [begin, end] : lines) {
    float w = 0;
    // Final ranges are measured afresh, since a wrapped line has lost its blank and what came
    // after it.
    for (std::size_t i = begin; i < end; ++i) w += advanceOf(text[i], i > begin ? text[i - 1] : 0);
    lineWidths.push_back(w);
    textWidth = std::max(textWidth, w);
  }
  // A wrapping limit counts as the content width even when the lines are shorter, so alignment
  // works against the limit.
  float contentWidth = _dimensions.width > 0 ? _dimensions.width : (limit > 0 ? limit : textWidth);
  float textHeight = lineHeight * lines.size();
  float contentHeight = _dimensions.height > 0 ? _dimensions.height : textHeight;
  float top = contentHeight;  // y of the first line's top, y up
  // For a box 100 high and two lines of 20, the text starts at 100 for Top, (100 + 40) / 2 = 70
  // for Center and 40 for Bottom.
  if (_vAlign == TextVAlignment::Center) top = (contentHeight + textHeight) / 2;
  if (_vAlign == TextVAlignment::Bottom) top = textHeight;

  _glyphs.clear();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float x = 0;
    if (_hAlign == TextHAlignment::Center) x = (contentWidth - lineWidths[l]) / 2;
    if (_hAlign == TextHAlignment::Right) x = contentWidth - lineWidths[l];
    float lineTop = top - lineHeight * l;
    auto [begin, end] = lines[l];
    for (std::size_t i = begin; i < end; ++i) {
      // Kerning is added before the glyph lookup, as in advanceOf(), so that the pen ends at the
      // measured width and centred or right-aligned lines fit.
      if (i > begin) x += font.kerningBetween(text[i - 1], text[i]);
      const BMFontGlyph* glyph = font.glyph(text[i]);
      if (!glyph) continue;
      // Glyphs without an area, such as a blank, move the pen but need no quad.
      if (glyph->width > 0 && glyph->height > 0) {
        Glyph placed;
        placed.texture = Rect(glyph->x + _imageOffset.x, glyph->y + _imageOffset.y, glyph->width, glyph->height);
        // The font's offset counts down from the top of the line while node space counts up: a
        // line top of 40, an offset of 5 and a height of 20 put the lower edge at 15.
        placed.bounds = Rect(x + glyph->xOffset, lineTop - glyph->yOffset - glyph->height, glyph->width, glyph->height);
        placed.page = glyph->page;
        _glyphs.push_back(placed);
      }
      x += glyph->xAdvance;
    }
  }
  setContentSize(Size(contentWidth, contentHeight));
}

Texture2D* Label::renderTextTexture() {
  if (_kind == Kind::BMFont) return nullptr;
  // A null texture does not count as up to date, so a text that gave no image is rasterised again
  // at the next call.
  if (!_textureDirty && _texture) return _texture.get();
  _textureDirty = false;
  TextStyle style = makeStyle();
  const uint8_t fill[4] = {_textColor.r, _textColor.g, _textColor.b, _textColor.a};
  const uint8_t edge[4] = {_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
  Image image = TextLayout::rasterize(_layout, style, fill, edge);
  if (image.isEmpty()) {
    _texture = nullptr;
  } else if (_texture && _texture->getReferenceCount() == 1) {
    // The texture is rewritten in place only while this label holds the sole reference. Another
    // holder keeps the old picture, and the label gets a new texture.
    _texture->updateImage(std::move(image));
  } else {
    _texture = Texture2D::createWithImage(std::move(image));
  }
  return _texture.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
  // One command serves the whole label; for bitmap fonts just the page texture and the quad change
  // between glyphs.
  QuadCommand command;
  command.node = this;
  command.program = getGLProgram();
  command.blend = getBlendFunc();
  command.transform = transform;
  Color4B color = getDrawColor();
  if (_kind == Kind::BMFont) {
    for (const Glyph& glyph : _glyphs) {
      // The page number comes from the font data, so it is checked against the pages before use.
      if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= _bmFont->pages.size()) continue;
      Texture2D* page = _bmFont->pages[glyph.page].get();
      if (!page) continue;
      command.texture = page;
      command.quad = makeFrameQuad(FrameRegion{page, glyph.texture, false}, Rect(Vec2::ZERO, glyph.texture.size),
                                   glyph.bounds, color);
      renderer.drawQuad(command);
    }
    return;
  }
  if (_layout.lines.empty()) return;
  // Headless frames record the label's box without drawing the text into a texture.
  Texture2D* texture = GLContext::isCurrent() ? renderTextTexture() : _texture.get();
  // With a GL context, no texture means nothing to show. Without one the command goes out with a
  // null texture, sized from the layout.
  if (GLContext::isCurrent() && !texture) return;
  command.texture = texture;
  Size size = texture ? texture->getContentSize() : Size(_layout.width, _layout.height);
  // The text hangs from the top of the content box: a texture 30 high in a box 50 high starts at y
  // = 20.
  Rect bounds(0, getContentSize().height - size.height, size.width, size.height);
  command.quad =
      makeFrameQuad(FrameRegion{texture, Rect(Vec2::ZERO, size), false}, Rect(Vec2::ZERO, size), bounds, color);
  renderer.drawQuad(command);
}

}  // namespace engine
