/*
 * Checks ETC1 decoding at two levels: decodeEtc1Block on single 8-byte blocks, then Image on a PKM
 * file built in memory from the same two blocks. Colours proven in the first test therefore
 * reappear in the second, where only the header, block placement and cropping are new.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/Etc1.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// Two hand-made blocks: one in individual mode, side-by-side halves, one pixel using the
// large negative modifier; one in differential mode, stacked halves.
constexpr uint8_t kIndividual[8] = {0x82, 0x4C, 0x0F, 0x04, 0x10, 0x00, 0x10, 0x00};
// The low three bits are a signed step from the first base: 6 means -2, so red goes 10 to 8, while
// 31 + 3 stays at 31.
constexpr uint8_t kDifferential[8] = {(10 << 3) | 6, (31 << 3) | 3, 0x00, 0x03, 0, 0, 0, 0};

// Decoded blocks are indexed row first, so y comes before x.
std::array<int, 3> rgbOf(const uint8_t pixels[4][4][3], int x, int y) {
  return {pixels[y][x][0], pixels[y][x][1], pixels[y][x][2]};
}

TEST(Etc1, DecodesIndividualAndDifferentialBlocks) {
  uint8_t pixels[4][4][3];
  decodeEtc1Block(kIndividual, pixels);
  // Bases (136, 68, 0) and (34, 204, 255); tables 0 and 1.
  EXPECT_EQ(rgbOf(pixels, 0, 0), (std::array<int, 3>{138, 70, 2}));
  EXPECT_EQ(rgbOf(pixels, 1, 3), (std::array<int, 3>{138, 70, 2}));
  // Base plus 5: 34 and 204 give 39 and 209, and 255 + 5 stays at 255.
  EXPECT_EQ(rgbOf(pixels, 3, 1), (std::array<int, 3>{39, 209, 255})) << "clamped at 255";
  EXPECT_EQ(rgbOf(pixels, 3, 0), (std::array<int, 3>{17, 187, 238})) << "index 3: minus the large modifier";

  decodeEtc1Block(kDifferential, pixels);
  // Bases 5-bit (10, 31, 0) and (8, 31 + 3 clamped, 0), expanded; top and bottom halves.
  EXPECT_EQ(rgbOf(pixels, 3, 1), (std::array<int, 3>{84, 255, 2}));
  EXPECT_EQ(rgbOf(pixels, 0, 2), (std::array<int, 3>{68, 255, 2}));
}

TEST(Etc1, ReadsPkmFilesCroppedToTheirOriginalSizeAndRejectsBadOnes) {
  // The last eight header bytes are four big-endian 16-bit sizes: padded 8 x 4, then original 6 x
  // 3. The padded size needs exactly two blocks, side by side.
  std::vector<uint8_t> file = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 6, 0, 3};
  file.insert(file.end(), std::begin(kIndividual), std::end(kIndividual));
  file.insert(file.end(), std::begin(kDifferential), std::end(kDifferential));
  Image image;
  ASSERT_TRUE(image.initWithFileData(file.data(), file.size())) << image.getError();
  EXPECT_EQ(image.getWidth(), 6);
  EXPECT_EQ(image.getHeight(), 3);
  const auto& rgba = image.getPixels();
  auto at = [&](int x, int y) {
    // The stride is the cropped width, 6, not the padded 8.
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 6 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(0, 0), (std::array<int, 4>{138, 70, 2, 255}));
  // Column 4 is the first column of the second block.
  EXPECT_EQ(at(4, 0), (std::array<int, 4>{84, 255, 2, 255}));

  // Leaves the second block with only half of its 8 bytes.
  std::vector<uint8_t> truncated(file.begin(), file.end() - 4);
  std::vector<uint8_t> badSize = file;
  badSize[13] = 9;  // original width above the padded one
  for (const auto& bad : {truncated, badSize}) {
    Image broken;
    EXPECT_FALSE(broken.initWithFileData(bad.data(), bad.size()));
    EXPECT_FALSE(broken.getError().empty());
  }
}

}  // namespace
}  // namespace engine
