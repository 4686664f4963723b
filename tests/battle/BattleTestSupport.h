#pragma once
// Shared set-up of the battle tests: the content set, stage files, and a small arena of
// two local sides in the middle of a turn for rules fixtures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "model/CardDef.h"

namespace battletest {

// Reads the shipped card and hero files once.
void loadContent();
CustomBattleFile loadStage(const std::string& name);
std::vector<std::string> shippedStages();

// Two local sides built from hero ids (one card per slot), with the first side's turn 1
// begun: ActionTime, nothing drawn yet beyond the opening draws.
class Arena {
 public:
  // With swapped, the rules get the sides in the other order (this device not starting),
  // as the peer device of an online match holds them; the own side still plays first.
  Arena(const std::vector<int>& ownHeroes, const std::vector<int>& enemyHeroes, std::uint64_t seed = 7,
        bool swapped = false);
  ~Arena();
  BattleLogic& logic() { return BattleLogic::Singleton(); }
  BattlePlayer* own = nullptr;
  BattlePlayer* enemy = nullptr;
  BattleHero* ownUnit(int position) const { return own->getHeroArray().at(position); }
  BattleHero* enemyUnit(int position) const { return enemy->getHeroArray().at(position); }
  // A stored card of the definition, owned by the unit.
  SkillCard* card(CardDef* definition, BattleHero* owner);
  // A unit of the definition summoned for the side (row 0: the definition's own), or null.
  BattleHero* summon(BattlePlayer* side, int unitId, int row = 0);
  // Resolves a card at once, as a counter card would be.
  void resolve(SkillCard* card);
};

// Card definitions made in a test: a card id picks the special class.
class CardBuilder {
 public:
  explicit CardBuilder(int cardId, int cost = 1);
  CardBuilder& direct(const char* target, int damage, DamageType type, std::vector<std::string> params = {},
                      const char* name = nullptr, int loop = 1);
  CardBuilder& status(const char* target, StatusEffectType type, int duration, std::vector<std::string> params = {},
                      const char* name = nullptr);
  CardBuilder& summon(const char* target, int unitId, const char* name = nullptr);
  CardBuilder& group(int loop, bool uniqueTarget = false);
  CardDef* build();

 private:
  CardDef* mCard;
  CardActionGroup* mGroup = nullptr;
};

}  // namespace battletest
