#pragma once
// A named in-memory copy of a whole battle, for the computer players' look-ahead and the
// view's card preview. Tasks, ad hoc tasks, the recorder and the random pool are not part
// of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleTypes.h"
#include "battle/rules/Rand48.h"
#include "model/ModelEnums.h"

class BattleHero;
class BattlePlayer;
class SkillCard;

class BattleSnapshot {
 public:
  std::string name;
  int startingPlayerIndex = -1;
  int turn = 0;
  int currentMana = 0;
  BattlePhase phase = BattlePhase::Uninitialized;
  int totalUnitDown = 0;
  int usedCardCount = 0;
  int selectedCardCount = 0;
  int resolveStep = 0;
  int resolveSeqNum = 0;
  int nextResolveNum = 0;
  bool endTurnConfirmed = false;
  bool endTurnComplete = false;
  bool endTurnReviveChecked = false;
  BattlePlayer* activePlayer = nullptr;
  BattlePlayer* winner = nullptr;
  std::vector<std::unique_ptr<BattlePlayer>> players;  // owned copies, engine order
  std::vector<SkillCard*> selectedCards;
  std::vector<SkillCard*> resolvedCards;
  std::vector<BattleHero*> rememberedTargets;  // the last targeting's selection (rule 16)
  // Which units and cards each side held in which lists when the copies were made: a
  // later save under the name writes into the copies while they still match.
  struct Layout {
    PlayerType type;
    std::vector<BattleHero*> units;
    std::vector<SkillCard*> cards;
    std::vector<std::uint64_t> unitCardStamps;  // each unit's card list, by its stamp
    bool matches(const BattlePlayer& player) const;
    void take(const BattlePlayer& player);
  };
  std::vector<Layout> layouts;
  // Set by saveSimulationPoint: a restore takes these random numbers, not the live ones,
  // and leaves the cards' attributes as they were saved.
  bool simulationPoint = false;
  Rand48 simulationRandom;

  ~BattleSnapshot();
};
