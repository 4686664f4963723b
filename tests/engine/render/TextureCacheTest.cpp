/*
 * Loads images through the shared texture cache, directly and in the background, and checks what
 * is cached, refused and freed. Comparing texture pointers shows whether two requests ended on one
 * object, and the texture count shows whether anything extra was kept. Background loads take two
 * steps: a worker prepares the image, and the callback runs only when the main thread drains its
 * queue. Tests of removal drain the autorelease pool first, so that only deliberate holders count.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>

#include "RenderTestSupport.h"
#include "TempFolder.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

using TextureCacheTest = testing::RenderTest;

TEST_F(TextureCacheTest, LoadsRealImageSizesOnceAndCachesByFullPath) {
  TextureCache* cache = TextureCache::getInstance();
  Texture2D* sheet = cache->addImage("demo_sheet.png");
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->getPixelsWide(), 256);
  EXPECT_EQ(sheet->getPixelsHigh(), 128);
  EXPECT_TRUE(sheet->hasPremultipliedAlpha());
  EXPECT_EQ(sheet->getName(), 0u) << "no GL context: nothing is uploaded";
  EXPECT_EQ(cache->addImage("demo_sheet.png"), sheet);
  EXPECT_EQ(cache->getTextureForKey("demo_sheet.png"), sheet);
  EXPECT_EQ(cache->getTextureCount(), 1u);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(TextureCacheTest, DecodesJpegAsWellAsPng) {
  // A JPEG made here from the PNG (SDL_image writes both); its size survives the trip.
  Image png;
  ASSERT_TRUE(png.initWithFile(FileUtils::getInstance()->fullPathForFilename("panel.png"), false));
  // The surface borrows the pixels of `png` without copying them, so `png` must outlive it. A row
  // is width * 4 bytes, and on little-endian machines ABGR8888 means the byte order red, green,
  // blue, alpha.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(png.getPixels().data(), png.getWidth(), png.getHeight(), 32,
                                                            png.getWidth() * 4, SDL_PIXELFORMAT_ABGR8888);
  quellmoor::test::TempFolder temp;
  const std::string& folder = temp.path();
  ASSERT_EQ(IMG_SaveJPG(surface, (folder + "/panel.jpg").c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(surface);
  // The JPEG is outside the content root, so its folder has to be searched before the name
  // resolves. The fixture's SetUp resets the search paths for the next test.
  FileUtils::getInstance()->addSearchPath(folder);
  Texture2D* jpeg = TextureCache::getInstance()->addImage("panel.jpg");
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->getPixelsWide(), 48);
  EXPECT_EQ(jpeg->getPixelsHigh(), 48);
}

TEST_F(TextureCacheTest, PvrNamesLoadThePngBesideThem) {
  Texture2D* texture = TextureCache::getInstance()->addImage("demo_sheet.pvr.ccz");
  ASSERT_NE(texture, nullptr);
  // Both names lead to the same file and must share one cached texture, not two copies of it.
  EXPECT_EQ(texture, TextureCache::getInstance()->addImage("demo_sheet.png"));
}

TEST_F(TextureCacheTest, MissingBrokenOrEscapingImagesLogOneLineAndYieldNull) {
  // The four names fail in different ways: no such file, a file that does not decode, a path
  // climbing out with "..", and no name at all.
  const char* names[] = {"missing.png", "broken.png", "../data/demo_sheet.png", ""};
  for (const char* name : names) {
    logLines.clear();
    EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
    // Counts only lines with the texture tag, which the fixture's log sink puts in front of the
    // message, so lines from other tags do not disturb the count.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.starts_with("texture: "); }),
              1)
        << name;
  }
  EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadQueueWithNullOnFailure) {
  MainThreadQueue queue;
  TextureCache* cache = TextureCache::getInstance();
  cache->setMainThreadQueue(&queue);
  std::vector<std::pair<std::string, Texture2D*>> completions;
  for (const char* name : {"panel.png", "broken.png", "missing.png", "panel.png"}) {
    // `completions` is captured by reference because the callbacks run later, in drain(). `name`
    // is copied since it changes with each turn of the loop.
    cache->addImageAsync(name, [&completions, name](Texture2D* texture) { completions.emplace_back(name, texture); });
  }
  // Waiting ends the background work but runs no callbacks; the results stay in the queue until
  // drain().
  cache->waitForPendingLoads();
  EXPECT_TRUE(completions.empty()) << "nothing completes before the main thread drains its queue";
  queue.drain();
  ASSERT_EQ(completions.size(), 4u);
  // The worker decodes while requests are still being made, so answers may come in any
  // order; each request gets exactly one.
  std::map<std::string, std::vector<Texture2D*>> byName;
  for (auto& [name, texture] : completions) byName[name].push_back(texture);
  EXPECT_EQ(byName["missing.png"], std::vector<Texture2D*>{nullptr});
  EXPECT_EQ(byName["broken.png"], std::vector<Texture2D*>{nullptr});
  ASSERT_EQ(byName["panel.png"].size(), 2u);
  // Two failed loads would also compare equal, so the first pointer is checked for null before the
  // comparison.
  ASSERT_NE(byName["panel.png"][0], nullptr);
  EXPECT_EQ(byName["panel.png"][0], byName["panel.png"][1]) << "both requests share one texture";
  EXPECT_EQ(byName["panel.png"][0]->getPixelsWide(), 48);
  EXPECT_EQ(cache->addImage("panel.png"), byName["panel.png"][0]);

  // A cached image still answers through the queue, never inside the call.
  bool answered = false;
  cache->addImageAsync("panel.png", [&answered](Texture2D* texture) { answered = texture != nullptr; });
  EXPECT_FALSE(answered);
  queue.drain();
  EXPECT_TRUE(answered);
  // The queue is local to this test, so the cache has to let go of the pointer before the queue is
  // destroyed.
  cache->setMainThreadQueue(nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
  TextureCache* cache = TextureCache::getInstance();
  RefPtr<Texture2D> held(cache->addImage("panel.png"));
  // Nobody keeps this texture. After the pool is drained the cache is its only owner, which makes
  // it the one to be removed.
  cache->addImage("red_square.png");
  AutoreleasePool::getInstance()->clear();
  cache->removeUnusedTextures();
  EXPECT_EQ(cache->getTextureCount(), 1u);
  EXPECT_EQ(cache->getTextureForKey("panel.png"), held.get());
  // Removal by key works even while the texture is held; the cache gives up its own reference and
  // `held` keeps the object alive.
  cache->removeTextureForKey("panel.png");
  EXPECT_EQ(cache->getTextureForKey("panel.png"), nullptr);
  EXPECT_EQ(held->getPixelsWide(), 48) << "the holder keeps a valid texture";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TextureCacheTest, TheDirectorsCachePurgeFreesWhatNothingHolds) {
  // The hooks go in before the purge, because the call goes to the Director while the caches it
  // must empty belong to the render code.
  installRenderHooks();
  ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo_sheet.plist"));
  RefPtr<Texture2D> held(TextureCache::getInstance()->addImage("panel.png"));
  TextureCache::getInstance()->addImage("red_square.png");
  AutoreleasePool::getInstance()->clear();
  Director::getInstance()->purgeCachedData();
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
  // Frames keep their sheet's texture in use, so they have to go first. Of the three textures, the
  // sheet and red_square.png are then unused and only the held panel.png remains.
  EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u) << "the sheet went with its frames";
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("panel.png"), held.get());
}

}  // namespace
}  // namespace engine
