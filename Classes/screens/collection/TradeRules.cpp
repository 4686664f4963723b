/*
 * Maps trade facts to button states, testing the reasons to hide a button before the reasons to
 * disable it.
 */
#include "screens/collection/TradeRules.h"

namespace trade_rules {

TradeButton buyButton(const BuyFacts& facts) {
  if (facts.maximum - facts.owned <= 0 || facts.price == 0) return TradeButton::Hidden;
  if (facts.busy || !facts.enoughDust || facts.heroCards == 0) return TradeButton::Disabled;
  return TradeButton::Enabled;
}

TradeButton sellButton(const SellFacts& facts) {
  if (facts.price == 0) return TradeButton::Hidden;
  if (facts.busy || facts.owned - facts.equipped <= 0) return TradeButton::Disabled;
  return TradeButton::Enabled;
}

// With a maximum of 4 and 2 equipped, owning 3 gets the plain question and owning 2 the other.
const char* sellConfirmKey(int owned, int maximum, int equipped) {
  return owned > maximum - equipped ? "UI_CHARACTER_DETAIL_SELL_CONFIRM" : "UI_CHARACTER_DETAIL_SELL_OVER_SELL_CONFIRM";
}

}  // namespace trade_rules
