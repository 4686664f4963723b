#pragma once
// The cards the local player owns: one record per card definition, with its copies.

#include "model/Inventory.h"

class CardDef;
class HeroDef;

class cPlayerCard {
 public:
  cPlayerCard(CardDef* card, int quantity) : mCardDef(card), mQuantity(quantity) {}
  static cPlayerCard* create(CardDef* card, int quantity) { return new cPlayerCard(card, quantity); }

  CardDef* getCardDef() const { return mCardDef; }
  int getQuantity() const { return mQuantity; }
  void setQuantity(int quantity) { mQuantity = quantity; }

 private:
  CardDef* mCardDef;
  int mQuantity;
};

// Keyed by card id; owned by the player model.
class cPlayerCardInventory : public Inventory<cPlayerCard> {
 public:
  ~cPlayerCardInventory() override { clear(true); }

  // One record with no copies for every card that is not a system card.
  void initPlayerCardInventory();
  // An id that is not in the store changes nothing.
  void updatePlayerCardToQuantity(int cardId, int quantity);
  void updatePlayerCardToQuantity(const CardDef* card, int quantity);
  void updatePlayerCardByQuantity(int cardId, int amount);
  void updatePlayerCardByQuantity(const CardDef* card, int amount);
  // 0 for an id that is not in the store.
  int getCardCount(int cardId) const;
  int getCardCount(const CardDef* card) const;
  // Copies owned of the hero's filled card slots.
  int getHeroCardCount(const HeroDef* hero) const;
};
