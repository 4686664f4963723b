/*
 * Feeds property list text straight to the sheet reader and to the plist parser beneath it,
 * without files, textures or caches. The sheet tests go through three layouts of frame data and
 * then through input that must end in an error. The parser tests cover text decoding, number
 * conversion and the nesting limit. Both readers return a result whose ok() has to be checked
 * before its contents mean anything.
 */
#include <gtest/gtest.h>

#include "engine/render/PlistReader.h"
#include "engine/render/SpriteSheetReader.h"

namespace engine {
namespace {

// Format 2 writes its geometry as brace strings. The sample also holds what a careless reader
// would trip over: names with blanks and an escaped ampersand, an XML comment between two entries,
// and a second frame without sourceColorRect.
constexpr const char* kFormat2Sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>insert panel.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{3,0},{30,20}}</string>
      <key>sourceSize</key><string>{34,24}</string>
    </dict>
    <!-- a comment between frames -->
    <key>hero &amp; friend 01.png</key>
    <dict>
      <key>frame</key><string>{{40,0},{8,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>
</plist>)";

TEST(SpriteSheetReader, ReadsFramesVerbatimWithRotationOffsetAndSourceSize) {
  SheetRecord sheet = readSpriteSheet(kFormat2Sheet);
  ASSERT_TRUE(sheet.ok()) << sheet.error;
  EXPECT_EQ(sheet.textureFileName, "sheet.png");
  ASSERT_EQ(sheet.frames.size(), 2u);

  // Frames keep the order of the document. Sorted by name, "hero & friend 01.png" would come
  // before "insert panel.png" and the indices here would swap.
  const SheetFrameRecord& panel = sheet.frames[0];
  EXPECT_EQ(panel.name, "insert panel.png");
  EXPECT_EQ(panel.x, 2);
  EXPECT_EQ(panel.y, 4);
  EXPECT_EQ(panel.width, 30);
  EXPECT_EQ(panel.height, 20);
  EXPECT_TRUE(panel.rotated);
  EXPECT_EQ(panel.offsetX, 1);
  EXPECT_EQ(panel.offsetY, -2);
  EXPECT_EQ(panel.sourceWidth, 34);
  EXPECT_EQ(panel.sourceHeight, 24);

  EXPECT_EQ(sheet.frames[1].name, "hero & friend 01.png");
  EXPECT_FALSE(sheet.frames[1].rotated);
}

TEST(SpriteSheetReader, ReadsFormatZeroAndThree) {
  // This sheet has no metadata and so no format number; it is read as format 0, where each measure
  // is a plain number under its own key.
  SheetRecord zero = readSpriteSheet(R"(<plist><dict><key>frames</key><dict>
      <key>a.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>
      <key>width</key><integer>3</integer><key>height</key><integer>4</integer>
      <key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>-6</integer><key>originalHeight</key><integer>8</integer></dict>
      </dict></dict></plist>)");
  ASSERT_TRUE(zero.ok()) << zero.error;
  ASSERT_EQ(zero.frames.size(), 1u);
  EXPECT_EQ(zero.frames[0].width, 3);
  EXPECT_EQ(zero.frames[0].offsetX, 0.5f);
  EXPECT_EQ(zero.frames[0].sourceWidth, 6);  // the tools write negative sizes sometimes

  SheetRecord three = readSpriteSheet(R"(<plist><dict><key>frames</key><dict>
      <key>b.png</key><dict><key>aliases</key><array><string>c.png</string></array>
      <key>spriteOffset</key><string>{-1,1}</string><key>spriteSize</key><string>{10,12}</string>
      <key>spriteSourceSize</key><string>{14,16}</string>
      <key>textureRect</key><string>{{5,6},{10,12}}</string><key>textureRotated</key><true/></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>)");
  ASSERT_TRUE(three.ok()) << three.error;
  // The alias "c.png" stays attached to its frame and does not become a second entry, so the count
  // is 1.
  ASSERT_EQ(three.frames.size(), 1u);
  EXPECT_EQ(three.frames[0].x, 5);
  EXPECT_EQ(three.frames[0].height, 12);
  EXPECT_TRUE(three.frames[0].rotated);
  EXPECT_EQ(three.frames[0].sourceHeight, 16);
  EXPECT_EQ(three.frames[0].aliases, std::vector<std::string>{"c.png"});
}

TEST(SpriteSheetReader, RejectsMalformedInputWithAnError) {
  // The cases fail at different depths: no XML at all, XML cut short, no frames dictionary, a
  // rectangle with one pair instead of two, format numbers the reader does not know, and an
  // undefined entity.
  const char* cases[] = {
      "",
      "not xml at all",
      "<plist><dict><key>frames</key><dict><key>a</key>",        // truncated
      "<plist><dict><key>metadata</key><dict/></dict></plist>",  // no frames
      "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1,2}}</string>"
      "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>",
      "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
      "<integer>9</integer></dict></dict></plist>",
      // A format that a cast to int would wrap round to 2.
      "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
      "<integer>4294967298</integer></dict></dict></plist>",
      "<plist><dict><key>frames</key><dict><key>a</key><string>&bogus;</string></dict></dict></plist>",
  };
  for (const char* text : cases) {
    SheetRecord sheet = readSpriteSheet(text);
    EXPECT_FALSE(sheet.ok()) << text;
    // A failed read hands back no partial list, so a caller cannot pick up the frames that came
    // before the error.
    EXPECT_TRUE(sheet.frames.empty()) << text;
  }
}

TEST(PlistReader, DecodesCharacterReferencesAndKeepsWhitespace) {
  // &#x41; is hexadecimal 65, "A", and &#66; is decimal, "B". The key is found only with its outer
  // and doubled blanks intact.
  PlistParseResult parsed =
      parsePlist("<plist><dict><key> two  spaces </key><string>&#x41;&#66;&lt;</string></dict></plist>");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const PlistValue* value = parsed.root.find(" two  spaces ");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->asString(), "AB<");
}

TEST(PlistReader, NumbersWithoutA64BitIntegerReadAsTheFallback) {
  // 1e300 and -1e19 lie beyond the 64-bit range, which ends near 9.22e18 on either side, and nan
  // has no integer value. Parsing still succeeds; only the conversion gives way to the fallback,
  // 7.
  for (const char* text : {"<plist><real>1e300</real></plist>", "<plist><string>-1e19</string></plist>",
                           "<plist><string>nan</string></plist>"}) {
    PlistParseResult parsed = parsePlist(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.root.asInt(7), 7) << text;
  }
  // A fraction is cut off towards zero: -3.9 gives -3, where rounding down would give -4.
  EXPECT_EQ(parsePlist("<plist><real>-3.9</real></plist>").root.asInt(7), -3);
}

TEST(PlistReader, RefusesDeepNesting) {
  std::string text = "<plist>";
  // The 200 arrays are all closed again, so the text is well formed and only its depth can be the
  // reason for the refusal.
  for (int i = 0; i < 200; ++i) text += "<array>";
  for (int i = 0; i < 200; ++i) text += "</array>";
  text += "</plist>";
  EXPECT_FALSE(parsePlist(text).ok());
}

}  // namespace
}  // namespace engine
