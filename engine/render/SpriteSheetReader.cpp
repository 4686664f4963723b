/*
 * Parses a sheet's plist text and converts each entry of its "frames" dictionary into a record.
 * readSpriteSheet checks the structure and the format number first, then calls readFrame per
 * entry, which knows the keys of each format. Errors travel back as text in the result, and the
 * first bad frame rejects the whole sheet.
 */
#include "engine/render/SpriteSheetReader.h"

#include <cmath>

#include "engine/render/PlistReader.h"

namespace engine {

namespace {

// A missing key reads as 0, so format 0 frames do not fail for lack of a key.
float number(const PlistValue& frame, std::string_view key) {
  const PlistValue* value = frame.find(key);
  return value ? static_cast<float>(value->asDouble()) : 0.0f;
}

// Returns false when the key is missing or its text does not parse; callers decide whether that is
// an error or leaves a default in place.
bool braced(const PlistValue& frame, std::string_view key, float* out, int count) {
  const PlistValue* value = frame.find(key);
  return value && parseBracedNumbers(value->asString(), out, count);
}

bool readFrame(const std::string& name, const PlistValue& frame, int format, SheetFrameRecord& out,
               std::string& error) {
  out.name = name;
  if (format == 0) {
    out.x = number(frame, "x");
    out.y = number(frame, "y");
    out.width = number(frame, "width");
    out.height = number(frame, "height");
    out.offsetX = number(frame, "offsetX");
    out.offsetY = number(frame, "offsetY");
    // The sign is dropped here, so a negative original size is used by its magnitude and does not
    // trigger the fallback at the end.
    out.sourceWidth = std::fabs(number(frame, "originalWidth"));
    out.sourceHeight = std::fabs(number(frame, "originalHeight"));
  } else if (format == 1 || format == 2) {
    float rect[4];
    float offset[2] = {0, 0};
    float source[2];
    if (!braced(frame, "frame", rect, 4)) {
      error = "frame '" + name + "' has no rectangle";
      return false;
    }
    // The result is ignored because the offset is optional: without the key it stays (0, 0).
    braced(frame, "offset", offset, 2);
    out.x = rect[0];
    out.y = rect[1];
    out.width = rect[2];
    out.height = rect[3];
    out.offsetX = offset[0];
    out.offsetY = offset[1];
    if (format == 2) {
      const PlistValue* rotated = frame.find("rotated");
      out.rotated = rotated && rotated->asBool();
    }
    // The source array has no initial values, so it may be read only after a successful parse.
    // Otherwise the record keeps 0 x 0 and the fallback below fills it in.
    if (braced(frame, "sourceSize", source, 2)) {
      out.sourceWidth = source[0];
      out.sourceHeight = source[1];
    }
  } else if (format == 3) {
    float rect[4];
    float size[2];
    float offset[2] = {0, 0};
    float source[2];
    if (!braced(frame, "textureRect", rect, 4)) {
      error = "frame '" + name + "' has no rectangle";
      return false;
    }
    out.x = rect[0];
    out.y = rect[1];
    out.width = rect[2];
    out.height = rect[3];
    // Here the rectangle gives the position, and its size serves only when "spriteSize" is absent
    // or unreadable.
    if (braced(frame, "spriteSize", size, 2)) {
      out.width = size[0];
      out.height = size[1];
    }
    braced(frame, "spriteOffset", offset, 2);
    out.offsetX = offset[0];
    out.offsetY = offset[1];
    if (braced(frame, "spriteSourceSize", source, 2)) {
      out.sourceWidth = source[0];
      out.sourceHeight = source[1];
    }
    const PlistValue* rotated = frame.find("textureRotated");
    out.rotated = rotated && rotated->asBool();
    if (const PlistValue* aliases = frame.find("aliases"); aliases && aliases->array()) {
      for (const PlistValue& alias : *aliases->array()) out.aliases.push_back(alias.asString());
    }
  }
  if (out.width < 0 || out.height < 0) {
    error = "frame '" + name + "' has a negative size";
    return false;
  }
  // Without a usable source size the frame counts as untrimmed. A 30 x 20 frame with source 0 x 0
  // gets 30 x 20; if just one side is missing, both are replaced.
  if (out.sourceWidth <= 0 || out.sourceHeight <= 0) {
    out.sourceWidth = out.width;
    out.sourceHeight = out.height;
  }
  return true;
}

}  // namespace

SheetRecord readSpriteSheet(std::string_view plistText) {
  SheetRecord sheet;
  PlistParseResult parsed = parsePlist(plistText);
  if (!parsed.ok()) {
    sheet.error = parsed.error;
    return sheet;
  }
  const PlistValue* frames = parsed.root.find("frames");
  if (!frames || !frames->dict()) {
    sheet.error = "no frames dictionary";
    return sheet;
  }
  // A sheet without metadata, or without a format entry, is read as format 0.
  int64_t format = 0;
  if (const PlistValue* metadata = parsed.root.find("metadata")) {
    if (const PlistValue* value = metadata->find("format")) format = value->asInt();
    if (const PlistValue* value = metadata->find("textureFileName")) sheet.textureFileName = value->asString();
    // The second key is consulted only when the first is missing or empty.
    if (sheet.textureFileName.empty()) {
      if (const PlistValue* value = metadata->find("realTextureFileName")) {
        sheet.textureFileName = value->asString();
      }
    }
  }
  // Checked on the 64-bit value, before the cast to int below, so a huge number cannot be cut down
  // to one that looks valid. It also ensures that readFrame has a branch for the format.
  if (format < 0 || format > 3) {
    sheet.error = "unsupported sheet format " + std::to_string(format);
    return sheet;
  }
  for (const auto& [name, frame] : *frames->dict()) {
    SheetFrameRecord record;
    if (!frame.dict() || !readFrame(name, frame, static_cast<int>(format), record, sheet.error)) {
      // readFrame sets its own message when it fails, so an empty error here means the entry was
      // not a dictionary.
      if (sheet.error.empty()) sheet.error = "frame '" + name + "' is not a dictionary";
      // Frames read before the bad one are dropped, so a failed result never carries a partial
      // list.
      sheet.frames.clear();
      return sheet;
    }
    sheet.frames.push_back(std::move(record));
  }
  return sheet;
}

}  // namespace engine
