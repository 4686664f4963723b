/*
 * Describes a projectile as plain values: speed, interval, animations, impact sound and the
 * offsets at both ends. The object does no work of its own; a reader fills it through the setters
 * and other code queries it.
 */
#pragma once
// How a projectile looks and moves in the battle view.

#include <string>
#include <vector>

class ProjectileDef {
 public:
  // Offsets from the source and target units, in points.
  struct Offset {
    int x = 0;
    int y = 0;
    // Defaulted, so two offsets are equal when both x and y match.
    bool operator==(const Offset&) const = default;
  };

  // The caller owns the returned object.
  static ProjectileDef* create() { return new ProjectileDef(); }

  int getId() const { return mId; }
  void setId(int id) { mId = id; }
  const std::string& getName() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }
  float getSpeed() const { return mSpeed; }
  void setSpeed(float speed) { mSpeed = speed; }
  float getInterval() const { return mInterval; }
  void setInterval(float interval) { mInterval = interval; }
  int getAnimationId() const { return mAnimationId; }
  void setAnimationId(int id) { mAnimationId = id; }
  // Read in place: valid while the definition lives.
  const std::vector<int>& getImpactAnimationIds() const { return mImpactAnimationIds; }
  // Taken by value and moved in, so a caller that passes a temporary list causes no copy.
  void setImpactAnimationIds(std::vector<int> ids) { mImpactAnimationIds = std::move(ids); }
  const std::string& getImpactSound() const { return mImpactSound; }
  void setImpactSound(std::string sound) { mImpactSound = std::move(sound); }
  Offset getSrcOffset() const { return mSrcOffset; }
  void setSrcOffset(Offset offset) { mSrcOffset = offset; }
  Offset getDstOffset() const { return mDstOffset; }
  void setDstOffset(Offset offset) { mDstOffset = offset; }

 private:
  int mId = 0;
  std::string mName;
  // Holds for an object built in code. ProjectileDefInventory sets the speed for each projectile
  // it reads, with 0 when the attribute is missing.
  float mSpeed = 0.1f;
  float mInterval = 0.0f;
  // Also replaced on reading, where a missing attribute gives 0 and not -1.
  int mAnimationId = -1;
  std::vector<int> mImpactAnimationIds;
  std::string mImpactSound;
  Offset mSrcOffset;
  Offset mDstOffset;
};
