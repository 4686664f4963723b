/*
 * Keeps the fighting state of a unit (hit points, statuses, cards, deck) and the order of the
 * units in a row. The status list is the source and the boosts are derived from it:
 * updateStatusEfect rebuilds them after statuses are added or removed, and takeDamage reads the
 * result. A hit that takes the last hit points leads through onUnitDown to BattleLogic. For
 * simulations a unit is copied onto another, and its card lists carry stamps so that a copy can
 * skip a list it already holds.
 */
#include "battle/units/BattleUnit.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "battle/cards/PassiveSkill.h"
#include "battle/cards/SkillCard.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/SmallSort.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDef.h"

namespace {
// Counts live BattleHero objects, copies made by duplicate included; atomic because units may be
// made on more than one thread.
std::atomic<int> gUnitInstances{0};
// Units are changed on the main thread and on computer players' workers.
std::atomic<std::uint64_t> gListStamps{0};

// Units given up by recycle wait here until emptyRecycleBin deletes them, so pointers to them stay
// valid in between.
std::vector<BattleHero*>& recycleBin() {
  static std::vector<BattleHero*> bin;
  return bin;
}

// Hit points and amounts come from card data and stacked boosts: a sum beyond int holds
// at the limit instead of wrapping round (a huge heal that would kill, a huge hit that
// would deal nothing).
int saturatingAdd(long long a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

// Empty fields are kept, so positions hold: "4::2" gives "4", "" and "2", and an empty text gives
// one empty part.
std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == separator) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}
}  // namespace

// Gives the status instances back to where they were obtained. The cards are plain pointers and
// are not deleted here.
BattleUnit::~BattleUnit() { clearStatuses(); }

// Leaves the derived boosts as they are; a caller that goes on using the unit resets, rebuilds or
// overwrites them itself.
void BattleUnit::clearStatuses() {
  for (StatusEffectInstance* status : mStatusEffects) status->release();
  mStatusEffects.clear();
}

// Brings a unit back to a blank state before init fills it. The card pointers are dropped, not
// deleted, and the list gets a new stamp so that no copy takes the emptied list for the old one.
void BattleUnit::resetUnit() {
  clearStatuses();
  mMaxHP = 1;
  mHP = 1;
  mIndex = mLocalStandingIndex = -1;
  mStandingGroup = 2;
  mBirthTurn = 0;
  mDeathTurn = -1;
  mOwner = nullptr;
  mLastImpactSource = nullptr;
  mHpLost = mHitTaken = 0;
  mPDefBoost = mMDefBoost = mPhyAtkBoost = mMagAtkBoost = 0;
  mImmunePhyAtk = mRevivePending = mLastBreathCountering = mLastBreathCounterDisabled = false;
  mUserData = nullptr;
  mLastTurnHpDelta = 0;
  mPassiveSkills.clear();
  mSkillCards.clear();
  changedSkillCards();
}

// Each stamp is drawn from one shared counter, so two lists with the same stamp got it by copying
// and hold the same pointers in the same order. Whoever changes a list must take a new stamp, or
// copyUnitState and copyFrom would skip the change.
std::uint64_t BattleUnit::newListStamp() { return ++gListStamps; }

// The full recount, for when the list was replaced or emptied as a whole; listedCard adjusts the
// tally for a single new card.
void BattleUnit::changedSkillCards() {
  mSkillCardsStamp = newListStamp();
  mCardPlaces = walkCardPlaces();
}

void BattleUnit::listedCard(SkillCard* card) {
  mSkillCards.push_back(card);
  mSkillCardsStamp = newListStamp();
  // The card is handed the address of this unit's tally, so the unit must not move in memory while
  // the card holds it.
  card->countIn(&mCardPlaces);
  mCardPlaces.add(card->getLocation(), card->getRevivePending(), 1);
}

BattleUnit::CardPlaces BattleUnit::walkCardPlaces() const {
  CardPlaces places;
  for (const SkillCard* card : mSkillCards) places.add(card->getLocation(), card->getRevivePending(), 1);
  return places;
}

// Checks the running tally against a fresh walk and counts a mismatch instead of stopping the
// battle.
void BattleUnit::checkCardPlaces() const {
  if (!(walkCardPlaces() == mCardPlaces)) ++sWrongCardPlaces;
}

void BattleHero::changedDeck() { mDeckStamp = newListStamp(); }

// Applies a heal or a hit and reports what came of it. A hit passes defence, Barrier, physical
// immunity and Invincible in that order, and what each one holds back is added up in `held`.
// Example: 10 physical against defence 3 leaves 7 with 3 held; an Invincible unit at 5 HP then
// takes 4 and holds 6.
ImpactResult BattleUnit::takeDamage(int amount, DamageType type) {
  ImpactResult result;
  BattleLogic& logic = BattleLogic::Singleton();
  if (type == DamageType::Heal || type == DamageType::LifeUp) {
    int healed;
    if (type == DamageType::LifeUp) {
      // The maximum rises first, and the heal may pass it, so the full amount is added to both
      // values.
      mMaxHP = saturatingAdd(mMaxHP, amount);
      healed = heal(amount, true);
    } else {
      healed = heal(amount, false);
    }
    // For heals `dealt` is the amount asked for, and the part that found no room goes to
    // `prevented`: 10 on a unit missing 4 gives dealt 10 and prevented 6.
    result.dealt = amount;
    result.prevented = amount - healed;
    return result;
  }
  // True damage meets no defence. A negative boost raises the hit: 10 against -2 becomes 12, with
  // -2 held.
  int held = type == DamageType::Physical ? mPDefBoost : type == DamageType::Magical ? mMDefBoost : 0;
  // Widened before the sign is turned, since negating INT_MIN as an int would overflow.
  int damage = saturatingAdd(amount, -static_cast<long long>(held));
  std::string tags;
  // True damage goes past Barrier and physical immunity, but not past Invincible below.
  if (type != DamageType::True) {
    if (StatusEffectInstance* barrier = findStatusEffect(StatusEffectType::Barrier)) {
      tags += "(Barrier)";
      const int charges = barrier->getParamInt(0);
      // The last charge takes the status with it: a Barrier of 3 goes to 2, then 1, and is removed
      // by the third hit. A charge is spent even when defence had already brought the damage to
      // nothing.
      if (charges < 2)
        removeStatusEffect(barrier);
      else
        barrier->setParam(0, charges - 1);
      result.barrierAbsorbed = true;
      damage = 0;
      // Set, not added: the Barrier holds the whole amount, including the part defence had already
      // taken off.
      held = amount;
    }
    if (type == DamageType::Physical && mImmunePhyAtk) {
      result.physicallyImmune = true;
      held += damage;
      damage = 0;
    }
  }
  if (hasStatus(StatusEffectType::Invincible)) {
    tags += "(Invincible)";
    const int hp = mHP.get();
    // Leaves the unit at 1 HP: what goes beyond hp - 1 is counted as held.
    if (damage >= hp) {
      held += damage - (hp - 1);
      damage = hp - 1;
    }
  }
  const int before = mHP.get();
  // Damage below zero must not heal, and overkill is cut to the hit points left, so a hit of 7 on
  // 5 HP deals 5 and HP stops at 0.
  const int dealt = std::clamp(damage, 0, std::max(before, 0));
  if (dealt > 0) {
    mHP -= dealt;
    mHpLost = saturatingAdd(mHpLost, dealt);
    mLastTurnHpDelta = saturatingAdd(mLastTurnHpDelta, -dealt);
    mHitTaken += 1;
  }
  // Sent for hits that dealt nothing too, with the original amount beside the real loss.
  logic.notifyUnitTakeDamage(this, dealt, amount);
  BLOG("[BattleUnit] %s take %d damage!  HP: %d -> %d %s", toString().c_str(), dealt, before, mHP.get(), tags.c_str());
  result.prevented = held;
  // Judged after the loss, since isDead decides it: kind 0 answers if the unit survived, kind 1 if
  // the hit left it dead.
  if (StatusEffectInstance* counter = findStatusEffect(StatusEffectType::Counter)) {
    const int kind = counter->getParamInt(0);
    if (kind == 0 && !isDead()) {
      result.counter = counter;
    } else if (kind == 1) {
      // Noted on each hit while this counter is held, whether or not the unit dies of it.
      mLastBreathCountering = true;
      if (isDead()) result.counter = counter;
    }
  }
  // `before > 0` keeps a hit on a unit already down from running its death again. While a snapshot
  // is being restored, no revive status is looked for or used up.
  if (before > 0 && isDead()) onUnitDown(!logic.getRestoringSnapshot());
  result.dealt = dealt;
  return result;
}

// Returns the real change. Without allowAboveMax the heal stops at the maximum: 5 on 8 of 10 gives
// 2. A unit already above its maximum gets 0 and is not pulled down to it.
int BattleUnit::heal(int amount, bool allowAboveMax) {
  const int before = mHP.get();
  if (!allowAboveMax && saturatingAdd(before, amount) > mMaxHP) amount = std::max(0, mMaxHP - before);
  const int after = saturatingAdd(before, amount);
  amount = after - before;
  mHP = after;
  mLastTurnHpDelta = saturatingAdd(mLastTurnHpDelta, amount);
  BLOG("%s get heal %d !  HP: %d -> %d ", toString().c_str(), amount, before, mHP.get());
  return amount;
}

// Some types act at once and are never stored (the cleansing ones and ExtendDebuffs). Armored, the
// two attack boosts and Barrier are always added as entries of their own, so they stack. For the
// rest, an entry with the same type and turns is overwritten in place.
void BattleUnit::takeStatusEffect(StatusEffectType type, int turns, const std::vector<std::string>& params,
                                  int resolveStep) {
  using enum StatusEffectType;
  switch (type) {
    case ClearStatus:
      removeStatusEffects(true, true);
      return;
    case RemoveDebuffs:
      removeStatusEffects(false, true);
      return;
    case RemoveBuffs:
      removeStatusEffects(true, false);
      return;
    case ExtendDebuffs:
      for (StatusEffectInstance* status : mStatusEffects)
        if (status->isNegativeStatus()) status->setRemainTurn(status->getRemainTurn() + 2);
      return;
    case Armored:
    case PhyAtkUp:
    case MagAtkUp:
    case Barrier:
      break;
    default: {
      StatusEffectInstance* existing = findStatusEffect(type);
      if (existing && existing->getRemainTurn() == turns) {
        const int oldP = existing->getParamInt(0);
        const int newP = params.empty() ? 0 : parseDecimal(params[0]);
        // A first parameter of the opposite sign is a different effect, such as a Haste of 2 and
        // one of -1, so it gets its own entry. Zero flips nothing.
        const bool signFlip = (newP < 0 && oldP > 0) || (newP > 0 && oldP < 0);
        if (!signFlip) {
          // Keeps the step of the existing entry: its place in the list does not change, and
          // findStatusEffect relies on steps rising along the list.
          existing->init(type, turns, params, existing->getResolveStep());
          return;
        }
      }
      break;
    }
  }
  mStatusEffects.push_back(StatusEffectInventory::Singleton().obtain(type, turns, params, resolveStep));
  updateStatusEfect();
}

// Puts saved statuses back exactly as listed, past the merging and the instant effects of
// takeStatusEffect, then rebuilds the boosts once at the end.
void BattleUnit::setStatusEffects(const std::vector<SavedStatus>& statuses) {
  clearStatuses();
  for (const SavedStatus& status : statuses)
    mStatusEffects.push_back(
        StatusEffectInventory::Singleton().obtain(status.type, status.remainTurn, status.params, status.resolveStep));
  updateStatusEfect();
}

// Removes this very instance, not others of its type. An instance the unit does not hold is left
// alone and not released, so a second call with it does nothing.
void BattleUnit::removeStatusEffect(StatusEffectInstance* instance) {
  auto it = std::find(mStatusEffects.begin(), mStatusEffects.end(), instance);
  if (it == mStatusEffects.end()) return;
  mStatusEffects.erase(it);
  instance->release();
  updateStatusEfect();
}

// Removes each instance of the type, however many are stacked.
void BattleUnit::removeStatusEffect(StatusEffectType type) {
  bool removed = false;
  for (auto it = mStatusEffects.begin(); it != mStatusEffects.end();) {
    if ((*it)->getType() == type) {
      (*it)->release();
      it = mStatusEffects.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) updateStatusEfect();
}

int BattleUnit::removeStatusEffects(bool positive, bool negative) {
  const int before = static_cast<int>(mStatusEffects.size());
  for (auto it = mStatusEffects.begin(); it != mStatusEffects.end();) {
    StatusEffectInstance* status = *it;
    // Counter stays through cleansing, whichever side it is counted on; removeStatusEffect can
    // still take it off.
    const bool drop = status->getType() != StatusEffectType::Counter &&
                      ((positive && status->isPositiveStatus()) || (negative && status->isNegativeStatus()));
    if (drop) {
      status->release();
      it = mStatusEffects.erase(it);
    } else {
      ++it;
    }
  }
  updateStatusEfect();
  return before;
}

// Rebuilds the derived values from nothing rather than adjusting them, so removing a status needs
// no undo step. The cards' boosts are reset first for the same reason: otherwise each call would
// add the Haste reduction once more. A card listed later gets its reduction at the next call.
void BattleUnit::updateStatusEfect() {
  mPDefBoost = mMDefBoost = mPhyAtkBoost = mMagAtkBoost = 0;
  mImmunePhyAtk = false;
  for (SkillCard* card : mSkillCards) card->resetStatusBoost();
  for (StatusEffectInstance* status : mStatusEffects) {
    const int p0 = status->getParamInt(0);
    switch (status->getType()) {
      case StatusEffectType::Armored:
        mPDefBoost += p0;
        mMDefBoost += p0;
        break;
      case StatusEffectType::PhyAtkUp:
        mPhyAtkBoost += p0;
        break;
      case StatusEffectType::MagAtkUp:
        mMagAtkBoost += p0;
        break;
      case StatusEffectType::Haste:
        for (SkillCard* card : mSkillCards) card->addCostReduction(p0);
        break;
      case StatusEffectType::DivineShield:
        mImmunePhyAtk = true;
        break;
      default:
        break;
    }
  }
}

// Counts the timed statuses down by one and drops those that run out: 2 becomes 1 and stays, 1
// becomes 0 and goes. Negative turns mean permanent and are not touched.
void BattleUnit::postTurnEnd() {
  for (auto it = mStatusEffects.begin(); it != mStatusEffects.end();) {
    StatusEffectInstance* status = *it;
    if (status->getRemainTurn() >= 0) {
      status->setRemainTurn(status->getRemainTurn() - 1);
      // Tested right after the countdown, so a status at 0 is dropped here and does not live on at
      // -1 as a permanent one.
      if (status->getRemainTurn() < 1) {
        status->release();
        it = mStatusEffects.erase(it);
        continue;
      }
    }
    ++it;
  }
  updateStatusEfect();
}

// Returns the latest match, not the first. With a resolveStep of 0 or more, statuses attached
// after that step are left out; a negative one searches the whole list.
StatusEffectInstance* BattleUnit::findStatusEffect(StatusEffectType type, int resolveStep) const {
  StatusEffectInstance* found = nullptr;
  for (StatusEffectInstance* status : mStatusEffects) {
    // Statuses are appended as the steps advance, so nothing behind the first later one needs a
    // look.
    if (resolveStep >= 0 && status->getResolveStep() > resolveStep) break;
    if (status->getType() == type) found = status;
  }
  return found;
}

bool BattleUnit::isTakenStatusEffect(StatusEffectType type, int resolveStep) const {
  return findStatusEffect(type, resolveStep) != nullptr;
}

// Reads the sign of the first parameter as the direction of the effect: a Haste of -1 counts as
// Slow and not as Haste, and an Armored below zero is what ArmorBreak asks for. Among several
// matches the longest wins.
int BattleUnit::getStatusEffectDuration(StatusEffectType type) const {
  using enum StatusEffectType;
  int longest = 0;
  for (StatusEffectInstance* status : mStatusEffects) {
    const int p0 = status->getParamInt(0);
    const StatusEffectType t = status->getType();
    bool counts = false;
    if (type == ArmorBreak)
      counts = t == Armored && p0 < 0;
    else if (type == Haste)
      counts = (t == Haste && p0 >= 0) || (t == Slow && p0 < 0);
    else if (type == Slow)
      counts = (t == Haste && p0 < 0) || (t == Slow && p0 >= 0);
    else
      counts = t == type && p0 >= 0;
    if (counts) longest = std::max(longest, status->getRemainTurn());
  }
  return longest;
}

int BattleUnit::getStatusEffectCount(bool visibleOnly) const {
  if (!visibleOnly) return static_cast<int>(mStatusEffects.size());
  // Stacked statuses of one type count once when only visible ones are asked for. The extra last
  // slot takes type numbers outside the known range, which together count as one.
  bool seen[kStatusEffectTypeCount + 1] = {};
  int count = 0;
  for (StatusEffectInstance* status : mStatusEffects) {
    const int t = static_cast<int>(status->getType());
    if (IsHiddenStatusEffect(status->getType())) continue;
    const int slot = (t >= 0 && t < kStatusEffectTypeCount) ? t : kStatusEffectTypeCount;
    if (!seen[slot]) {
      seen[slot] = true;
      ++count;
    }
  }
  return count;
}

namespace {
// Stacked entries add up and negative ones take away: 3 and -1 give 2.
int sumParam0(const std::vector<StatusEffectInstance*>& statuses, StatusEffectType type) {
  int sum = 0;
  for (StatusEffectInstance* status : statuses)
    if (status->getType() == type) sum += status->getParamInt(0);
  return sum;
}
}  // namespace

int BattleUnit::queryPhyAtkBonus() const { return sumParam0(mStatusEffects, StatusEffectType::PhyAtkUp); }
int BattleUnit::queryMagAtkBonus() const { return sumParam0(mStatusEffects, StatusEffectType::MagAtkUp); }
int BattleUnit::queryDefBonus() const { return sumParam0(mStatusEffects, StatusEffectType::Armored); }

// Records the death and decides whether the unit will come back; the return itself happens in
// revive.
void BattleUnit::onUnitDown(bool checkRevive) {
  BattleLogic& logic = BattleLogic::Singleton();
  BLOG("%s is Down. ", toString().c_str());
  mRevivePending = false;
  mDeathTurn = logic.getCurrentTurn();
  if (checkRevive) {
    StatusEffectInstance* revive = findStatusEffect(StatusEffectType::ReviveOnDeath);
    if (revive && revive->getRemainTurn() > 0) {
      // Set before the rules are told below, so they can already see that the unit will return.
      // The status is used up here and one copy serves one death.
      mRevivePending = true;
      removeStatusEffect(revive);
    }
  }
  // Deaths are reported for heroes; a unit of another kind only has its own fields changed.
  if (auto* hero = dynamic_cast<BattleHero*>(this)) logic.onUnitDown(hero);
}

void BattleUnit::revive(int hp) {
  mHP = hp;
  mRevivePending = false;
  BLOG("[Unit] %s revived with %d HP!", toString().c_str(), hp);
}

// The copy shares the card objects with the other unit, since just the pointers are taken;
// adoptCards swaps in its own cards afterwards.
void BattleUnit::copyUnitState(const BattleUnit& other) {
  // The instances already held take the other's statuses in place (a snapshot restore runs
  // for every simulated order); only the count that differs is released or taken.
  const std::size_t count = other.mStatusEffects.size();
  while (mStatusEffects.size() > count) {
    mStatusEffects.back()->release();
    mStatusEffects.pop_back();
  }
  // The list is no longer than the other's at this point, so each index exists on both sides.
  for (std::size_t i = 0; i < mStatusEffects.size(); ++i) mStatusEffects[i]->assign(*other.mStatusEffects[i]);
  for (std::size_t i = mStatusEffects.size(); i < count; ++i)
    mStatusEffects.push_back(other.mStatusEffects[i]->clone());
  mHP = other.mHP;
  mMaxHP = other.mMaxHP;
  mIndex = other.mIndex;
  mLocalStandingIndex = other.mLocalStandingIndex;
  mStandingGroup = other.mStandingGroup;
  mBirthTurn = other.mBirthTurn;
  mOwner = other.mOwner;
  mLastImpactSource = other.mLastImpactSource;
  mHpLost = other.mHpLost;
  mHitTaken = other.mHitTaken;
  // The boosts are copied with the statuses they come from, so no rebuild is needed here.
  mPDefBoost = other.mPDefBoost;
  mMDefBoost = other.mMDefBoost;
  mPhyAtkBoost = other.mPhyAtkBoost;
  mMagAtkBoost = other.mMagAtkBoost;
  mImmunePhyAtk = other.mImmunePhyAtk;
  mRevivePending = other.mRevivePending;
  mLastBreathCountering = other.mLastBreathCountering;
  mLastBreathCounterDisabled = other.mLastBreathCounterDisabled;
  mUserData = other.mUserData;
  mLastTurnHpDelta = other.mLastTurnHpDelta;
  // Equal stamps mean equal lists, and the vector copy is saved.
  if (mSkillCardsStamp != other.mSkillCardsStamp) {
    mSkillCards = other.mSkillCards;
    mSkillCardsStamp = other.mSkillCardsStamp;
  }
  // Copied even when the stamps match: the stamp stands for the list, not for where its cards lie.
  mCardPlaces = other.mCardPlaces;
}

// Mixes values in a fixed order, so equal states give equal hashes; the order of the statuses
// counts as well. Pointers such as the owner stay out, as they differ between copies.
std::uint64_t BattleUnit::hashState(std::uint64_t h) const {
  h = hashMix(h, static_cast<std::uint64_t>(mHP.get()));
  h = hashMix(h, static_cast<std::uint64_t>(mMaxHP));
  h = hashMix(h, static_cast<std::uint64_t>(mIndex));
  // Two numbers in one: group 2 and place 5 give 2005.
  h = hashMix(h, static_cast<std::uint64_t>(mStandingGroup * 1000 + mLocalStandingIndex));
  h = hashMix(h, static_cast<std::uint64_t>(mHpLost));
  h = hashMix(h, static_cast<std::uint64_t>(mHitTaken));
  h = hashMix(h, static_cast<std::uint64_t>(mPDefBoost));
  h = hashMix(h, static_cast<std::uint64_t>(mMDefBoost));
  h = hashMix(h, static_cast<std::uint64_t>(mPhyAtkBoost));
  h = hashMix(h, static_cast<std::uint64_t>(mMagAtkBoost));
  // One bit for each flag, so that different combinations cannot give the same number.
  h = hashMix(h, (mImmunePhyAtk ? 1u : 0u) | (mRevivePending ? 2u : 0u) | (mLastBreathCountering ? 4u : 0u) |
                     (mLastBreathCounterDisabled ? 8u : 0u));
  h = hashMix(h, static_cast<std::uint64_t>(mLastTurnHpDelta));
  for (StatusEffectInstance* status : mStatusEffects) {
    h = hashMix(h, static_cast<std::uint64_t>(status->getType()));
    h = hashMix(h, static_cast<std::uint64_t>(status->getRemainTurn()));
    for (const std::string& param : status->getParams()) h = hashText(h, param);
  }
  return h;
}

// ---- BattleHero

BattleHero* BattleHero::create(const HeroDef* definition, int unitIndex, const std::vector<int>& copies) {
  // The caller gets the object and has to see to its end, through recycle or delete.
  auto* unit = new BattleHero();
  unit->init(definition, unitIndex, copies);
  return unit;
}

// The order matters: resetUnit wipes the index, hit points and row, so these are set after it, and
// the cards exist before the native status and the passive skills are applied.
void BattleHero::init(const HeroDef* definition, int unitIndex, const std::vector<int>& copies) {
  resetUnit();
  mDeck.clear();
  changedDeck();
  mSpiritForm = false;
  mSimulationOnly = false;
  mCurrentTurnUsedCardCount = 0;
  mHeroDef = definition;
  mIndex = unitIndex;
  mMaxHP = definition->getLife();
  mHP = mMaxHP;
  int position = definition->getHeroPosition();
  if (position < 1 || position > 3) {
    // A unit without a usable row would stand nowhere; the middle row is the default.
    BLOG("[BattleUnit] %s has no row (%d); placed in the middle row.", definition->getName().c_str(), position);
    position = 2;
  }
  mStandingGroup = position;
  mLocalStandingIndex = definition->getHeroLocalStandingIndex();
  const UnitType type = definition->getUnitType();
  // For a Hero the given copies decide, and a missing or negative entry means none: {2, 0, 3} puts
  // two cards of slot 0 and three of slot 2 in the deck. Types 1 to 5 otherwise get one card per
  // filled slot, other types none.
  auto copiesOf = [&](int slot) {
    if (!definition->getCard(slot)) return 0;
    if (type == UnitType::Hero) return slot < static_cast<int>(copies.size()) ? std::max(copies[slot], 0) : 0;
    return static_cast<int>(type) >= 1 && static_cast<int>(type) <= 5 ? 1 : 0;
  };
  // The card lists take their size once instead of growing card by card.
  std::size_t cardCount = 0;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) cardCount += static_cast<std::size_t>(copiesOf(slot));
  mSkillCards.reserve(mSkillCards.size() + cardCount);
  mDeck.reserve(cardCount);
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    CardDef* card = definition->getCard(slot);
    for (int i = 0, count = copiesOf(slot); i < count; ++i)
      addCard(SkillCardFactory::Singleton().create(card, this, true), true);
  }
  shuffleDeck();
  // Comes after the cards, so that a native Haste reaches them through updateStatusEfect.
  applyNativeStatus();
  for (int id : definition->getPassiveSkillIds())
    if (auto skill = PassiveSkillFactory::create(id, this)) mPassiveSkills.push_back(std::move(skill));
}

// The owner is set before the card is listed. In the deck the card lands at the back, which is the
// top, so it would be the next one drawn.
void BattleHero::addCard(SkillCard* card, bool toDeck) {
  card->setOwner(this);
  listedCard(card);
  if (toDeck) {
    mDeck.push_back(card);
    changedDeck();
  }
}

void BattleHero::shuffleDeck() {
  // The battle's own generator: never reseeded per unit, so decks built in the same
  // second differ and a seed reproduces every order.
  Rand48& generator = BattleLogic::Singleton().random();
  // A Fisher-Yates shuffle from the bottom up: card i changes places with one of 0 to i, itself
  // included. It takes one number fewer than there are cards, and changing that would shift every
  // later draw from the generator.
  for (int i = 1; i < static_cast<int>(mDeck.size()); ++i) {
    const int j = static_cast<int>(generator.nextInt31() % (i + 1));
    std::swap(mDeck[i], mDeck[j]);
  }
  changedDeck();
}

// Reads "type:turns" with optional parameters behind: "3:-1:5" gives type 3, turns -1 and the
// parameter "5". An empty text or one without turns gives no status.
void BattleHero::applyNativeStatus() {
  const std::string& text = mHeroDef->getStatusEffect();
  if (text.empty()) return;
  std::vector<std::string> fields = splitText(text, ':');
  if (fields.size() < 2) return;
  const int type = parseDecimal(fields[0]);
  const int turns = parseDecimal(fields[1]);
  // With exactly two fields the range is empty, and so is the parameter list.
  std::vector<std::string> params(fields.begin() + 2, fields.end());
  takeStatusEffect(static_cast<StatusEffectType>(type), turns, params, BattleLogic::Singleton().getResolveStep());
  BLOG("%s born with Status Effect: %s for %d turns (-1 = permanent)", toString().c_str(),
       StatusEffectType_ToString(static_cast<StatusEffectType>(type)), turns);
}

// The native status belongs to the hero itself, so it is applied again on return.
void BattleHero::revive(int hp) {
  BattleUnit::revive(hp);
  applyNativeStatus();
}

// Releases the statuses at once but puts off the delete, so code still holding the pointer can
// finish with it.
void BattleHero::recycle() {
  clearStatuses();
  mOwner = nullptr;
  recycleBin().push_back(this);
}

// From here on pointers to recycled units are dangling, so call it when nothing refers to them any
// more.
void BattleHero::emptyRecycleBin() {
  for (BattleHero* unit : recycleBin()) {
    delete unit;
  }
  recycleBin().clear();
}

BattleHero::BattleHero() { ++gUnitInstances; }

BattleHero::~BattleHero() { --gUnitInstances; }

int BattleHero::getInstanceCount() { return gUnitInstances.load(); }

std::string BattleHero::toString() const {
  return "Hero[" + std::to_string(mIndex) + "," + (mHeroDef ? mHeroDef->getName() : std::string()) + "]";
}

std::string BattleHero::description() const {
  std::string text = " Hero(" + std::to_string(getDefId());
  if (isDead()) {
    text += " Dead";
    if (mRevivePending) text += "Will-Revive=1";
    return text + ")";
  }
  text += " HP=" + std::to_string(mHP.get()) + "/" + std::to_string(mMaxHP);
  if (!mStatusEffects.empty()) {
    text += " Status=";
    for (StatusEffectInstance* status : mStatusEffects)
      text += std::to_string(static_cast<int>(status->getType())) + ",";
  }
  return text + ")";
}

// Positions count from the bottom of the deck, 0 being the last card to be drawn; a position
// outside the deck gives null.
SkillCard* BattleHero::getAvailableCard(int position) const {
  return position >= 0 && position < getAvailableCardCount() ? mDeck[position] : nullptr;
}

// Turns a distance from the top into a position: with 5 cards, 0 is position 4, the card drawCard
// takes next. Looking past the bottom gives a negative position and so null.
SkillCard* BattleHero::drawCardPreview(int fromTop) const {
  const int position = getAvailableCardCount() - 1 - fromTop;
  return getAvailableCard(position);
}

// Takes the card off the deck but leaves it in the unit's card list, and does not change the
// card's location; that is left to the caller.
SkillCard* BattleHero::drawCard() {
  if (mDeck.empty()) return nullptr;
  SkillCard* card = mDeck.back();
  mDeck.pop_back();
  changedDeck();
  return card;
}

SkillCard* BattleHero::drawCard(int cardId) {
  // The copy nearest the top: the one a plain draw would take, so a draw by id (replay,
  // remote peer) takes the very card the original draw took.
  for (auto it = mDeck.rbegin(); it != mDeck.rend(); ++it) {
    if ((*it)->getCardId() == cardId) {
      SkillCard* card = *it;
      // The base of a reverse iterator points one element further on, so the step by one makes it
      // name the found card. The card was read before, as erasing invalidates the iterators.
      mDeck.erase(std::next(it).base());
      changedDeck();
      return card;
    }
  }
  return nullptr;
}

// Goes by the cards' locations, not by the deck list, so cards in hand count too. A unit without
// cards is depleted.
bool BattleHero::isCardDepleted() const {
  for (SkillCard* card : mSkillCards)
    if (card->getLocation() == CardLocation::Deck || card->getLocation() == CardLocation::Hand) return false;
  return true;
}

std::string BattleHero::toCardListString() const {
  std::string text;
  for (SkillCard* card : mSkillCards) text += std::to_string(card->getCardId()) + " ";
  return text;
}

// Swaps shared cards for this unit's own after a copy. A card in both lists is asked for twice, so
// `replacement` must give the same card each time, never null, with its location already set, as
// the recount reads it.
void BattleHero::adoptCards(const std::function<SkillCard*(SkillCard*)>& replacement) {
  for (SkillCard*& card : mSkillCards) card = replacement(card);
  changedSkillCards();
  for (SkillCard*& card : mDeck) card = replacement(card);
  changedDeck();
  for (SkillCard* card : mSkillCards) {
    card->setOwner(this);
    // The new cards must report to this unit's tally and not to that of the unit they were copied
    // from.
    card->countIn(&mCardPlaces);
  }
}

// Stops at the first card for which `visit` returns true, and returns whether there was one.
bool BattleHero::forEachSkillCard(const std::function<bool(SkillCard*)>& visit) const {
  for (SkillCard* card : mSkillCards)
    if (visit(card)) return true;
  return false;
}

// Made for the caller to own. It shares its cards with the original until adoptCards replaces
// them.
BattleHero* BattleHero::duplicate() const {
  auto* copy = new BattleHero();
  copy->copyFrom(*this);
  return copy;
}

void BattleHero::copyFrom(const BattleHero& other) {
  copyUnitState(other);
  mHeroDef = other.mHeroDef;
  // As with the card list: an unchanged deck is recognised by its stamp and not copied again.
  if (mDeckStamp != other.mDeckStamp) {
    mDeck = other.mDeck;
    mDeckStamp = other.mDeckStamp;
  }
  mCurrentTurnUsedCardCount = other.mCurrentTurnUsedCardCount;
  mSpiritForm = other.mSpiritForm;
  mSimulationOnly = other.mSimulationOnly;
}

// The order of the deck is part of the state, because it decides the coming draws.
std::uint64_t BattleHero::hashState(std::uint64_t h) const {
  h = hashMix(h, static_cast<std::uint64_t>(getDefId()));
  h = BattleUnit::hashState(h);
  h = hashMix(h, static_cast<std::uint64_t>(mCurrentTurnUsedCardCount));
  h = hashMix(h, static_cast<std::uint64_t>(mSpiritForm));
  // Card ids, not instance ids: instance numbers depend on how many cards simulations made.
  for (SkillCard* card : mDeck) h = hashMix(h, static_cast<std::uint64_t>(card->getCardId()));
  return h;
}

// ---- Rows

void BattleStageRegion::addHero(BattleHero* unit) {
  mUnits.push_back(unit);
  sort();
}

// Takes the unit out of the row without deleting it. The others keep their order, so no new sort
// is needed.
bool BattleStageRegion::removeHero(BattleHero* unit) {
  auto it = std::find(mUnits.begin(), mUnits.end(), unit);
  if (it == mUnits.end()) return false;
  mUnits.erase(it);
  return true;
}

// By standing place, then by index, so units on the same place come in an order that does not
// depend on when they were added.
void BattleStageRegion::sort() {
  stableSortSmall(mUnits.begin(), mUnits.end(), [](const BattleHero* a, const BattleHero* b) {
    if (a->getStandingLocationValue() != b->getStandingLocationValue())
      return a->getStandingLocationValue() < b->getStandingLocationValue();
    return a->getIndex() < b->getIndex();
  });
}

// The lowest standing value is the front. On a tie the unit earlier in the row is kept, and a row
// without living units gives null.
BattleHero* BattleStageRegion::getFrontMostAliveUnit() const {
  BattleHero* best = nullptr;
  for (BattleHero* unit : mUnits)
    if (!unit->isDead() && (!best || unit->getStandingLocationValue() < best->getStandingLocationValue())) best = unit;
  return best;
}

BattleHero* BattleStageRegion::getBackMostAliveUnit() const {
  BattleHero* best = nullptr;
  for (BattleHero* unit : mUnits)
    if (!unit->isDead() && (!best || unit->getStandingLocationValue() > best->getStandingLocationValue())) best = unit;
  return best;
}

int BattleStageRegion::getAliveHeroCount() const {
  return static_cast<int>(std::count_if(mUnits.begin(), mUnits.end(), [](BattleHero* u) { return !u->isDead(); }));
}

// Dead units are left out, so the sum covers those still standing.
int BattleStageRegion::getTotalLife() const {
  int total = 0;
  for (BattleHero* unit : mUnits)
    if (!unit->isDead()) total += unit->getHP();
  return total;
}

// With aliveOnly, dead units in front are not counted: in a row of dead A, B and C, C is at 1
// instead of 2. The unit asked for may itself be dead and still gets a place; -1 means it is not
// in this row.
int BattleStageRegion::getIndexOf(const BattleHero* unit, bool aliveOnly) const {
  int index = 0;
  for (BattleHero* other : mUnits) {
    if (other == unit) return index;
    if (!aliveOnly || !other->isDead()) ++index;
  }
  return -1;
}
