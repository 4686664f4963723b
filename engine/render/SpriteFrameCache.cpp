/*
 * Loads sprite sheets into two maps: frames by name, and for each sheet's full path the names it
 * added. The public loaders resolve the path, return early when that sheet is already recorded,
 * and pass its text to addFrames, which parses it, settles the texture and only then fills both
 * maps. Lookups and removals afterwards work on these maps.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ContentPath.h"
#include "engine/render/SpriteSheetReader.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kTag = "sprite-frames";
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  if (fullPath.empty()) {
    ENGINE_LOGW(kTag, "sprite sheet not found: %s", plist.c_str());
    return false;
  }
  // The key is the resolved path, so two spellings that resolve to one file count as one sheet. A
  // recorded sheet is not read again, and the texture argument of the repeated call has no effect.
  if (_framesBySheet.count(fullPath)) return true;
  return addFrames(plist, fullPath, FileUtils::getInstance()->getStringFromFile(fullPath), nullptr, textureFile);
}

// A null texture is accepted: addFrames then searches for one, just as it does for an empty file
// name.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
  if (fullPath.empty()) {
    ENGINE_LOGW(kTag, "sprite sheet not found: %s", plist.c_str());
    return false;
  }
  if (_framesBySheet.count(fullPath)) return true;
  return addFrames(plist, fullPath, FileUtils::getInstance()->getStringFromFile(fullPath), texture, {});
}

// Every failure returns before the maps are touched, so a sheet that could not be loaded is not
// recorded and a later call tries it again.
bool SpriteFrameCache::addFrames(const std::string& plist, const std::string& fullPath, const std::string& text,
                                 Texture2D* givenTexture, const std::string& givenTextureFile) {
  SheetRecord sheet = readSpriteSheet(text);
  if (!sheet.ok()) {
    ENGINE_LOGW(kTag, "malformed sprite sheet %s: %s", plist.c_str(), sheet.error.c_str());
    return false;
  }
  Texture2D* texture = givenTexture;
  if (!texture) {
    // The texture named by the caller, else by the sheet (beside the sheet), else the
    // image of the sheet's own name.
    TextureCache* textures = TextureCache::getInstance();
    std::string candidate = givenTextureFile;
    // Only a name taken from the sheet can fall back to the sheet's own ".png". A file the caller
    // names goes straight to addImage, and if that fails the whole load fails.
    if (candidate.empty() && !sheet.textureFileName.empty()) {
      candidate = contentPathBeside(plist, sheet.textureFileName);
      if (candidate.empty()) {
        ENGINE_LOGW(kTag, "sprite sheet %s names its texture outside the content: %s", plist.c_str(),
                    sheet.textureFileName.c_str());
      } else if (TextureCache::resolveImagePath(candidate).empty()) {
        // The named image cannot be found, so clearing the name lets the fallback below choose the
        // image.
        candidate.clear();
      }
    }
    if (candidate.empty()) candidate = pngBeside(plist);
    texture = textures->addImage(candidate);
    if (!texture) return false;  // the cache logged it
  }
  // The entry is made even when the sheet has no frames, so such a sheet still counts as loaded.
  std::set<std::string>& names = _framesBySheet[fullPath];
  for (const SheetFrameRecord& record : sheet.frames) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(record.x, record.y, record.width, record.height),
                                                        record.rotated, Vec2(record.offsetX, record.offsetY),
                                                        Size(record.sourceWidth, record.sourceHeight));
    // A frame already stored under this name, from this or another sheet, is replaced.
    _frames[record.name] = frame;
    names.insert(record.name);
    for (const std::string& alias : record.aliases) {
      // Aliases share the one frame object rather than getting copies, and they join the sheet's
      // names so that they are removed with it.
      _frames[alias] = frame;
      names.insert(alias);
    }
  }
  return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return _framesBySheet.count(FileUtils::getInstance()->fullPathForFilename(plist)) != 0;
}

// The name is not entered under any sheet. Null is ignored, which keeps null out of the map;
// removeUnusedSpriteFrames relies on this when it dereferences the entries.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (frame) _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = _frames.find(name);
  return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  // A plist that cannot be found resolves to an empty path, which is never a key here, so nothing
  // is removed.
  auto sheet = _framesBySheet.find(FileUtils::getInstance()->fullPathForFilename(plist));
  if (sheet == _framesBySheet.end()) return;
  for (const std::string& name : sheet->second) _frames.erase(name);
  // The record goes last because the loop above reads the names stored in it.
  _framesBySheet.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  bool removed = false;
  for (auto it = _frames.begin(); it != _frames.end();) {
    // A count of one means the map's own reference is the only one left.
    if (it->second->getReferenceCount() == 1) {
      it = _frames.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  // A sheet that lost frames counts as not loaded, so adding it again restores them.
  if (removed) {
    for (auto it = _framesBySheet.begin(); it != _framesBySheet.end();) {
      bool complete = true;
      // One missing name is enough to drop the record. If a sheet added "a" and "b" and only "a"
      // was in use, "b" is gone, the record goes too, and the next load makes new frames for both
      // names.
      for (const std::string& name : it->second) complete = complete && _frames.count(name);
      it = complete ? std::next(it) : _framesBySheet.erase(it);
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  _frames.clear();
  _framesBySheet.clear();
}

}  // namespace engine
