/*
 * Implements the cards whose rules differ from plain SkillCard, as small subclasses that override
 * a few hooks, and maps card ids to those classes for makeSpecialCard. Boost hooks add to the base
 * class's number, runSkill overrides adjust targets or state around runBaseSkill, and damageFor or
 * summonUnitIdFor replace values that would come from the definition. The hooks of a card pass
 * data through its mState, whose counter, remembered and flag mean something different in each
 * class. A value set in preResolveCard, evaluateStat or an earlier action is read by a later call,
 * so the order of those calls matters.
 */
#include "battle/cards/SpecialCards.h"

#include <algorithm>
#include <map>

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/StatusEffect.h"

namespace {

// Yields null for a card without an owner, so code that reads from the side has to check it first.
BattlePlayer* sideOf(const SkillCard& card) { return card.getOwner() ? card.getOwner()->getOwner() : nullptr; }

BattlePlayer* opposingSide(const SkillCard& card) { return BattleLogic::Singleton().getAlternatePlayer(sideOf(card)); }

// An ownerless card counts as having 0 HP, which meets any "less than" test against a positive
// threshold.
int hpOf(const SkillCard& card) { return card.getOwner() ? card.getOwner()->getHP() : 0; }

// The cards of a unit in a player's hand.
int handCardsOf(const BattleHero* unit, const BattlePlayer* player) {
  // A null player counts as an empty hand, so callers can pass the result of sideOf or
  // opposingSide unchecked.
  if (!player) return 0;
  return static_cast<int>(std::count_if(player->getHandCards().begin(), player->getHandCards().end(),
                                        [unit](SkillCard* card) { return card->getOwner() == unit; }));
}

// Counts the living units of a side that pass keep; a null side gives 0. keep is a plain function
// pointer, so only lambdas that capture nothing can be passed.
int aliveCount(const BattlePlayer* player, bool (*keep)(const BattleHero*)) {
  if (!player) return 0;
  int count = 0;
  for (BattleHero* unit : player->getHeroArray())
    if (!unit->isDead() && keep(unit)) ++count;
  return count;
}

bool isSummonKind(const BattleHero* unit) {
  return unit->isUnitType(UnitType::Creature) || unit->isUnitType(UnitType::Trap) || unit->isUnitType(UnitType::Totem);
}

// Erases from the vector it is given and keeps the order of the units that stay. runSkill takes
// its targets by reference, so its caller sees the shortened list too.
template <typename Keep>
void filterTargets(std::vector<BattleHero*>& targets, Keep keep) {
  targets.erase(std::remove_if(targets.begin(), targets.end(), [&](BattleHero* unit) { return !keep(unit); }),
                targets.end());
}

// Heals the owner and records it as a direct impact on itself.
void healOwner(SkillCard& card, RunSkillResult& result, const CardAction* action, int amount) {
  BattleHero* owner = card.getOwner();
  // With an amount of 0 or less nothing is healed and no impact is recorded, so a run that dealt
  // no damage adds no empty entry.
  if (!owner || amount <= 0) return;
  // Healing goes through takeDamage with the Heal type. The step gets the amount less what was
  // prevented: 10 with 3 prevented is recorded as 7. Without a step the heal still takes place.
  const ImpactResult healed = owner->takeDamage(amount, DamageType::Heal);
  if (result.step)
    result.step->addDirectImpact(action, owner, owner, static_cast<int>(DamageType::Heal), amount - healed.prevented);
}

}  // namespace

// ---- Damage boosts

int SkillCard_HeartSong::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + hpOf(*this); }
int SkillCard_BlackDoll_BasicAttack::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + hpOf(*this); }
// Integer division rounds down: 15 HP adds 7.
int SkillCard_OperaBolt::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + hpOf(*this) / 2; }
int SkillCard_IronRoar::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + hpOf(*this) / 2; }

int SkillCard_Shepards_Blessing::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + (getOwner() ? getOwner()->getHpLost() : 0);
}

// Half of the lost HP, rounded up: 7 lost adds (7 + 1) / 2 = 4. Without an owner the bonus is 0.
int SkillCard_Vengeance::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + (getOwner() ? (getOwner()->getHpLost() + 1) / 2 : 0);
}

int SkillCard_RamBlast::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + paramQ(0) * (getOwner() ? getOwner()->getHitTaken() : 0);
}

int SkillCard_HowlingBlast::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + paramQ(0) * (getOwner() ? getOwner()->getHitTaken() : 0);
}

// Only the HP above the threshold counts: with paramP(0) at 20, an owner at 26 HP adds 6 and one
// at 20 adds nothing.
int SkillCard_BonusDamageByMoreLife::getBoostDamage(int t) {
  const int hp = hpOf(*this);
  return SkillCard::getBoostDamage(t) + (hp > paramP(0) ? hp - paramP(0) : 0);
}

// A flat bonus with a strict limit: with paramP(0) = 10 and paramP(1) = 5, 9 HP adds 5 and 10 HP
// adds nothing.
int SkillCard_BonusDamageByLessLife::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + (hpOf(*this) < paramP(0) ? paramP(1) : 0);
}

int SkillCard_DmgUpDefeatedVardin::getBoostDamage(int t) {
  const BattlePlayer* side = sideOf(*this);
  return SkillCard::getBoostDamage(t) + paramQ(0) * (side ? side->getDeadHeroCount() : 0);
}

// The count comes from BattleLogic and not from the card's side, so this bonus works without an
// owner.
int SkillCard_DeathWaltz::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + paramP(0) * BattleLogic::Singleton().getTotalUnitDown();
}

int SkillCard_ChargedStrike::getBoostDamage(int t) {
  const BattlePlayer* side = sideOf(*this);
  const BattleStageRegion* row = side ? side->getRegion_FrontMostOccupied() : nullptr;
  return SkillCard::getBoostDamage(t) + (row ? paramQ(0) * row->getAliveHeroCount() : 0);
}

// Counts living units whose definition gives position 1; the row they stand in now is not looked
// at.
int SkillCard_AllyStrike::getBoostDamage(int t) {
  const int front =
      aliveCount(sideOf(*this), [](const BattleHero* u) { return u->getHeroDef()->getHeroPosition() == 1; });
  return SkillCard::getBoostDamage(t) + paramQ(0) * front;
}

int SkillCard_EssenceBolt::getBoostDamage(int t) {
  const int creatures =
      aliveCount(sideOf(*this), [](const BattleHero* u) { return u->isUnitType(UnitType::Creature); });
  return SkillCard::getBoostDamage(t) + paramQ(0) * creatures;
}

// Sums the HP of the side's creatures. Clamping each one at 0 keeps a negative HP from lowering
// the total: 8, 5 and -3 give 13, not 10.
int SkillCard_SpectralWand::getBoostDamage(int t) {
  int total = 0;
  if (const BattlePlayer* side = sideOf(*this))
    for (BattleHero* unit : side->getHeroArray())
      if (unit->isUnitType(UnitType::Creature)) total += std::max(0, unit->getHP());
  BLOG("[Special] SacrificeBomb bonus: %d", total);
  return SkillCard::getBoostDamage(t) + total;
}

int SkillCard_Cleave::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + paramQ(0) * (getOwner() ? getOwner()->getStatusEffectCount(true) : 0);
}

// The clamp is applied to the product, so negative armor cannot pull the damage below the base
// value.
int SkillCard_Smite::getBoostDamage(int t) {
  const int bonus = paramQ(0) * (getOwner() ? getOwner()->getTotalArmor() : 0);
  return SkillCard::getBoostDamage(t) + std::max(0, bonus);
}

int SkillCard_DmgUpByContUse::getBoostDamage(int t) {
  return SkillCard::getBoostDamage(t) + paramQ(0) * mState.counter;
}

// Counts the uses of the same definition that stand before this card in the side's used list, for
// getBoostDamage to multiply. With paramQ(0) at 3, the first use adds 0, the second 3 and the
// third 6. The count starts from 0 on each call, so evaluating again does not add up.
void SkillCard_DmgUpByContUse::evaluateStat() {
  const BattlePlayer* side = sideOf(*this);
  if (!side) return;
  int before = 0;
  bool found = false;
  for (SkillCard* used : side->getUsedCards()) {
    // Stopping at this card keeps uses that came after it from raising its bonus.
    if (used == this) {
      found = true;
      break;
    }
    if (used->getCardDef() == getCardDef()) ++before;
  }
  mState.counter = before;
  (void)found;  // not in the list: every earlier use counts, which the loop gave already
}

int SkillCard_DmgUpByUnusedMana::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + mState.remembered; }

void SkillCard_DmgUpByUnusedMana::evaluateStat() {
  // Outside deck and hand the remembered value stays frozen, so mana spent after the card has left
  // the hand no longer changes its bonus.
  if (getLocation() != CardLocation::Deck && getLocation() != CardLocation::Hand) return;
  const BattlePlayer* side = sideOf(*this);
  const int used = side ? side->getManaUsed() : 0;
  // What would be left after paying for this card: 5 mana, cost 2 and 1 already used remember 2.
  // The clamp turns a shortfall into 0 instead of a penalty.
  mState.remembered = std::max(0, BattleLogic::Singleton().getCurrentMana() - getManaCost() - used);
}

int SkillCard_PoisonBlast::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + paramP(0) * mState.counter; }

// Recounts from 0 the living poisoned units of every player other than the card's own, so repeated
// calls do not pile up.
void SkillCard_PoisonBlast::updateAttributes() {
  mState.counter = 0;
  const BattlePlayer* side = sideOf(*this);
  for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
    if (player == side) continue;
    for (BattleHero* unit : player->getHeroArray())
      if (!unit->isDead() && unit->hasStatus(StatusEffectType::Poisoned)) ++mState.counter;
  }
}

RunSkillResult SkillCard_PoisonBlast::runSkill(int seq, int stepNum, CardAction* action,
                                               std::vector<BattleHero*>& targets, bool record) {
  // Poison may have come or gone since the last update, so the count is refreshed before the run
  // for getBoostDamage to read.
  updateAttributes();
  return runBaseSkill(seq, stepNum, action, targets, record);
}

int SkillCard_ShadowCarnage::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) + paramP(0) * mState.counter; }

RunSkillResult SkillCard_ShadowCarnage::runSkill(int seq, int stepNum, CardAction* action,
                                                 std::vector<BattleHero*>& targets, bool record) {
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // Raised after the run, so an action does not boost itself. With paramP(0) at 2, the bonus is 0
  // in the first direct action, 2 in the second and 4 in the third; other action types leave it
  // unchanged.
  if (action && action->getType() == CardActionType::Direct) ++mState.counter;
  return result;
}

// Each finished run takes 1 off the next one, whatever the action's type: a base boost of 5
// becomes 5, 4, 3 over three runs.
int SkillCard_100Fist::getBoostDamage(int t) { return SkillCard::getBoostDamage(t) - mState.counter; }

RunSkillResult SkillCard_100Fist::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                           bool record) {
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  ++mState.counter;
  return result;
}

int SkillCard_Cleanse::getBoostDamage(int t) {
  // A t of -1 stands for the definition's own damage type. It is resolved first because the test
  // below has to see the real type to decide whether the bonus applies.
  if (t == -1) t = static_cast<int>(getCardDef()->getDamageType());
  const int base = SkillCard::getBoostDamage(t);
  if (t != static_cast<int>(DamageType::Heal) && t != static_cast<int>(DamageType::LifeUp)) return base;
  BLOG("[Special] Cleanse bonus heal amount: %d", mState.remembered);
  return base + mState.remembered;
}

RunSkillResult SkillCard_Cleanse::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                           bool record) {
  // The action at index 0 does the cleansing here, without runBaseSkill, and leaves its tally in
  // mState.remembered. The other actions take the normal path, where getBoostDamage adds that
  // tally to Heal and LifeUp amounts.
  if (!action || action->getIndex() != 0) return runBaseSkill(seq, stepNum, action, targets, record);
  RunSkillResult result;
  if (record) result.step = getBattleStep(seq, stepNum);
  // Cleared before the loop so that a tally from an earlier run is not added in. If the targets
  // return 2 and 1, the value ends at 3.
  mState.remembered = 0;
  // The cast gives null for another kind of action. The effects are then still removed, but no
  // status impact is recorded.
  const auto* effect = dynamic_cast<const CardEffectAction*>(action);
  for (BattleHero* target : targets) {
    mState.remembered += target->removeStatusEffects(true, true);
    if (result.step && effect)
      result.step->addStatusImpact(action, target, static_cast<int>(effect->getEffectId()), action->getParamInt(0));
  }
  return result;
}

// ---- Per-target bonuses

int SkillCard_GiantDagger::getTargetBasedBonusDamage(BattleHero* target, const CardAction*) {
  // Worked out from each target's own HP at the time of the call, rounded down: a target at 9 HP
  // adds 4.
  return target->getHP() / 2;
}
int SkillCard_HeavyBlade::getTargetBasedBonusDamage(BattleHero* target, const CardAction*) {
  return target->getStatusEffectCount(true);
}
int SkillCard_SoulHarvest::getTargetBasedBonusDamage(BattleHero* target, const CardAction* action) {
  return paramA(action, 0) * target->getStatusEffectCount(true);
}
int SkillCard_FlammingSkulls::getTargetBasedBonusDamage(BattleHero* target, const CardAction*) {
  return paramQ(0) * target->getStatusEffectCount(true);
}
int SkillCard_Muse::getTargetBasedBonusDamage(BattleHero* target, const CardAction* action) {
  return isSummonKind(target) ? paramA(action, 0) : 0;
}
int SkillCard_WitheringBolt::getTargetBasedBonusDamage(BattleHero* target, const CardAction* action) {
  return target->hasStatus(StatusEffectType::Weaken) ? paramA(action, 0) : 0;
}
// Grows with every card of the target held in its own side's hand: with paramP(0) at 2, three
// cards add 6.
int SkillCard_Blizzard::getTargetBasedBonusDamage(BattleHero* target, const CardAction*) {
  return paramP(0) * handCardsOf(target, target->getOwner());
}
// A threshold and not a scale: two cards or five both add paramP(0) once, and fewer than two add
// nothing. The hand searched is that of the side opposing this card.
int SkillCard_IceSpike::getTargetBasedBonusDamage(BattleHero* target, const CardAction*) {
  return handCardsOf(target, opposingSide(*this)) >= 2 ? paramP(0) : 0;
}

// ---- Cost rules

void SkillCard_ReducedManaByLessLife::updateAttributes() { setCostReductionBySkill(hpOf(*this) < paramP(0) ? 1 : 0); }
// The reduction is set anew on each call, so it returns to 0 once the owner's HP is back at the
// threshold. With paramQ(0) at 10, 9 HP gives a reduction of 2 and 10 HP gives none.
void SkillCard_Fury::evaluateStat() { setCostReductionBySkill(hpOf(*this) < paramQ(0) ? 2 : 0); }

// ---- Target filters and after-run rules

RunSkillResult SkillCard_Tempest::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                           bool record) {
  const int limit = paramA(action, 0);
  // The limit itself still qualifies: with a limit of 5, a unit at 5 HP stays and one at 6 is
  // dropped.
  filterTargets(targets, [limit](BattleHero* u) { return u->getHP() <= limit; });
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_OddDisease::runSkill(int seq, int stepNum, CardAction* action,
                                              std::vector<BattleHero*>& targets, bool record) {
  // Comparing with != 0 also holds for odd negative values, where % gives -1 in C++; a test for ==
  // 1 would miss them.
  filterTargets(targets, [](BattleHero* u) { return u->getHP() % 2 != 0; });
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_VenomVex::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                                            bool record) {
  // One status of a type other than Counter is enough to keep a unit. Units with no status, or
  // with counters alone, are dropped.
  filterTargets(targets, [](BattleHero* u) {
    for (StatusEffectInstance* status : u->getStatusEffects())
      if (status->getType() != StatusEffectType::Counter) return true;
    return false;
  });
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_FrostBomb::runSkill(int seq, int stepNum, CardAction* action,
                                             std::vector<BattleHero*>& targets, bool record) {
  const BattlePlayer* opposing = opposingSide(*this);
  const int needed = paramP(0);
  // Keeps the units with at least paramP(0) cards in the opposing hand; a value of 0 keeps them
  // all.
  filterTargets(targets, [&](BattleHero* u) { return handCardsOf(u, opposing) >= needed; });
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_ChillingSpirit::runSkill(int seq, int stepNum, CardAction* action,
                                                  std::vector<BattleHero*>& targets, bool record) {
  const BattlePlayer* opposing = opposingSide(*this);
  BattleHero* best = nullptr;
  // Starting at -1 lets a unit with no cards in hand be chosen when nobody has more, so a list
  // with targets always yields one.
  int bestCount = -1;
  for (BattleHero* unit : targets) {
    const int count = handCardsOf(unit, opposing);
    // The strict comparison lets the first of equals win: counts of 1, 3 and 3 pick the second
    // unit.
    if (count > bestCount) {
      best = unit;
      bestCount = count;
    }
  }
  // A separate list leaves the caller's targets as they were, unlike the filters above.
  std::vector<BattleHero*> chosen;
  if (best) chosen.push_back(best);
  return runBaseSkill(seq, stepNum, action, chosen, record);
}

RunSkillResult SkillCard_LoneWolf::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>&,
                                            bool record) {
  // The incoming targets are ignored. The list is built from the card's own side: the lone
  // survivor of each row with exactly one living unit. Rows with 1, 3 and 1 alive give two
  // targets, from rows 1 and 3.
  std::vector<BattleHero*> chosen;
  if (const BattlePlayer* side = sideOf(*this))
    for (int row = 1; row <= 3; ++row)
      if (BattleStageRegion* region = side->getRegion(row); region->getAliveHeroCount() == 1)
        chosen.push_back(region->getFrontMostAliveUnit());
  return runBaseSkill(seq, stepNum, action, chosen, record);
}

RunSkillResult SkillCard_SnakeTail::runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>&,
                                             bool record) {
  // The incoming targets are ignored here as well; the list holds the living opposing units that
  // carry a negative status.
  std::vector<BattleHero*> chosen;
  if (const BattlePlayer* opposing = opposingSide(*this))
    for (BattleHero* unit : opposing->getHeroArray()) {
      if (unit->isDead()) continue;
      for (StatusEffectInstance* status : unit->getStatusEffects())
        if (status->isNegativeStatus()) {
          chosen.push_back(unit);
          // Stops at the first negative status, so a unit with several of them is listed, and hit,
          // only once.
          break;
        }
    }
  return runBaseSkill(seq, stepNum, action, chosen, record);
}

RunSkillResult SkillCard_LifeSteal::runSkill(int seq, int stepNum, CardAction* action,
                                             std::vector<BattleHero*>& targets, bool record) {
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // Has to follow the run, because totalDamage is only known then. The heal is recorded in the
  // same step as the damage.
  healOwner(*this, result, action, result.totalDamage);
  return result;
}

RunSkillResult SkillCard_FlyingKick::runSkill(int seq, int stepNum, CardAction* action,
                                              std::vector<BattleHero*>& targets, bool record) {
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // Heals once for each target that is dead after the run: two dead targets with a parameter of 4
  // give two separate heals of 4.
  for (BattleHero* target : targets)
    if (target->isDead()) healOwner(*this, result, action, paramA(action, 0));
  return result;
}

RunSkillResult SkillCard_ShockingDeath::runSkill(int seq, int stepNum, CardAction* action,
                                                 std::vector<BattleHero*>& targets, bool record) {
  // The counter is switched off before the run, so the setting is already in force if the target
  // dies during it.
  if (action && action->getName() == "sacrifice")
    for (BattleHero* target : targets)
      if (target->getDefId() == 9007) target->setLastBreathCounterDisabled(true);
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_SequelSlash::runSkill(int seq, int stepNum, CardAction* action,
                                               std::vector<BattleHero*>& targets, bool record) {
  // Only targets this run killed count: a target that was dead already (a previous-
  // targets list keeps the dead) would ask for strikes for ever.
  std::vector<BattleHero*> aliveBefore;
  for (BattleHero* target : targets)
    if (!target->isDead()) aliveBefore.push_back(target);
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  const bool killed = std::any_of(aliveBefore.begin(), aliveBefore.end(), [](BattleHero* u) { return u->isDead(); });
  // The owner must have outlived the run too. However many targets fell, one run asks for one more
  // loop at most.
  if (getOwner() && !getOwner()->isDead() && killed) {
    BLOG("[Special] Griffin Charge: Killed target. Strike + 1!");
    result.extraLoop = true;
  }
  return result;
}

// ---- Extra strikes

RunSkillResult SkillCard_ExtraStrike::runSkill(int seq, int stepNum, CardAction* action,
                                               std::vector<BattleHero*>& targets, bool record) {
  // The flag marks the number of extra strikes as decided. A subclass sets it in preResolveCard or
  // leaves the choice to onFirstRun, which is called once; without the flag each extra strike
  // would fill the counter again and the loop might never end.
  if (!mState.flag) {
    mState.flag = true;
    onFirstRun();
  }
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // The counter holds the strikes still to be asked for. Starting at 2, the first and second runs
  // request another loop and the third does not, which makes three runs in all.
  if (mState.counter > 0) {
    --mState.counter;
    result.extraLoop = true;
  }
  return result;
}

// Fixes the count before the first strike, so units that fall to early strikes do not reduce it.
// Setting the flag keeps runSkill from calling onFirstRun. Three living units in the front-most
// occupied row mean three strikes on top of the normal one.
void SkillCard_MalestromStrike::preResolveCard() {
  mState.flag = true;
  const BattlePlayer* opposing = opposingSide(*this);
  const BattleStageRegion* row = opposing ? opposing->getRegion_FrontMostOccupied() : nullptr;
  mState.counter = row ? row->getAliveHeroCount() : 0;
}

void SkillCard_VenomFangs::preResolveCard() {
  mState.flag = true;
  // Poisoned units are counted once, here; poison that spreads or ends during the strikes does not
  // change the number.
  mState.counter =
      aliveCount(opposingSide(*this), [](const BattleHero* u) { return u->hasStatus(StatusEffectType::Poisoned); });
  BLOG("[Special] Venom Fangs: Extra Strike = %d", mState.counter);
}

void SkillCard_RainingDeath::onFirstRun() { mState.counter = BattleLogic::Singleton().getTotalUnitDown(); }
// The owner's HP is checked at the first run only, so damage or healing between strikes neither
// adds nor removes the extra one.
void SkillCard_ClawSwipe::onFirstRun() { mState.counter = hpOf(*this) < paramP(0) ? 1 : 0; }

// ---- Self-damage protection

RunSkillResult SkillCard_SelfDamageSafe::runProtected(int seq, int stepNum, CardAction* action,
                                                      std::vector<BattleHero*>& targets, bool record) {
  BattleHero* owner = getOwner();
  // An owner that is already Invincible is left alone. Otherwise the removal after the run would
  // also take away an effect it had gained elsewhere.
  const bool shield = owner && !owner->hasStatus(StatusEffectType::Invincible);
  if (shield) owner->takeStatusEffect(StatusEffectType::Invincible, 1, {}, BattleLogic::Singleton().getResolveStep());
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // Taken off right after the run, so the protection covers this one action and nothing later in
  // the card.
  if (shield) owner->removeStatusEffect(StatusEffectType::Invincible);
  return result;
}

RunSkillResult SkillCard_SelfDamageSafe::runSkill(int seq, int stepNum, CardAction* action,
                                                  std::vector<BattleHero*>& targets, bool record) {
  if (action && action->getName() == "self-damage") return runProtected(seq, stepNum, action, targets, record);
  return runBaseSkill(seq, stepNum, action, targets, record);
}

RunSkillResult SkillCard_FrenzyRush::runSkill(int seq, int stepNum, CardAction* action,
                                              std::vector<BattleHero*>& targets, bool record) {
  if (action && action->getName() == "self-damage") {
    const BattleHero* owner = getOwner();
    const BattlePlayer* side = sideOf(*this);
    const BattleStageRegion* row = owner && side ? side->getRegion(owner->getStandingGroup()) : nullptr;
    // Counted before the self-damage runs, and kept for the card's other actions, which use it as
    // their number of repeats. This action therefore has to come first.
    mState.counter = row ? row->getAliveHeroCount() : 0;
    return runProtected(seq, stepNum, action, targets, record);
  }
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  // Uses the count from before the decrement. With three living units in the row, successive runs
  // see 3, 2 and 1; the first two ask for a repeat, giving three runs. A count of 1 or 0 gives a
  // single run.
  const int count = mState.counter;
  --mState.counter;
  if (count >= 2) result.extraRepeat = true;
  return result;
}

// ---- Tremor, Brainwash, SecondWind

void SkillCard_Tremor::preResolveCard() {
  const BattlePlayer* side = sideOf(*this);
  const BattlePlayer* opposing = opposingSide(*this);
  const BattleHero* lowest = nullptr;
  const BattleHero* highest = nullptr;
  // Finds the living unit with the least HP on the card's side and the one with the most on the
  // opposing side. On a tie the earlier unit in the hero array is kept.
  if (side)
    for (BattleHero* unit : side->getHeroArray())
      if (!unit->isDead() && (!lowest || unit->getHP() < lowest->getHP())) lowest = unit;
  if (opposing)
    for (BattleHero* unit : opposing->getHeroArray())
      if (!unit->isDead() && (!highest || unit->getHP() > highest->getHP())) highest = unit;
  // With no living unit on either one of the sides there is no gap to measure, so both amounts
  // become 0 and the types stay unswapped.
  if (!lowest || !highest) {
    mState.counter = 0;
    mState.flag = true;
    return;
  }
  // The gap serves as the amount of both the "attack" and the "heal" action. Own lowest 4 against
  // opposing highest 15 gives 11 with the flag set; 20 against 12 gives 8 with the flag clear, and
  // damageTypeFor then swaps the two types.
  mState.counter = std::abs(highest->getHP() - lowest->getHP());
  mState.flag = lowest->getHP() < highest->getHP();
}

int SkillCard_Tremor::damageFor(const CardDirectAction* action) const {
  if (action->getName() == "attack" || action->getName() == "heal") return mState.counter;
  return SkillCard::damageFor(action);
}

DamageType SkillCard_Tremor::damageTypeFor(const CardDirectAction* action) const {
  // The shared definition stays as read; only this resolution sees the swap.
  if (action->getName() == "attack") return mState.flag ? DamageType::True : DamageType::LifeUp;
  if (action->getName() == "heal") return mState.flag ? DamageType::LifeUp : DamageType::True;
  return SkillCard::damageTypeFor(action);
}

RunSkillResult SkillCard_Brainwash::runSkill(int seq, int stepNum, CardAction* action,
                                             std::vector<BattleHero*>& targets, bool record) {
  if (action && action->getName() == "kill") {
    BattleHero* victim = nullptr;
    // Picks the creature, trap or totem with the most HP; other units are passed over, and the
    // first of equals wins.
    for (BattleHero* unit : targets)
      if (isSummonKind(unit) && (!victim || unit->getHP() > victim->getHP())) victim = unit;
    std::vector<BattleHero*> chosen;
    if (victim) {
      victim->setLastBreathCounterDisabled(true);
      // Kept for the later summon action, where summonUnitIdFor returns it in place of the
      // definition's unit.
      mState.remembered = victim->getDefId();
      chosen.push_back(victim);
    }
    // Up only while this run lasts, so damageFor answers 999 for the "kill" action here and the
    // ordinary value at other times.
    mState.flag = true;
    RunSkillResult result = runBaseSkill(seq, stepNum, action, chosen, record);
    mState.flag = false;
    return result;
  }
  // An id of 0 means that no victim was found, so the remaining actions do nothing and return an
  // empty result.
  if (mState.remembered == 0) return RunSkillResult{};
  return runBaseSkill(seq, stepNum, action, targets, record);
}

int SkillCard_Brainwash::damageFor(const CardDirectAction* action) const {
  return mState.flag && action->getName() == "kill" ? 999 : SkillCard::damageFor(action);
}

int SkillCard_Brainwash::summonUnitIdFor(const CardSummonAction* action) const {
  return mState.remembered != 0 ? mState.remembered : SkillCard::summonUnitIdFor(action);
}

bool SkillCard_SecondWind::isDisabled() {
  // With no card resolved yet there is nothing to echo, so the card is disabled before the base
  // class's own conditions are asked.
  if (BattleLogic::Singleton().getResolvedCards().empty()) return true;
  return SkillCard::isDisabled();
}

int SkillCard_SecondWind::summonUnitIdFor(const CardSummonAction* action) const {
  return mState.remembered != 0 ? mState.remembered : SkillCard::summonUnitIdFor(action);
}

RunSkillResult SkillCard_SecondWind::runSkill(int seq, int stepNum, CardAction* action,
                                              std::vector<BattleHero*>& targets, bool record) {
  BattleLogic& logic = BattleLogic::Singleton();
  const std::vector<SkillCard*> resolved = logic.getResolvedCards();
  RunSkillResult nothing;
  if (resolved.empty()) {
    // A recorded run outside simulation still returns a step, marked as dummy; in the other cases
    // the result has none.
    if (record && !logic.getSimulationEnabled()) {
      nothing.step = getBattleStep(seq, stepNum);
      nothing.step->setDummy(true);
    }
    return nothing;
  }
  SkillCard* echo = nullptr;
  // Walks back from the latest resolved card to the first one of this card's own side. Cards
  // sharing this definition are skipped, so the card cannot echo itself or another of its kind.
  for (auto it = resolved.rbegin(); it != resolved.rend(); ++it) {
    SkillCard* card = *it;
    if (card->getOwner() && card->getOwner()->getOwner() == sideOf(*this) && card->getCardDef() != getCardDef()) {
      echo = card;
      break;
    }
  }
  // If the latest match is a system card the run ends here; the search does not go further back
  // for another.
  if (!echo || echo->getCardDef()->isSystemCard()) return nothing;
  mState.remembered = 0;
  // Set for a summon action alone and cleared straight after the run, so summonUnitIdFor gives the
  // echoed card's unit during this run and the definition's unit otherwise.
  if (action && action->getType() == CardActionType::Summon) mState.remembered = echo->getOwner()->getDefId();
  RunSkillResult result = runBaseSkill(seq, stepNum, action, targets, record);
  mState.remembered = 0;
  if (BattleHero* spirit = result.unit) {
    spirit->setSpiritForm(true);
    // The summoned spirit draws the echoed card and has it resolved next, already marked as Used.
    // If the draw yields no card, neither the resolve nor the unsummon task is set up.
    if (SkillCard* copy = spirit->drawCard(echo->getCardId())) {
      copy->setLocation(CardLocation::Used);
      logic.insertNextResolveCard(copy);
      BattleAdhocTask task;
      // Ties the unsummoning to the copy, so the spirit stays in play until its card has been
      // resolved.
      task.after = copy;
      task.kind = BattleAdhocTask::kUnSummon;
      task.target = spirit;
      logic.addAdhocTask(task);
    }
  }
  return result;
}

// ---- The id table

namespace {
using Maker = std::unique_ptr<SkillCard> (*)(CardDef*);
// Gives each class a creator with the same signature, so the table can store plain function
// pointers.
template <typename Card>
std::unique_ptr<SkillCard> makeCard(CardDef* definition) {
  return std::make_unique<Card>(definition);
}

// Built once, on the first call, and shared from then on. Several ids may name the same class, but
// each id should appear once: std::map keeps a single entry per key.
const std::map<int, Maker>& specialCardTable() {
  static const std::map<int, Maker> table = {
      {100101, makeCard<SkillCard_DmgUpByContUse>},
      {100305, makeCard<SkillCard_DmgUpByContUse>},
      {101301, makeCard<SkillCard_DmgUpByContUse>},
      {100105, makeCard<SkillCard_DmgUpDefeatedVardin>},
      {101401, makeCard<SkillCard_DmgUpDefeatedVardin>},
      {101601, makeCard<SkillCard_DmgUpDefeatedVardin>},
      {100106, makeCard<SkillCard_GiantDagger>},
      {100203, makeCard<SkillCard_SoulHarvest>},
      {100205, makeCard<SkillCard_FlammingSkulls>},
      {100302, makeCard<SkillCard_Cleave>},
      {100502, makeCard<SkillCard_ChargedStrike>},
      {100504, makeCard<SkillCard_Vengeance>},
      {100505, makeCard<SkillCard_Smite>},
      {100601, makeCard<SkillCard_BonusDamageByMoreLife>},
      {102105, makeCard<SkillCard_BonusDamageByMoreLife>},
      {100602, makeCard<SkillCard_DmgUpByUnusedMana>},
      {100605, makeCard<SkillCard_ManaCatalyst>},
      {100702, makeCard<SkillCard_Cleanse>},
      {100703, makeCard<SkillCard_Muse>},
      {100705, makeCard<SkillCard_OperaBolt>},
      {100706, makeCard<SkillCard_HeartSong>},
      {100801, makeCard<SkillCard_BonusDamageByLessLife>},
      {100802, makeCard<SkillCard_SacrificeSlash>},
      {100803, makeCard<SkillCard_FrenzyRush>},
      {100805, makeCard<SkillCard_Fury>},
      {100806, makeCard<SkillCard_IronRoar>},
      {100807, makeCard<SkillCard_LifeSteal>},
      {101202, makeCard<SkillCard_LifeSteal>},
      {102101, makeCard<SkillCard_LifeSteal>},
      {100808, makeCard<SkillCard_AllyStrike>},
      {100905, makeCard<SkillCard_EssenceBolt>},
      {100906, makeCard<SkillCard_Brainwash>},
      {101001, makeCard<SkillCard_StormBlast>},
      {101005, makeCard<SkillCard_MalestromStrike>},
      {101006, makeCard<SkillCard_Tempest>},
      {101007, makeCard<SkillCard_Shepards_Blessing>},
      {101008, makeCard<SkillCard_RamBlast>},
      {101104, makeCard<SkillCard_HowlingBlast>},
      {101106, makeCard<SkillCard_LoneWolf>},
      {101203, makeCard<SkillCard_VenomFangs>},
      {101204, makeCard<SkillCard_SnakeTail>},
      {101402, makeCard<SkillCard_SpectralWand>},
      {101501, makeCard<SkillCard_ReducedManaByLessLife>},
      {101504, makeCard<SkillCard_SequelSlash>},
      {101602, makeCard<SkillCard_100Fist>},
      {101603, makeCard<SkillCard_FlyingKick>},
      {101701, makeCard<SkillCard_HeavyBlade>},
      {101803, makeCard<SkillCard_SecondWind>},
      {101902, makeCard<SkillCard_ShadowCarnage>},
      {101904, makeCard<SkillCard_Tremor>},
      {102001, makeCard<SkillCard_PoisonBlast>},
      {102004, makeCard<SkillCard_VenomVex>},
      {102005, makeCard<SkillCard_WitheringBolt>},
      {102006, makeCard<SkillCard_OddDisease>},
      {102102, makeCard<SkillCard_DeathWaltz>},
      {102104, makeCard<SkillCard_RainingDeath>},
      {102107, makeCard<SkillCard_ShockingDeath>},
      {102201, makeCard<SkillCard_ClawSwipe>},
      {102202, makeCard<SkillCard_FrostBreath>},
      {102304, makeCard<SkillCard_Blizzard>},
      {102305, makeCard<SkillCard_FrostBomb>},
      {102306, makeCard<SkillCard_ChillingSpirit>},
      {102308, makeCard<SkillCard_IceSpike>},
      {900501, makeCard<SkillCard_BlackDoll_BasicAttack>},
  };
  return table;
}
}  // namespace

// A null result means the id has no special class, and SkillCardFactory::make then builds a plain
// SkillCard. The definition is read at once, so it must not be null.
std::unique_ptr<SkillCard> makeSpecialCard(CardDef* definition) {
  auto it = specialCardTable().find(definition->getCardId());
  return it == specialCardTable().end() ? nullptr : it->second(definition);
}
