/*
 * Gathers plain display data for a unit's popup; the turns in `statuses` are not used, only the
 * types, in ascending order as the map keeps them.
 */
#include "battle_view/preview/HeroPopup.h"

#include "battle/units/BattleUnit.h"
#include "engine/core/Format.h"
#include "model/AssetPaths.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"

HeroPopupContent describeHeroPopup(const BattleHero& unit, const std::map<int, int>& statuses, float widgetX,
                                   float windowWidth, float topPadding, float itemHeight) {
  HeroPopupContent content;
  content.name = unit.getHeroDef() ? getHeroName(unit.getHeroDef()->getId()) : std::string();
  content.life = engine::stringFormat("%d / %d", unit.getHP(), unit.getMaxHP());
  for (const auto& [type, turns] : statuses) {
    (void)turns;
    const std::string icon = getStatusIconFile(type);
    const std::string desc = getStatusEffectDesc(type);
    if (icon.empty() || desc.empty()) continue;
    // Counts the items kept so far, so a skipped status leaves no gap.
    const float k = static_cast<float>(content.items.size());
    content.items.push_back({type, icon, desc, -(topPadding + k * itemHeight)});
  }
  // In a window 1334 wide, a widget at 300 gives 560 and one at 900 gives 640.
  content.x = widgetX < windowWidth / 2 ? widgetX + 260 : widgetX - 260;
  return content;
}
