/*
 * Holds what a resolution did as plain data and hands it on in order. A BattleStep carries a card
 * and a list of impacts; each impact points back to its step, names the units, amounts and flags
 * of one effect, and can lead to counter steps. A step is filled through createImpact or the add
 * methods built on it, queued with the recorder's add and taken with pop. Units, cards and actions
 * are only pointed to, not owned.
 */
#pragma once
// What a resolution recorded for the view to animate: steps with their impacts, queued in
// the recorder. Nothing is recorded in simulation mode.

#include <vector>

#include "model/CardAction.h"

class BattleHero;
class BattleStep;
class SkillCard;

struct AttachedAnimationArgs {
  int animationId = -1;
  bool above = true;
  bool loop = false;
  std::vector<BattleHero*> units;
};

class BattleImpact {
 public:
  BattleStep* getStep() const { return mStep; }
  BattleHero* getSource() const { return mSource; }
  void setSource(BattleHero* unit) { mSource = unit; }
  BattleHero* getTarget() const { return mTarget; }
  void setTarget(BattleHero* unit) { mTarget = unit; }
  BattleHero* getSummonUnit() const { return mSummonUnit; }
  void setSummonUnit(BattleHero* unit) { mSummonUnit = unit; }
  BattleHero* getUnSummonTarget() const { return mUnSummonTarget; }
  void setUnSummonTarget(BattleHero* unit) { mUnSummonTarget = unit; }
  BattleHero* getTransformUnit() const { return mTransformUnit; }
  void setTransformUnit(BattleHero* unit) { mTransformUnit = unit; }
  BattleHero* getReviveUnit() const { return mReviveUnit; }
  void setReviveUnit(BattleHero* unit) { mReviveUnit = unit; }

  // Hands out the list itself, so a caller can change it in place; the steps in it belong to the
  // step pool, not to this impact.
  std::vector<BattleStep*>& getCounterSteps() { return mCounterSteps; }
  bool barrier = false;
  bool killingBlow = false;
  bool shot = false;
  bool counterDamage = false;
  bool targetImmune = false;
  int resolveStep = 0;
  int damageAmount = 0;
  // The value an impact keeps until setDamageHeal; addStatusImpact and addSummonImpact leave it
  // so, with damageAmount 0.
  int damageType = 5;
  int statusValue = 0;
  int statusType = 0;
  const CardAction* action = nullptr;
  AttachedAnimationArgs attached;

  // False without a target, so an impact with neither unit set, where both pointers are null and
  // equal, does not count.
  bool isSelfDamage() const { return mTarget && mTarget == mSource; }
  void setEffect(int type, int value) {
    statusType = type;
    statusValue = value;
  }
  void setDamageHeal(int type, int amount) {
    damageType = type;
    damageAmount = amount;
  }

  static BattleImpact* create(BattleStep* step);
  static void ReleaseAllocations();

 private:
  BattleStep* mStep = nullptr;
  std::vector<BattleStep*> mCounterSteps;
  BattleHero* mSource = nullptr;
  BattleHero* mTarget = nullptr;
  BattleHero* mSummonUnit = nullptr;
  BattleHero* mUnSummonTarget = nullptr;
  BattleHero* mTransformUnit = nullptr;
  BattleHero* mReviveUnit = nullptr;
};

class BattleStep {
 public:
  static BattleStep* create(SkillCard* card);
  // Makes a step without a card. A literal 0 picks this overload, not a null card: create(0) gives
  // step number 0.
  static BattleStep* create(int stepNum);
  static void ReleaseAllocations();
  static int getInstanceCount();

  bool getManualTrigger() const { return mManualTrigger; }
  void setManualTrigger(bool on) { mManualTrigger = on; }
  bool getDummy() const { return mDummy; }
  void setDummy(bool on) { mDummy = on; }
  bool getResolved() const { return mResolved; }
  void setResolved(bool on) { mResolved = on; }
  int getResolveSeq() const { return mResolveSeq; }
  void setResolveSeq(int seq) { mResolveSeq = seq; }
  int getStepNum() const { return mStepNum; }
  void setStepNum(int num) { mStepNum = num; }
  SkillCard* getCard() const { return mCard; }
  void setCard(SkillCard* card) { mCard = card; }
  // createImpact may reallocate this list, so iterators into it don't survive adding an impact;
  // the reference itself does.
  const std::vector<BattleImpact*>& getImpacts() const { return mImpacts; }

  BattleImpact* createImpact(const CardAction* action);
  BattleImpact* addStatusImpact(const CardAction* action, BattleHero* target, int statusType, int value);
  BattleImpact* addDirectImpact(const CardAction* action, BattleHero* source, BattleHero* target, int damageType,
                                int amount);
  BattleImpact* addSummonImpact(const CardAction* action, BattleHero* unit);
  BattleImpact* addTransformImpact(const CardAction* action, BattleHero* unit);
  BattleImpact* addReviveImpact(const CardAction* action, BattleHero* unit);
  bool isKillingBlow() const;

 private:
  // Private, so a new step comes from create, which puts it in the pool that later frees it.
  BattleStep() = default;
  bool mManualTrigger = false;
  bool mDummy = false;
  bool mResolved = false;
  int mResolveSeq = 0;
  int mStepNum = -1;
  SkillCard* mCard = nullptr;
  std::vector<BattleImpact*> mImpacts;
};

// First in, first out; the view (or the driver) takes the steps in order. The steps wait
// in one list read from mFirst on, emptied whenever the reader catches up, so that a
// battle's thousands of steps pass through the same memory.
class BattleRecorder {
 public:
  static BattleRecorder& Singleton();
  void add(BattleStep* step) { mSteps.push_back(step); }
  bool available() const { return mFirst < mSteps.size(); }
  BattleStep* peek() const { return available() ? mSteps[mFirst] : nullptr; }
  BattleStep* pop();
  // The newest step still waiting; null once the reader has caught up.
  BattleStep* back() const { return available() ? mSteps.back() : nullptr; }
  BattleStep* find(int resolveSeq, int stepNum) const;
  // Drops the pointers, not the steps, which live on in their pool. Both members are reset
  // together: a leftover mFirst would hide the next steps added and make size wrong.
  void clear() {
    mSteps.clear();
    mFirst = 0;
  }
  int size() const { return static_cast<int>(mSteps.size() - mFirst); }

 private:
  std::vector<BattleStep*> mSteps;
  std::size_t mFirst = 0;  // the oldest step not yet taken
};
