#pragma once
// The offer to put a received card into its hero's battle deck in place of one copy of
// the hero's default card: when it is made and what yes changes.

#include <array>

class CardDef;
class cHero;

namespace auto_insert {

// What the rule reads of the owner hero's variation 0.
struct Deck {
  int equipped = 0;           // e: copies of the received card equipped
  int maximum = 0;            // m: the hero's maximum copies of it
  bool slot0Default = false;  // d: the hero's slot-0 card is a default card
  int slot0Equipped = 0;      // c: copies of the slot-0 card equipped
};

bool offers(const Deck& deck);
// The deck of the player's owner hero of `card`; none when the player lacks the hero.
bool readDeck(const CardDef& card, Deck& deck);
// Yes: one slot-0 copy out, one copy of the card in, in variation 0. The eight counts
// to send, in slot order; false when the player lacks the hero.
bool apply(const CardDef& card, std::array<int, 8>& counts);

}  // namespace auto_insert
