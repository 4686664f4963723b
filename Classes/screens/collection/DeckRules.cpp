/*
 * Decides whether a deck edit or leaving the editor is allowed, reading the hero, its variation 0
 * and the owned cards without changing them. Equipping combines the copy cap with the spare
 * copies, and the first failed check is the reason returned. Removing works on positions in the
 * sorted deck, so the tiles on screen must use that same order.
 */
#include "screens/collection/DeckRules.h"

#include <algorithm>

#include "model/CardDef.h"
#include "model/PlayerCards.h"

namespace deck_rules {

int availableCopies(const CardDef& card, const cPlayerCardInventory& owned) {
  return card.getIsDefault() ? kMaxDeckCards : owned.getCardCount(&card);
}

int copyCap(const HeroDef& hero, int slot, int savedCopies) {
  const int maximum = hero.getCardMaxQuantity(slot, 0);
  const CardDef* card = hero.getCard(slot);
  // With a maximum of 2 and 10 saved copies, a default card is capped at 10, while any other card
  // stays at 2.
  return card && card->getIsDefault() ? std::max(maximum, savedCopies) : maximum;
}

// The order of checks decides which reason the player gets: a full deck is reported before a level
// lock, and the slot's maximum before a lack of spare copies.
EquipRefusal equipRefusal(const cHero& hero, int slot, const cPlayerCardInventory& owned, int savedCopies) {
  const HeroDef* def = hero.getHeroDef();
  const cHeroVariation* deck = hero.getVariation(0);
  const CardDef* card = def ? def->getCard(slot) : nullptr;
  if (!deck || !card) return EquipRefusal::NotPlayerHero;
  if (deck->getEquipCardCount() >= kMaxDeckCards) return EquipRefusal::DeckFull;
  if (def->getUnitType() == UnitType::Creature) return EquipRefusal::NotPlayerHero;
  if (hero.getCurrentLevel() < card->getUnlockLevel()) return EquipRefusal::LevelLocked;
  const int equipped = deck->getEquippedCardCount(card);
  if (hero.getHeroEquippedCardCountByCardIndex(0, slot) >= copyCap(*def, slot, savedCopies))
    return EquipRefusal::AtMaximum;
  // Owned copies include those in the deck: 3 owned with 3 equipped leaves 0 and refuses, 4 owned
  // leaves 1 and passes.
  if (availableCopies(*card, owned) - equipped < 1) return EquipRefusal::NoSpareCopy;
  return EquipRefusal::None;
}

UnequipRefusal unequipRefusal(const cHero& hero, int position) {
  const HeroDef* def = hero.getHeroDef();
  const cHeroVariation* deck = hero.getVariation(0);
  if (!def || !deck || def->getUnitType() == UnitType::Creature) return UnequipRefusal::NotPlayerHero;
  const std::vector<CardDef*> cards = sortedDeck(hero);
  if (position < 0 || position >= static_cast<int>(cards.size())) return UnequipRefusal::OutOfRange;
  // Only the first two positions are protected. With three default copies at the front, the one at
  // position 2 can be taken out, but those at 0 and 1 cannot.
  if (position <= 1 && cards[position]->getIsDefault()) return UnequipRefusal::LockedDefault;
  return UnequipRefusal::None;
}

LeaveCheck leaveCheck(bool editMode, const cHero& hero, bool deckChanged) {
  if (!editMode) return LeaveCheck::Pass;
  // The size is tested before the change flag, so even an untouched deck of nine cards holds the
  // player in edit mode.
  if (hero.getHeroEquipCardCount(0) != kMaxDeckCards) return LeaveCheck::NeedsTenCards;
  return deckChanged ? LeaveCheck::Save : LeaveCheck::Pass;
}

std::vector<CardDef*> sortedDeck(const cHero& hero) {
  const cHeroVariation* deck = hero.getVariation(0);
  if (!deck) return {};
  // A local copy is sorted, so the order inside the variation itself does not change.
  std::vector<CardDef*> cards = deck->getEquipCards();
  const HeroDef* def = hero.getHeroDef();
  std::stable_sort(cards.begin(), cards.end(),
                   [def](const CardDef* a, const CardDef* b) { return def->getCardIndex(a) < def->getCardIndex(b); });
  return cards;
}

bool hasMoreThanFourRealCards(const HeroDef& hero) {
  int real = 0;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    if (const CardDef* card = hero.getCard(slot); card && !card->getIsFake()) ++real;
  return real > 4;
}

std::array<int, 4> pageCardIndexes(bool moreThanFour, int page) {
  // With few real cards there is one fixed set of slots and `page` is ignored.
  if (!moreThanFour) return {0, 4, 6, 7};
  return page == 0 ? std::array<int, 4>{0, 1, 2, 3} : std::array<int, 4>{4, 5, 6, 7};
}

}  // namespace deck_rules
