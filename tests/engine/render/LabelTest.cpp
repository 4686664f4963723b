/*
 * Checks how labels are created, measured, wrapped and drawn for TrueType files, system fonts and
 * bitmap fonts. Most tests change one setting and compare content sizes, so they depend on
 * relations between measurements more than on fixed pixel numbers. The bitmap font has known
 * metrics, so there exact sizes and quad positions are checked through a recorder in place of a
 * renderer. The last test looks for such a label inside an EditBox.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "engine/scene/ui/EditBox.h"

namespace engine {
namespace {

using LabelTest = testing::RenderTest;

// Lets the tests name a font by its file name and leaves finding its folder to the registry.
std::string fontFile(const char* name) { return FontRegistry::getInstance().findSystemFontFile(name); }

// The two factories fail differently: createWithTTF answers null for a missing or unusable file,
// while createWithSystemFont falls back to a default font and still has a size. Callers of the
// first must check for null.
TEST_F(LabelTest, TrueTypeLabelsNeedTheirFontWhileSystemFontsAlwaysDraw) {
  Label* ttf = Label::createWithTTF("Hello", fontFile("LiberationSans-Regular.ttf"), 24);
  ASSERT_NE(ttf, nullptr);
  EXPECT_EQ(ttf->getKind(), Label::Kind::TTF);
  EXPECT_EQ(Label::createWithTTF("Hello", "fonts/missing.ttf", 24), nullptr);
  Label* system = Label::createWithSystemFont("Hello", "Arial", 24);
  Label* unknown = Label::createWithSystemFont("Hello", "Some Font We Lack", 24);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(system->getContentSize(), ttf->getContentSize()) << "Arial is the Liberation Sans file";
  EXPECT_GT(unknown->getContentSize().width, 0);
  // A file that is no font, given as a system font name, draws in the default font.
  Label* notAFont = Label::createWithSystemFont("Hello", "demo_font.fnt", 24);
  EXPECT_EQ(notAFont->getContentSize(), unknown->getContentSize());
  EXPECT_EQ(Label::createWithTTF("Hello", "demo_font.fnt", 24), nullptr);
}

TEST_F(LabelTest, ContentSizeFollowsTextFontSizeAndBox) {
  Label* label = Label::createWithSystemFont("Shrink me", "Arial", 30);
  Size atThirty = label->getContentSize();
  label->setSystemFontSize(20);
  Size atTwenty = label->getContentSize();
  EXPECT_LT(atTwenty.width, atThirty.width);
  EXPECT_LT(atTwenty.height, atThirty.height);
  label->setString("Shrink me, and more");
  EXPECT_GT(label->getContentSize().width, atTwenty.width);

  Label* ttf = Label::createWithTTF("Fit", fontFile("DejaVuSans.ttf"), 40);
  float before = ttf->getContentSize().width;
  // A copy: the label changes only once setTTFConfig accepts it.
  TTFConfig smaller = ttf->getTTFConfig();
  smaller.fontSize = 20;
  ASSERT_TRUE(ttf->setTTFConfig(smaller));
  // Halving the font size should halve the width, but the margin is 15 percent of the old width:
  // from 60, anything between 21 and 39 passes.
  EXPECT_NEAR(ttf->getContentSize().width, before / 2, before * 0.15);
  EXPECT_FALSE(ttf->setTTFConfig(TTFConfig("missing.ttf", 20)));
  // A refused configuration leaves the previous one in force.
  EXPECT_EQ(ttf->getTTFConfig().fontSize, 20);

  // A box fixes the content size whatever the text needs; 0 by 0 removes it and the measured size
  // returns.
  label->setDimensions(300, 120);
  EXPECT_EQ(label->getContentSize(), Size(300, 120));
  label->setDimensions(0, 0);
  EXPECT_LT(label->getContentSize().width, 300);
}

TEST_F(LabelTest, SmallerFontSizesNeverMeasureLarger) {
  // The screens shrink labels point by point until they fit; that only ends well when
  // every step down is at most as wide and as tall as the one before.
  for (const char* text : {"Ancient Guardian of the Gate", "日本語のラベル", "مرحبا بالعالم", "ภาษาไทย"}) {
    Label* label = Label::createWithSystemFont(text, "Arial", 40);
    Size previous = label->getContentSize();
    // Each size is held against the one just above it, not against 40, so a single step that grows
    // fails even when the label is smaller overall.
    for (int size = 39; size >= 6; --size) {
      label->setSystemFontSize(static_cast<float>(size));
      Size now = label->getContentSize();
      EXPECT_LE(now.width, previous.width) << text << " at " << size;
      EXPECT_LE(now.height, previous.height) << text << " at " << size;
      previous = now;
    }
  }
}

TEST_F(LabelTest, WrapsAtTheBoxOrMaximumLineWidthAndReportsLines) {
  Label* label = Label::createWithSystemFont("one two three four five six", "Arial", 20);
  EXPECT_EQ(label->getStringNumLines(), 1);
  // Read while the text is still one line, then used to predict the wrapped height.
  float lineHeight = label->getLineHeight();
  label->setMaxLineWidth(90);
  EXPECT_GE(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getContentSize().height, lineHeight * label->getStringNumLines());
  EXPECT_LE(label->getContentSize().width, 90);
  label->enableWrap(false);
  // The limit of 90 is still set, but with wrapping off it breaks nothing.
  EXPECT_EQ(label->getStringNumLines(), 1);
  label->enableWrap(true);
  label->setLineHeight(40);
  // An explicit line height replaces the font's own: three lines would make 120.
  EXPECT_EQ(label->getContentSize().height, 40 * label->getStringNumLines());
}

TEST_F(LabelTest, OutlineAddsItsWidthOnEverySide) {
  Label* plain = Label::createWithSystemFont("Outlined", "Arial", 32);
  Label* outlined = Label::createWithSystemFont("Outlined", "Arial", 32);
  outlined->enableOutline(Color4B(0, 0, 0, 180), 3);
  // Three on the left and right, and three at the top and bottom, add 6 to each dimension. The
  // rendered texture below must have the same enlarged size, or the text would be stretched when
  // drawn.
  EXPECT_EQ(outlined->getContentSize(), plain->getContentSize() + Size(6, 6));
  EXPECT_EQ(outlined->getOutlineColor().a, 180);
  Texture2D* texture = outlined->renderTextTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getContentSize(), outlined->getContentSize());
}

TEST_F(LabelTest, ScriptsBeyondLatinTakeRealGlyphs) {
  // A label in a Latin font with Japanese, Arabic and Thai text: every script has width.
  for (const char* text : {"日本語", "العربية", "ภาษาไทย", "Pусский"}) {
    Label* label = Label::createWithSystemFont(text, "Arial", 24);
    EXPECT_GT(label->getContentSize().width, 30) << text;
    ASSERT_EQ(label->getLayout().lines.size(), 1u) << text;
  }
}

TEST_F(LabelTest, BitmapFontLabelsPlaceGlyphsByTheFontsMetrics) {
  Label* label = Label::createWithBMFont("demo_font.fnt", "SCORE 10");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getKind(), Label::Kind::BMFont);
  // 7 glyphs of advance 24 and a space of 16; line height 36.
  EXPECT_EQ(label->getContentSize(), Size(7 * 24 + 16, 36));
  // Collects the quads that draw() hands over, so positions can be checked without any pixels. It
  // keeps adding to its list, hence the clear() before each later draw.
  testing::QuadRecorder recorder;
  label->draw(recorder, AffineTransform());
  ASSERT_EQ(recorder.quads.size(), 7u) << "the space draws nothing";
  const Quad& first = recorder.quads[0].quad;
  EXPECT_EQ(first.topLeft.position, Vec2(2, 36 - 2)) << "x and y offsets from the line's top";
  EXPECT_EQ(recorder.quads[0].texture, TextureCache::getInstance()->getTextureForKey("demo_font.png"));

  label->setMaxLineWidth(100);
  label->setAlignment(TextHAlignment::Right);
  EXPECT_EQ(label->getStringNumLines(), 2);
  // The width is the limit itself, not the widest line, and the height is two lines of 36.
  EXPECT_EQ(label->getContentSize(), Size(100, 72));
  recorder.quads.clear();
  label->draw(recorder, AffineTransform());
  // "10" ends at 100: its last glyph starts one advance (24) back, 2 in, 20 wide.
  EXPECT_EQ(recorder.quads.back().quad.bottomRight.position.x, 100 - 24 + 2 + 20) << "right-aligned second line";

  // The 0 sets no line limit, and the last argument is the image offset under test.
  Label* shifted = Label::createWithBMFont("demo_font.fnt", "S", TextHAlignment::Left, 0, Vec2(4, 8));
  recorder.quads.clear();
  shifted->draw(recorder, AffineTransform());
  ASSERT_EQ(recorder.quads.size(), 1u);
  EXPECT_GT(recorder.quads[0].quad.topLeft.texCoords.v, 0) << "the image offset moves the glyph rectangle";

  EXPECT_EQ(Label::createWithBMFont("missing.fnt", "x"), nullptr);
  EXPECT_EQ(Label::createWithBMFont("climbing_font.fnt", "x"), nullptr) << "a page named with \"..\" is refused";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LabelTest, EditBoxesShowTheirTextInRealLabels) {
  // Installed before the box is created, so that the hooks are in place when it builds its
  // children.
  installRenderHooks();
  TestDriver driver;
  EditBox* box = EditBox::create(Size(300, 40));
  box->setFont("Arial", 24);
  driver.getScene()->addChild(box);
  box->setText("Player One");
  Label* shown = nullptr;
  // Children are plain nodes, so the cast picks out the labels; if there were several, the last
  // would be kept.
  for (Node* child : box->getChildren()) {
    if (auto* label = dynamic_cast<Label*>(child)) shown = label;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getString(), "Player One");
  // A fresh label with the same text, font and size serves as the yardstick, which also shows that
  // setFont reached the inner label.
  EXPECT_EQ(shown->getContentSize(), Label::createWithSystemFont("Player One", "Arial", 24)->getContentSize());
}

}  // namespace
}  // namespace engine
