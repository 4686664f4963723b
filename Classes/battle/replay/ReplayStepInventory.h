#pragma once
// Replay files: per turn, the ids of the cards drawn and used. Optional attributes carry
// what playing a battle back needs beyond that (the seed, the random pool, the penalty
// card of a turn); readers that do not know them ignore them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"

class ReplayStepInventory {
 public:
  static ReplayStepInventory& Singleton();

  bool fromXml(const std::string& fileName);
  bool fromXmlString(const std::string& text, const std::string& sourceName);
  const ReplayStep* find(int turnId) const;
  void clear();
  int size() const { return static_cast<int>(mSteps.size()); }
  const std::string& getFileName() const { return mFileName; }
  void setTeamHeros(int teamIndex, const std::vector<int>& heroIds);

  bool hasSeed() const { return mHasSeed; }
  std::uint64_t getSeed() const { return mSeed; }
  const std::string& getPool() const { return mPool; }

  // The document of a battle's records (with the optional seed and pool).
  static std::string toXml(const std::vector<ReplayStep>& steps, std::uint64_t seed, const std::string& pool);

 private:
  std::map<int, ReplayStep> mSteps;
  std::string mFileName;
  std::vector<int> mTeams[2];
  bool mHasSeed = false;
  std::uint64_t mSeed = 0;
  std::string mPool;
};
