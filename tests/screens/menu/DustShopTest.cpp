// The dust shop through real taps against the scripted backend: a purchase sent with its
// hero and card number, revealed once the reply is in, the buttons back after a failed
// one; the sell-all popup's surplus, its one request and its pages; the pager's rule.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/Json.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerCards.h"
#include "model/cGamePlayer.h"
#include "screens/menu/PagerRules.h"
#include "screens/menu/Surplus.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cDustShop.h"
#include "screens/menu/cMenuCurrency.h"
#include "screens/menu/cSellAllCardPopup.h"

namespace {

// Card numbers count from 1 while getCard takes a slot from 0, so card(1018, 5) is slot 4. The
// hero found is used without a check, so the definition files must be loaded before the first
// call.
CardDef* card(int heroId, int cardNum) { return HeroDefInventory::Singleton()->find(heroId)->getCard(cardNum - 1); }
cPlayerCardInventory* owned() { return cGamePlayer::singleton()->getPlayerCardInventory(); }

class DustShopTest : public menu_test::MenuTest {
 protected:
  // Both switches are set in the constructor because gtest runs it before SetUp, so they are in
  // place when MenuTest::SetUp starts.
  DustShopTest() {
    realScreens = {22};
    realtimeUp = true;
  }
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    GameLogic::Singleton()->resetData();
    // Three heroes on sale give the page test the three pages it asks for. This has to follow
    // loadDefinitionFiles, since card() looks the heroes up in what that call loaded.
    for (int heroId : {1018, 1015, 1021}) card(heroId, 1)->setIsDustShop(true);
    for (int cardNum : {1, 5, 7, 8}) card(1018, cardNum)->setDustBuy(150);
    // Dust is set after resetData so that each test starts from a known balance: one purchase at
    // 150 leaves 850.
    cGamePlayer::singleton()->setDust(1000);
  }
  // Each call switches to screen 22 again, which is how a test makes a second visit. The cast
  // gives null if another kind of layer is up, so callers assert the result before they use it.
  cDustShop* openShop() {
    core->switchLayerTo(22);
    advance(0.6f);
    return dynamic_cast<cDustShop*>(core->currentLayer());
  }
  // The popup is looked for among the shop's direct children after a real tap on the button. Null
  // means the tap opened nothing.
  cSellAllCardPopup* sellAll(cDustShop* shop) {
    tapNode(shop->getSellAllButton());
    for (engine::Node* child : shop->getChildren())
      if (auto* popup = dynamic_cast<cSellAllCardPopup*>(child)) return popup;
    return nullptr;
  }
};

// Hero 1018 must come first although 1015, also on sale, has the lower id. One step right goes
// from page 0 to 1, then two steps left go through 0 and wrap to the last page. The left steps
// call the handler directly instead of tapping.
TEST_F(DustShopTest, HeroPagesStartWith1018AndTurnRoundBothWays) {
  cDustShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->getPages().size(), 3u);
  EXPECT_EQ(shop->getPages()[0]->getId(), 1018);
  tapNode(shop->getRightArrow());
  EXPECT_EQ(shop->getPageIndex(), 1u);
  shop->onClickBtnArrowL(nullptr);
  shop->onClickBtnArrowL(nullptr);
  EXPECT_EQ(shop->getPageIndex(), shop->getPages().size() - 1) << "left of the first page is the last";
}

// A node's box in window coordinates.
engine::Rect windowBoxOf(const engine::Node* node) {
  // getBoundingBox is in the parent's coordinates, so the conversion goes through the parent and
  // the node must have one. Both corners are converted, not just the origin, so that scaling by
  // the ancestors shows in the width and height as well.
  const engine::Rect box = node->getBoundingBox();
  const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
  const engine::Vec2 high =
      node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// At the window sizes a desktop window takes (the design size, a smaller screen's, the 4:3 and
// 3:2 ones), every offer's card, its count badge and its buy button lie inside the window.
TEST_F(DustShopTest, EveryOfferStaysInsideTheWindowAtEachWindowSize) {
  auto& director = *engine::Director::getInstance();
  for (const engine::Size frame :
       {engine::Size(1334, 750), engine::Size(1280, 720), engine::Size(1024, 768), engine::Size(960, 640)}) {
    director.setFrameSize(frame.width, frame.height);
    // The design resolution is applied again after every frame change so that the window size
    // follows the new shape. The width stays 1334 and the height varies: a 1024x768 frame gives
    // about 1000 instead of 750.
    director.setDesignResolutionSize(1334, 750, engine::ResolutionPolicy::FIXED_WIDTH);
    // The shop is opened anew for each frame size, so its layout is built for the window being
    // measured.
    cDustShop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    advance(1.0f);  // the cards' slide into their places
    const engine::Size window = director.getWinSize();
    for (int p = 0; p < 4; ++p) {
      // The label's parent is the badge and the badge's parent is the card, which is how the loop
      // below reaches all three parts. A missing label becomes a null badge, so the assertion
      // names the offer instead of the test crashing.
      engine::Node* badge = shop->getRemainingLabel(p) ? shop->getRemainingLabel(p)->getParent() : nullptr;
      ASSERT_NE(badge, nullptr) << p;
      for (const engine::Node* part : {badge->getParent(), badge, static_cast<engine::Node*>(shop->getBuyButton(p))}) {
        const engine::Rect box = windowBoxOf(part);
        EXPECT_GE(box.getMinX(), 0) << frame.width << "x" << frame.height << " offer " << p;
        EXPECT_LE(box.getMaxX(), window.width) << frame.width << "x" << frame.height << " offer " << p;
      }
    }
  }
  // The director is a singleton that outlives the test, so the design-size frame is put back for
  // the tests that follow.
  director.setFrameSize(1334, 750);
  director.setDesignResolutionSize(1334, 750, engine::ResolutionPolicy::FIXED_WIDTH);
}

TEST_F(DustShopTest, APurchaseIsSentRevealedOnItsReplyAndCountedDown) {
  cloud("buyCardByDust", "");
  cDustShop* shop = openShop();
  const int before = owned()->getCardCount(card(1018, 5));
  // The purchase limit is the card's maximum in variation 0, for slot 4. The assertion after it
  // makes sure at least one copy can still be bought, without which the tap would prove nothing.
  const int allowed = HeroDefInventory::Singleton()->find(1018)->getCardMaxQuantity(4, 0);
  ASSERT_GT(allowed - before, 0);
  tapNode(shop->getBuyButton(1));  // position 1 offers slot 4, card number 5
  EXPECT_TRUE(shop->isBusy());
  // Button 0 is not the one tapped: a purchase under way locks the other offers too, until its
  // reply is in.
  EXPECT_FALSE(shop->getBuyButton(0)->isEnabled());
  EXPECT_EQ(shop->getRevealPopup(), nullptr) << "nothing is shown before the reply";
  ASSERT_TRUE(runUntil([&] { return shop->getRevealPopup() != nullptr; }));
  auto body = engine::parseJson(requestsTo("/1/functions/buyCardByDust").back().body);
  EXPECT_EQ(body.dictionary()->getInteger("heroId"), 1018);
  EXPECT_EQ(body.dictionary()->getInteger("cardNum"), 5);
  EXPECT_FALSE(shop->isBusy());
  EXPECT_EQ(owned()->getCardCount(card(1018, 5)), before + 1);
  EXPECT_EQ(cGamePlayer::singleton()->getDust(), 850);
  // The badge shows the copies still allowed, the limit less those owned, so one purchase brings
  // it down by one.
  EXPECT_EQ(shop->getRemainingLabel(1)->getString(), "x" + std::to_string(allowed - before - 1));
}

TEST_F(DustShopTest, AFailedPurchaseGivesTheButtonsBackAndRevealsNothing) {
  cloudFails("buyCardByDust", "actionFail");
  cDustShop* shop = openShop();
  tapNode(shop->getBuyButton(0));
  // Busy is asserted before the wait. Had the tap been ignored, the wait below would end at once
  // and the remaining checks would pass without any purchase having been tried.
  ASSERT_TRUE(shop->isBusy());
  ASSERT_TRUE(runUntil([&] { return !shop->isBusy(); }));
  EXPECT_EQ(shop->getRevealPopup(), nullptr);
  EXPECT_TRUE(shop->getBuyButton(0)->isEnabled());
  EXPECT_EQ(cGamePlayer::singleton()->getDust(), 1000);
}

TEST_F(DustShopTest, SellAllListsTheSurplusSellsItInOneRequestAndEmptiesTheList) {
  cloud("sellAllCards", "");
  card(1018, 5)->setDustSell(10);
  card(1015, 1)->setDustSell(5);
  const HeroDef* hesk = HeroDefInventory::Singleton()->find(1018);
  // A copy is surplus only when no variation of the hero can use it, so the need is the largest
  // maximum over all variations. Three copies are put on top, and the sale must bring the count
  // back to exactly this need.
  int needed = 0;
  for (int v = 0; v < hesk->getHeroVariationDefCount(); ++v) needed = std::max(needed, hesk->getCardMaxQuantity(4, v));
  owned()->updatePlayerCardByQuantity(card(1018, 5), needed + 3);
  // The expected listing is computed before the shop opens, and the popup's entry count, its total
  // and the dust gained are all held against it.
  const surplus::Listing listing = surplus::compute();
  ASSERT_FALSE(listing.entries.empty());
  cDustShop* shop = openShop();
  cSellAllCardPopup* popup = sellAll(shop);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getEntryCount(), listing.entries.size());
  EXPECT_NE(popup->getTotalLabel()->getString().find(std::to_string(listing.dust)), std::string::npos);
  const int dust = cGamePlayer::singleton()->getDust();
  tapNode(popup->getSellButton());
  EXPECT_TRUE(popup->isSelling());
  ASSERT_TRUE(runUntil([&] { return !popup->isSelling(); }));
  EXPECT_EQ(cloudCalls("sellAllCards"), 1);
  EXPECT_EQ(cGamePlayer::singleton()->getDust(), dust + listing.dust);
  EXPECT_EQ(owned()->getCardCount(card(1018, 5)), needed);
  EXPECT_EQ(popup->getEntryCount(), 0u);
  // An emptied list still counts as one page, not zero.
  EXPECT_EQ(popup->getPageCount(), 1u);
  EXPECT_FALSE(popup->getSellButton()->isEnabled()) << "nothing left to sell";
}

TEST_F(DustShopTest, SevenSurplusCardsMakeTwoPagesAndTheArrowsTurnThem) {
  int listed = static_cast<int>(surplus::compute().entries.size());
  // The surplus is counted again after every hero because the starting collection may already list
  // some cards. The loop stops at seven entries, or after hero 1014, in which case the assertion
  // below reports the shortfall.
  for (int heroId = 1001; listed < 7 && heroId <= 1014; ++heroId) {
    owned()->updatePlayerCardByQuantity(card(heroId, 2), 40);
    listed = static_cast<int>(surplus::compute().entries.size());
  }
  ASSERT_EQ(listed, 7);
  cDustShop* shop = openShop();
  cSellAllCardPopup* popup = sellAll(shop);
  ASSERT_EQ(popup->getPageCount(), 2u);
  EXPECT_EQ(popup->getCurrentDot(), 0);
  popup->onClickRight(nullptr);
  advance(0.5f);
  // Offsets run negative to the right, one page being 995 wide, so page 1 rests at -995. The half
  // second lets the scroll finish before the offset is read.
  EXPECT_EQ(popup->getScrollView()->getContentOffset().x, -995);
  EXPECT_EQ(popup->getCurrentDot(), 1);
  popup->onClickRight(nullptr);  // the last page: nowhere to go
  advance(0.5f);
  EXPECT_EQ(popup->getScrollView()->getContentOffset().x, -995);
}

// A third of 995 is 331.67, so a drag of 331 falls back and one of 332 turns the page. With three
// pages the last offset is 995 - 2985 = -1990, and no target goes beyond it.
TEST(PagerRuleTest, ADragTurnsOnePageOnlyPastAThirdAndNeverPastTheEnds) {
  const int w = 995;
  const float container = 3 * 995;
  struct Case {
    float current, start, target;
  };
  const std::vector<Case> cases = {
      {-331, 0, 0},     // a third of the page: back
      {-332, 0, -995},  // more: the next page
      {-995 - 400, -995, -1990},
      {-995 + 400, -995, 0},  // dragged right: the page before
      {10, 0, 0},             // past the first page's left edge: back to the start
      {-2100, -1990, -1990},  // past the last page: back to the start page, not the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(pager::sellAllTarget(c.current, c.start, w, container), c.target) << c.current << " from " << c.start;
  // startOffset goes to the nearest page: -300 is 0.30 of a page and gives 0, -600 is 0.60 and
  // gives -995, -1500 is 1.51 and gives -1990.
  EXPECT_EQ(pager::startOffset(-300, w), 0);
  EXPECT_EQ(pager::startOffset(-600, w), -995);
  EXPECT_EQ(pager::startOffset(-1500, w), -1990);
  EXPECT_EQ(pager::pageOfOffset(-995, w), 1);
  EXPECT_EQ(pager::pageOfOffset(0, w), 0);
  // A page width of zero has no page to name, so the answer is -1 instead of a division by zero.
  EXPECT_EQ(pager::pageOfOffset(0, 0), -1);
}

}  // namespace

namespace {

TEST_F(DustShopTest, TheFirstVisitLiftsTheDustSlotUnderItsHintUntilTheHintIsClosed) {
  cloud("buyCardByDust", "");
  // Step 1 of trigger 3 makes the hint due. It must be set before the shop opens, because the step
  // is already 2 once the shop is up, while the hint is still showing.
  GameLogic::Singleton()->setTutorialTriggerStep(3, 1);
  cDustShop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  cTutorialPopup* hint = shop->getDustHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->getLabel()->getString(), "Dust buys exactly the card you want.");
  EXPECT_EQ(GameLogic::Singleton()->getTutorialTriggerStep(3), 2) << "passed and stored at once";
  engine::Sprite* dust = shop->getCurrencyBar()->getCurrencyIcon(CurrencyShowOrder::Dust);
  ASSERT_NE(dust, nullptr);
  // The dust slot is moved from the currency bar to the shop while the hint is up, and closing the
  // hint must hand it back to the bar.
  EXPECT_EQ(dust->getParent(), shop) << "the dust slot stands above the veil";
  ASSERT_NE(shop->getDustHintArrow(), nullptr);
  EXPECT_EQ(shop->getDustHintArrow()->getParent(), dust);
  // The veil takes the taps meant for the shop until the hint goes.
  tapNode(shop->getBuyButton(1));
  EXPECT_FALSE(shop->isBusy());

  tapNode(hint->getCloseButton());
  advance(0.5f);
  EXPECT_EQ(shop->getDustHint(), nullptr);
  EXPECT_EQ(dust->getParent(), shop->getCurrencyBar());
  tapNode(shop->getBuyButton(1));
  EXPECT_TRUE(shop->isBusy()) << "the shop answers once the hint is closed";
  // The purchase is left to finish before the shop is opened again, so that its reply does not
  // arrive during the second visit.
  ASSERT_TRUE(runUntil([&] { return !shop->isBusy(); }));

  // Once per account.
  cDustShop* again = openShop();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getDustHint(), nullptr);
}

}  // namespace
