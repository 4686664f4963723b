#pragma once
// The unit widgets on the stage and the playback of the rules' steps on them.
// A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/ProjectileWidget.h"

class BattleStagePlayback {
 public:
  explicit BattleStagePlayback(cBattleScene& scene) : mScene(scene) {}
  BattleStagePlayback(const BattleStagePlayback&) = delete;
  BattleStagePlayback& operator=(const BattleStagePlayback&) = delete;

  HeroWidget* findHeroWidget(const BattleHero* unit) const;
  // Corrects shown HP that differs from the model; answers how many were wrong.
  int correctViewModelConsistency();
  void animateStage(float dt);
  void checkBattleAnimation();
  void playBattleStep(BattleStep* step, bool trigger);
  void onUnitSkillActionEnd(HeroWidget* widget, BattleStep* step);
  void initHeroWidgets();
  HeroWidget* addHeroWidget(BattleHero* unit);
  bool maintainUnitPosition(BattlePlayer* player, float delay, float duration);
  void updateCamera(float delay, float duration);
  void onUnitImpact(BattleImpact* impact);
  // A unit brought by a caster's "summon" frame: where its arguments (x, y offset from the
  // caster, then the appear time) say, the tutorial told.
  void onSummon(BattleImpact* impact, const std::vector<std::string>& args);
  // A new unit's widget; same-row units of its type it replaces go down. From `start` (the
  // standing point when none) it walks in over `appearTime` seconds.
  HeroWidget* onSummonImpact(BattleHero* unit, const engine::Vec2* start = nullptr, float appearTime = 0);
  // A widget taken off the stage: with "common.hero-active-unload" the sheets of a hero
  // none of whose units remains go.
  void onUnitWidgetRemoved(BattleHero* unit);
  // The stand-in of a unit waiting to be revived, where the unit fell.
  HeroWidget* initCorpseWidget(BattleHero* corpse, HeroWidget* fallen);
  void onProjectileImpact(BattleImpact* impact, const ProjectileDef* def);
  void onPlayAttachedAnimation(const AttachedAnimationArgs& args);
  void damageHeroWidget(HeroWidget* widget, int amount, int damageType, bool hurt);
  // The widget takes the status (of the impact's power); a status that came or grew pops
  // its name, at least 0.75 s after the unit's last.
  void applyStatusToHeroWidget(HeroWidget* widget, int statusType, int power);
  void popStatusEffectText(HeroWidget* widget, int statusType, float delay);
  void onSceneUnitDown(HeroWidget* widget);
  // A unit whose shown HP an impact took to 0 goes down (its pose, then the removal list).
  void fallAfterImpact(HeroWidget* target, bool countering);
  float getEnemyDirection(BattlePlayer* player) const;
  void onShakeRequest(float duration, float x, float y);
  void onDimStageRequest(float duration, int grey, engine::Node* bright);

  BattleStep* mLastPlayedStep = nullptr;
  std::vector<engine::RefPtr<HeroWidget>> mStageWidgets;
  std::vector<HeroWidget*> mRemovalList;
  std::vector<HeroWidget*> mActingWidgets;
  std::vector<HeroWidget*> mReformWidgets;
  std::vector<engine::RefPtr<ProjectileWidget>> mProjectiles;
  FormationTunables mFormation;
  HeroWidgetSettings mHeroSettings;
  engine::Vec2 mCameraHome;
  bool mCameraHomeSet = false;

 private:
  cBattleScene& mScene;
};
