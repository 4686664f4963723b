/*
 * Keeps the data of timed status effects, answers questions about their kind and recycles their
 * instances through one process-wide pool. An instance comes from obtain, directly or through
 * clone, and goes back through release; from then on its next holder may overwrite it. Parameters
 * stay text and are parsed when read, so a missing or unreadable one counts as 0 and can decide
 * whether an effect is good or bad. The free functions at the end classify by the type's number
 * alone, or with the first parameter, and need no instance.
 */
#include "battle/units/StatusEffect.h"

#include "battle/rules/BattleLog.h"

#include <charconv>

// Spaces and one plus sign are skipped by hand because std::from_chars accepts neither. Parsing
// stops at the first non-digit, so " +12x" gives 12, while "x12" and a number too large for int
// give 0.
int parseDecimal(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  if (begin < end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  (void)ptr;
  return ec == std::errc() ? value : 0;
}

StatusEffectInstance::StatusEffectInstance(StatusEffectType type, int remainTurn, std::vector<std::string> params,
                                           int resolveStep) {
  mType = type;
  mRemainTurn = remainTurn;
  mParams = std::move(params);
  mResolveStep = resolveStep;
}

void StatusEffectInstance::init(StatusEffectType type, int remainTurn, const std::vector<std::string>& params,
                                int resolveStep) {
  mType = type;
  mRemainTurn = remainTurn;
  mParams = params;
  mResolveStep = resolveStep;
}

// A position out of range gives an empty string, so callers can't tell a missing parameter from an
// empty one.
std::string StatusEffectInstance::getParam(int position) const {
  if (position < 0 || position >= getParamCount()) return {};
  return mParams[position];
}

int StatusEffectInstance::getParamInt(int position) const {
  // Read in place: the rules ask for parameters on every step, a copy would allocate.
  if (position < 0 || position >= getParamCount()) return 0;
  return parseDecimal(mParams[static_cast<std::size_t>(position)]);
}

void StatusEffectInstance::assign(const StatusEffectInstance& other) {
  mType = other.mType;
  mRemainTurn = other.mRemainTurn;
  mResolveStep = other.mResolveStep;
  mParams = other.mParams;  // over the strings already there: no allocation when they fit
}

// Fills any gap with empty strings: setting position 2 on an empty list leaves three entries, and
// getParamInt reads the first two as 0. A negative position is ignored.
void StatusEffectInstance::setParam(int position, const std::string& text) {
  if (position < 0) return;
  while (getParamCount() <= position) mParams.emplace_back();
  mParams[position] = text;
}

namespace {
// Types listed here are neither positive nor negative: both sign checks log a warning and return
// false.
bool isUnhandled(StatusEffectType type) {
  const int t = static_cast<int>(type);
  return t <= 0 || t == 3 || t == 10 || t == 23 || t == 24 || t > 27;
}
}  // namespace

bool StatusEffectInstance::isNegativeStatus() const {
  using enum StatusEffectType;
  if (isUnhandled(mType)) {
    BLOG("warning: unhandled status effect type.");
    return false;
  }
  const int p0 = getParamInt(0);
  switch (mType) {
    case Stuned:
    case Silenced:
    case Weaken:
    case Poisoned:
    case ArmorBreak:
    case ExtendDebuffs:
    case SingleCardPerTurn:
      return true;
    case Armored:
    case Haste:
      // The sign of the first parameter decides, and a missing one reads as 0. Armored with -2 is
      // negative, with 0 or nothing positive; Slow is the other way round. The bounds here must
      // stay the complement of those in isPositiveStatus, or an effect could be both or neither.
      return p0 < 0;
    case Slow:
      return p0 >= 0;
    default:
      return false;
  }
}

bool StatusEffectInstance::isPositiveStatus() const {
  using enum StatusEffectType;
  if (isUnhandled(mType)) {
    BLOG("warning: unhandled status effect type.");
    return false;
  }
  const int p0 = getParamInt(0);
  switch (mType) {
    case PhyAtkUp:
    case MagAtkUp:
    case DivineShield:
    case Invincible:
    case IncreaseManaPool:
    case Counter:
    case Barrier:
    case ReviveOnDeath:
      return true;
    case Armored:
    case Haste:
      return p0 >= 0;
    case Slow:
      return p0 < 0;
    default:
      return false;
  }
}

StatusEffectInstance* StatusEffectInstance::clone() const {
  return StatusEffectInventory::Singleton().obtain(mType, mRemainTurn, mParams, mResolveStep);
}

void StatusEffectInstance::release() { StatusEffectInventory::Singleton().giveBack(this); }

StatusEffectInventory& StatusEffectInventory::Singleton() {
  // Lives for the whole process, so units released during exit can still give their statuses back.
  static StatusEffectInventory& inventory = *new StatusEffectInventory;
  return inventory;
}

StatusEffectInstance* StatusEffectInventory::obtain(StatusEffectType type, int remainTurn,
                                                    const std::vector<std::string>& params, int resolveStep) {
  // The most recently returned instance is reused first, and init overwrites all its fields, so
  // nothing of its previous use remains.
  if (!mFree.empty()) {
    StatusEffectInstance* instance = mFree.back();
    mFree.pop_back();
    instance->init(type, remainTurn, params, resolveStep);
    return instance;
  }
  auto* instance = new StatusEffectInstance(type, remainTurn, params, resolveStep);
  mAll.push_back(instance);
  return instance;
}

// The instance keeps its old contents until it is reused. Each must be given back only once: a
// second entry in the free list would hand the same object to two holders.
void StatusEffectInventory::giveBack(StatusEffectInstance* instance) {
  if (instance) mFree.push_back(instance);
}

StatusEffectInventory::~StatusEffectInventory() {
  // mAll holds every instance made here, free or in use, so deleting through mFree as well would
  // free some twice.
  for (StatusEffectInstance* instance : mAll) delete instance;
}

bool IsHiddenStatusEffect(StatusEffectType type) {
  switch (static_cast<int>(type)) {
    case 13:
    case 15:
    case 16:
    case 18:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 28:
      return true;
    default:
      return false;
  }
}

bool StatusEffectUtils::isStackable(StatusEffectType t) {
  const int type = static_cast<int>(t);
  // In the name table below, 4, 6 and 7 are Armored, PhyAtkUp and MagAtkUp; 17 and 25 have no name
  // there.
  return type == 4 || type == 6 || type == 7 || type == 17 || type == 25;
}

// Uses its own table and not isUnhandled: 23 is Harmful here, though isNegativeStatus returns
// false for it.
int qeuryStatueEffectCategory(StatusEffectType type, int firstParam) {
  using namespace StatusEffectCategory;
  switch (static_cast<int>(type)) {
    case 1:
    case 2:
    case 5:
    case 9:
    case 18:
    case 23:
      return Harmful;
    case 6:
    case 7:
    case 11:
    case 12:
    case 14:
    case 24:
      return Helpful;
    case 4:
    case 8:
      // Zero falls on the Harmful side here and on the Helpful side for 17 and 19.
      return firstParam <= 0 ? Harmful : Helpful;
    case 17:
    case 19:
      return firstParam <= 0 ? Helpful : Harmful;
    case 13:
    case 16:
    case 21:
    case 22:
      return Instant;
    case 20:
      return NoCards;
    case 15:
      return StatusEffectCategory::Counter;
    default:
      return Other;
  }
}

const char* StatusEffectType_ToString(StatusEffectType t) {
  const int type = static_cast<int>(t);
  static const char* const kNames[] = {"None",      "Stuned",       "Silenced",   "Undefined",   "Armored",
                                       "Weaken",    "PhyAtkUp",     "MagAtkUp",   "Haste",       "Poisoned",
                                       "Undefined", "DivineShield", "Invincible", "ClearStatus", "IncreaseManaPool",
                                       "Counter",   "Interrupted"};
  // The bound must match the last index of kNames; higher types, such as 17, read as "Undefined".
  if (type < 0 || type > 16) return "Undefined";
  return kNames[type];
}
