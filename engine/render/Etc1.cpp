/*
 * Decodes ETC1 blocks in software and unpacks whole .pkm files with them. decodePkm checks the
 * header and the data length before it touches a block, then decodes block by block and copies the
 * pixels that fall inside the original size. A block holds two base colours, one for each half,
 * and a two-bit index per pixel that picks a brightness offset from a table.
 */
#include "engine/render/Etc1.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Intensity modifiers by table codeword, in pixel-index order (0, 1, 2, 3).
constexpr int kModifiers[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};

constexpr std::size_t kHeaderSize = 16;

// Repeating the bits spreads the value over the full range: 10 becomes 170 and 15 becomes 255.
uint8_t expand4(uint32_t value) { return static_cast<uint8_t>((value << 4) | value); }
// The top bits fill the low ones, so 16 becomes 132 and 31 becomes 255.
uint8_t expand5(uint32_t value) { return static_cast<uint8_t>((value << 3) | (value >> 2)); }
// Three-bit two's complement: 3 stays 3, 5 becomes -3.
int signed3(uint32_t value) { return value >= 4 ? static_cast<int>(value) - 8 : static_cast<int>(value); }
uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

}  // namespace

void decodeEtc1Block(const uint8_t block[8], uint8_t rgb[4][4][3]) {
  uint32_t high = (uint32_t(block[0]) << 24) | (uint32_t(block[1]) << 16) | (uint32_t(block[2]) << 8) | block[3];
  uint32_t low = (uint32_t(block[4]) << 24) | (uint32_t(block[5]) << 16) | (uint32_t(block[6]) << 8) | block[7];
  bool differential = (high >> 1) & 1;
  bool flipped = high & 1;
  uint8_t base[2][3];
  if (differential) {
    for (int c = 0; c < 3; ++c) {
      uint32_t first = (high >> (27 - 8 * c)) & 0x1F;
      int second = static_cast<int>(first) + signed3((high >> (24 - 8 * c)) & 0x7);
      base[0][c] = expand5(first);
      // The sum can run from -4 to 34, so it is clamped back to five bits before expand5 widens
      // it.
      base[1][c] = expand5(static_cast<uint32_t>(std::clamp(second, 0, 31)));
    }
  } else {
    for (int c = 0; c < 3; ++c) {
      base[0][c] = expand4((high >> (28 - 8 * c)) & 0xF);
      base[1][c] = expand4((high >> (24 - 8 * c)) & 0xF);
    }
  }
  int table[2] = {static_cast<int>((high >> 5) & 0x7), static_cast<int>((high >> 2) & 0x7)};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      int bit = x * 4 + y;  // pixels are numbered down the columns
      // The index has its high bit in the upper half of the word and its low bit in the lower
      // half: the pixel at x = 1, y = 2 is number 6 and uses bits 22 and 6.
      int index = static_cast<int>((((low >> (bit + 16)) & 1) << 1) | ((low >> bit) & 1));
      // Flipped blocks are split into top and bottom halves, others into left and right.
      int sub = flipped ? (y >= 2) : (x >= 2);
      int modifier = kModifiers[table[sub]][index];
      for (int c = 0; c < 3; ++c) rgb[y][x][c] = static_cast<uint8_t>(std::clamp(base[sub][c] + modifier, 0, 255));
    }
  }
}

bool isPkm(const uint8_t* data, std::size_t size) { return size >= kHeaderSize && std::memcmp(data, "PKM ", 4) == 0; }

bool decodePkm(const uint8_t* data, std::size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
  if (!isPkm(data, size) || std::memcmp(data + 4, "10", 2) != 0) {
    error = "not an ETC1 .pkm file";
    return false;
  }
  if (bigEndian16(data + 6) != 0) {
    error = "unsupported .pkm data type";
    return false;
  }
  int paddedWidth = bigEndian16(data + 8);
  int paddedHeight = bigEndian16(data + 10);
  width = bigEndian16(data + 12);
  height = bigEndian16(data + 14);
  if (width == 0 || height == 0 || paddedWidth % 4 || paddedHeight % 4 || width > paddedWidth ||
      height > paddedHeight) {
    error = "bad .pkm sizes";
    return false;
  }
  std::size_t blocksWide = paddedWidth / 4;
  std::size_t blocksHigh = paddedHeight / 4;
  // isPkm has ensured that size is at least the header's, so the subtraction cannot wrap.
  if (size - kHeaderSize < blocksWide * blocksHigh * 8) {
    error = "truncated .pkm data";
    return false;
  }
  // Filling with 255 sets the alpha, since the copy below writes just three bytes of each pixel.
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  const uint8_t* block = data + kHeaderSize;
  uint8_t pixels[4][4][3];
  for (std::size_t by = 0; by < blocksHigh; ++by) {
    for (std::size_t bx = 0; bx < blocksWide; ++bx, block += 8) {
      decodeEtc1Block(block, pixels);
      for (int y = 0; y < 4; ++y) {
        std::size_t py = by * 4 + y;
        if (py >= static_cast<std::size_t>(height)) break;
        for (int x = 0; x < 4; ++x) {
          std::size_t px = bx * 4 + x;
          // Padding is dropped here: an image 5 wide is stored 8 wide, and its second block
          // supplies only column 4.
          if (px >= static_cast<std::size_t>(width)) break;
          std::memcpy(&rgba[(py * width + px) * 4], pixels[y][x], 3);
        }
      }
    }
  }
  return true;
}

}  // namespace engine
