#pragma once
// Turns a card action's target entry (side, row, rule) into the units it hits.

#include <vector>

#include "model/ModelEnums.h"

class BattleHero;
class BattlePlayer;
class CardAction;
class SkillCard;

// One targeting request; one request serves every action of a card resolution.
class ResolveArgs {
 public:
  void init(const CardAction* action, SkillCard* card, bool resetIgnored);
  void init(BattleHero* owner, int rule, int team, int region);

  const CardAction* getAction() const { return mAction; }
  SkillCard* getCard() const { return mCard; }
  BattleHero* getCardOwner() const { return mOwner; }
  int rule = -1;
  int team = -1;
  int region = -1;
  std::vector<BattleHero*> candidates;
  std::vector<BattleHero*> selected;
  std::vector<BattleHero*> ignored;

  bool isIgnoreTarget(const BattleHero* unit) const;
  bool isSelectionDiff(const std::vector<BattleHero*>& list) const;
  void copySelectedToIgnoreList();
  void moveSelectedToIgnoreList();
  void sortCandidates();

 private:
  const CardAction* mAction = nullptr;
  SkillCard* mCard = nullptr;
  BattleHero* mOwner = nullptr;
};

namespace TargetingLogic {
// Fills the request's selected list; returns its size.
int resolve(ResolveArgs& request);
// The units the last completed request selected (rule 16).
std::vector<BattleHero*>& rememberedTargets();
}  // namespace TargetingLogic

const char* TargetingRule_ToString(int rule);
