/*
 * Tracks how many copies of each card the player has. initPlayerCardInventory has to run first,
 * with the card definitions already loaded, because the update methods change existing records and
 * add none. The overloads that take a definition reduce it to its id and call the id versions.
 */
#include "model/PlayerCards.h"

#include <climits>

#include "model/CardDefInventory.h"
#include "model/HeroDef.h"

namespace {

// A null card becomes id -1, so the callers need no null check of their own.
int cardIdOf(const CardDef* card) { return card != nullptr ? card->getCardId() : -1; }

int saturatingAdd(int a, int b) {
  // The sum is made in long long, where two ints cannot overflow: INT_MAX plus 1 stays at INT_MAX.
  long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

void cPlayerCardInventory::initPlayerCardInventory() {
  clear(true);
  for (CardDef* card : CardDefInventory::Singleton()->getVector()) {
    if (!card->isSystemCard()) insert(card->getCardId(), std::make_unique<cPlayerCard>(card, 0));
  }
}

void cPlayerCardInventory::updatePlayerCardToQuantity(int cardId, int quantity) {
  if (cPlayerCard* owned = find(cardId)) owned->setQuantity(quantity);
}

void cPlayerCardInventory::updatePlayerCardToQuantity(const CardDef* card, int quantity) {
  updatePlayerCardToQuantity(cardIdOf(card), quantity);
}

void cPlayerCardInventory::updatePlayerCardByQuantity(int cardId, int amount) {
  // A negative amount takes copies away.
  if (cPlayerCard* owned = find(cardId)) owned->setQuantity(saturatingAdd(owned->getQuantity(), amount));
}

void cPlayerCardInventory::updatePlayerCardByQuantity(const CardDef* card, int amount) {
  updatePlayerCardByQuantity(cardIdOf(card), amount);
}

int cPlayerCardInventory::getCardCount(int cardId) const {
  const cPlayerCard* owned = find(cardId);
  return owned != nullptr ? owned->getQuantity() : 0;
}

int cPlayerCardInventory::getCardCount(const CardDef* card) const { return getCardCount(cardIdOf(card)); }

int cPlayerCardInventory::getHeroCardCount(const HeroDef* hero) const {
  if (hero == nullptr) return 0;
  int count = 0;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) {
    // Slots without a card are skipped. Cards owned but not in one of the hero's slots do not
    // count.
    if (const CardDef* card = hero->getCard(slot)) count = saturatingAdd(count, getCardCount(card->getCardId()));
  }
  return count;
}
