#pragma once
// The league ladder: six pages of league types, each league's name, requirement and daily
// rewards, with page dots.

#include <vector>

#include "engine/scene/Node.h"
#include "framework/core/cEventDispatcher.h"
#include "screens/menu/cDailyBonusScrollView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class cLeaguesLayout : public engine::Node, public cEventListener, public cDailyBonusScrollViewDelegate {
 public:
  static cLeaguesLayout* create();
  bool init() override;
  void endDrag(float offsetX) override;
  int getCurrentDot() const;
  cDailyBonusScrollView* getPager() const { return mPager; }
  // The name labels of the ladder, in league order 1..16.
  const std::vector<engine::Label*>& getNames() const { return mNames; }

 private:
  cDailyBonusScrollView* mPager = nullptr;
  std::vector<engine::Sprite*> mDots;
  std::vector<engine::Label*> mNames;
};
