/*
 * Works out a card's texts and colours from plain numbers, touching no widget. The cost is always
 * filled in; the damage part returns as soon as its case is settled.
 */
#include "battle_view/widgets/CardFace.h"

#include "engine/core/Format.h"

CardFace computeCardFace(int printedCost, int currentCost, CardDamagePresent present, bool damagesEnemies,
                         int baseDamage, int boost) {
  CardFace face;
  face.costText = engine::stringFormat("%d", currentCost);
  // For a printed cost of 3, a current 4 shows yellow, 2 green and 3 white.
  face.costColor = currentCost > printedCost   ? engine::Color3B(255, 255, 64)
                   : currentCost < printedCost ? engine::Color3B(128, 255, 128)
                                               : engine::Color3B::WHITE;
  face.damageColor = engine::Color3B::WHITE;
  if (present == CardDamagePresent::None) return face;
  if (present == CardDamagePresent::Variable) {
    face.damageVisible = true;
    face.damageText = std::string(1, '?');
    return face;
  }
  // The damage panel stays hidden for a card that hurts no enemy.
  if (!damagesEnemies) return face;
  face.damageVisible = true;
  // A base of 5 with a boost of 2 shows a green 7.
  if (boost >= 1) {
    face.damageText = engine::stringFormat("%d", baseDamage + boost);
    face.damageColor = engine::Color3B(128, 255, 128);
  } else {
    face.damageText = engine::stringFormat("%d", baseDamage);
  }
  return face;
}
