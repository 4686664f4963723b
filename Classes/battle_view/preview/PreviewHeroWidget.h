#pragma once
// A still copy of a unit shown while the player previews a card: the HP the unit would
// have after the card, the difference to what the stage shows now, and a pose for it
// (standing, hurt, or down), pulsing red when it loses HP and brighter when it gains.
// It copies what it shows when made, so the preview's simulated units may go away.

#include <map>
#include <string>

#include "battle_view/widgets/HeroWidget.h"
#include "engine/scene/Node.h"

struct AnimationDef;
class BattleHero;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PreviewHeroWidget : public engine::Node {
 public:
  // `unit` as the preview computed it; `live` the stage's widget of that unit (null for
  // a unit the previewed card brings); `simulated` false shows the HP as "?".
  static PreviewHeroWidget* create(const BattleHero& unit, const HeroWidget* live, bool simulated,
                                   const HeroWidgetSettings& settings);
  // A sprite of the definition's first (or last) frame, its sheet loaded; null when the
  // sheet or the frame is missing.
  static engine::Sprite* createSpriteFromAnimDef(const AnimationDef& def, bool lastFrame);

  int getHeroId() const { return mHeroId; }
  int getShownHP() const { return mShownHP; }
  int getDifference() const { return mDifference; }
  int getPoseId() const { return mPoseId; }  // the animation shown, 0 for the portrait
  const std::string& getHPText() const;
  engine::Label* getDifferenceLabel() const { return mDifferenceLabel; }
  engine::Sprite* getOverlay() const { return mOverlay; }
  const std::map<int, int>& getStatuses() const { return mStatuses; }

  // The right-hand side's units face left; only the figure turns, never the numbers.
  void setFacingLeft(bool left);
  // Only the depth scale: a preview never moves.
  void update(float dt) override;

 private:
  PreviewHeroWidget() = default;
  void build(const BattleHero& unit, const HeroWidget* live, bool simulated);
  engine::Node* makePose(const BattleHero& unit);

  HeroWidgetSettings mSettings;
  int mHeroId = 0;
  int mShownHP = 0;
  int mDifference = 0;
  int mPoseId = 0;
  engine::Node* mFlip = nullptr;
  engine::Label* mHPLabel = nullptr;
  engine::Label* mDifferenceLabel = nullptr;
  engine::Sprite* mOverlay = nullptr;
  std::map<int, int> mStatuses;
};
