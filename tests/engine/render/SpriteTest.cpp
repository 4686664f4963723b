/*
 * Covers what sprites, sprite batches and nine-patch panels show and draw. Frames come from the
 * shared frame cache, which a test fills from demo_sheet.plist before it asks for one by name.
 * Geometry is checked by drawing a node into a QuadRecorder and reading the quads back, while
 * batch drawing and tree dumps run a whole scene through a TestDriver. Images of different sizes
 * (48, 96, 256 wide) make the content size tell which picture a sprite took.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

using SpriteTest = testing::RenderTest;

// Texture coordinates are quotients of pixels and texture size, so they are compared with a
// tolerance. 1e-5 is far below one texel even on the 256-wide sheet, where a texel is about
// 0.0039.
bool sameTex(const Tex2F& a, float u, float v) { return std::abs(a.u - u) < 1e-5f && std::abs(a.v - v) < 1e-5f; }

TEST_F(SpriteTest, TakesItsSizeFromFileFrameOrSubRectangle) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  Sprite* fromFile = Sprite::create("panel.png");
  Sprite* fromFrame = Sprite::createWithSpriteFrameName("gem.png");
  // The size follows the rectangle, 64x32, and not the 256x128 texture behind it.
  Sprite* fromRect = Sprite::create("demo_sheet.png", Rect(0, 0, 64, 32));
  ASSERT_NE(fromFile, nullptr);
  ASSERT_NE(fromFrame, nullptr);
  ASSERT_NE(fromRect, nullptr);
  EXPECT_EQ(fromFile->getContentSize(), Size(48, 48));
  EXPECT_EQ(fromFrame->getContentSize(), Size(48, 64));
  EXPECT_EQ(fromRect->getContentSize(), Size(64, 32));
  EXPECT_EQ(fromFile->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_EQ(Sprite::create("missing.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("missing frame"), nullptr);
}

TEST_F(SpriteTest, LooksUpAFrameByNameBeforeAFile) {
  // A frame named like an image file wins over the file.
  SpriteFrame* frame =
      SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage("demo_sheet.png"), Rect(0, 0, 10, 12));
  // The frame is 10x12 and the file of the same name 48x48, so the content size shows which of the
  // two was found.
  SpriteFrameCache::getInstance()->addSpriteFrame(frame, "panel.png");
  EXPECT_EQ(Sprite::createWithFrameNameOrFile("panel.png")->getContentSize(), Size(10, 12));
  EXPECT_EQ(Sprite::createWithFrameNameOrFile("red_square.png")->getContentSize(), Size(96, 96));
  EXPECT_EQ(Sprite::createWithFrameNameOrFile("nothing.png"), nullptr);
}

TEST_F(SpriteTest, RotatedFramesAndFlipsMapTheRightTexels) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  Sprite* gem = Sprite::createWithSpriteFrameName("gem.png");  // 48x64 upright, stored turned at (128, 0)
  testing::QuadRecorder recorder;
  // The identity transform leaves positions in the sprite's own space, so they can be compared
  // with its 48x64 box.
  gem->draw(recorder, AffineTransform());
  ASSERT_EQ(recorder.quads.size(), 1u);
  const Quad& quad = recorder.quads[0].quad;
  // The upright top-left corner sits at the stored region's top-right.
  EXPECT_TRUE(sameTex(quad.topLeft.texCoords, (128 + 64) / 256.0f, 0));
  // Going down the upright picture means going left in the sheet: u falls from 192/256 = 0.75 to
  // 128/256 = 0.5 while v stays 0.
  EXPECT_TRUE(sameTex(quad.bottomLeft.texCoords, 128 / 256.0f, 0));
  // Going right in the upright picture means going down in the sheet, from v = 0 to 48/128 =
  // 0.375.
  EXPECT_TRUE(sameTex(quad.topRight.texCoords, (128 + 64) / 256.0f, 48 / 128.0f));
  EXPECT_EQ(quad.topRight.position, Vec2(48, 64));

  gem->setFlippedX(true);
  recorder.quads.clear();
  gem->draw(recorder, AffineTransform());
  // The flip swaps texture coordinates between left and right: the top-right corner now has the
  // (0.75, 0) that the top-left one had before.
  EXPECT_TRUE(sameTex(recorder.quads[0].quad.topRight.texCoords, (128 + 64) / 256.0f, 0));
  EXPECT_EQ(recorder.quads[0].quad.topRight.position, Vec2(48, 64)) << "a flip keeps the box";
}

TEST_F(SpriteTest, FramesAndTexturesReplaceWhatIsShown) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  Sprite* sprite = Sprite::create("panel.png");
  sprite->setSpriteFrame("hero 2.png");
  EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
  EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("hero 2.png")));
  sprite->setSpriteFrame("no such frame");  // logged, nothing changes
  EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
  sprite->setTexture("red_square.png");
  EXPECT_EQ(sprite->getContentSize(), Size(96, 96));
  // A new texture also resets the shown rectangle to the whole image; the 64x64 region of the
  // frame shown before must not carry over.
  EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 96, 96));
  // A load that fails leaves the sprite with its last picture, so the size stays 96x96.
  sprite->setTexture("missing.png");
  EXPECT_EQ(sprite->getContentSize(), Size(96, 96));
  // A chosen blend outlives a change of picture.
  sprite->setBlendFunc(BlendFunc::ADDITIVE);
  sprite->setTexture("panel.png");
  sprite->setSpriteFrame("gem.png");
  EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
}

// The frame a sprite hands back is the one it shows: the frame it was given, the same one
// each time it is asked (two of them compare equal as pointers), and another once it shows
// something else.
TEST_F(SpriteTest, HandsBackTheFrameItShows) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  SpriteFrame* gem = frames->getSpriteFrameByName("gem.png");
  Sprite* sprite = Sprite::createWithSpriteFrame(gem);
  EXPECT_EQ(sprite->getSpriteFrame(), gem);
  sprite->setFlippedX(true);  // drawn the other way round, the same frame
  EXPECT_EQ(sprite->getSpriteFrame(), gem);
  sprite->setSpriteFrame("hero 2.png");
  EXPECT_EQ(sprite->getSpriteFrame(), frames->getSpriteFrameByName("hero 2.png"));
  // A part of the sheet no frame names: one frame of it, the same each time.
  sprite->setTextureRect(Rect(0, 0, 10, 12));
  SpriteFrame* part = sprite->getSpriteFrame();
  EXPECT_EQ(sprite->getSpriteFrame(), part);
  EXPECT_EQ(part->getRect(), Rect(0, 0, 10, 12));
  EXPECT_EQ(part->getOriginalSize(), Size(10, 12));
  // A plain picture's frame is the whole picture, and stays once the sprite shows another.
  Sprite* panel = Sprite::create("panel.png");
  // The test holds its own reference because the sprite moves on to another picture below, and
  // `whole` is still read after that.
  RefPtr<SpriteFrame> whole(panel->getSpriteFrame());
  EXPECT_EQ(panel->getSpriteFrame(), whole.get());
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 48, 48));
  panel->setTexture("red_square.png");
  EXPECT_NE(panel->getSpriteFrame(), whole.get());
  EXPECT_EQ(panel->getSpriteFrame()->getRect(), Rect(0, 0, 96, 96));
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 48, 48));
}

TEST_F(SpriteTest, SpritesInABatchDrawWithTheBatchsBlendInOneTexture) {
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  TestDriver driver;
  SpriteBatchNode* batch = SpriteBatchNode::create("demo_sheet.png", 29);
  ASSERT_NE(batch, nullptr);
  batch->setBlendFunc(BlendFunc::ADDITIVE);
  for (const char* name : {"hero 1.png", "hero 2.png", "gem.png"}) {
    batch->addChild(Sprite::createWithSpriteFrameName(name));
  }
  Sprite* outside = Sprite::createWithSpriteFrameName("hero 1.png");
  driver.getScene()->addChild(batch);
  driver.getScene()->addChild(outside);
  batch->setOpacity(128);
  driver.advance(1);
  // Draws are recorded in tree order: the three sprites of the batch at 0 to 2, then the sibling
  // added after it at 3.
  const auto& draws = driver.getNullRenderer().getDraws();
  ASSERT_EQ(draws.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(draws[i].blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(draws[i].texture, batch->getTexture());
    EXPECT_EQ(draws[i].color.a, 128) << "the batch cascades its opacity";
  }
  // The sibling shows a frame of the same sheet but keeps the premultiplied blend and full
  // opacity, so the values above come from the batch and not from the texture.
  EXPECT_EQ(draws[3].blend, BlendFunc::ALPHA_PREMULTIPLIED);
  EXPECT_EQ(draws[3].color.a, 255);
}

TEST_F(SpriteTest, TreeDumpsNameTheKindsAndShowTheTexts) {
  TestDriver driver;
  // The struct adds nothing to Sprite, so its name can reach the dump only through the actual type
  // of the object.
  struct BadgeSprite : Sprite {};  // a game class deriving from the engine's sprite
  Sprite* badge = new BadgeSprite();
  ASSERT_TRUE(badge->initWithTexture(TextureCache::getInstance()->addImage("panel.png"), Rect(0, 0, 48, 48), false));
  badge->setName("badge");
  driver.getScene()->addChild(badge);
  // An object made with new starts with a reference that belongs to the test. The scene holds the
  // node by now, so this release leaves the scene as its owner.
  badge->release();
  Label* label = Label::createWithSystemFont("Gold 120", "Arial", 20);
  label->setName("gold");
  driver.getScene()->addChild(label);
  std::string dump = driver.dumpTree();
  EXPECT_NE(dump.find("BadgeSprite"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Label"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Gold 120"), std::string::npos) << dump;
}

TEST_F(SpriteTest, NinePatchKeepsCornersAndStretchesTheMiddle) {
  // The inner rectangle leaves a border of 12 on each side of the 48x48 image: 12 + 24 + 12.
  Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(12, 12, 24, 24));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(48, 48));
  panel->setContentSize(Size(200, 100));
  testing::QuadRecorder recorder;
  panel->draw(recorder, AffineTransform());
  // The nine quads run row by row from the top left, so 0 is the top-left corner, 4 the centre and
  // 8 the bottom-right corner.
  ASSERT_EQ(recorder.quads.size(), 9u);
  // Positions have y pointing up, so the bottom-left corner is the origin and the difference to
  // the top-right one is the size.
  auto bounds = [](const QuadCommand& command) {
    return Rect(command.quad.bottomLeft.position,
                Size(command.quad.topRight.position - command.quad.bottomLeft.position));
  };
  // The corner keeps its 12x12 size, and its lower edge is at 100 - 12 = 88.
  EXPECT_EQ(bounds(recorder.quads[0]), Rect(0, 88, 12, 12)) << "top-left corner";
  // The centre takes what the borders leave: 200 - 24 = 176 wide and 100 - 24 = 76 high.
  EXPECT_EQ(bounds(recorder.quads[4]), Rect(12, 12, 176, 76)) << "centre";
  EXPECT_EQ(bounds(recorder.quads[8]), Rect(188, 0, 12, 12)) << "bottom-right corner";
  // Stretching changes positions only; the centre still samples from 12/48 = 0.25 of the image.
  EXPECT_TRUE(sameTex(recorder.quads[4].quad.topLeft.texCoords, 12 / 48.0f, 12 / 48.0f));

  // Smaller than its corners: the corners shrink instead of overlapping.
  panel->setContentSize(Size(12, 12));
  recorder.quads.clear();
  panel->draw(recorder, AffineTransform());
  // Two corners of 12 need 24, twice the width there is, so unshrunk ones would reach outside the
  // range from 0 to 12.
  for (const QuadCommand& quad : recorder.quads) {
    Rect box = bounds(quad);
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), 12);
  }
  EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
  // Without a picture name the call still gives a node, while a name that cannot be loaded gives
  // null.
  EXPECT_NE(Scale9Sprite::create(), nullptr);
}

}  // namespace
}  // namespace engine
