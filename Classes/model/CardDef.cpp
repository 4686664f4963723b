/*
 * Answers questions about one card by walking its action groups in order and, inside each group,
 * its actions in order. Lookups for a single action hand a test to firstAction and cast the match
 * to its concrete class. The status list and the enemy-damage question walk the groups themselves,
 * because they collect several matches or carry a target from one action to the next. Star counts
 * come from the slot number and the owner hero's class.
 */
#include "model/CardDef.h"

#include "model/HeroDefInventory.h"

// The card owns its groups, which is why copying is disabled: two copies would delete the same
// groups.
CardDef::~CardDef() {
  for (CardActionGroup* group : mActionGroups) delete group;
}

// Hands out a mutable action from a const method, which compiles because the vector holds
// pointers; the card's groups keep the action, so callers must not delete it.
template <typename Predicate>
CardAction* CardDef::firstAction(Predicate predicate) const {
  for (const CardActionGroup* group : mActionGroups) {
    for (CardAction* action : group->getActions()) {
      if (predicate(*action)) return action;
    }
  }
  return nullptr;
}

CardDirectAction* CardDef::getDirectAction() const {
  // The type test makes the downcast valid, and casting a null result gives null again.
  return static_cast<CardDirectAction*>(
      firstAction([](const CardAction& a) { return a.getType() == CardActionType::Direct; }));
}

CardDirectAction* CardDef::getDirectDamageAction() const {
  return static_cast<CardDirectAction*>(firstAction([](const CardAction& a) {
    // The kind must be tested before the cast. A direct action of type None is passed over here,
    // though getDirectAction would return it.
    if (a.getType() != CardActionType::Direct) return false;
    DamageType type = static_cast<const CardDirectAction&>(a).getDamageType();
    return type == DamageType::Physical || type == DamageType::Magical || type == DamageType::Poison;
  }));
}

CardEffectAction* CardDef::getEffectAction() const {
  return static_cast<CardEffectAction*>(
      firstAction([](const CardAction& a) { return a.getType() == CardActionType::StatusEffect; }));
}

CardSummonAction* CardDef::getSummonAction() const {
  return static_cast<CardSummonAction*>(
      firstAction([](const CardAction& a) { return a.getType() == CardActionType::Summon; }));
}

CardAction* CardDef::findAction(CardActionType type, const std::string& name) const {
  return firstAction(
      [&](const CardAction& a) { return (type == CardActionType::Any || a.getType() == type) && a.getName() == name; });
}

int CardDef::getDamage() const {
  // With a status action named "main" and a physical action of 30, the name is found but is not
  // direct, so the fallback returns 30.
  CardAction* main = findAction(CardActionType::Any, "main");
  if (main != nullptr && main->getType() == CardActionType::Direct) {
    return static_cast<CardDirectAction*>(main)->getDamage();
  }
  CardDirectAction* damage = getDirectDamageAction();
  return damage != nullptr ? damage->getDamage() : 0;
}

DamageType CardDef::getDamageType() const {
  CardDirectAction* damage = getDirectDamageAction();
  return damage != nullptr ? damage->getDamageType() : DamageType::None;
}

bool CardDef::hasMagicDamage() const {
  // Judges the first direct action alone; later direct actions do not count.
  CardDirectAction* direct = getDirectAction();
  return direct != nullptr && direct->getDamageType() == DamageType::Magical;
}

int CardDef::getActionStatusEffects(std::set<StatusEffectType>& effects) const {
  for (const CardActionGroup* group : mActionGroups) {
    for (const CardAction* action : group->getActions()) {
      if (action->getType() != CardActionType::StatusEffect) continue;
      StatusEffectType type = static_cast<const CardEffectAction*>(action)->getEffectId();
      bool negative = action->getParamInt(0) < 0;
      if (type == StatusEffectType::Armored && negative) type = StatusEffectType::ArmorBreak;
      if (type == StatusEffectType::Haste && negative) type = StatusEffectType::Slow;
      effects.insert(type);
    }
  }
  // The size includes what the caller's set already held: a set with Haste, given a card that
  // applies Slow twice, returns 2.
  return static_cast<int>(effects.size());
}

bool CardDef::isDamageEnemyCard() const {
  // A rule-16 action hits the previous action's targets, so it aims where that one aimed.
  const CardActionTarget* aim = nullptr;
  for (const CardActionGroup* group : mActionGroups) {
    for (const CardAction* action : group->getActions()) {
      const CardActionTarget* target = action->getTarget();
      // The aim survives group boundaries. A status action on the Opposing team followed by a
      // direct action with PreviousTargets leaves the aim on Opposing, so the answer is true. An
      // action without a target resets the aim to null.
      if (target == nullptr || target->getRule() != TargetingRule::PreviousTargets) aim = target;
      if (action->getType() == CardActionType::Direct && aim != nullptr &&
          (aim->getTeam() == TargetingTeam::Opposing || aim->getTeam() == TargetingTeam::Both)) {
        return true;
      }
    }
  }
  return false;
}

bool CardDef::isBlockAsyncResolve() const {
  return firstAction([](const CardAction& a) {
           if (a.getType() != CardActionType::StatusEffect) return false;
           StatusEffectType type = static_cast<const CardEffectAction&>(a).getEffectId();
           int p0 = a.getParamInt(0);
           // Both forms slow the target: Slow with 10 or Haste with -10 matches, while a parameter
           // of 0 matches neither.
           return (type == StatusEffectType::Slow && p0 > 0) || (type == StatusEffectType::Haste && p0 < 0);
         }) != nullptr;
}

bool CardDef::canBeSilenced() const {
  return mSkillType == SkillType::Magical || mSkillType == SkillType::Spell || mSkillType == SkillType::Summon;
}

int CardDef::getStarCount(HeroClassType classType) const {
  switch (classType) {
    case HeroClassType::Basic:
    case HeroClassType::Rare:
      // Slots 1 to 4 give no star in these classes, whereas the Dust class below gives 2 for each
      // of them.
      if (mSlotNum == 5 || mSlotNum == 6) return 1;
      if (mSlotNum == 7) return 2;
      if (mSlotNum == 8) return 3;
      return 0;
    case HeroClassType::Dust:
      if (mSlotNum >= 1 && mSlotNum <= 7) return 2;
      if (mSlotNum == 8) return 3;
      return 0;
    default:
      return 0;
  }
}

int CardDef::getStarCount() const {
  // The hero is looked up on each call, so the result depends on the hero store being filled at
  // that moment.
  const HeroDef* owner = HeroDefInventory::Singleton()->find(mOwnerHeroId);
  return owner != nullptr ? getStarCount(owner->getClassType()) : 0;
}
