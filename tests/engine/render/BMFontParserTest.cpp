/*
 * Feeds small text font descriptions to parseBMFont and checks either the resulting font data or
 * that ok() is false. A well-formed font goes through the lookups, then come inputs that must be
 * refused, then inputs whose numbers are out of range but still load.
 */
#include <gtest/gtest.h>

#include "engine/render/BMFontParser.h"

namespace engine {
namespace {

// Exercises the tokenizer: lines end in \r\n, the first char line pads its fields with runs of
// spaces, and the face and page names hold a space inside their quotes. Id 12354 is U+3042, the
// second glyph looked up below.
constexpr const char* kFont =
    "info face=\"Test Font\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=1 packed=0\r\n"
    "page id=0 file=\"test font.png\"\r\n"
    "chars count=2\r\n"
    "char id=65   x=0     y=0     width=20    height=24    xoffset=1     yoffset=5     xadvance=22    page=0  "
    "chnl=15\r\n"
    "char id=12354 x=20 y=0 width=30 height=30 xoffset=0 yoffset=2 xadvance=31 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=65 amount=-2\r\n";

TEST(BMFontParser, ReadsCommonPagesGlyphsAndKerning) {
  BMFontParseResult parsed = parseBMFont(kFont);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const BMFontData& font = parsed.font;
  EXPECT_EQ(font.face, "Test Font");
  EXPECT_EQ(font.lineHeight, 36);
  EXPECT_EQ(font.base, 29);
  EXPECT_EQ(font.pageWidth, 128);
  ASSERT_EQ(font.pages.size(), 1u);
  EXPECT_EQ(font.pages[0], "test font.png");

  const BMFontGlyph* a = font.glyph(U'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 20);
  EXPECT_EQ(a->xOffset, 1);
  EXPECT_EQ(a->yOffset, 5);
  EXPECT_EQ(a->xAdvance, 22);
  ASSERT_NE(font.glyph(U'\u3042'), nullptr);
  // A missing glyph answers null, while a missing kerning pair answers 0.
  EXPECT_EQ(font.glyph(U'B'), nullptr);
  EXPECT_EQ(font.kerningBetween(U'A', U'A'), -2);
  EXPECT_EQ(font.kerningBetween(U'A', U'\u3042'), 0);
}

// Both a common line with a non-zero lineHeight and a usable page are needed; page ids 9999 and
// 1e30 refuse the whole font.
TEST(BMFontParser, RejectsFilesWithoutCommonOrPage) {
  EXPECT_FALSE(parseBMFont("").ok());
  EXPECT_FALSE(parseBMFont("info face=x\nchar id=65 x=0\n").ok());
  EXPECT_FALSE(parseBMFont("common lineHeight=10 base=8\n").ok());
  EXPECT_FALSE(parseBMFont("common lineHeight=0 base=8\npage id=0 file=\"a.png\"\n").ok());
  EXPECT_FALSE(parseBMFont("common lineHeight=10\npage id=9999 file=\"a.png\"\n").ok());
  EXPECT_FALSE(parseBMFont("common lineHeight=10\npage id=1e30 file=\"a.png\"\n").ok());
}

// Unlike a page line, a char or kerning line with a huge number does not fail the parse. Values
// move to the nearest end of their range: char id 9e20 becomes U+10FFFF and first=-1e30 becomes 0.
TEST(BMFontParser, HoldsHugeIdsAndPagesToTheirRange) {
  BMFontParseResult parsed = parseBMFont(
      "common lineHeight=10\npage id=0 file=\"a.png\"\n"
      "char id=65 page=1e30\nchar id=9e20 page=0\nkerning first=-1e30 second=65 amount=3\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  ASSERT_NE(parsed.font.glyph(U'A'), nullptr);
  EXPECT_EQ(parsed.font.glyph(U'A')->page, 256) << "a page no font has";
  EXPECT_NE(parsed.font.glyph(U'\U0010FFFF'), nullptr);
  EXPECT_EQ(parsed.font.kerningBetween(0, U'A'), 3);
}

}  // namespace
}  // namespace engine
