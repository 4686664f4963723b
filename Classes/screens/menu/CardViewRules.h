#pragma once
// What a card view shows of a card, worked out without nodes: the frame colour of its
// hero's class, the star image, the summon block's unit and texts.

#include <string>

#include "model/ModelEnums.h"

class CardDef;
class HeroDef;

namespace card_view {

// "brown", "blue", "red"; empty for another class.
std::string frameColour(HeroClassType classType);
// "1star.png", "2stars.png", or empty (none, or three stars: the "3s_" top frame shows them).
std::string starImage(int stars);
// "3s_" for a three-star card.
std::string topFramePrefix(int stars);
// Skill type 5, or the one card every summoner knows as such.
bool isSummonCard(const CardDef& card);
// The unit a summon card brings: its summon action's, else its "transform" action's; null
// when neither names a known hero definition.
const HeroDef* summonedUnit(const CardDef& card);
// The direct damage of the unit's slot-0 card; 0 without one.
int summonedAttack(const HeroDef& unit);
// "userInterface" keys of the unit kind and of its standing row (empty: none).
std::string unitKindKey(UnitType type);
std::string positionKey(int heroPosition);

}  // namespace card_view
