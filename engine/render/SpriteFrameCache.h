#pragma once
// The sprite frames of loaded sheets, by frame name (verbatim, spaces included). A sheet
// is a ".plist" content file; its texture is the one the sheet names, or the ".png" of
// the sheet's own name, or one the caller gives. Missing or malformed sheets log one
// line and add nothing.

#include <map>
#include <set>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // False when the sheet or its texture is missing or malformed.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  // Removes the frames the sheet added.
  void removeSpriteFramesFromFile(const std::string& plist);
  // Drops every frame that only the cache still holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();
  std::size_t getSpriteFrameCount() const { return _frames.size(); }

 private:
  SpriteFrameCache() = default;
  bool addFrames(const std::string& plist, const std::string& fullPath, const std::string& text,
                 Texture2D* givenTexture, const std::string& givenTextureFile);

  std::map<std::string, RefPtr<SpriteFrame>> _frames;
  std::map<std::string, std::set<std::string>> _framesBySheet;  // sheet full path -> frame names
};

}  // namespace engine
