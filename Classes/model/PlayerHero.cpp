/*
 * Holds a hero's progress and decks. The total experience is the source value: the level, the
 * experience within it and the next requirement are worked out from it and the configured level
 * table, so a change of the total must be followed by updateHeroLevel. Decks are lists of card
 * pointers that belong to the definitions, and per-slot counts are computed from them on request.
 * The inventory creates its heroes from the hero definitions, which must be loaded before.
 */
#include "model/PlayerHero.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/ModelHooks.h"

bool cHeroVariation::equipCard(CardDef* card) {
  if (card == nullptr || getEquipCardCount() >= kMaxDeckCards) return false;
  mCards.push_back(card);
  return true;
}

bool cHeroVariation::unequipCard(const CardDef* card) {
  // Compares pointers, while getEquippedCardCount compares card ids. The remaining cards keep
  // their order.
  auto it = std::find(mCards.begin(), mCards.end(), card);
  if (it == mCards.end()) return false;
  mCards.erase(it);
  return true;
}

CardDef* cHeroVariation::getEquipCard(int position) const {
  return position >= 0 && position < getEquipCardCount() ? mCards[position] : nullptr;
}

int cHeroVariation::getEquippedCardCount(int cardId) const {
  return static_cast<int>(
      std::count_if(mCards.begin(), mCards.end(), [cardId](const CardDef* c) { return c->getCardId() == cardId; }));
}

int cHeroVariation::getEquippedCardCount(const CardDef* card) const {
  return card != nullptr ? getEquippedCardCount(card->getCardId()) : 0;
}

void cHeroVariation::sortEquipCard() {
  // The sort is stable, so cards with the same index stay in the order they were equipped.
  std::stable_sort(mCards.begin(), mCards.end(),
                   [](const CardDef* a, const CardDef* b) { return a->getCardIndex() < b->getCardIndex(); });
}

cHero::cHero(const HeroDef* def) : mHeroDef(def) {
  for (int i = 0; def != nullptr && i < def->getHeroVariationDefCount(); ++i) {
    mVariations.emplace_back(def->getHeroVariationDef(i));
  }
  // The last values are copied while they are all zero. updateHeroLevel then gives the new hero
  // its first requirement from the table.
  updateLastHeroExp();
  updateHeroLevel();
}

cHeroVariation* cHero::getVariation(int position) {
  return position >= 0 && position < getVariationCount() ? &mVariations[position] : nullptr;
}

const cHeroVariation* cHero::getVariation(int position) const {
  return position >= 0 && position < getVariationCount() ? &mVariations[position] : nullptr;
}

int cHero::getMaxExpCap() {
  // Summed in long long and clamped, so a large table cannot overflow the int result.
  long long cap = 0;
  for (const HeroLevelDef& level : GameConfig::Singleton()->getHeroLevels()) cap += level.getExpRequire();
  return static_cast<int>(std::clamp<long long>(cap, 0, INT_MAX));
}

void cHero::updateHeroLevel() {
  const auto& levels = GameConfig::Singleton()->getHeroLevels();
  if (levels.empty()) {
    mLevel = 0;
    mExp = 0;
    mRequireExp = 0;
    return;
  }
  // A total near INT_MAX rounds up to 2147483648 as a float, which an int cannot hold.
  long long remaining = static_cast<long long>(mTotalExp);
  std::size_t position = 0;
  int requirement = levels[0].getExpRequire();
  int level = 0;
  // Each pass pays for one level. With requirements 10 and 20 for levels 1 and 2, a total of 25
  // pays 10, reaches level 1 and stops at 15 of 20. A total below 10 leaves level 0.
  while (remaining >= requirement) {
    level = levels[position].getHeroLevel();
    remaining -= requirement;
    // After the last level the requirement stays that of the last row, so a total of 30 in that
    // example ends at level 2 with 0 of 20.
    if (position + 1 >= levels.size()) break;
    requirement = levels[++position].getExpRequire();
  }
  mLevel = level;
  mExp = static_cast<float>(remaining);
  mRequireExp = static_cast<float>(requirement);
}

void cHero::updateLastHeroExp() {
  mLastTotalExp = mTotalExp;
  mLastLevel = mLevel;
  mLastExp = mExp;
  mLastRequireExp = mRequireExp;
}

void cHero::addHeroExp(int amount) {
  // Added in long long so that a large amount is clamped instead of overflowing; a negative amount
  // stops at 0.
  long long total = static_cast<long long>(mTotalExp) + amount;
  mTotalExp = static_cast<float>(std::clamp<long long>(total, 0, getMaxExpCap()));
  int levelBefore = mLevel;
  // The copy must come before the recalculation, or the last level and the experience within it
  // would already be the new ones.
  updateLastHeroExp();
  updateHeroLevel();
  // Sent once per call, even when the amount passes several levels.
  if (mLevel != levelBefore && mHeroDef != nullptr) model_hooks::heroLevelUp(mHeroDef->getId());
}

void cHero::resetHeroExp() {
  mTotalExp = 0;
  updateLastHeroExp();
  updateHeroLevel();
}

int cHero::getHeroEquipCardCount(int variation) const {
  const cHeroVariation* deck = getVariation(variation);
  return deck != nullptr ? deck->getEquipCardCount() : 0;
}

int cHero::getHeroEquippedCardCountByCardID(int variation, int cardId) const {
  if (mHeroDef == nullptr || mHeroDef->getUnitType() != UnitType::Hero) return 0;
  const cHeroVariation* deck = getVariation(variation);
  return deck != nullptr ? deck->getEquippedCardCount(cardId) : 0;
}

int cHero::getHeroEquippedCardCountByCardIndex(int variation, int slot) const {
  // An empty slot or a missing definition counts as 0 copies.
  const CardDef* card = mHeroDef != nullptr ? mHeroDef->getCard(slot) : nullptr;
  return card != nullptr ? getHeroEquippedCardCountByCardID(variation, card->getCardId()) : 0;
}

std::array<int, kHeroCardSlotCount> cHero::getHeroEquipCardCounts(int variation) const {
  std::array<int, kHeroCardSlotCount> counts{};
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    counts[slot] = getHeroEquippedCardCountByCardIndex(variation, slot);
  return counts;
}

std::array<int, kHeroCardSlotCount> cHero::getHeroEquipCardVector(int variation) const {
  std::array<int, kHeroCardSlotCount> counts = getHeroEquipCardCounts(variation);
  ENGINE_LOGD("Model", "getHeroEquipCardVector");
  for (int count : counts) ENGINE_LOGD("Model", "card[%d]", count);
  return counts;
}

std::array<int, kHeroCardSlotCount> cHero::getDefaultHeroEquipCardVector(int) const {
  if (mHeroDef == nullptr) return {};
  return mHeroDef->getDefaultEquipCounts();
}

void cPlayerHeroInventory::initPlayerHeroInventory() {
  clear(true);
  for (const HeroDef* def : HeroDefInventory::Singleton()->getVector()) {
    // Both tests must hold: a definition of unit type Hero with an id outside this range gets no
    // record and cannot be found here.
    if (def->getUnitType() == UnitType::Hero && def->getId() >= 1000 && def->getId() <= 1999) {
      insert(def->getId(), std::make_unique<cHero>(def));
    }
  }
}
