#pragma once
// Card actions: what a card does when it resolves. A card holds ordered action groups,
// each run `loop` times; each action names a shared target entry that tells the battle
// rules which units it hits.

#include <string>
#include <vector>

#include "model/ModelEnums.h"

// A named targeting entry of the card file, shared by every action that names it.
class CardActionTarget {
 public:
  CardActionTarget(std::string name, TargetingTeam team, StageRegion region, TargetingRule rule)
      : mName(std::move(name)), mTeam(team), mRegion(region), mRule(rule) {}

  const std::string& getName() const { return mName; }
  TargetingTeam getTeam() const { return mTeam; }
  StageRegion getRegion() const { return mRegion; }
  TargetingRule getRule() const { return mRule; }

 private:
  std::string mName;
  TargetingTeam mTeam;
  StageRegion mRegion;
  TargetingRule mRule;
};

class CardAction {
 public:
  CardAction(CardActionType type, const CardActionTarget* target) : mType(type), mTarget(target) {}
  virtual ~CardAction() = default;

  CardAction(const CardAction&) = delete;
  CardAction& operator=(const CardAction&) = delete;

  int getIndex() const { return mIndex; }
  const std::string& getName() const { return mName; }
  CardActionType getType() const { return mType; }
  // Null when the action names no target entry: it then selects nothing.
  const CardActionTarget* getTarget() const { return mTarget; }
  // How many times one execution of the action runs the target selection.
  int getTargetLoop() const { return mTargetLoop; }
  std::vector<std::string> getParams() const { return mParams; }
  const std::vector<std::string>& params() const { return mParams; }

  std::size_t getParamCount() const { return mParams.size(); }
  // The parameter text; empty beyond the list.
  std::string getParam(std::size_t position) const;
  // The parameter read as a decimal number; 0 when empty or beyond the list.
  int getParamInt(std::size_t position) const;
  float getParamFloat(std::size_t position) const;
  // Replaces the parameter, first appending empty ones until the position exists.
  void setParam(std::size_t position, std::string text);
  void setParamInt(std::size_t position, int value);
  void addParam(std::string text) { mParams.push_back(std::move(text)); }

  void setIndex(int index) { mIndex = index; }
  void setName(std::string name) { mName = std::move(name); }
  void setTargetLoop(int loop) { mTargetLoop = loop; }

 private:
  int mIndex = 0;
  std::string mName;
  CardActionType mType;
  const CardActionTarget* mTarget;
  int mTargetLoop = 1;
  std::vector<std::string> mParams;
};

// Deals damage or heals (element `damage`).
class CardDirectAction : public CardAction {
 public:
  explicit CardDirectAction(const CardActionTarget* target) : CardAction(CardActionType::Direct, target) {}

  int getDamage() const { return mDamage; }
  void setDamage(int damage) { mDamage = damage; }
  DamageType getDamageType() const { return mDamageType; }
  void setDamageType(DamageType type) { mDamageType = type; }

 private:
  int mDamage = 0;
  DamageType mDamageType = DamageType::Physical;
};

// Applies a status effect (element `status`).
class CardEffectAction : public CardAction {
 public:
  explicit CardEffectAction(const CardActionTarget* target) : CardAction(CardActionType::StatusEffect, target) {}

  StatusEffectType getEffectId() const { return mEffectId; }
  void setEffectId(StatusEffectType id) { mEffectId = id; }
  int getDuration() const { return mDuration; }
  void setDuration(int turns) { mDuration = turns; }

 private:
  StatusEffectType mEffectId = StatusEffectType::None;
  int mDuration = 0;
};

// Summons a unit (element `summon`).
class CardSummonAction : public CardAction {
 public:
  explicit CardSummonAction(const CardActionTarget* target) : CardAction(CardActionType::Summon, target) {}

  int getSummonUnitId() const { return mSummonUnitId; }
  void setSummonUnitId(int id) { mSummonUnitId = id; }

 private:
  int mSummonUnitId = 0;
};

// Turns the caster into another unit (element `transform`).
class CardTransformAction : public CardAction {
 public:
  explicit CardTransformAction(const CardActionTarget* target) : CardAction(CardActionType::Transform, target) {}

  int getFinalUnitId() const { return mFinalUnitId; }
  void setFinalUnitId(int id) { mFinalUnitId = id; }

 private:
  int mFinalUnitId = 0;
};

// Brings back the unit a corpse placeholder stands for (element `revive`).
class CardReviveAction : public CardAction {
 public:
  explicit CardReviveAction(const CardActionTarget* target) : CardAction(CardActionType::Revive, target) {}
};

// One `action` element of a card: its actions run in order, `loop` times.
class CardActionGroup {
 public:
  CardActionGroup(int loop, bool uniqueTarget) : mLoop(loop < 1 ? 1 : loop), mUniqueTarget(uniqueTarget) {}
  ~CardActionGroup();

  CardActionGroup(const CardActionGroup&) = delete;
  CardActionGroup& operator=(const CardActionGroup&) = delete;

  int getLoop() const { return mLoop; }
  // Units already hit by the group are not selected again while the card resolves.
  bool getUniqueTarget() const { return mUniqueTarget; }
  // Read in place, like the other list getters of the definitions: valid while the
  // definition lives (reading the file again makes new definitions, it never edits these).
  const std::vector<CardAction*>& getActions() const { return mActions; }

  // Takes ownership.
  void addAction(CardAction* action) { mActions.push_back(action); }

 private:
  int mLoop;
  bool mUniqueTarget;
  std::vector<CardAction*> mActions;
};
