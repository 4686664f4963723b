#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "engine/render/Image.h"
#include "tools/engine_demo/DemoLayout.h"

namespace engine {
namespace {

// Runs the demo program in a fresh folder, as a user would, and reads its screenshot.
class EngineDemoTest : public ::testing::Test {
 protected:
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::array<int, 3> at(const Image& image, float x, float y) const {
    int px = static_cast<int>(x);
    int py = image.getHeight() - 1 - static_cast<int>(y);
    const uint8_t* p = &image.getPixels()[(static_cast<std::size_t>(py) * image.getWidth() + px) * 4];
    return {p[0], p[1], p[2]};
  }

  quellmoor::test::TempFolder temp;  // its own: other test processes run the demo too
  std::filesystem::path folder{temp.path()};
};

TEST_F(EngineDemoTest, WritesAScreenshotWithTheClipTheGreySpriteAndTheLabels) {
  std::string command = "cd '" + folder.string() + "' && '" ENGINE_DEMO_PATH "' > demo.log 2>&1";
  // The folder goes with the test, so a failure shows the program's own lines.
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile(folder / "demo.log");
  Image shot;
  ASSERT_TRUE(shot.initWithFile((folder / "engine_demo.png").string(), false)) << shot.getError();
  ASSERT_EQ(shot.getWidth(), 1334);
  ASSERT_EQ(shot.getHeight(), 750);
  using namespace engine_demo;
  const std::array<int, 3> background{kBackground[0], kBackground[1], kBackground[2]};
  EXPECT_EQ(at(shot, 5, 5), background);

  // The checker shows inside the round stencil and not in its corners (alpha test).
  auto centre = at(shot, kClipX, kClipY);
  EXPECT_GT(centre[0], 230);
  EXPECT_LT(centre[2], 60);
  EXPECT_EQ(at(shot, kClipX + 50, kClipY + 50), background);

  // The red square is grey: equal channels, brighter than the background.
  auto grey = at(shot, kGreyX, kGreyY);
  EXPECT_NEAR(grey[0], grey[1], 3);
  EXPECT_NEAR(grey[1], grey[2], 3);
  EXPECT_GT(grey[0], 60);

  // The Latin label: white glyphs with a red outline along its middle row.
  int white = 0;
  int outline = 0;
  for (float x = kLatinLabelX; x < kLatinLabelX + 300; ++x) {
    auto pixel = at(shot, x, kLatinLabelY);
    if (pixel[0] > 220 && pixel[1] > 220 && pixel[2] > 220) ++white;
    if (pixel[0] > 150 && pixel[1] < 80) ++outline;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(outline, 10);
  // The Japanese and Arabic labels drew something too.
  for (float y : {kJapaneseLabelY, kArabicLabelY, kBitmapLabelY}) {
    int lit = 0;
    for (float x = kLatinLabelX; x < kLatinLabelX + 200; ++x) lit += at(shot, x, y) != background;
    EXPECT_GT(lit, 10) << "label row at " << y;
  }
}

}  // namespace
}  // namespace engine
