#pragma once
// Records of the game configuration file: hero levels, leagues, practice battles,
// campaign map pages, ranking prize bands and gem missions. Plain copyable values.

#include <string>
#include <vector>

#include "model/RecordField.h"

class HeroLevelDef {
  QUELLMOOR_FIELD(int, HeroLevel, 0)
  // Experience needed to complete this level.
  QUELLMOOR_FIELD(int, ExpRequire, 0)
};

class LeagueDef {
  QUELLMOOR_FIELD(int, LeagueId, 0)
  QUELLMOOR_FIELD(std::string, Name, "")
  QUELLMOOR_FIELD(int, ScoreRequirement, 0)
  // Points a lost match costs.
  QUELLMOOR_FIELD(int, LoseScore, 0)
  QUELLMOOR_FIELD(int, DailyGold, 0)
  QUELLMOOR_FIELD(int, DailyGem, 0)
  QUELLMOOR_FIELD(int, DailyToken, 0)
  // Paid when the league is reached for the first time.
  QUELLMOOR_FIELD(int, PrizeGold, 0)
  QUELLMOOR_FIELD(int, PrizeGem, 0)
  QUELLMOOR_FIELD(int, PrizeDust, 0)
  // Of a won match.
  QUELLMOOR_FIELD(int, RewardGold, 0)
  QUELLMOOR_FIELD(int, RewardExp, 0)
  QUELLMOOR_FIELD(int, AILevel, 0)
  // Seconds before the computer replaces a missing opponent.
  QUELLMOOR_FIELD(int, AIReplaceSec, 0)
};

// A practice battle.
class PVEBattleDef {
  QUELLMOOR_FIELD(int, BattleId, 0)
  QUELLMOOR_FIELD(int, LeagueRequirement, 0)
  QUELLMOOR_FIELD(int, PrizeHeroId, 0)
  QUELLMOOR_FIELD(int, PrizeToken, 0)
  QUELLMOOR_FIELD(int, RewardGold, 0)
  QUELLMOOR_FIELD(int, RewardExp, 0)
  // A stage file name.
  QUELLMOOR_FIELD(std::string, File, "")
};

// One battle of a campaign map page; battle k of page p has the id 12 * (p - 1) + k.
class PVEMapBattleDef {
  QUELLMOOR_FIELD(int, BattleId, 0)
  // The battle that must be cleared first; 0 for none.
  QUELLMOOR_FIELD(int, BattleIdRequirement, 0)
  QUELLMOOR_FIELD(int, PrizeHeroId, 0)
  QUELLMOOR_FIELD(int, PrizeToken, 0)
  QUELLMOOR_FIELD(int, PrizeGem, 0)
  // The 1-based card slot of the prize hero whose card is won; 0 for none.
  QUELLMOOR_FIELD(int, PrizeCardNum, 0)
  QUELLMOOR_FIELD(int, RewardGold, 0)
  QUELLMOOR_FIELD(int, RewardExp, 0)
  // The battle file's name under "data/pveMap".
  QUELLMOOR_FIELD(std::string, File, "")
  QUELLMOOR_FIELD(int, StaminaCost, 0)
};

// One campaign map page.
class PVEMapDef {
  QUELLMOOR_FIELD(int, Page, 0)
  // The league id that unlocks the page.
  QUELLMOOR_FIELD(int, LeagueRequirement, 0)
  QUELLMOOR_FIELD(std::vector<PVEMapBattleDef>, PVEMapBattleDefs, {})
};

// A ranking prize band.
class RankDef {
  QUELLMOOR_FIELD(int, Start, 0)
  QUELLMOOR_FIELD(int, End, 0)
  QUELLMOOR_FIELD(int, PrizeGem, 0)
};

// A win-battles mission.
class MissionWinBattleGemDef {
  QUELLMOOR_FIELD(int, MissionId, 0)
  QUELLMOOR_FIELD(int, WinGame, 0)
  QUELLMOOR_FIELD(int, HeroId, 0)
  QUELLMOOR_FIELD(int, RewardGem, 0)
};
