#pragma once
// Image and animation paths derived from ids.

#include <string>

// "image/Battle/status_icons/<file>" for the shown status types, empty for the others.
std::string getStatusIconFile(int statusType);
// The animation id of a status's icon on a unit, -1 for types without one.
int getStatusEffectIconAnimeId(int statusType);
// The sprite-sheet description of a unit animation, under "image".
std::string getHeroAnimationPlist(int animationId);
