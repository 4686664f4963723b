/*
 * Runs the shared sprite frame cache over small sheets from the test data folder: what a sheet
 * adds, which texture its frames end up on, what each kind of removal takes away and what a failed
 * load leaves behind. The cache is a singleton, so exact frame counts hold only because the
 * fixture empties it around each test. Log lines captured by the fixture show that a refusal was
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestSupport.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

using SpriteFrameCacheTest = testing::RenderTest;

TEST_F(SpriteFrameCacheTest, AddsASheetsFramesByVerbatimNameOnItsTexture) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("demo_sheet.plist"));
  EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("demo_sheet.plist"));
  EXPECT_EQ(frames->getSpriteFrameCount(), 3u);
  SpriteFrame* hero = frames->getSpriteFrameByName("hero 1.png");
  SpriteFrame* gem = frames->getSpriteFrameByName("gem.png");
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("hero1.png"), nullptr);
  EXPECT_EQ(hero->getTexture(), TextureCache::getInstance()->getTextureForKey("demo_sheet.png"));
  // The rectangle gives the upright size, 48x64, although the frame is stored turned and covers
  // 64x48 texels of the sheet.
  EXPECT_EQ(gem->getRect(), Rect(128, 0, 48, 64));
  EXPECT_TRUE(gem->isRotated());
  EXPECT_EQ(gem->getOriginalSize(), Size(48, 64));
}

TEST_F(SpriteFrameCacheTest, FindsTheTextureByMetadataPvrRuleOrTheSheetsOwnName) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("pvr_sheet.plist"));
  // Pixel widths tell the textures apart in this test: 256 is the sheet image, 48 is panel.png and
  // 96 is red_square.png.
  EXPECT_EQ(frames->getSpriteFrameByName("hero 2.png")->getTexture()->getPixelsWide(), 256);
  ASSERT_TRUE(frames->addSpriteFramesWithFile("panel.plist"));  // no metadata: panel.png
  EXPECT_EQ(frames->getSpriteFrameByName("other 1.png")->getTexture()->getPixelsWide(), 48);
  // A texture named in the call wins over the sheet's own, so the width is 96 and not 256.
  ASSERT_TRUE(frames->addSpriteFramesWithFile("demo_sheet.plist", "red_square.png"));
  EXPECT_EQ(frames->getSpriteFrameByName("hero 1.png")->getTexture()->getPixelsWide(), 96);
}

TEST_F(SpriteFrameCacheTest, RemovesOneSheetsFramesAndUnusedFrames) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("demo_sheet.plist"));
  ASSERT_TRUE(frames->addSpriteFramesWithFile("panel.plist"));
  frames->removeSpriteFramesFromFile("demo_sheet.plist");
  EXPECT_EQ(frames->getSpriteFrameByName("hero 1.png"), nullptr);
  EXPECT_NE(frames->getSpriteFrameByName("other 1.png"), nullptr);
  EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("demo_sheet.plist"));

  RefPtr<SpriteFrame> held(frames->getSpriteFrameByName("other gem.png"));
  // References still waiting in the autorelease pool would make frames look used. Once it is
  // drained, `held` is the only owner besides the cache, and one frame of panel.plist survives.
  AutoreleasePool::getInstance()->clear();
  frames->removeUnusedSpriteFrames();
  EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
  EXPECT_EQ(frames->getSpriteFrameByName("other gem.png"), held.get());
  // The sheet lost frames, so adding it again brings them back.
  EXPECT_TRUE(frames->addSpriteFramesWithFile("panel.plist"));
  EXPECT_EQ(frames->getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, MissingOrMalformedSheetsLogAndAddNothing) {
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : {"missing.plist", "bad.plist"}) {
    // Emptied for each sheet, so that the count below means one line per failure.
    logLines.clear();
    EXPECT_FALSE(frames->addSpriteFramesWithFile(sheet)) << sheet;
    EXPECT_EQ(logLines.size(), 1u) << sheet;
  }
  EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, TextureNamesOutsideTheContentAreRefused) {
  // The sheet names "/etc/demo_sheet.png"; nothing outside the content is read, and the
  // sheet's own name gives no texture either.
  EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absolute_sheet.plist"));
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
    return line.find("outside the content") != std::string::npos;
  }));
  EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

}  // namespace
}  // namespace engine
