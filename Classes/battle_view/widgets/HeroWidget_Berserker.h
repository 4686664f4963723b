#pragma once
// Hero 1008, the Berserker: its Frenzy (skill 100803) runs as `BerserkerFrenzy` on the
// widget's own spinning, looping and closing animations instead of one skill animation
// and its frame events. Its other skills play as usual.

#include <memory>

#include "battle_view/widgets/HeroWidget.h"

class BerserkerFrenzy;

class HeroWidget_Berserker : public HeroWidget {
 public:
  static constexpr int kHeroId = 1008;
  static HeroWidget_Berserker* create(BattleHero* unit, const HeroWidgetSettings& settings);
  ~HeroWidget_Berserker() override;

  void playBattleStep(BattleStep* step) override;
  void goDown() override;
  void update(float dt) override;
  bool isFrenzyRunning() const;

 protected:
  void build() override;

 private:
  HeroWidget_Berserker(BattleHero* unit, const HeroWidgetSettings& settings);
  AnimationItem* makeFrenzyItem(int animationId);
  void onFrenzyEvent(AnimationItem* item, const std::string& name, const std::vector<std::string>* args);
  void onFrenzyEnd();

  std::unique_ptr<AnimationItem> mFrenzySkill, mFrenzyLoop, mFrenzyFinish;
  std::unique_ptr<BerserkerFrenzy> mFrenzy;
  BattleStep* mFrenzyStep = nullptr;
};
