#pragma once
// The numbers a skill card shows and their colours: the mana cost against the printed
// one, and the damage panel by the card's damage presentation.

#include <string>

#include "engine/scene/Color.h"
#include "model/ModelEnums.h"

struct CardFace {
  std::string costText;
  engine::Color3B costColor;
  bool damageVisible = false;
  std::string damageText;
  engine::Color3B damageColor;
};

CardFace computeCardFace(int printedCost, int currentCost, CardDamagePresent present, bool damagesEnemies,
                         int baseDamage, int boost);
