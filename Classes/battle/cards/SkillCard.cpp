/*
 * Works out a card's cost, boost and disabled state from its own state and its owner's statuses,
 * and runs one card action at a time on the given targets. runSkill() is the virtual entry and
 * runBaseSkill() the shared body, which asks the damageFor, damageTypeFor and summonUnitIdFor
 * hooks for the values special cards may change. The effects go through the targets and
 * BattleLogic whether or not they are recorded; without recording result.step stays null, and each
 * branch tests it before adding an impact.
 */
#include "battle/cards/SkillCard.h"

#include <algorithm>
#include <atomic>

#include "battle/cards/SkillCardFactory.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDefInventory.h"

namespace {
// Atomic, so cards made and destroyed on different threads keep the count right.
std::atomic<int> gInstCount{0};

bool countsAsDamage(DamageType type) {
  return type == DamageType::Physical || type == DamageType::Magical || type == DamageType::Poison ||
         type == DamageType::True;
}
}  // namespace

// The definition must not be null. Its damage is copied here, so the card carries its own base
// damage from then on.
SkillCard::SkillCard(CardDef* definition) {
  mState.cardDef = definition;
  mState.baseDamage = definition->getDamage();
  ++gInstCount;
}

SkillCard::~SkillCard() { --gInstCount; }

std::string SkillCard::toString() const { return "[" + mState.cardDef->getName() + "]"; }

void SkillCard::addCostReduction(int amount) {
  // The sum is clamped at each call, not remembered: +1 twice gives 1, and a -1 after that gives
  // 0.
  mState.costReduction = std::clamp(mState.costReduction + amount, -1, 1);
}

int SkillCard::getManaCost() const {
  // A negative reduction raises the cost: 3 - (-1) = 4. Reductions past the cost stop at 0: 2 - 1
  // - 2 gives 0, not -1.
  return std::max(0, mState.cardDef->getManaCost() - mState.costReduction - mState.costReductionBySkill);
}

// Only physical and magical damage are boosted; other types, and a card without an owner, get 0.
int SkillCard::getBoostDamage(int damageType) {
  if (damageType == -1) damageType = static_cast<int>(mState.cardDef->getDamageType());
  if (!mState.owner) return 0;
  if (damageType == static_cast<int>(DamageType::Physical)) return mState.owner->getPhyAtkBoost();
  if (damageType == static_cast<int>(DamageType::Magical)) return mState.owner->getMagAtkBoost();
  return 0;
}

bool SkillCard::isStunned() const { return mState.owner && mState.owner->hasStatus(StatusEffectType::Stuned); }

bool SkillCard::isSilenced() const {
  return mState.owner && mState.owner->hasStatus(StatusEffectType::Silenced) && mState.cardDef->canBeSilenced();
}

bool SkillCard::isWeaken() const {
  if (!mState.owner) return false;
  // Parameter 0 is the highest cost still playable: with 3, a card of cost 4 is weakened and one
  // of cost 3 is not. The current cost counts, so a reduction can free the card.
  for (StatusEffectInstance* status : mState.owner->getStatusEffects())
    if (status->getType() == StatusEffectType::Weaken && status->getParamInt(0) < getManaCost()) return true;
  return false;
}

SkillCard* SkillCard::duplicate(bool managed) { return SkillCardFactory::Singleton().duplicate(this, managed); }

bool SkillCard::isDisabled() {
  // Only statuses disable a card besides a pending revive; most units carry none.
  if (!mState.owner || mState.owner->getStatusEffects().empty()) return mState.revivePending;
  if (mState.owner) {
    // A Counter status with parameter 0 at 1 and this card's id in parameter 2 wins over
    // everything below, even a pending revive, so this loop has to come first.
    for (StatusEffectInstance* status : mState.owner->getStatusEffects())
      if (status->getType() == StatusEffectType::Counter && status->getParamInt(0) == 1 &&
          status->getParamInt(2) == getCardId())
        return false;
  }
  if (isStunned() || isSilenced() || isWeaken()) return true;
  return mState.revivePending;
}

int SkillCard::paramP(int position) const {
  const CardDirectAction* action = mState.cardDef->getDirectAction();
  return action ? action->getParamInt(position) : 0;
}

int SkillCard::paramQ(int position) const {
  const CardDirectAction* action = mState.cardDef->getDirectDamageAction();
  return action ? action->getParamInt(position) : 0;
}

// Hand stamp, birth turn and select order are left out, so cards that differ only in these hash
// alike. A card without an owner hashes index -1.
std::uint64_t SkillCard::hashState(std::uint64_t h) const {
  h = hashMix(h, static_cast<std::uint64_t>(getCardId()));
  h = hashMix(h, static_cast<std::uint64_t>(mState.location));
  h = hashMix(h, static_cast<std::uint64_t>(mState.baseDamage));
  h = hashMix(h, static_cast<std::uint64_t>(mState.costReduction));
  h = hashMix(h, static_cast<std::uint64_t>(mState.costReductionBySkill));
  h = hashMix(h, static_cast<std::uint64_t>(mState.revivePending));
  h = hashMix(h, static_cast<std::uint64_t>(mState.counter));
  h = hashMix(h, static_cast<std::uint64_t>(mState.remembered));
  h = hashMix(h, static_cast<std::uint64_t>(mState.flag));
  h = hashMix(h, static_cast<std::uint64_t>(mState.owner ? mState.owner->getIndex() : -1));
  return h;
}

BattleStep* SkillCard::getBattleStep(int resolveSeq, int stepNum) {
  BattleRecorder& recorder = BattleRecorder::Singleton();
  if (BattleStep* step = recorder.find(resolveSeq, stepNum)) return step;
  BattleStep* step = BattleStep::create(this);
  // Both numbers are set before the step is added, since find() looks steps up by them. Later
  // actions with the same pair add their impacts to this step.
  step->setResolveSeq(resolveSeq);
  step->setStepNum(stepNum);
  recorder.add(step);
  return step;
}

RunSkillResult SkillCard::runSkill(int resolveSeq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                   bool record) {
  return runBaseSkill(resolveSeq, stepNum, action, targets, record);
}

RunSkillResult SkillCard::runBaseSkill(int resolveSeq, int stepNum, CardAction* action,
                                       std::vector<BattleHero*>& targets, bool record) {
  RunSkillResult result;
  if (!action) return result;
  // The step is made before the action runs, so it is recorded even when the action adds no
  // impact.
  if (record) result.step = getBattleStep(resolveSeq, stepNum);
  BattleLogic& logic = BattleLogic::Singleton();

  // The type names the action's class (each class sets its own), as the card definitions read it.
  switch (action->getType()) {
    case CardActionType::Direct: {
      auto* direct = static_cast<CardDirectAction*>(action);
      const DamageType type = damageTypeFor(direct);
      const int damage = damageFor(direct);
      // The boost follows the type the hook returned, not the definition's, so a card that changes
      // its damage type gets the matching boost.
      const int boost = getBoostDamage(static_cast<int>(type));
      for (BattleHero* target : targets) {
        // Damage and boost are the same for all targets; only the bonus varies. Damage 4, boost 1
        // and bonus 2 make 7, and with 3 prevented the impact below shows 4.
        const int amount = damage + boost + getTargetBasedBonusDamage(target, action);
        // Set before the damage, so whatever takeDamage sets off can already read the source.
        target->setLastImpactSource(mState.owner);
        const ImpactResult hit = target->takeDamage(amount, type);
        if (countsAsDamage(type)) result.totalDamage += hit.dealt;
        if (result.step) {
          BattleImpact* impact = result.step->addDirectImpact(action, mState.owner, target, static_cast<int>(type),
                                                              amount - hit.prevented);
          impact->barrier = hit.barrierAbsorbed;
          if (target->isUnitType(UnitType::Hero)) impact->killingBlow = target->isDead();
        }
        if (hit.counter && !target->getLastBreathCounterDisabled()) {
          result.counterStatuses.push_back(hit.counter);
          BLOG("%s Counter!", target->toString().c_str());
          // Parameter 1 at 1 asks for a counter card, whose id is parameter 2. The card belongs to
          // the unit that was hit and is managed, so the factory frees it. An id without a
          // definition adds no card, though the status is still reported.
          if (hit.counter->getParamInt(1) == 1) {
            if (CardDef* counterDef = CardDefInventory::Singleton()->find(hit.counter->getParamInt(2)))
              result.counterCards.push_back(SkillCardFactory::Singleton().create(counterDef, target, true));
          }
        }
        // Runs inside the loop, so its effects land before the next target is hit.
        logic.postDirectImpact(mState.owner, target, direct, type, hit);
      }
      break;
    }
    case CardActionType::StatusEffect: {
      auto* effect = static_cast<CardEffectAction*>(action);
      const int p = action->getParamInt(0);
      const StatusEffectType type = effect->getEffectId();
      // The boost goes to the owner's player once, not per target: with parameter 1 and three
      // targets it rises by 1, while three impacts are recorded.
      if (type == StatusEffectType::IncreaseManaPool) {
        if (mState.owner && mState.owner->getOwner()) mState.owner->getOwner()->increaseManaBoost(p);
        if (result.step)
          for (BattleHero* target : targets) result.step->addStatusImpact(action, target, static_cast<int>(type), p);
        break;
      }
      for (BattleHero* target : targets) {
        // Each target takes a resolve step number of its own, recorded or not.
        target->takeStatusEffect(type, effect->getDuration(), action->params(), logic.popResolveStep());
        if (result.step) result.step->addStatusImpact(action, target, static_cast<int>(type), p);
      }
      break;
    }
    case CardActionType::Summon: {
      auto* summon = static_cast<CardSummonAction*>(action);
      SummonUnitArgs args;
      args.unitId = summonUnitIdFor(summon);
      const CardActionTarget* entry = action->getTarget();
      const int row = entry ? static_cast<int>(entry->getRegion()) : 0;
      // Only regions 1 to 3 name a row; any other region, or an action without a target, gives 0.
      args.row = (row >= 1 && row <= 3) ? row : 0;
      result.unit = logic.summonUnit(args);
      if (result.step && result.unit) result.step->addSummonImpact(action, result.unit);
      break;
    }
    case CardActionType::Transform: {
      auto* transform = dynamic_cast<CardTransformAction*>(action);
      // Transform and revive act on the card's owner and ignore the targets, so without an owner
      // they do nothing.
      if (!transform || !mState.owner) break;
      result.unit = logic.transformUnit(mState.owner, transform->getFinalUnitId());
      if (result.step && result.unit) result.step->addTransformImpact(action, result.unit);
      break;
    }
    case CardActionType::Revive: {
      if (!mState.owner) break;
      BattleHero* revived = logic.reviveUnit(mState.owner);
      if (result.step && revived) result.step->addReviveImpact(action, revived);
      break;
    }
    default:
      break;
  }
  return result;
}
