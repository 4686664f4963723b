#pragma once
// Reads the frames of a ".plist" sprite sheet (formats 0 to 3 of the sheet tools) into
// plain records. Frame names are the dictionary keys, verbatim.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SheetFrameRecord {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;  // in the texture, top-left origin, unrotated size
  bool rotated = false;                       // stored turned 90° clockwise in the texture
  float offsetX = 0, offsetY = 0;             // trimmed centre relative to the source's centre
  float sourceWidth = 0, sourceHeight = 0;    // size before trimming
  std::vector<std::string> aliases;
};

struct SheetRecord {
  std::vector<SheetFrameRecord> frames;
  std::string textureFileName;  // from the metadata; may be empty
  std::string error;            // empty on success
  bool ok() const { return error.empty(); }
};

SheetRecord readSpriteSheet(std::string_view plistText);

}  // namespace engine
