/*
 * Decides whether a card may replace a copy of its hero's slot-0 card and carries out that swap,
 * working on the hero's variation 0 throughout. readDeck() gathers the numbers, offers() judges
 * them, and apply() changes the deck without repeating that check.
 */
#include "screens/menu/AutoInsert.h"

#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace auto_insert {

namespace {
cHero* ownerOf(const CardDef& card) {
  return cGamePlayer::singleton()->getPlayerHeroInventory()->find(card.getOwnerHeroId());
}
}  // namespace

// With 1 of at most 4 copies equipped and a default slot-0 card, 3 slot-0 copies pass and 2 do
// not.
bool offers(const Deck& deck) { return deck.equipped < deck.maximum && deck.slot0Default && deck.slot0Equipped > 2; }

bool readDeck(const CardDef& card, Deck& deck) {
  const cHero* hero = ownerOf(card);
  if (!hero) return false;
  const HeroDef* def = hero->getHeroDef();
  const CardDef* slot0 = def->getCard(0);
  deck.equipped = hero->getHeroEquippedCardCountByCardID(0, card.getCardId());
  deck.maximum = def->getCardMaxQuantity(&card, 0);
  deck.slot0Default = slot0 && slot0->getIsDefault();
  deck.slot0Equipped = hero->getHeroEquippedCardCountByCardIndex(0, 0);
  return true;
}

bool apply(const CardDef& card, std::array<int, 8>& counts) {
  cHero* hero = ownerOf(card);
  if (!hero || !hero->getVariation(0)) return false;
  cHeroVariation* deck = hero->getVariation(0);
  // Taking the slot-0 copy out first keeps the deck from growing between the two calls.
  if (const CardDef* slot0 = hero->getHeroDef()->getCard(0)) deck->unequipCard(slot0);
  deck->equipCard(const_cast<CardDef*>(&card));
  const auto equipped = hero->getHeroEquipCardCounts(0);
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = equipped[i];
  return true;
}

}  // namespace auto_insert
