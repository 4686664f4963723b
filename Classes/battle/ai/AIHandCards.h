#pragma once
// What the computer players weigh: the value of a side (summed over its units) and one
// candidate turn (which heroes draw, which cards are played in which order).

#include <cstddef>
#include <string>
#include <vector>

#include "battle/units/StatusEffect.h"

class BattleHero;
class BattlePlayer;
class SkillCard;

struct cBattleUnitValuable {
  int hp = 0;
  int pdef = 0;
  int mdef = 0;
  int immunePhyAtt = 0;
  int dead = 0;
  int poisoned = 0;
  int unusableHand = 0;
  int hand = 0;
  int unusableDeck = 0;
  int deck = 0;
  int counterAtt = 0;
  int status[kStatusEffectTypeCount] = {};

  void clear() { *this = cBattleUnitValuable{}; }
  void setValue(const BattleHero& unit);
  // Adds one unit's values (setValue without the clearing).
  void addUnit(const BattleHero& unit);
  void addSide(const BattlePlayer& player);
  cBattleUnitValuable& operator+=(const cBattleUnitValuable& other);
  cBattleUnitValuable operator-(const cBattleUnitValuable& other) const;
  std::string printAllValue() const;
};

struct cAIHandCards {
  std::vector<int> drawSequence;  // hero unit indexes, one per draw
  std::vector<int> uses;          // card ids in play order
  std::vector<SkillCard*> cards;  // in play order
  int index = -1;
  float score = 0.0f;
  int manaUsed = 0;
  int manaLeft = 0;
  bool selfWipedOut = false;
  bool opponentWipedOut = false;
  cBattleUnitValuable selfBefore, selfAfter, opponentBefore, opponentAfter;

  // Candidates are pooled per thread: a decision lists up to thousands of them, and a
  // recycled one keeps the room its vectors had.
  static cAIHandCards* create();
  // Clears it and gives it back to the pool; the four side values are left as they are,
  // since a simulation writes all four before anything reads them (a pooled candidate
  // holds the last ones until then).
  void recycle();
  // Candidates this thread has allocated so far, pooled or in use.
  static int getAllocCount();
};

// Candidates taken from the pool for one decision, all given back when it goes.
class cAIHandCardsList {
 public:
  cAIHandCardsList() = default;
  ~cAIHandCardsList() { clear(); }
  cAIHandCardsList(const cAIHandCardsList&) = delete;
  cAIHandCardsList& operator=(const cAIHandCardsList&) = delete;
  cAIHandCards& add() { return *mItems.emplace_back(cAIHandCards::create()); }
  void clear() {
    for (cAIHandCards* item : mItems) item->recycle();
    mItems.clear();
  }
  // Keeps the items the predicate holds for, in order; the others go back to the pool.
  template <typename Keep>
  void keepIf(Keep keep) {
    std::size_t kept = 0;
    for (cAIHandCards* item : mItems) {
      if (keep(*item))
        mItems[kept++] = item;
      else
        item->recycle();
    }
    mItems.resize(kept);
  }
  std::vector<cAIHandCards*>& items() { return mItems; }
  std::size_t size() const { return mItems.size(); }
  cAIHandCards& operator[](std::size_t i) { return *mItems[i]; }

 private:
  std::vector<cAIHandCards*> mItems;
};
