#pragma once
// Makes the stage widget of a unit: most units get the plain `HeroWidget`; the few whose
// skills are shown in a way of their own get their subclass.

class BattleHero;
class HeroWidget;
struct HeroWidgetSettings;

class HeroWidgetFactory {
 public:
  static HeroWidget* create(BattleHero* unit, const HeroWidgetSettings& settings);
};
