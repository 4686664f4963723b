#pragma once
// ETC1 compressed textures in ".pkm" files (the Android builds' format). GLES2 on the
// desktop has no ETC1, so the blocks are decoded to RGBA8 in software at load.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True when the data starts with a PKM header.
bool isPkm(const uint8_t* data, std::size_t size);

// Decodes a whole ".pkm" file into RGBA8 rows from the top (alpha 255), cropped to the
// original size the header gives. False, with a reason, for a malformed file.
bool decodePkm(const uint8_t* data, std::size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error);

// Decodes one 8-byte ETC1 block into 4x4 RGB pixels, rows from the top.
void decodeEtc1Block(const uint8_t block[8], uint8_t rgb[4][4][3]);

}  // namespace engine
