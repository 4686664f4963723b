/*
 * Builds the argument record for a battle and keeps per-unit start values keyed by hero id and
 * player name together. Adding drops an equal pair first, so a lookup matches at most one entry.
 */
#include "battle_view/scene/BattleSceneArgs.h"

#include <algorithm>

BattleSceneArgs* BattleSceneArgs::create(bool isStartingPlayer, const std::string& battleFile,
                                         const std::string& replayFile, int battleMode, bool useVariationDeck,
                                         int backgroundIndex) {
  auto* args = new BattleSceneArgs();
  args->isStartingPlayer = isStartingPlayer;
  args->battleFile = battleFile;
  args->replayFile = replayFile;
  args->battleMode = battleMode;
  args->useVariationDeck = useVariationDeck;
  args->backgroundIndex = backgroundIndex;
  // Balances the reference from new, so a holder that needs the record beyond the current pool
  // drain must retain it.
  args->autorelease();
  return args;
}

const HeroInitParams* BattleSceneArgs::findHeroInitParams(int heroId, const std::string& playerName) const {
  for (const HeroInitParams& params : heroInitParams)
    if (params.heroId == heroId && params.playerName == playerName) return &params;
  return nullptr;
}

void BattleSceneArgs::addHeroInitParams(const HeroInitParams& params) {
  std::erase_if(heroInitParams, [&](const HeroInitParams& held) {
    return held.heroId == params.heroId && held.playerName == params.playerName;
  });
  heroInitParams.push_back(params);
}
