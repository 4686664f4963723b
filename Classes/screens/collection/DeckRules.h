#pragma once
// What the deck editor allows: equipping a copy of one of the hero's cards, taking a copy
// out of the deck, and leaving edit mode. The screen asks these before it touches the
// model, so every refusal is decided in one place and can be tested without nodes.

#include <array>
#include <vector>

#include "model/PlayerHero.h"

class CardDef;
class cPlayerCardInventory;

namespace deck_rules {

enum class EquipRefusal {
  None,
  DeckFull,       // ten cards already
  NotPlayerHero,  // a creature definition (unit type 1) is not edited
  LevelLocked,    // the hero's level is below the card's unlock level
  AtMaximum,      // the slot's copies are at the variation's maximum (the badge pulses)
  NoSpareCopy,    // every owned copy is in the deck already
};

enum class UnequipRefusal {
  None,
  NotPlayerHero,
  OutOfRange,     // no slot tile at that position
  LockedDefault,  // positions 0 and 1 keep a default card
};

enum class LeaveCheck { Pass, NeedsTenCards, Save };

// A default card counts as ten owned copies.
int availableCopies(const CardDef& card, const cPlayerCardInventory& owned);
// The copies of slot `slot`'s card the deck may hold: variation 0's maximum. A recruited hero's
// deck is ten copies of its default card, past that maximum; the backend lets a default card
// stand at what the saved deck holds (`savedCopies`) but never rise above it, so a copy taken
// out can go back in and the count never reads above its cap.
int copyCap(const HeroDef& hero, int slot, int savedCopies);
// `savedCopies`: the copies of the slot's card the saved deck holds.
EquipRefusal equipRefusal(const cHero& hero, int slot, const cPlayerCardInventory& owned, int savedCopies);
// `position` is the slot tile's place in the deck sorted by card slot.
UnequipRefusal unequipRefusal(const cHero& hero, int position);
LeaveCheck leaveCheck(bool editMode, const cHero& hero, bool deckChanged);

// Variation 0's cards ordered by card slot (copies together): the slot tiles' order.
std::vector<CardDef*> sortedDeck(const cHero& hero);

// More than four filled slots hold a real (not fake) card.
bool hasMoreThanFourRealCards(const HeroDef& hero);
// The four card slots a page shows: 0 level-up cards, 1 draw cards.
std::array<int, 4> pageCardIndexes(bool moreThanFour, int page);

}  // namespace deck_rules
