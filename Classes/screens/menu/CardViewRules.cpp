/*
 * Maps card, hero and unit data to image names, text keys and numbers for display. The functions
 * keep no state, and values without a picture or text mostly give an empty string, which the
 * caller has to handle.
 */
#include "screens/menu/CardViewRules.h"

#include "model/CardAction.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"

namespace card_view {

constexpr int kSummonerCardId = 101604;

std::string frameColour(HeroClassType classType) {
  switch (classType) {
    case HeroClassType::Basic:
      return "brown";
    case HeroClassType::Rare:
      return "blue";
    case HeroClassType::Dust:
      return "red";
    default:
      return "";
  }
}

std::string starImage(int stars) {
  if (stars == 1) return "1star.png";
  if (stars == 2) return "2stars.png";
  return "";
}

// Complements starImage(): three stars give an empty star image there and "3s_" here.
std::string topFramePrefix(int stars) { return stars == 3 ? "3s_" : ""; }

bool isSummonCard(const CardDef& card) {
  // The id test lets this one card count as a summon card whatever its skill type is.
  return card.getSkillType() == SkillType::Summon || card.getCardId() == kSummonerCardId;
}

const HeroDef* summonedUnit(const CardDef& card) {
  int unitId = 0;
  // A summon action takes precedence: if it carries unit id 0, the result is null and the
  // transform action is not tried.
  if (const CardSummonAction* summon = card.getSummonAction()) {
    unitId = summon->getSummonUnitId();
  } else if (const auto* transform =
                 dynamic_cast<const CardTransformAction*>(card.findAction(CardActionType::Transform, "transform"))) {
    unitId = transform->getFinalUnitId();
  }
  return unitId ? HeroDefInventory::Singleton()->find(unitId) : nullptr;
}

int summonedAttack(const HeroDef& unit) {
  // Either step may be missing, the slot-0 card or its direct damage action, and both cases end in
  // 0.
  const CardDef* first = unit.getCard(0);
  const CardDirectAction* damage = first ? first->getDirectDamageAction() : nullptr;
  return damage ? damage->getDamage() : 0;
}

std::string unitKindKey(UnitType type) {
  switch (type) {
    case UnitType::Trap:
      return "BATTLE_UNIT_TYPE_TRAP";
    case UnitType::Totem:
      return "BATTLE_UNIT_TYPE_TOTEM";
    case UnitType::Vardin:
      return "BATTLE_UNIT_TYPE_VARDIN";
    // Any other unit type is shown as a creature, so this key is not empty, unlike positionKey().
    default:
      return "BATTLE_UNIT_TYPE_CREATURE";
  }
}

std::string positionKey(int heroPosition) {
  switch (heroPosition) {
    case 1:
      return "UI_CHARACTER_SCREEN_FRONT";
    case 2:
      return "UI_CHARACTER_SCREEN_MID";
    case 3:
      return "UI_CHARACTER_SCREEN_BACK";
    default:
      return "";
  }
}

}  // namespace card_view
