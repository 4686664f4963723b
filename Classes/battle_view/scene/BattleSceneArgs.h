#pragma once
// What a screen that starts a battle hands the battle screen: the mode, the battle file
// or replay, tutorial and background numbers, and per-unit start values. An engine value
// so it can be the screen switch's argument; every holder keeps its own reference.

#include <string>
#include <vector>

#include "battle/players/Guided.h"
#include "engine/core/Ref.h"

namespace BattleMode {
constexpr int PVP = 1;
constexpr int PVPAI = 2;
constexpr int PVE = 3;
constexpr int Practice = 4;
constexpr int Custom = 5;
constexpr int Friend = 6;
constexpr int Tutorial = 7;  // the prepare and result screens only
constexpr int PVEMap = 8;
}  // namespace BattleMode

class BattleSceneArgs : public engine::Ref {
 public:
  // A new record with one reference for the caller (autoreleased), tutorial index -1.
  static BattleSceneArgs* create(bool isStartingPlayer, const std::string& battleFile, const std::string& replayFile,
                                 int battleMode, bool useVariationDeck, int backgroundIndex);

  const HeroInitParams* findHeroInitParams(int heroId, const std::string& playerName) const;
  // Replaces the entries of the same hero and player.
  void addHeroInitParams(const HeroInitParams& params);
  const std::vector<HeroInitParams>& getHeroInitParams() const { return heroInitParams; }

  int battleMode = BattleMode::Custom;
  bool useVariationDeck = false;
  bool isStartingPlayer = true;
  bool skipWalking = false;
  std::string battleFile;
  std::string replayFile;
  int tutorialIndex = -1;
  int backgroundIndex = 0;

 private:
  BattleSceneArgs() = default;
  std::vector<HeroInitParams> heroInitParams;
};
