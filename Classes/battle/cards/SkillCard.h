#pragma once
// One copy of a card in a battle: it belongs to one unit, moves between deck, hand,
// selection and use, knows its current cost and damage, and runs its definition's
// actions when the rules resolve it. Special rules are subclasses (SpecialCards.h).

#include <cstdint>
#include <string>
#include <vector>

#include "battle/units/CardPlaces.h"
#include "model/CardAction.h"
#include "model/CardDef.h"

class BattleHero;
class BattleStep;
class StatusEffectInstance;

// What running one card action produced.
struct RunSkillResult {
  BattleStep* step = nullptr;
  BattleHero* unit = nullptr;  // summoned or transformed unit
  int totalDamage = 0;         // physical, magical, poison and true damage dealt
  bool extraLoop = false;      // the action group runs one more loop
  bool extraRepeat = false;    // the same action runs once more
  std::vector<class SkillCard*> counterCards;
  std::vector<StatusEffectInstance*> counterStatuses;
};

class SkillCard {
 public:
  explicit SkillCard(CardDef* definition);
  virtual ~SkillCard();
  SkillCard(const SkillCard&) = delete;
  SkillCard& operator=(const SkillCard&) = delete;

  std::string toString() const;
  // The rule's class name, for logs and tests.
  virtual const char* getClassName() const { return "SkillCard"; }
  CardDef* getCardDef() const { return mState.cardDef; }
  int getCardId() const { return mState.cardDef->getCardId(); }

  int getLocation() const { return mState.location; }
  // A listed card moves its unit's counts with it (BattleUnit::countCardPlaces).
  void setLocation(int location) {
    if (mCountedIn) mCountedIn->move(mState.location, mState.revivePending, location, mState.revivePending);
    mState.location = location;
  }
  int getBirthTurn() const { return mState.birthTurn; }
  void setBirthTurn(int turn) { mState.birthTurn = turn; }
  int getInstId() const { return mInstId; }
  void setInstId(int id) { mInstId = id; }
  int getSelectOrder() const { return mState.selectOrder; }
  void setSelectOrder(int order) { mState.selectOrder = order; }
  BattleHero* getOwner() const { return mState.owner; }
  void setOwner(BattleHero* owner) { mState.owner = owner; }
  // Set by the unit that lists the card: counters made on the fly and snapshot copies
  // belong to a unit without being in its list, and count nowhere.
  void countIn(CardPlaces* places) { mCountedIn = places; }
  int getBaseDamage() const { return mState.baseDamage; }
  int getCostReduction() const { return mState.costReduction; }
  // Haste moves the cost by one at most either way, whatever the number of statuses.
  void addCostReduction(int amount);
  int getCostReductionBySkill() const { return mState.costReductionBySkill; }
  bool getRevivePending() const { return mState.revivePending; }
  void setRevivePending(bool pending) {
    if (mCountedIn) mCountedIn->move(mState.location, mState.revivePending, mState.location, pending);
    mState.revivePending = pending;
  }
  bool getManaged() const { return mManaged; }
  // A copy of this card's state through the card factory: a managed copy is stored (and
  // freed) by the factory, an unmanaged one belongs to the caller.
  SkillCard* duplicate(bool managed);
  // When the card last entered its hand: the hand stays in this order.
  long getHandStamp() const { return mState.handStamp; }
  void setHandStamp(long stamp) { mState.handStamp = stamp; }
  void setManaged(bool managed) { mManaged = managed; }

  int getManaCost() const;
  // Boost for a damage type; -1 means the definition's damage type.
  virtual int getBoostDamage(int damageType = -1);
  int getTotalDamage() { return mState.baseDamage + getBoostDamage(-1); }
  virtual int getTargetBasedBonusDamage(BattleHero* /*target*/, const CardAction* /*action*/) { return 0; }

  bool isStunned() const;
  bool isSilenced() const;
  bool isWeaken() const;
  virtual bool isDisabled();
  // True for a card whose isDisabled adds a rule of its own to the statuses' (callers that
  // read the statuses once for all of a unit's cards ask isDisabled of these).
  virtual bool hasOwnDisableRule() const { return false; }
  void resetStatusBoost() { mState.costReduction = 0; }

  // Hooks the rules call; the base does nothing.
  virtual void beforeSelection() {}
  virtual void preResolveCard() {}
  // The base keeps no attributes to refresh; its first call marks the card so, and the
  // side's refresh after every snapshot restore passes such cards by.
  virtual void updateAttributes() { mPlainAttributes = true; }
  bool refreshesAttributes() const { return !mPlainAttributes; }
  virtual void onLocationChanged() {}
  // As updateAttributes: the base's first call marks the card as one that ignores the side's
  // selection, and the rules pass such cards by when a selection changes.
  virtual void onSelectionChanged() { mIgnoresSelection = true; }
  bool watchesSelection() const { return !mIgnoresSelection; }
  virtual void evaluateStat() {}

  virtual RunSkillResult runSkill(int resolveSeq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                  bool record);

  // Takes every piece of state a snapshot must bring back, special counters included.
  void copyFrom(const SkillCard& other) { mState = other.mState; }
  std::uint64_t hashState(std::uint64_t seed) const;

  // The step record with that resolve sequence and number, made and recorded when absent.
  BattleStep* getBattleStep(int resolveSeq, int stepNum);

 protected:
  // The base behaviour of runSkill, for special cards that run it on changed inputs.
  RunSkillResult runBaseSkill(int resolveSeq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                              bool record);
  // Special cards change what an action does through these instead of writing into
  // the shared definitions, which the screens read at the same time.
  virtual int damageFor(const CardDirectAction* action) const { return action->getDamage(); }
  virtual DamageType damageTypeFor(const CardDirectAction* action) const { return action->getDamageType(); }
  virtual int summonUnitIdFor(const CardSummonAction* action) const { return action->getSummonUnitId(); }
  // Parameter 0 and 1 of the direct action (P), of the direct damage action (Q) and of
  // the action being run (A).
  int paramP(int position) const;
  int paramQ(int position) const;
  static int paramA(const CardAction* action, int position) { return action ? action->getParamInt(position) : 0; }
  void setCostReductionBySkill(int amount) { mState.costReductionBySkill = amount; }

  // Everything a snapshot brings back, in one block: a restore copies it for every card of
  // both sides after every simulated order. The counters and remembered values of the
  // special rules are here too, so that snapshots copy and hash them without knowing the
  // subclass.
  struct State {
    CardDef* cardDef;
    BattleHero* owner = nullptr;
    long handStamp = 0;
    int location = CardLocation::Deck;
    int birthTurn = -1;
    int selectOrder = -1;
    int baseDamage = 0;
    int costReduction = 0;
    int costReductionBySkill = 0;
    int counter = 0;
    int remembered = 0;
    bool revivePending = false;
    bool flag = false;
  } mState;

 private:
  int mInstId = -1;
  bool mManaged = true;
  bool mPlainAttributes = false;
  bool mIgnoresSelection = false;
  CardPlaces* mCountedIn = nullptr;
};
