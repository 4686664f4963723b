// What the deck editor's buy and sell rows show for each case of stock, price, dust and a
// trade in flight, and which question a sale asks.
#include <gtest/gtest.h>

#include "screens/collection/TradeRules.h"

namespace {

using trade_rules::TradeButton;

TEST(TradeRulesTest, BuyButtonTable) {
  struct Case {
    const char* name;
    trade_rules::BuyFacts facts;
    TradeButton expected;
  };
  // owned, maximum, price, busy, enough dust, cards of the hero
  const Case cases[] = {
      {"usable", {1, 3, 80, false, true, 12}, TradeButton::Enabled},
      {"owns the maximum", {3, 3, 80, false, true, 12}, TradeButton::Hidden},
      {"owns more than the maximum", {4, 3, 80, false, true, 12}, TradeButton::Hidden},
      {"not for sale", {1, 3, 0, false, true, 12}, TradeButton::Hidden},
      {"a trade is out", {1, 3, 80, true, true, 12}, TradeButton::Disabled},
      {"too little dust", {1, 3, 80, false, false, 12}, TradeButton::Disabled},
      {"no card of the hero", {0, 3, 80, false, true, 0}, TradeButton::Disabled},
  };
  for (const Case& c : cases) EXPECT_EQ(trade_rules::buyButton(c.facts), c.expected) << c.name;
}

TEST(TradeRulesTest, SellButtonTable) {
  struct Case {
    const char* name;
    trade_rules::SellFacts facts;
    TradeButton expected;
  };
  // owned, equipped, price, busy
  const Case cases[] = {
      {"a spare copy", {3, 1, 6, false}, TradeButton::Enabled},
      {"every copy in the deck", {2, 2, 6, false}, TradeButton::Disabled},
      {"a default card equipped beyond the copies owned", {2, 3, 6, false}, TradeButton::Disabled},
      {"a trade is out", {3, 1, 6, true}, TradeButton::Disabled},
      {"cannot be sold", {3, 1, 0, false}, TradeButton::Hidden},
  };
  for (const Case& c : cases) EXPECT_EQ(trade_rules::sellButton(c.facts), c.expected) << c.name;
}

TEST(TradeRulesTest, TheSaleWarnsWhenItLeavesFewerCopiesThanTheDeckCanTake) {
  EXPECT_STREQ(trade_rules::sellConfirmKey(3, 3, 1), "UI_CHARACTER_DETAIL_SELL_CONFIRM");
  EXPECT_STREQ(trade_rules::sellConfirmKey(2, 3, 0), "UI_CHARACTER_DETAIL_SELL_OVER_SELL_CONFIRM");
  EXPECT_STREQ(trade_rules::sellConfirmKey(2, 3, 1), "UI_CHARACTER_DETAIL_SELL_OVER_SELL_CONFIRM");
}

}  // namespace
