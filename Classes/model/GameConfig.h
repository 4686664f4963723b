/*
 * Keeps one shared set of tuning numbers in memory and hands them out through const getters.
 * Callers reach the object through Singleton(), load it with fromXml or fromXmlString, and then
 * read it; the class has no setters, so those two loaders are a caller's way to change a value.
 * Plain numbers are returned directly, while the list getters return a fresh copy of the whole
 * list, so a caller may alter its copy without touching the configuration.
 */
#pragma once
// The game's balance numbers that are not per card or per hero, read from
// "data/GameConfig.xml". Every number is 0 and every list empty until the file is read.

#include <string>
#include <vector>

#include "model/ConfigDefs.h"

namespace tinyxml2 {
// Declared by name only, because read() takes the document by reference and a reference needs no
// full type; this header therefore does not have to include tinyxml2 itself.
class XMLDocument;
}

class GameConfig {
 public:
  static GameConfig* Singleton();

  // Reads the file; a missing or malformed file is logged and changes nothing.
  // A missing section keeps its numbers and leaves its list empty.
  bool fromXml(const std::string& path);
  bool fromXmlString(const std::string& xml, const std::string& sourceName);

  int getSystemFriendRefreshSec() const { return mSystemFriendRefreshSec; }
  int getSystemServerCutoffHour() const { return mSystemServerCutoffHour; }
  int getPlayerMaxStamina() const { return mPlayerMaxStamina; }
  // Still 0 before a file has been read, so code that divides by it must run after loading or test
  // for 0 first; integer division by zero is undefined.
  int getPlayerStaminaRecoverSec() const { return mPlayerStaminaRecoverSec; }
  int getPlayerGemsForRefillAllStamina() const { return mPlayerGemsForRefillAllStamina; }
  int getDrawGold1() const { return mDrawGold1; }
  int getDrawGold10() const { return mDrawGold10; }
  int getDrawGem1() const { return mDrawGem1; }
  int getDrawGem10() const { return mDrawGem10; }
  int getLeagueWinScore() const { return mLeagueWinScore; }
  int getLeagueWinScoreOfSteakBonus() const { return mLeagueWinScoreOfSteakBonus; }
  float getLeagueLoseRewardGoldRatio() const { return mLeagueLoseRewardGoldRatio; }
  float getLeagueRaiseLeagueScoreRatio() const { return mLeagueRaiseLeagueScoreRatio; }
  int getLeagueRequireBattleCountForDailyReward() const { return mLeagueRequireBattleCountForDailyReward; }
  // Each call builds a new vector, so begin() and end() taken from two separate calls belong to
  // different lists and must not be compared. Store the result in a local variable before using
  // iterators or keeping a reference to an element. The other list getters behave the same way.
  std::vector<LeagueDef> getLeagueDefs() const { return mLeagueDefs; }
  float getCasualLoseRewardGoldRatio() const { return mCasualLoseRewardGoldRatio; }
  int getCasualRewardGold() const { return mCasualRewardGold; }
  int getCasualRewardExp() const { return mCasualRewardExp; }
  int getDailyRewardWinLeagueBattleRewardRequirement() const { return mDailyRewardWinLeagueBattleRewardRequirement; }
  int getDailyRewardPlayFriendBattleRewardRequirement() const { return mDailyRewardPlayFriendBattleRewardRequirement; }
  float getPVELoseRewardGoldRatio() const { return mPVELoseRewardGoldRatio; }
  std::vector<PVEBattleDef> getPVEBattleDefs() const { return mPVEBattleDefs; }
  float getPVEMapLoseRewardGoldRatio() const { return mPVEMapLoseRewardGoldRatio; }
  std::vector<PVEMapDef> getPVEMapDefs() const { return mPVEMapDefs; }
  std::vector<HeroLevelDef> getHeroLevels() const { return mHeroLevels; }
  std::vector<RankDef> getRankDefs() const { return mRankDefs; }
  int getDustShopDustCost() const { return mDustShopDustCost; }
  int getDustShopTokenPack() const { return mDustShopTokenPack; }
  int getRatingPrizeDust() const { return mRatingPrizeDust; }
  int getShareVideoPrizeGem() const { return mShareVideoPrizeGem; }
  int getMissionPlayBattleGemMaxBattle() const { return mMissionPlayBattleGemMaxBattle; }
  int getMissionPlayBattleGemRewardGem() const { return mMissionPlayBattleGemRewardGem; }
  std::vector<MissionWinBattleGemDef> getMissionWinBattleGemDefs() const { return mMissionWinBattleGemDefs; }

 private:
  // Private, so outside code cannot construct an empty configuration of its own and has to go
  // through Singleton().
  GameConfig() = default;
  void read(const tinyxml2::XMLDocument& document);

  // The initialisers matter: the constructor is defaulted, and a number added here without one
  // would not be sure to read as 0 before loading.
  int mSystemFriendRefreshSec = 0;
  int mSystemServerCutoffHour = 0;
  int mPlayerMaxStamina = 0;
  int mPlayerStaminaRecoverSec = 0;
  int mPlayerGemsForRefillAllStamina = 0;
  int mDrawGold1 = 0;
  int mDrawGold10 = 0;
  int mDrawGem1 = 0;
  int mDrawGem10 = 0;
  int mLeagueWinScore = 0;
  int mLeagueWinScoreOfSteakBonus = 0;
  float mLeagueLoseRewardGoldRatio = 0.0f;
  float mLeagueRaiseLeagueScoreRatio = 0.0f;
  int mLeagueRequireBattleCountForDailyReward = 0;
  // Held by value, so LeagueDef must be a complete type here, which is why ConfigDefs.h is
  // included and not just forward declared.
  std::vector<LeagueDef> mLeagueDefs;
  float mCasualLoseRewardGoldRatio = 0.0f;
  int mCasualRewardGold = 0;
  int mCasualRewardExp = 0;
  int mDailyRewardWinLeagueBattleRewardRequirement = 0;
  int mDailyRewardPlayFriendBattleRewardRequirement = 0;
  float mPVELoseRewardGoldRatio = 0.0f;
  std::vector<PVEBattleDef> mPVEBattleDefs;
  float mPVEMapLoseRewardGoldRatio = 0.0f;
  std::vector<PVEMapDef> mPVEMapDefs;
  std::vector<HeroLevelDef> mHeroLevels;
  std::vector<RankDef> mRankDefs;
  int mDustShopDustCost = 0;
  int mDustShopTokenPack = 0;
  int mRatingPrizeDust = 0;
  int mShareVideoPrizeGem = 0;
  int mMissionPlayBattleGemMaxBattle = 0;
  int mMissionPlayBattleGemRewardGem = 0;
  std::vector<MissionWinBattleGemDef> mMissionWinBattleGemDefs;
};
