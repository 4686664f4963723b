/*
 * Chooses the widget class by the unit's definition id, with the plain widget for every id not
 * listed.
 */
#include "battle_view/widgets/HeroWidgetFactory.h"

#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/HeroWidget_Berserker.h"
#include "battle_view/widgets/InstantSkillHeroWidgets.h"

HeroWidget* HeroWidgetFactory::create(BattleHero* unit, const HeroWidgetSettings& settings) {
  // A null unit is looked up as id 0 instead of being dereferenced, and is still passed on.
  switch (unit ? unit->getDefId() : 0) {
    case HeroWidget_Berserker::kHeroId:
      return HeroWidget_Berserker::create(unit, settings);
    case HeroWidget_Corpse::kUnitId:
      return HeroWidget_Corpse::create(unit, settings);
    case HeroWidget_SkyDisciple::kHeroId:
      return HeroWidget_SkyDisciple::create(unit, settings);
    default:
      return HeroWidget::create(unit, settings);
  }
}
