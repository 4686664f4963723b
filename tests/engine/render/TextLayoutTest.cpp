/*
 * Exercises text from font name to pixels: the registry resolves a name to a font face, the layout
 * splits text into lines and runs with measured widths, and the rasteriser turns that layout into
 * an image. The expectations depend on fonts installed on the machine, so apart from the
 * registry's file names they are mostly stated relative to other measurements. The registry and
 * the set of open fonts outlive a single test. The style used for a layout also goes to rasterize,
 * since the result alone does not replace it.
 */
#include <gtest/gtest.h>

#include "engine/render/FontRegistry.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// Sets only face and size and leaves the other members at their defaults, so a test changes just
// the wrapping, box or outline it is about.
TextStyle styleFor(const char* font, int size) {
  TextStyle style;
  style.face = FontRegistry::getInstance().resolve(font);
  style.fontSize = size;
  return style;
}

// Uses EXPECT because the fatal ASSERT macros only work in functions returning void. After a
// failure the caller still gets a result to look at.
TextLayoutResult layoutOf(std::string_view text, const TextStyle& style) {
  TextLayoutResult result;
  EXPECT_TRUE(TextLayout::layout(text, style, result));
  return result;
}

TEST(FontRegistry, MapsContentNamesToInstalledFonts) {
  FontRegistry& fonts = FontRegistry::getInstance();
  // `index` selects a face inside a collection file: the .ttc holds several, and the SC family is
  // number 2. The two spellings of Arial show that case does not matter, and the last entry shows
  // that an unknown family still gets a usable font.
  struct Case {
    const char* name;
    const char* file;
    int index;
  } cases[] = {
      {"Arial", "LiberationSans-Regular.ttf", 0},        {"arial", "LiberationSans-Regular.ttf", 0},
      {"Helvetica", "LiberationSans-Regular.ttf", 0},    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", 2},
      {"Noto Sans Thai", "NotoSansThai-Regular.ttf", 0}, {"Noto Sans Arabic", "NotoSansArabic-Regular.ttf", 0},
      {"No Such Family", "DejaVuSans.ttf", 0},
  };
  for (const Case& c : cases) {
    FontFace face = fonts.resolve(c.name);
    // Only the end of the path is compared, since the folder fonts are installed in differs
    // between systems.
    EXPECT_TRUE(face.path.ends_with(c.file)) << c.name << " -> " << face.path;
    EXPECT_EQ(face.index, c.index) << c.name;
  }
  EXPECT_TRUE(fonts.isKnown("Arial"));
  EXPECT_FALSE(fonts.isKnown("No Such Family"));
  // Every family the content asks for has its font installed (scripts/setup's packages).
  for (const char* name : {"Bree Serif", "NumberBS", "Zantroke", "Helvetica", "Liberation Sans Narrow",
                           "Noto Sans CJK KR", "Noto Sans CJK TC", "Noto Naskh Arabic", "Garuda"}) {
    EXPECT_TRUE(fonts.isKnown(name)) << name;
  }
  EXPECT_EQ(fonts.getFallbackChain().size(), 5u);
  // A full path to a font file is used as it is.
  std::string dejavu = fonts.findSystemFontFile("DejaVuSerif.ttf");
  EXPECT_EQ(fonts.resolve(dejavu).path, dejavu);
}

TEST(TextLayout, MeasuresWithRealMetricsThatGrowWithTextAndSize) {
  TextStyle small = styleFor("Arial", 20);
  TextStyle large = styleFor("Arial", 40);
  TextLayoutResult shortText = layoutOf("Hello", small);
  TextLayoutResult longText = layoutOf("Hello, world", small);
  TextLayoutResult largeText = layoutOf("Hello", large);
  EXPECT_GT(shortText.width, 30);
  EXPECT_GT(longText.width, shortText.width);
  // The width need not double exactly. If the small text were 40 wide, anything from 74 to 86
  // would pass.
  EXPECT_NEAR(largeText.width, 2 * shortText.width, shortText.width * 0.15);
  EXPECT_EQ(shortText.lines.size(), 1u);
  EXPECT_EQ(shortText.height, shortText.lineHeight);
  EXPECT_GT(largeText.lineHeight, shortText.lineHeight);
  EXPECT_EQ(TextLayout::lineHeightOf(small.face, 20), shortText.lineHeight);
}

TEST(TextLayout, ManySizesFromContentKeepOnlyABoundedSetOfFontsOpen) {
  const float first = layoutOf("Hello", styleFor("Arial", 20)).width;
  // The sizes 6 to 205 are 200 different ones, well above the bound, so fonts must be closed along
  // the way for the count to hold.
  for (int size = 6; size < 206; ++size) {
    TextStyle style = styleFor("Arial", size);
    TextLayoutResult result = layoutOf("Hi", style);
    ASSERT_GT(result.width, 0) << size;
    const uint8_t white[4] = {255, 255, 255, 255};
    // Text is both measured and drawn before the count is taken, so fonts opened by either step
    // are included.
    ASSERT_FALSE(TextLayout::rasterize(result, style, white, white).isEmpty()) << size;
    ASSERT_LE(TextLayout::openFontCount(), 80u) << size;  // the bound, plus what one call opens
  }
  EXPECT_EQ(layoutOf("Hello", styleFor("Arial", 20)).width, first);  // opened again, measured alike
}

TEST(TextLayout, WrapsAtWordsAndBreaksOverlongWords) {
  TextStyle style = styleFor("Arial", 20);
  float oneWord = layoutOf("alpha", style).width;
  // The limit comes from a measured word, so it suits whichever font is installed. At 2.2 times
  // the width of "alpha" the four words cannot share one line.
  style.maxLineWidth = oneWord * 2.2f;
  TextLayoutResult wrapped = layoutOf("alpha beta gamma delta", style);
  ASSERT_GE(wrapped.lines.size(), 2u);
  for (const TextLine& line : wrapped.lines) {
    EXPECT_LE(line.width, style.maxLineWidth);
    ASSERT_FALSE(line.runs.empty());
    EXPECT_NE(line.runs.front().text.front(), ' ') << "wrapped lines start without blanks";
    EXPECT_NE(line.runs.back().text.back(), ' ') << "wrapped lines end without blanks";
  }
  EXPECT_EQ(wrapped.height, wrapped.lineHeight * wrapped.lines.size());

  // Now the limit is half of "alpha", and the text is a single word without blanks, so it has to
  // be cut between letters.
  style.maxLineWidth = oneWord / 2;
  TextLayoutResult broken = layoutOf("alphabetical", style);
  EXPECT_GE(broken.lines.size(), 3u);
  for (const TextLine& line : broken.lines) EXPECT_LE(line.width, style.maxLineWidth);

  style.maxLineWidth = 0;
  // A limit of 0 turns wrapping off and only line feeds split the text. The empty line between
  // "two" and "four" counts, which makes 4.
  EXPECT_EQ(layoutOf("one\ntwo\n\nfour", style).lines.size(), 4u);

  // Thai breaks between characters, never in front of a vowel or tone mark.
  style.maxLineWidth = 18;
  TextLayoutResult thai = layoutOf("สวัสดีครับ", style);
  EXPECT_GE(thai.lines.size(), 4u);
  for (const TextLine& line : thai.lines) {
    const std::string& first = line.runs.front().text;
    // A Thai character takes three bytes in UTF-8, so the first three bytes are the first
    // character. U+0E31 and U+0E35 are the vowel signs that occur in this text.
    EXPECT_NE(first.substr(0, 3), "\u0E31");
    EXPECT_NE(first.substr(0, 3), "\u0E35");
  }
}

TEST(TextLayout, TakesMissingGlyphsFromTheFallbackFonts) {
  TextStyle style = styleFor("Arial", 24);
  FontFace cjk = FontRegistry::getInstance().resolve("Noto Sans CJK JP");
  FontFace arabic = FontRegistry::getInstance().resolve("Noto Sans Arabic");
  TextLayoutResult mixed = layoutOf("Go 日本語", style);
  ASSERT_EQ(mixed.lines.size(), 1u);
  // The text splits into runs where the font has to change: Latin stays with the style's own face
  // and the Japanese characters go to the CJK one.
  ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
  EXPECT_EQ(mixed.lines[0].runs[0].face, style.face);
  EXPECT_EQ(mixed.lines[0].runs[1].face, cjk);
  // Three full-width characters at size 24 come to about 72, so the run must be wider than two of
  // them, 48.
  EXPECT_GT(mixed.lines[0].runs[1].width, 2 * 24);

  TextLayoutResult rtl = layoutOf("مرحبا", style);
  ASSERT_EQ(rtl.lines[0].runs.size(), 1u);
  EXPECT_EQ(rtl.lines[0].runs[0].face, arabic);
  EXPECT_TRUE(rtl.lines[0].runs[0].rightToLeft);
  EXPECT_GT(rtl.width, 20);
}

TEST(TextLayout, RightToLeftTextReadsItsRunsFromTheRightAndKeepsNumbersInOrder) {
  TextStyle style = styleFor("Arial", 24);
  struct Case {
    const char* text;
    std::vector<std::string> shown;  // runs left to right
  } cases[] = {
      // Arabic with a number: the number stays "12", the words swap sides, the blanks
      // go with the Arabic words.
      {"مرحبا 12 عالم", {" عالم", "12", "مرحبا "}},
      // Latin text with an Arabic word keeps its own order.
      {"Go مرحبا now", {"Go ", "مرحبا", " now"}},
  };
  for (const Case& c : cases) {
    TextLayoutResult result = layoutOf(c.text, style);
    ASSERT_EQ(result.lines.size(), 1u) << c.text;
    std::vector<std::string> shown;
    float x = 0;
    for (const TextRun& run : result.lines[0].runs) {
      shown.push_back(run.text);
      // Runs are listed from left to right and each begins where the one before it ends, so the
      // summed widths must reproduce every x without gaps or overlaps.
      EXPECT_FLOAT_EQ(run.x, x) << c.text;
      x += run.width;
    }
    EXPECT_EQ(shown, c.shown) << c.text;
  }
}

TEST(TextLayout, BoxAlignmentAndOutlinePlaceLines) {
  TextStyle style = styleFor("Arial", 20);
  // Laid out without a box, this gives the bare text height from which the vertical offsets below
  // are worked out.
  TextLayoutResult natural = layoutOf("Hi", style);
  style.boxWidth = 200;
  style.boxHeight = 100;
  // Three pairs are enough to use each horizontal and each vertical alignment once, as the two
  // axes are checked separately.
  for (auto [h, v] :
       {std::pair{TextHAlignment::Left, TextVAlignment::Top}, std::pair{TextHAlignment::Center, TextVAlignment::Center},
        std::pair{TextHAlignment::Right, TextVAlignment::Bottom}}) {
    style.hAlign = h;
    style.vAlign = v;
    TextLayoutResult boxed = layoutOf("Hi", style);
    EXPECT_EQ(boxed.width, 200);
    EXPECT_EQ(boxed.height, 100);
    const TextLine& line = boxed.lines[0];
    float expectedX = h == TextHAlignment::Left     ? 0
                      : h == TextHAlignment::Center ? (200 - line.width) / 2
                                                    : 200 - line.width;
    float expectedY = v == TextVAlignment::Top      ? 0
                      : v == TextVAlignment::Center ? (100 - natural.height) / 2
                                                    : 100 - natural.height;
    EXPECT_FLOAT_EQ(line.x, expectedX);
    EXPECT_FLOAT_EQ(line.y, expectedY);
  }

  TextStyle outlined = styleFor("Arial", 20);
  outlined.outlineWidth = 3;
  TextLayoutResult withOutline = layoutOf("Hi", outlined);
  // The outline takes its width on both sides, 2 * 3 = 6, and the line moves in by 3 to leave room
  // for the left part.
  EXPECT_EQ(withOutline.width, natural.width + 6);
  EXPECT_EQ(withOutline.height, natural.height + 6);
  EXPECT_EQ(withOutline.lines[0].x, 3);
}

TEST(TextLayout, RasterisesFillAndOutlineIntoPremultipliedPixels) {
  TextStyle style = styleFor("Arial", 32);
  style.outlineWidth = 2;
  TextLayoutResult layout = layoutOf("W", style);
  const uint8_t white[4] = {255, 255, 255, 255};
  const uint8_t red[4] = {255, 0, 0, 255};
  Image image = TextLayout::rasterize(layout, style, white, red);
  // The layout already counts the outline, so the image has exactly its size and nothing is added
  // while drawing.
  ASSERT_EQ(image.getWidth(), static_cast<int>(layout.width));
  ASSERT_EQ(image.getHeight(), static_cast<int>(layout.height));
  int whitePixels = 0;
  int redPixels = 0;
  const auto& pixels = image.getPixels();
  // Pixels are four bytes each, red first and alpha last. Green at i + 1 tells the colours apart:
  // 255 in the white fill, 0 in the red outline.
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    EXPECT_LE(pixels[i + 1], pixels[i + 3]) << "colour never exceeds alpha when premultiplied";
    // Only fully opaque, pure colours are counted; blended edge pixels fall into neither group.
    if (pixels[i + 3] == 255 && pixels[i + 1] == 255) ++whitePixels;
    if (pixels[i + 3] == 255 && pixels[i] == 255 && pixels[i + 1] == 0) ++redPixels;
  }
  EXPECT_GT(whitePixels, 20);
  EXPECT_GT(redPixels, 20);
}

// The string literals below are split before each "b", because a hex escape would otherwise take
// that letter in as another digit.
TEST(TextLayout, EmptyTextHasNoLinesAndInvalidUtf8StillLaysOut) {
  TextStyle style = styleFor("Arial", 20);
  TextLayoutResult empty = layoutOf("", style);
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, 0);
  // Stray bytes, a surrogate, an overlong slash and a sequence cut at the end.
  for (const char* text : {"a\xff\xfe"
                           "b",
                           "a\xed\xa0\x80\xc0\xaf"
                           "b\xe3\x81"}) {
    // layoutOf also expects the call to return true, so invalid bytes must neither fail the layout
    // nor split the line.
    TextLayoutResult bad = layoutOf(text, style);
    EXPECT_EQ(bad.lines.size(), 1u);
    EXPECT_GT(bad.width, 0);
  }
}

}  // namespace
}  // namespace engine
