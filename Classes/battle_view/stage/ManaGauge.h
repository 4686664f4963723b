#pragma once
// Where the mana gauge's liquid stands for the own player's remaining mana: its top rises
// from the gauge's bottom (no mana left) to its top (all of the turn's mana left).

#include "engine/scene/Geometry.h"

struct ManaGaugeLevel {
  float ratio = 0;  // remaining / the turn's mana, 0..1 (0 for a turn without mana)
  engine::Vec2 liquid;
};

ManaGaugeLevel manaGaugeLevel(int remaining, int turnMana, float maxX, float minY, float maxY);

// How far the liquid reaches down from its surface: to the gauge's bottom and no further,
// so that it never shows below the gauge, clipped or not.
float manaFillHeight(float surfaceY, float minY);
