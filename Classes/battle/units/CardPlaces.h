#pragma once
// How many of a unit's cards are in its hand and in its deck, and how many of those wait
// for the unit's revive. The unit keeps it and its listed cards move it as they change.

#include "model/ModelEnums.h"

struct CardPlaces {
  int hand = 0;
  int deck = 0;
  int handRevivePending = 0;
  int deckRevivePending = 0;

  bool operator==(const CardPlaces&) const = default;
  void add(int location, bool revivePending, int amount) {
    if (location == CardLocation::Hand) {
      hand += amount;
      if (revivePending) handRevivePending += amount;
    } else if (location == CardLocation::Deck) {
      deck += amount;
      if (revivePending) deckRevivePending += amount;
    }
  }
  // One card moves from one place or revive mark to another.
  void move(int fromLocation, bool fromRevivePending, int toLocation, bool toRevivePending) {
    add(fromLocation, fromRevivePending, -1);
    add(toLocation, toRevivePending, 1);
  }
};
