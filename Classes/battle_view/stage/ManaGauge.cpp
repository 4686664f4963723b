/*
 * Turns remaining mana into a clamped fill ratio and a liquid surface height.
 */
#include "battle_view/stage/ManaGauge.h"

#include <algorithm>

ManaGaugeLevel manaGaugeLevel(int remaining, int turnMana, float maxX, float minY, float maxY) {
  ManaGaugeLevel level;
  // 5 of 4 mana stays at 1; a turn mana of 0 skips the division.
  if (turnMana > 0) level.ratio = std::clamp(static_cast<float>(remaining) / static_cast<float>(turnMana), 0.0f, 1.0f);
  level.liquid = {maxX, (1.0f - level.ratio) * minY + level.ratio * maxY};
  return level;
}

float manaFillHeight(float surfaceY, float minY) { return std::max(0.0f, surfaceY - minY); }
