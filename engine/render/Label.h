#pragma once
// A text label in one of three kinds:
//  - TrueType: a font file (looked up through the content paths) at a size;
//  - system font: a font by name through the font registry ("Arial", "Noto Sans CJK JP");
//  - bitmap font: a ".fnt" file with its page images.
// Layout happens at every change with the fonts' real metrics, so the content size is
// right at once, headless included; the text is drawn into a texture only when a GL
// context needs it. Characters a TrueType font lacks come from the fallback fonts.
//
// Dimensions fix the box (0 on an axis: fit the text); the text wraps at the box width,
// or at the maximum line width when there is no box width. The outline adds its width
// on every side.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

struct BMFont;

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;
  int outlineSize = 0;

  TTFConfig() = default;
  TTFConfig(std::string path, float size, int outline = 0)
      : fontFilePath(std::move(path)), fontSize(size), outlineSize(outline) {}
};

class Label : public Node, public LabelProtocol {
 public:
  enum class Kind { TTF, SystemFont, BMFont };

  // Null when the font file is missing or cannot be opened (callers fall back to a
  // system font).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::Left,
                              TextVAlignment vAlign = TextVAlignment::Top);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);
  // Never null: an unknown name draws in the default font.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                     const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::Left,
                                     TextVAlignment vAlign = TextVAlignment::Top);
  // Null when the .fnt file or its first page is missing or malformed. The image offset
  // moves every glyph's rectangle in the page (a font placed inside a bigger image).
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0,
                                 const Vec2& imageOffset = Vec2::ZERO);

  Kind getKind() const { return _kind; }

  void setString(const std::string& text) override;
  const std::string& getString() const override { return _text; }

  // TrueType: a new configuration (size changes re-measure); false when its font cannot
  // be opened (the label keeps the old one).
  bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return _ttf; }
  void setSystemFontName(const std::string& name);
  const std::string& getSystemFontName() const { return _systemFontName; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return _systemFontSize; }
  // The size the text is laid out at, whatever the kind (bitmap fonts: their own size).
  float getFontSize() const;

  void setDimensions(float width, float height);
  Size getDimensions() const { return _dimensions; }
  void setWidth(float width) { setDimensions(width, _dimensions.height); }
  void setHeight(float height) { setDimensions(_dimensions.width, height); }
  void setAlignment(TextHAlignment hAlign);
  void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
  void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, _vAlign); }
  void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(_hAlign, vAlign); }
  TextHAlignment getHorizontalAlignment() const { return _hAlign; }
  TextVAlignment getVerticalAlignment() const { return _vAlign; }
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return _maxLineWidth; }
  // Without wrapping, lines break only at line feeds.
  void enableWrap(bool enable);
  bool isWrapEnabled() const { return _wrap; }
  // 0 goes back to the font's own line height.
  void setLineHeight(float height);
  float getLineHeight() const;

  // The outline's colour (its alpha included) and width in pixels.
  void enableOutline(const Color4B& color, int width);
  void disableOutline() { enableOutline(_outlineColor, 0); }
  int getOutlineSize() const { return _outlineWidth; }
  const Color4B& getOutlineColor() const { return _outlineColor; }
  // The fill colour of the glyphs (the node colour tints fill and outline alike).
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return _textColor; }

  int getStringNumLines() const;
  // The laid-out lines (TrueType and system fonts), for tests and text fitting.
  const TextLayoutResult& getLayout() const { return _layout; }
  // The texture the text was last drawn into (null until a GL frame drew it).
  Texture2D* getTextTexture() const { return _texture.get(); }
  // Draws the text into its texture now, GL or not (screenshots of headless runs, tests).
  Texture2D* renderTextTexture();

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  Label() = default;

 private:
  struct Glyph {
    Rect texture;  // in the page, pixels, top-left origin
    Rect bounds;   // in node space, y up
    int page = 0;
  };

  bool initTTF(const TTFConfig& config);
  void initCommon(const std::string& text, TextHAlignment hAlign, TextVAlignment vAlign);
  void relayout();
  void layoutTrueType();
  void layoutBitmapFont();
  TextStyle makeStyle() const;
  FontFace resolveFace() const;

  Kind _kind = Kind::SystemFont;
  std::string _text;
  TTFConfig _ttf;
  FontFace _ttfFace;
  std::string _systemFontName;
  float _systemFontSize = 12;
  std::shared_ptr<const BMFont> _bmFont;
  Vec2 _imageOffset;

  Size _dimensions;
  TextHAlignment _hAlign = TextHAlignment::Left;
  TextVAlignment _vAlign = TextVAlignment::Top;
  float _maxLineWidth = 0;
  bool _wrap = true;
  float _lineHeight = 0;
  int _outlineWidth = 0;
  Color4B _outlineColor = Color4B::BLACK;
  Color4B _textColor = Color4B::WHITE;

  TextLayoutResult _layout;
  std::vector<Glyph> _glyphs;
  int _bmLines = 0;
  RefPtr<Texture2D> _texture;
  bool _textureDirty = true;
};

}  // namespace engine
