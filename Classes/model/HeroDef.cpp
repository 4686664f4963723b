/*
 * Answers questions about a unit's eight card slots and the copy limits of its variations,
 * treating a bad slot or position as ordinary input with a fixed answer. A slot keeps its number
 * when others are empty, so counts and searches step over gaps.
 */
#include "model/HeroDef.h"

#include "model/CardDef.h"

int cHeroVariationDef::getCardMaxQuantity(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(mMaxQuantities.size())) return 1;
  return mMaxQuantities[slot];
}

CardDef* HeroDef::getCard(int slot) const { return slot >= 0 && slot < kHeroCardSlotCount ? mCards[slot] : nullptr; }

bool HeroDef::containsCard(int cardId) const {
  for (const CardDef* card : mCards) {
    if (card != nullptr && card->getCardId() == cardId) return true;
  }
  return false;
}

int HeroDef::getCardIndex(const CardDef* card) const {
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    if (mCards[slot] == card) return slot;
  }
  return -1;
}

int HeroDef::getCardCount() const {
  int count = 0;
  for (const CardDef* card : mCards) count += card != nullptr ? 1 : 0;
  return count;
}

cHeroVariationDef* HeroDef::getHeroVariationDef(int position) const {
  if (position < 0 || position >= getHeroVariationDefCount()) return nullptr;
  return mVariations[position].get();
}

int HeroDef::getCardMaxQuantity(int slot, int variationIndex) const {
  // Matches the variation's own index, not its place in the list: with variations indexed 3 and 5,
  // asking for 5 uses the one at position 1. The first match wins, and an unknown index allows one
  // copy.
  for (const auto& variation : mVariations) {
    if (variation->getIndex() == variationIndex) return variation->getCardMaxQuantity(slot);
  }
  return 1;
}

int HeroDef::getCardMaxQuantity(const CardDef* card, int variationIndex) const {
  // Null must be caught here, since getCardIndex(nullptr) would return the first empty slot and a
  // missing card would get that slot's limit.
  int slot = card != nullptr ? getCardIndex(card) : -1;
  return slot < 0 ? 0 : getCardMaxQuantity(slot, variationIndex);
}

void HeroDef::setImages(std::string full, std::string cut, std::string icon) {
  mImageFull = std::move(full);
  mImageCut = std::move(cut);
  mImageIcon = std::move(icon);
}

void HeroDef::setCard(int slot, CardDef* card) {
  if (slot >= 0 && slot < kHeroCardSlotCount) mCards[slot] = card;
}

void HeroDef::setDefaultEquipCount(int slot, int count) {
  if (slot >= 0 && slot < kHeroCardSlotCount) mDefaultEquipCounts[slot] = count;
}
