#pragma once
// Frame animations as data: which sheet, which frames, how fast, and the named events at
// given frames. The store reads "Animation.xml" and the files it includes.

#include <map>
#include <string>
#include <vector>

#include "model/Inventory.h"

struct AnimationEvent {
  float frame = 0;
  std::string name;
  std::vector<std::string> args;
};

struct AnimationDef {
  int id = 0;
  std::string name;
  std::string plist;
  std::string pattern;
  std::string blend;
  bool flip = false;
  int alpha = 255;
  int firstFrame = 1;
  int lastFrame = 1;
  int step = 1;
  int fps = 12;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
  std::vector<AnimationEvent> events;

  // The frame numbers in play order (a negative step runs downward).
  std::vector<int> frameNumbers() const;
  std::string frameName(int number) const;
  std::vector<std::string> frameNames() const;
  // Seconds from the start of a play to an event at `frame`.
  float eventTime(float frame) const { return fps > 0 ? frame / static_cast<float>(fps) : 0.0f; }
};

struct AnimationDefAlias {
  int id = 0;
  int refId = 0;
};

class AnimationDefInventory : public Inventory<AnimationDef> {
 public:
  static AnimationDefInventory* Singleton();
  ~AnimationDefInventory() override;

  // Reads one file of the "data" folder (or a path) and every file it includes. False
  // for a missing, unparsable or circular file; what was read before stays.
  bool fromXml(const std::string& path, bool clearFirst);
  // An alias id resolves one step, never further.
  AnimationDef* find(int id) const override;
  AnimationDef* findByName(const std::string& name) const;
  void clear(bool deleteItems) override;

 private:
  bool readDocument(const std::string& path);
  std::map<int, AnimationDefAlias> mAliases;
  std::vector<std::string> mLoadedPaths;
  std::vector<std::string> mIncludeQueue;
};
