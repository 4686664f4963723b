#pragma once
// The animated background of the meta-game screens: a picture, a ring of portraits, an
// outer ring and a door of two halves turning slowly. Their angles carry over from one
// background to the next, so the rings seem to turn on across screens.

#include <array>

#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Sprite;
}

// 0 opening (after loading), 1 turning, 2 dimmed; other values stand still.
using MainBGState = int;

class cMainBG : public engine::Node, public cEventListener {
 public:
  static cMainBG* create(MainBGState state);
  bool init(MainBGState state);
  void initBG(MainBGState state);
  void updateUI() {}
  void onExit() override;

  engine::Node* getContainer() const { return mContainer; }
  engine::Sprite* getPortraitRing() const { return mPortraitRing; }
  engine::Sprite* getOuterRing() const { return mOuterRing; }
  engine::Sprite* getUpperDoor() const { return mUpperDoor; }
  engine::Sprite* getLowerDoor() const { return mLowerDoor; }

  // The angles the last background left with: portrait ring, outer ring, upper, lower door.
  static std::array<float, 4>& storedAngles();

 private:
  engine::Node* mContainer = nullptr;
  engine::Sprite* mPortraitRing = nullptr;
  engine::Sprite* mOuterRing = nullptr;
  engine::Sprite* mUpperDoor = nullptr;
  engine::Sprite* mLowerDoor = nullptr;
};
