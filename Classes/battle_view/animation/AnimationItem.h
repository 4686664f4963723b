#pragma once
// One playing frame animation: a sprite in a batch node over the sheet's texture. The
// owner adds `getNode()` to its tree and hears the frame events, the natural "end" and
// the "force-end" of a stop through one listener.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}  // namespace engine

struct AnimationDef;

class AnimationItem {
 public:
  using Listener = std::function<void(AnimationItem*, const std::string&, const std::vector<std::string>*)>;

  // Null (with a log line) when the sheet, its texture or one of the frames is missing.
  // A pooled item is kept in the pool until the battle screen releases it.
  static AnimationItem* create(const AnimationDef* def, bool pooled);
  ~AnimationItem();
  AnimationItem(const AnimationItem&) = delete;
  AnimationItem& operator=(const AnimationItem&) = delete;

  void play(bool loop);
  void stop(bool hide);
  void show();
  void hide();
  void clearAnimationEvents();
  void scheduleAnimEvents();
  void release();

  engine::Node* getNode() const { return mBatch.get(); }
  engine::Sprite* getSprite() const { return mSprite.get(); }
  const AnimationDef* getDef() const { return mDef; }
  bool isEnded() const { return mEnded; }
  float getDuration() const;

  Listener listener;
  static int InstanceCount;

 private:
  explicit AnimationItem(const AnimationDef* def);
  const AnimationDef* mDef;
  engine::RefPtr<engine::Node> mBatch;
  engine::RefPtr<engine::Sprite> mSprite;
  engine::RefPtr<engine::Animation> mAnimation;
  bool mEnded = false;
};

// Items made pooled, freed in one sweep when the battle screen is torn down.
class AnimationItemPool {
 public:
  static AnimationItemPool& Singleton();
  void add(AnimationItem* item) { mItems.push_back(item); }
  // Deletes one item of the pool (a skill unloaded).
  void destroy(AnimationItem* item);
  // Deletes every item; answers how many.
  int clear();
  std::size_t size() const { return mItems.size(); }

 private:
  std::vector<AnimationItem*> mItems;
};
