#pragma once
// Units with one skill that has no action to show: its impacts land at once (a hundredth
// of a second after the step starts, so they arrive on the next frame) and the action
// ends. The corpse standing in for a unit waiting to revive rises with 999901; the Sky
// Disciple (hero 1016) meditates with 101604. Their other skills play as usual.

#include "battle_view/widgets/HeroWidget.h"

class InstantSkillHeroWidget : public HeroWidget {
 public:
  static constexpr float kImpactDelay = 0.01f;
  void playBattleStep(BattleStep* step) override;
  int getInstantSkillId() const { return mSkillId; }

 protected:
  InstantSkillHeroWidget(BattleHero* unit, const HeroWidgetSettings& settings, int skillId, const char* endLog);

 private:
  int mSkillId;
  const char* mEndLog;  // what follows the unit's text in the end line
};

class HeroWidget_Corpse : public InstantSkillHeroWidget {
 public:
  static constexpr int kUnitId = 9999;
  static constexpr int kSkillId = 999901;
  static HeroWidget_Corpse* create(BattleHero* unit, const HeroWidgetSettings& settings);

 private:
  HeroWidget_Corpse(BattleHero* unit, const HeroWidgetSettings& settings);
};

class HeroWidget_SkyDisciple : public InstantSkillHeroWidget {
 public:
  static constexpr int kHeroId = 1016;
  static constexpr int kSkillId = 101604;
  static HeroWidget_SkyDisciple* create(BattleHero* unit, const HeroWidgetSettings& settings);

 private:
  HeroWidget_SkyDisciple(BattleHero* unit, const HeroWidgetSettings& settings);
};
