// The card-draw shop through real taps against the scripted backend: a ten-card gold
// draw whose first card unlocks a hero (the hero before the card), the auto-insert offer
// and the eight counts it sends, the chest's minimum time, the list at the end; the
// prices, the discount window, the trailer and the rules of the offer.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/Json.h"
#include "engine/render/Label.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "game/config/NewGameConfig.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/menu/AutoInsert.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cSkillUnlock.h"

namespace {

CardDef* card(int heroId, int cardNum) { return HeroDefInventory::Singleton()->find(heroId)->getCard(cardNum - 1); }
cHero* hero(int heroId) { return cGamePlayer::singleton()->getPlayerHeroInventory()->find(heroId); }

class DrawShopTest : public menu_test::MenuTest {
 protected:
  DrawShopTest() {
    realScreens = {20};
    realtimeUp = true;
  }
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    GameLogic::Singleton()->resetData();
  }
  cSkillUnlock* openShop() {
    core->switchLayerTo(20);
    advance(0.1f);
    auto* shop = dynamic_cast<cSkillUnlock*>(core->currentLayer());
    advance(cSkillUnlock::kInputLock + 0.1f);  // the buttons come on after the opening
    return shop;
  }
  void discount(bool open) {
    auto parsed = engine::parseJson(
        std::string(R"({"DrawCards_Gold1":100,"DrawCards_Gold10":900,"DrawCards_Gem1":30,"DrawCards_Gem10":270,)"
                    R"("DrawCards_DiscountGem1":20,"DrawCards_DiscountGem10":200,"DrawCards_Discount":25,)") +
        R"("DrawCards_DiscountStartDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)" +
        R"("DrawCards_DiscountEndDate":{"__type":"Date","iso":")" + (open ? "2099" : "2001") +
        R"(-01-01T00:00:00.000Z"}})");
    NewGameConfig::Singleton()->setParams(parsed.dictionary());
  }
};

TEST_F(DrawShopTest, ATenCardGoldDrawShowsTheNewHeroFirstOffersAutoInsertAndListsEveryCard) {
  discount(false);
  cGamePlayer* player = cGamePlayer::singleton();
  player->setGold(5000);
  // Hero 1003 is new: its first card is a default card never unlocked before.
  card(1003, 1)->setIsDefault(true);
  card(1003, 1)->setUnlockLevel(0);
  // Hero 1001 holds four copies of its default card: a new card of it may take one's place.
  CardDef* basic = card(1001, 1);
  basic->setIsDefault(true);
  basic->setUnlockLevel(1);
  cHeroVariation* deck = hero(1001)->getVariation(0);
  ASSERT_NE(deck, nullptr);
  deck->unequipCardAll();
  for (int i = 0; i < 4; ++i) deck->equipCard(basic);
  cloud("drawCards_1_3", R"("drawnCardAr":[[1003,1],[1001,2],[1001,3],[1001,3],[1001,3],[1001,3],[1001,3],)"
                         R"([1001,3],[1001,3],[1001,3]])");

  cSkillUnlock* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getGoldButton(10)->getChildrenCount() > 0, true);
  tapNode(shop->getGoldButton(10));
  ASSERT_TRUE(runUntil([&] { return shop->getCardPopup() != nullptr; }));
  EXPECT_GE(cloudCalls("drawCards_1_3"), 1);
  EXPECT_EQ(player->getGold(), 4100);
  frames(2);
  ASSERT_NE(shop->getHeroPopup(), nullptr);
  EXPECT_TRUE(shop->getHeroPopup()->isVisible()) << "the new hero comes first";
  EXPECT_FALSE(shop->getCardPopup()->isVisible());
  EXPECT_EQ(shop->getHeroPopup()->getHeroId(), 1003);
  tapNode(shop->getHeroPopup()->getConfirmButton());  // within 0.5 s: not taken
  EXPECT_TRUE(shop->getHeroPopup()->isVisible());
  advance(0.6f);
  tapNode(shop->getHeroPopup()->getConfirmButton());
  advance(0.5f);  // the hero popup has closed
  EXPECT_TRUE(shop->getCardPopup()->isVisible());
  EXPECT_EQ(shop->getCardPopup()->getState(), 2) << "a new hero's card skips the effect";
  tapNode(shop->getCardPopup()->getConfirmButton());
  advance(0.2f);

  // The second card: hero 1001's slot-2 card, with its effect and the offer after 1.5 s.
  cDrawCardPopup* second = shop->getCardPopup();
  EXPECT_EQ(second->getState(), 1);
  EXPECT_EQ(second->getRayCount(), 10u);
  advance(cSkillUnlock::kAutoInsertDelay + 0.1f);
  ASSERT_NE(shop->getAutoInsertOffer(), nullptr);
  tapNode(shop->getAutoInsertOffer()->getYesButton());
  ASSERT_TRUE(runUntil([&] { return cloudCalls("editHeroCards") == 1; }));
  auto body = engine::parseJson(requestsTo("/1/functions/editHeroCards").back().body);
  ASSERT_NE(body.dictionary(), nullptr);
  EXPECT_EQ(body.dictionary()->getInteger("heroId"), 1001);
  EXPECT_EQ(body.dictionary()->getInteger("variationIndex"), 0);
  const int expected[8] = {3, 1, 0, 0, 0, 0, 0, 0};
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(body.dictionary()->getInteger("card" + std::to_string(slot + 1) + "Count"), expected[slot]) << slot;

  ASSERT_TRUE(runUntil([&] { return !shop->isUpdatingDeck(); })) << "the reply ends the busy popup";
  advance(0.5f);
  EXPECT_EQ(hero(1001)->getHeroEquippedCardCountByCardIndex(0, 1), 1);

  // The rest one by one: a tap skips each effect, the next closes it; then the list.
  for (int revealed = 1; revealed < 10; ++revealed) {
    advance(0.1f);
    cDrawCardPopup* popup = shop->getCardPopup();
    tapNode(popup->getConfirmButton());
    EXPECT_EQ(popup->getState(), 2) << revealed;
    tapNode(popup->getConfirmButton());
  }
  advance(0.1f);
  ASSERT_NE(shop->getListPopup(), nullptr);
  EXPECT_EQ(shop->getListPopup()->getContentWidth(), cDrawCardListPopup::contentWidth(10));
  tapNode(shop->getListPopup()->getConfirmButton());
  advance(0.5f);
  EXPECT_FALSE(shop->isDrawing());
}

TEST_F(DrawShopTest, TheRevealWaitsForTheChestsMinimumTimeAndForTheReply) {
  discount(false);
  cGamePlayer::singleton()->setGem(100);
  cloud("drawCards_1_3", R"("drawnCardAr":[[1001,3]])");
  cSkillUnlock* shop = openShop();
  tapNode(shop->getGemButton(1));
  // The reply is in long before the chest has shaken for 2.5 s.
  ASSERT_TRUE(runUntil([&] { return cloudCalls("drawCards_1_3") == 1 && !shop->getDrawnCards().empty(); }, 60));
  EXPECT_EQ(shop->getCardPopup(), nullptr);
  advance(1.0f);
  EXPECT_EQ(shop->getCardPopup(), nullptr);
  advance(1.5f);
  ASSERT_NE(shop->getCardPopup(), nullptr);
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), 70);
  tapNode(shop->getCardPopup()->getConfirmButton());
  tapNode(shop->getCardPopup()->getConfirmButton());
  advance(0.5f);
  EXPECT_FALSE(shop->isDrawing()) << "a one-card draw ends with its first card";
  EXPECT_EQ(shop->getListPopup(), nullptr);
}

// A draw the player cannot pay is refused with the shop's "not enough" message, in the
// tutorial too (whose draws are priced by the game, not the backend): nothing is sent, the
// chest stays, the balances and the tutorial's step are as they were.
TEST_F(DrawShopTest, ADrawThePlayerCannotPayIsRefusedAndLeavesTheBalancesAsTheyWere) {
  struct Case {
    const char* what;
    bool gold;
    int tutorialStep;  // 0: outside the tutorial
    const char* message;
  };
  const Case cases[] = {
      {"gold", true, 0, "UI_DRAW_TUT_DUST_NOT_ENOUGHT_GOLD"},
      {"gems", false, 0, "UI_NOT_ENOUGH_GEM"},
      {"the tutorial's second gold draw", true, 14, "UI_DRAW_TUT_DUST_NOT_ENOUGHT_GOLD"},
      {"the tutorial's gem draw", false, 18, "UI_NOT_ENOUGH_GEM"},
  };
  GameLogic* game = GameLogic::Singleton();
  for (const Case& c : cases) {
    discount(false);
    game->tutorialMode = c.tutorialStep > 0;
    game->setTutorialStep(c.tutorialStep);
    cGamePlayer::singleton()->setGold(50);
    cGamePlayer::singleton()->setGem(10);
    cSkillUnlock* shop = openShop();
    ASSERT_NE(shop, nullptr) << c.what;
    tapNode(c.gold ? shop->getGoldButton(1) : shop->getGemButton(1));
    advance(0.5f);
    const std::string refused = cLocalization::sharedLocalization()->getText("userInterface", c.message);
    cFramedPopup* refusal = nullptr;
    for (engine::Node* child : shop->getChildren())
      if (auto* popup = dynamic_cast<cFramedPopup*>(child); popup && popup->getMessageLabel()->getString() == refused)
        refusal = popup;
    EXPECT_NE(refusal, nullptr) << c.what << ": the shop says there is not enough";
    EXPECT_FALSE(shop->isDrawing()) << c.what;
    EXPECT_EQ(cloudCalls("drawCards_1_3"), 0) << c.what;
    EXPECT_EQ(cGamePlayer::singleton()->getGold(), 50) << c.what;
    EXPECT_EQ(cGamePlayer::singleton()->getGem(), 10) << c.what;
    EXPECT_EQ(game->getTutorialStep(), c.tutorialStep) << c.what << ": the step is still to take";
  }
  game->tutorialMode = false;
}

TEST_F(DrawShopTest, TheDiscountWindowSetsTheGemPricesAndTheBanner) {
  discount(true);
  cSkillUnlock* open = openShop();
  ASSERT_NE(open->getDiscountBanner(), nullptr);
  EXPECT_TRUE(open->getDiscountBanner()->isVisible());
  EXPECT_EQ(open->getGemPriceLabel(1)->getString(), "20");
  EXPECT_EQ(open->getGemPriceLabel(10)->getString(), "200");
  discount(false);
  frames(1);
  EXPECT_FALSE(open->getDiscountBanner()->isVisible()) << "past the end date the banner hides";
  EXPECT_EQ(open->getGemPriceLabel(1)->getString(), "30");
  cSkillUnlock* closed = openShop();
  EXPECT_EQ(closed->getDiscountBanner(), nullptr);
  GameLogic::Singleton()->tutorialMode = true;
  discount(true);
  EXPECT_FALSE(closed->isDiscountOpen()) << "the tutorial always pays the normal price";
  GameLogic::Singleton()->tutorialMode = false;
}

TEST_F(DrawShopTest, TheTrailerPlaysTheEventsOwnVideoAndHidesWithoutOne) {
  cSkillUnlock* shop = openShop();
  EXPECT_FALSE(shop->getTrailerButton()->isVisible()) << "no event video";
  rows("DEF_DrawEvent", R"([{"heroId":1015,"youtubeId":"event-trailer",)"
                        R"("startDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"}}])");
  GameLogic::Singleton()->requestDrawEventHero();
  ASSERT_TRUE(runUntil([] { return !GameLogic::Singleton()->getDrawEventYoutubeId().empty(); }));
  frames(1);
  EXPECT_TRUE(shop->getTrailerButton()->isVisible());
  EXPECT_TRUE(shop->getDropInfoButton()->isVisible());
  tapNode(shop->getTrailerButton());
  ASSERT_FALSE(core->services().openedWebPages.empty());
  EXPECT_NE(core->services().openedWebPages.back().find("event-trailer"), std::string::npos);
}

// An event taken off the table is gone from the open shop: its hero and its trailer with it.
TEST_F(DrawShopTest, AnEventTakenOffTheTableLeavesTheOpenShop) {
  GameLogic* game = GameLogic::Singleton();
  cSkillUnlock* shop = openShop();
  ASSERT_NE(shop, nullptr);
  rows("DEF_DrawEvent", R"([{"heroId":1015,"youtubeId":"event-trailer",)"
                        R"("startDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"}}])");
  game->requestDrawEventHero();
  ASSERT_TRUE(runUntil([game] { return game->getDrawEventHero() != nullptr; }));
  EXPECT_TRUE(shop->getTrailerButton()->isVisible());
  rows("DEF_DrawEvent", "[]");
  game->requestDrawEventHero();
  ASSERT_TRUE(runUntil([game] { return game->getDrawEventHero() == nullptr; })) << "the ended event is gone";
  EXPECT_EQ(game->getDrawEventYoutubeId(), "");
  frames(1);
  EXPECT_FALSE(shop->getTrailerButton()->isVisible());
}

TEST(AutoInsertRuleTest, OfferedOnlyWhenTheCardFitsAndADefaultCopyCanGo) {
  struct Case {
    auto_insert::Deck deck;
    bool offered;
  };
  const std::vector<Case> cases = {
      {{0, 3, true, 3}, true},   {{2, 3, true, 8}, true},
      {{0, 3, true, 2}, false},   // exactly two default copies: none may go
      {{3, 3, true, 5}, false},   // the card is at its maximum
      {{0, 3, false, 9}, false},  // the slot-0 card is not a default card
      {{0, 0, true, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(auto_insert::offers(c.deck), c.offered) << c.deck.equipped << "/" << c.deck.maximum << " default "
                                                      << c.deck.slot0Default << " x" << c.deck.slot0Equipped;
}

TEST(DrawListTest, ContentWidthFollowsTheCardCount) {
  EXPECT_EQ(cDrawCardListPopup::contentWidth(1), 315);
  EXPECT_EQ(cDrawCardListPopup::contentWidth(10), 60 + 2550 + 270);
}

}  // namespace

// The tutorial's form of the offer: after the reveal the player is led to yes, which
// changes no deck and sends nothing; a second later the reveal closes and the step passes.
TEST_F(DrawShopTest, TheTutorialLeadsToYesWhichSendsNothingAndPassesTheStep) {
  GameLogic* game = GameLogic::Singleton();
  game->tutorialMode = true;
  game->setTutorialStep(10);
  game->initDataToTutorialStep();
  cSkillUnlock* shop = openShop();
  ASSERT_NE(shop, nullptr);
  tapNode(shop->getGoldButton(1));
  ASSERT_TRUE(runUntil([&] { return shop->getCardPopup() != nullptr; }));
  EXPECT_EQ(game->getTutorialStep(), 12) << "the reveal passes step 11";
  ASSERT_TRUE(runUntil([&] { return shop->getAutoInsertOffer() && shop->getAutoInsertOffer()->isVisible(); }, 600));
  cButton* yes = shop->getAutoInsertOffer()->getYesButton();
  EXPECT_EQ(yes->getParent(), shop) << "yes is lifted above the tutorial's veil";
  EXPECT_EQ(yes->getLocalZOrder(), 121);

  tapNode(yes);
  EXPECT_TRUE(shop->isUpdatingDeck());
  ASSERT_TRUE(runUntil([&] { return game->getTutorialStep() >= 13; }, 120));
  EXPECT_EQ(shop->getCardPopup(), nullptr);
  EXPECT_FALSE(shop->isUpdatingDeck());
  EXPECT_EQ(cloudCalls("editHeroCards"), 0);
}
