#pragma once
// Behaviour of a unit without cards: told of unit deaths and card resolutions.

#include <map>
#include <memory>
#include <mutex>
#include <string>

class BattleHero;
class BattleUnit;
class SkillCard;

class PassiveSkill {
 public:
  PassiveSkill(std::string name, BattleHero* owner) : mName(std::move(name)), mOwner(owner) {}
  virtual ~PassiveSkill() = default;
  const std::string& getName() const { return mName; }
  BattleHero* getOwner() const { return mOwner; }
  void setOwner(BattleHero* owner) { mOwner = owner; }

  virtual void onUnitDown(BattleUnit* /*fallen*/) {}
  virtual void onPreResolveCard(SkillCard* /*card*/) {}
  virtual void onPostResolveCard(BattleHero* /*hero*/, SkillCard* /*card*/) {}

 protected:
  // Records a heal of 3 by a totem for the view, outside simulation mode.
  void recordTotemHeal(BattleHero* healed, int damageType, int held);

 private:
  std::string mName;
  BattleHero* mOwner;
};

// On every death, heals the totem side's front-most occupied row by 3 as life-up.
class PassiveSkill_CoffinTotem : public PassiveSkill {
 public:
  using PassiveSkill::PassiveSkill;
  void onUnitDown(BattleUnit* fallen) override;
};

// After each card of its own side, heals the resolving hero by 3.
class PassiveSkill_MysticTotem : public PassiveSkill {
 public:
  using PassiveSkill::PassiveSkill;
  void onPostResolveCard(BattleHero* hero, SkillCard* card) override;
};

// Makes passive skills by id. Units own the skills made for them; the store keeps a skill
// of its own for each id made so far (the first owner's name, no owner), so the view can
// ask what an id does without reaching into a unit that may be gone.
class PassiveSkillFactory {
 public:
  static PassiveSkillFactory& Singleton();
  // A new skill of the id's class for the owner, or null for an unknown id.
  static std::unique_ptr<PassiveSkill> create(int passiveSkillId, BattleHero* owner);
  // The stored skill of an id made before, or null.
  const PassiveSkill* find(int passiveSkillId) const;
  int getCount() const;
  void clear();

 private:
  static std::unique_ptr<PassiveSkill> make(int passiveSkillId, BattleHero* owner);
  mutable std::mutex mMutex;  // units are also made by computer players' simulations
  std::map<int, std::unique_ptr<PassiveSkill>> mStore;
};
