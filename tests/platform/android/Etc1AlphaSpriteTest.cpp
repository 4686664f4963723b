// The two-texture ETC1 sprite drawn for real on the offscreen GL renderer: colour from
// the image, transparency from the red channel of its "_alpha.pkm" companion.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "TempFolder.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "platform/android/cEtc1AlphaSprite.h"

namespace quellmoor::test {
namespace {

using platform::android::cEtc1AlphaSprite;
using Rgb = std::array<int, 3>;

// A 16 x 16 ETC1 file of 5-bit base colours (differential mode, every pixel at the +2
// modifier): all of `base`, or red 31 in the left half and 0 in the right half.
void writePkm(const std::string& path, const std::array<uint8_t, 3>& base, bool halfRed) {
  // The PKM header: the magic and version, a zero format field, then four big-endian 16-bit sizes,
  // the padded width and height and the real ones. All are 16, which makes the 4 x 4 blocks of 4 x
  // 4 pixels written below.
  std::string data = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 16, 0, 16, 0, 16, 0, 16};
  for (int blockY = 0; blockY < 4; ++blockY) {
    for (int blockX = 0; blockX < 4; ++blockX) {
      // Block columns 0 and 1 are the left 8 pixels, so the half-and-half split falls exactly on a
      // block border.
      const uint8_t red = halfRed ? (blockX < 2 ? 31 : 0) : base[0];
      // A 5-bit base sits in the top five bits of its byte, so 4 is stored as 32. The low three
      // bits are the second half-block's difference, left at 0 so both halves have the same
      // colour. 0x02 turns on differential mode, and the zero index bytes pick the +2 modifier.
      const char block[8] = {static_cast<char>(red << 3),
                             static_cast<char>(base[1] << 3),
                             static_cast<char>(base[2] << 3),
                             0x02,
                             0,
                             0,
                             0,
                             0};
      data.append(block, 8);
    }
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(path, std::ios::binary) << data;
}

class Etc1AlphaSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::FileUtils::getInstance()->setContentRoot(folder.path());
    // Entries cached for an earlier test would still lead to that test's folder.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    writePkm(folder.file("crest.pkm"), {4, 24, 8}, false);
    writePkm(folder.file("crest_alpha.pkm"), {0, 0, 0}, true);
    writePkm(folder.file("plain.pkm"), {4, 24, 8}, false);
    // A companion without its image, for the test of a missing picture.
    writePkm(folder.file("ghost_alpha.pkm"), {0, 0, 0}, true);
    driver = std::make_unique<engine::TestDriver>();
    view = engine::GLView::create(engine::GLView::Options{"test", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    // The half-blue background reads (0, 0, 128), so a transparent pixel can't be mistaken for a
    // black one.
    engine::Director::getInstance()->setClearColor(engine::Color4F(0, 0, 0.5f, 1));
  }
  void TearDown() override {
    view.reset();
    driver.reset();
    engine::AutoreleasePool::getInstance()->clear();
    // Textures go after the scene and the pooled sprites that use them. The next test writes the
    // same file names into another folder and must not get these from the cache.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::setLogSink({});
  }
  cEtc1AlphaSprite* place(const char* file, float x) {
    cEtc1AlphaSprite* sprite = cEtc1AlphaSprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(engine::Vec2(x, 300));
    sprite->setScale(8);  // 128 x 128 on screen
    driver->getScene()->addChild(sprite);
    return sprite;
  }
  // Scene y counts up from the bottom and pixel rows count down from the top: in a frame 750
  // pixels high, y 300 is row 449. A pixel takes 4 bytes, of which the alpha is left out.
  Rgb at(float x, float y) const {
    const int px = static_cast<int>(x);
    const int py = pixels.getHeight() - 1 - static_cast<int>(y);
    const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + px) * 4];
    return {p[0], p[1], p[2]};
  }
  // Allows a difference of 6 per channel for rounding in decoding and blending.
  static bool near(const Rgb& a, const Rgb& b) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > 6) return false;
    return true;
  }

  TempFolder folder;
  std::unique_ptr<engine::TestDriver> driver;
  std::unique_ptr<engine::GLView> view;
  engine::Image pixels;
  // Widening repeats the top bits: 4 becomes 33, 24 becomes 198 and 8 becomes 66, and the modifier
  // adds 2 to each.
  const Rgb colour{35, 200, 68};  // the 5-bit base (4, 24, 8) widened, plus 2
  const Rgb background{0, 0, 128};
};

TEST_F(Etc1AlphaSpriteTest, TheCompanionsRedChannelIsTheAlphaAndWithoutOneTheSpriteIsOrdinary) {
  cEtc1AlphaSprite* crest = place("crest.pkm", 300);
  cEtc1AlphaSprite* plain = place("plain.pkm", 700);
  ASSERT_NE(crest, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(crest->getAlphaTexture(), nullptr);
  EXPECT_NE(crest->getGLProgram(), nullptr);
  EXPECT_EQ(plain->getAlphaTexture(), nullptr);
  EXPECT_EQ(plain->getGLProgram(), nullptr) << "the engine's own program";

  // A frame has to be drawn before there are pixels to read back.
  driver->advance(1);
  pixels = view->getRenderer().readFramePixels();
  ASSERT_FALSE(pixels.getPixels().empty());
  // The crest spans x 236..364: its left half is opaque, its right half transparent.
  EXPECT_TRUE(near(at(250, 300), colour)) << at(250, 300)[0] << "," << at(250, 300)[1] << "," << at(250, 300)[2];
  // The companion's right half decodes to red 2, not 0, because of the +2 modifier. That leaves
  // under 1% of the sprite's colour, well inside the tolerance.
  EXPECT_TRUE(near(at(350, 300), background)) << at(350, 300)[0] << "," << at(350, 300)[1] << "," << at(350, 300)[2];
  // The plain sprite spans x 636..764 and both halves show its colour, so the crest's transparent
  // half comes from the companion alone.
  EXPECT_TRUE(near(at(650, 300), colour));
  EXPECT_TRUE(near(at(750, 300), colour));
  // Above the crest's top edge at y 364, where nothing is drawn.
  EXPECT_TRUE(near(at(300, 500), background));
}

TEST_F(Etc1AlphaSpriteTest, AMissingImageMakesNoSpriteEvenWithItsCompanion) {
  EXPECT_EQ(cEtc1AlphaSprite::create("ghost.pkm"), nullptr);
  EXPECT_EQ(cEtc1AlphaSprite::companionName("ui/crest.pkm"), "ui/crest_alpha.pkm");
  // Without an extension there is no place to insert "_alpha", so the result is empty.
  EXPECT_EQ(cEtc1AlphaSprite::companionName("pkm"), "");
}

}  // namespace
}  // namespace quellmoor::test
