// The draw simulation's tally and text, the status line and the grid, without a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DrawSimulation.h"
#include "debug/TestStatusLine.h"
#include "debug/cTestIAP.h"
#include "debug/cTestUIBase.h"
#include "engine/core/RefPtr.h"
#include "framework/services/cIAPItem.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerRecords.h"

namespace {

using debug_screens::DrawSimulation;

// Loads the card and hero definitions into their shared inventories before each test. The cards
// and heroes used below are pointers into those inventories, so a test looks them up in its body,
// after SetUp has run.
class DrawSimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no body goes on to use heroes
    // that did not load.
    ASSERT_TRUE(CardDefInventory::Singleton()->fromXml(QUELLMOOR_RESOURCES_DIR "/data/Card.xml"));
    ASSERT_TRUE(HeroDefInventory::Singleton()->fromXml(QUELLMOOR_RESOURCES_DIR "/data/Hero.xml"));
  }
  static HeroDef* hero(int id) { return HeroDefInventory::Singleton()->find(id); }
  static std::vector<HeroDef*> heroes() { return HeroDefInventory::Singleton()->getVector(); }
};

TEST_F(DrawSimulationTest, AThousandRepliesEndAtTenThousandDrawsWithCountsAndShares) {
  CardDef* counted = hero(1001)->getCard(4);                      // printed
  CardDef* filler = hero(1001)->getCard(0);                       // tallied, never printed
  CardDef* high = hero(9001) ? hero(9001)->getCard(4) : nullptr;  // a hero left out of the text
  ASSERT_NE(counted, nullptr);
  ASSERT_NE(filler, nullptr);
  DrawSimulation simulation;
  simulation.start(false);
  int due = 0;
  for (int reply = 0; reply < 1000; ++reply) {
    std::vector<CardDef*> cards(DrawSimulation::kDrawsPerReply, filler);
    // 125 of 10000 draws is 1.25%, a share that needs both decimals.
    if (reply < 125) cards[0] = counted;
    // Slot 1 leaves the counted card in slot 0 alone, so reply 0 holds one counted card, one high
    // card and filler in the rest.
    if (high && reply == 0) cards[1] = high;
    if (simulation.addReply(cards)) ++due;
  }
  EXPECT_EQ(due, 999) << "every reply but the last asks for ten more draws";
  EXPECT_FALSE(simulation.running());
  EXPECT_EQ(simulation.total(), 10000);
  // With hero 9001 present the filler keeps 10000 - 125 - 1 = 9874 draws, without it 9875.
  EXPECT_EQ(simulation.count(filler), 10000 - 125 - (high ? 1 : 0));

  const std::string text = simulation.text(heroes());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // text begins with this. The first of the four cells is card index 4; the filler at index 0 gets
  // no cell although it was drawn most.
  EXPECT_EQ(
      text.rfind("Simulating Gold Draw (10000/10000)\n[1001] [125 1.25%] [000 0.00%] [000 0.00%] [000 0.00%]\n", 0), 0u)
      << text;
  EXPECT_EQ(text.find("[9001]"), std::string::npos) << "heroes of ids 2000 and above are left out";
  // A hero without a single draw still gets a row, and the leading newline pins the match to the
  // start of a line.
  EXPECT_NE(text.find("\n[1023] [000 0.00%]"), std::string::npos);
}

TEST_F(DrawSimulationTest, AGemRunRestartsItsTallyAndNamesItsCurrency) {
  DrawSimulation simulation;
  simulation.start(false);
  // One gold draw that the second start has to wipe out.
  simulation.addReply({hero(1002)->getCard(5)});
  simulation.start(true);
  EXPECT_EQ(simulation.count(hero(1002)->getCard(5)), 0);
  simulation.addReply(std::vector<CardDef*>(10, hero(1002)->getCard(5)));
  const std::string text = simulation.text(heroes());
  EXPECT_EQ(text.rfind("Simulating Gem Draw (10/10000)", 0), 0u);
  // The share is taken of the draws made so far: 10 of 10 gives 100.00%, where 10 of the planned
  // 10000 would give 0.10%. Card index 5 fills the second cell.
  EXPECT_NE(text.find("[1002] [000 0.00%] [010 100.00%]"), std::string::npos) << text;
}

TEST_F(DrawSimulationTest, APurchaseButtonListsWhatTheProductGivesOrThatABoughtPackageIsDone) {
  // The reference is held for the whole test, so the item outlives its use by the product.
  engine::RefPtr<cIAPItem> item(cIAPItem::create());
  item->title = "Starter Pack";
  item->priceText = "$4.99";
  IAPDef product;
  product.setProductId("sale_1");
  product.setIAPItem(item.get());
  product.setGem(100);
  product.setToken(5);
  product.setCardDefs({hero(1001)->getCard(4), hero(1002)->getCard(5)});
  // The amounts come first and the cards follow in the order they were set, all joined by commas.
  // Card names are read from the loaded definitions, so renaming a card in the data does not break
  // the test.
  EXPECT_EQ(cTestIAP::label(product, false), "Starter Pack ($4.99)\nGem x 100, Token x 5, " +
                                                 hero(1001)->getCard(4)->getName() + " x 1, " +
                                                 hero(1002)->getCard(5)->getName() + " x 1");
  // For a bought package the second line replaces the contents, while the title and price stay.
  EXPECT_EQ(cTestIAP::label(product, true), "Starter Pack ($4.99)\nThe item cannot be bought again.");
}

TEST(TestStatusLine, ShowsTheTitleAloneBeforeLoginThenEveryFactWithAMaskedGamesServiceId) {
  debug_screens::StatusFacts facts;
  EXPECT_EQ(debug_screens::statusText("Draw Menu", facts), "Draw Menu");

  facts.playerId = 100000007;
  facts.displayName = "Wanda";
  // Of these 14 characters the first ten turn into asterisks and the last four stay readable.
  facts.gameCenterId = "gs-player-4242";
  facts.leagueName = "Bronze II";
  facts.score = 950;
  // Rank 0 stands for no rank and prints as dashes; the check at the end sets 12 and expects the
  // number.
  facts.rank = 0;
  facts.leagueResetSeconds = 3 * 86400 + 4 * 3600 + 5 * 60 + 6;
  facts.gold = 1200;
  facts.token = 3;
  facts.dust = 40;
  facts.gem = 75;
  facts.stamina = 4;
  facts.maxStamina = 10;
  facts.nextStaminaSeconds = 7 * 60 + 9;
  facts.now = cDateTime(1798502400 + 9 * 3600 + 8 * 60 + 7);  // 2026/12/29 09:08:07 UTC
  // The remaining time is the cutoff less now: 24:00:00 - 09:08:07 = 14:51:53.
  facts.nextCutoff = cDateTime(1798502400 + 86400);           // 2026/12/30 00:00:00 UTC
  EXPECT_EQ(debug_screens::statusText("Draw Menu", facts),
            "Draw Menu [100000007] [Wanda] [**********4242]\n"
            "League:Bronze II Score:950 Rank:--- Reset(3D:04H:05M:06S)\n"
            "Gold:1200 Token:3 Dust:40 Gem:75 Stamina:4/10(07:09)\n"
            "Server Time:2026/12/29 09:08:07 Cutoff Time: 00:00:00 Remain: 14:51:53");
  facts.rank = 12;
  EXPECT_NE(debug_screens::statusText("T", facts).find("Rank:12 "), std::string::npos);
}

// The column is index / 6 and the row index % 6, with x = 250 + 500 * column and y = top - 180 -
// 100 * row. Index 13 is column 2, row 1, which gives (1250, 470).
TEST(TestGrid, SixRowsPerColumnSoTheSeventhButtonStartsTheSecondColumn) {
  const float top = 750;
  EXPECT_EQ(cTestUIBase::gridPosition(0, top), engine::Vec2(250, 570));
  EXPECT_EQ(cTestUIBase::gridPosition(5, top), engine::Vec2(250, 70));
  EXPECT_EQ(cTestUIBase::gridPosition(6, top), engine::Vec2(750, 570));
  EXPECT_EQ(cTestUIBase::gridPosition(13, top), engine::Vec2(1250, 470));
}

}  // namespace
