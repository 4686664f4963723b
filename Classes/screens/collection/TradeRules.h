#pragma once
// What the deck editor's buy and sell rows show: each card's button hidden, shown but off,
// or usable, and which question a sale asks. No nodes; the editor applies the states.

namespace trade_rules {

enum class TradeButton { Hidden, Disabled, Enabled };

struct BuyFacts {
  int owned = 0;      // copies the player has
  int maximum = 0;    // the most copies the hero's deck takes
  int price = 0;      // dust per copy; 0 is not for sale
  bool busy = false;  // a purchase or a sale is out
  bool enoughDust = false;
  int heroCards = 0;  // cards the player owns of this hero
};

struct SellFacts {
  int owned = 0;
  int equipped = 0;  // copies in the deck
  int price = 0;     // dust per copy sold; 0 cannot be sold
  bool busy = false;
};

// Owning the maximum or a price of 0 hides the button; a trade out, too little dust or no
// card of the hero leaves it shown but off.
TradeButton buyButton(const BuyFacts& facts);
// A price of 0 hides it; a trade out or no spare copy (every copy in the deck) turns it off.
TradeButton sellButton(const SellFacts& facts);

// The question before a sale: a plain one while the player keeps more copies than the deck
// can still take, the warning one when the sale leaves fewer.
const char* sellConfirmKey(int owned, int maximum, int equipped);

}  // namespace trade_rules
