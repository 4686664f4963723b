#pragma once
// Shared set-up of the render tests: content from this folder's data, log lines of the
// render tags captured, caches emptied before and after.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/BMFontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setSearchPaths({});
    FileUtils::getInstance()->setContentRoot(QUELLMOOR_TEST_DATA_DIR);
    FileUtils::getInstance()->purgeCachedEntries();
    clearCaches();
    setLogSink([this](LogLevel, std::string_view tag, std::string_view message) {
      logLines.push_back(std::string(tag) + ": " + std::string(message));
    });
  }
  void TearDown() override {
    setLogSink({});
    AutoreleasePool::getInstance()->clear();
    clearCaches();
  }
  static void clearCaches() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    BMFontCache::getInstance()->purge();
    TextureCache::getInstance()->waitForPendingLoads();
    TextureCache::getInstance()->removeAllTextures();
  }

  std::vector<std::string> logLines;
};

// Keeps every quad a node submits, for checks of geometry and texture coordinates.
class QuadRecorder : public Renderer {
 public:
  void beginFrame(const FrameInfo&) override {}
  void drawQuad(const QuadCommand& command) override { quads.push_back(command); }
  void drawPolygon(const PolygonCommand&) override {}
  void beginStencil(const StencilClipCommand&) override {}
  void beginClippedContent() override {}
  void endStencilClip() override {}
  void pushScissor(const Rect&) override {}
  void popScissor() override {}
  void endFrame() override {}
  bool saveScreenshot(const std::string&) override { return false; }

  std::vector<QuadCommand> quads;
};

}  // namespace engine::testing
