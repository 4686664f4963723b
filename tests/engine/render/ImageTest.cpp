#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {
namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(ImageTest, DecodesOnlyPngJpegAndPkmAndRefusesHeadersAskingForHugeSizes) {
  std::vector<uint8_t> png = readFile(std::string(QUELLMOOR_TEST_DATA_DIR) + "/red_square.png");
  const std::vector<uint8_t> jpeg = readFile(std::string(QUELLMOOR_RESOURCES_DIR) + "/image/Logo/Fernwick.jpg");
  for (const auto& data : {png, jpeg}) {
    Image image;
    ASSERT_TRUE(image.initWithFileData(data.data(), data.size())) << image.getError();
    EXPECT_GT(image.getWidth(), 0);
  }

  // The same PNG whose header asks for 100000 x 100000 pixels.
  std::vector<uint8_t> huge = png;
  for (int at : {16, 20}) {
    huge[at] = 0x00;
    huge[at + 1] = 0x01;
    huge[at + 2] = 0x86;
    huge[at + 3] = 0xA0;
  }
  // A 36-byte BMP header of 30000 x 30000 pixels: SDL_image alone would try to allocate it.
  std::vector<uint8_t> bmp(36, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[14] = 40;
  bmp[18] = 0x30, bmp[19] = 0x75;  // width 30000
  bmp[22] = 0x30, bmp[23] = 0x75;  // height 30000
  bmp[26] = 1;
  bmp[28] = 24;
  const std::vector<uint8_t> jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xD9};
  const std::string gif = "GIF89a\x01\x00\x01\x00";
  for (const auto& data : {huge, bmp, jpegWithoutFrame, std::vector<uint8_t>(gif.begin(), gif.end())}) {
    Image refused;
    EXPECT_FALSE(refused.initWithFileData(data.data(), data.size()));
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_FALSE(refused.getError().empty());
  }
  // A folder opens like a file and tells a size of 2^63 - 1.
  Image folder;
  EXPECT_FALSE(folder.initWithFile(QUELLMOOR_TEST_DATA_DIR));
  EXPECT_TRUE(folder.isEmpty());
}

}  // namespace
}  // namespace engine
