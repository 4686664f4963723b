// The sale-package offer on the main menu, through real taps against the scripted backend
// and the desktop store stand-in: the banner pages by itself through the packages not
// bought yet, a page opens its popup, a purchase says so and takes the package off the
// banner, a failed one leaves the popup open; and the price-before-discount rule.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/render/Label.h"
#include "framework/dialogs/cDialogs.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/MenuRules.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cSalePackage.h"

namespace {

// Follows a sale package from its definition to the purchase message. The fixture seeds the
// definitions and the store's products, which must happen before banner() switches to the main
// menu. openPage() then scrolls the banner, taps a page and looks for the popup among the banner's
// siblings, while message() looks for the result among the popup's children. Both give null when
// nothing is there, so the tests assert or poll on them. The rule test at the end needs neither
// menu nor store.
class SalePackageTest : public menu_test::MenuTest {
 protected:
  SalePackageTest() { realtimeUp = true; }
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    // Three products are defined but the banner shows two pages: "gemlist_1" has no sale-package
    // key, as the rule test below shows.
    rows("DEF_IAP",
         R"([{"productId":"gemlist_1","item":{"gem":100},"priceUSD":4.99},)"
         R"({"productId":"quellmoor.starterpack.first","item":{"gem":100,"gold":5000,"cards":[[1001,2]]},)"
         R"("priceUSD":2.99,"discount":0.5},)"
         R"({"productId":"quellmoor.starterpack.second","item":{"gold":900},"priceUSD":1.99,"discount":1}])");
    // Taken by reference, so the products land in the store the game uses and not in a copy. Their
    // ids have to match the definitions above.
    auto& store = core->services().store;
    store.products = {{"gemlist_1", "Pile of gems", "", 4.99f},
                      {"quellmoor.starterpack.first", "Starter pack", "", 2.99f},
                      {"quellmoor.starterpack.second", "Second pack", "", 1.99f}};
  }
  cSalePackageButton* banner() {
    core->switchLayerTo(15);
    cSalePackageButton* found = nullptr;
    // Until the menu is the current layer the cast gives null, and the poll goes on. If the banner
    // never shows up, null is returned for the caller to assert on.
    runUntil([&] {
      auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
      found = menu ? menu->getSaleBanner() : nullptr;
      return found != nullptr;
    });
    return found;
  }
  cSalePackagePopup* openPage(cSalePackageButton* banner, std::size_t page) {
    // The page index counts from zero here, while getCurrentPage() counts from one. The content
    // moves left by one page width per page, without animation, so that the page is in place for
    // the tap after a single frame.
    banner->getPager()->setContentOffset(engine::Vec2(-cSalePackageButton::kPageWidth * static_cast<float>(page), 0),
                                         false);
    frames(1);
    tapNode(banner->getPages()[page]);
    frames(1);
    for (engine::Node* child : banner->getParent()->getChildren())
      if (auto* popup = dynamic_cast<cSalePackagePopup*>(child)) return popup;
    return nullptr;
  }
  static cPopupOK* message(cSalePackagePopup* popup) {
    for (engine::Node* child : popup->getChildren())
      if (auto* ok = dynamic_cast<cPopupOK*>(child)) return ok;
    return nullptr;
  }
};

TEST_F(SalePackageTest, TheBannerTurnsItsPagesAndABuyTakesThePackageOffIt) {
  cSalePackageButton* offer = banner();
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(offer->getPages().size(), 2u);
  advance(0.6f);
  EXPECT_EQ(offer->getOpacity(), 255);
  // Pages turn 1 -> 2 -> 1 every four seconds while nobody touches the banner.
  EXPECT_EQ(offer->getPager()->getCurrentPage(), 1);
  // About 5.1 seconds have passed by now, which is after the first turn at 4 and before the second
  // at 8. The next step of 4 seconds goes past 8 and brings page 1 back.
  advance(4.5f);
  EXPECT_EQ(offer->getPager()->getCurrentPage(), 2);
  advance(4.0f);
  EXPECT_EQ(offer->getPager()->getCurrentPage(), 1);

  cSalePackagePopup* popup = openPage(offer, 0);
  ASSERT_NE(popup, nullptr);
  // The package's "cards" list has a single entry, 1001, and gives a single card.
  ASSERT_EQ(popup->getCards().size(), 1u);
  EXPECT_FLOAT_EQ(popup->getCards()[0]->getScale(), 0.85f);
  // Half off 2.99 means a price before the discount of 2.99 / (1 - 0.5) = 5.98.
  EXPECT_NE(popup->getOldPriceLabel()->getString().find("5.98"), std::string::npos)
      << popup->getOldPriceLabel()->getString();
  tapNode(popup->getBuyButton());
  ASSERT_TRUE(runUntil([&] { return message(popup) != nullptr; }));
  EXPECT_EQ(core->services().store.purchaseRequests, std::vector<std::string>{"quellmoor.starterpack.first"});
  EXPECT_EQ(message(popup)->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_SUCCESS"));
  advance(0.4f);
  tapNode(message(popup)->getOKButton());
  advance(0.6f);
  EXPECT_EQ(popup->getParent(), nullptr) << "OK closes the sale popup";
  ASSERT_EQ(offer->getPages().size(), 1u) << "the bought package leaves the banner";

  // A discount of 1 has no price before it: no crossed-out price, and no division by zero.
  cSalePackagePopup* last = openPage(offer, 0);
  // With the first package gone, page 0 now holds the second one, whose item is only gold, hence
  // no cards.
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getOldPriceLabel()->getString(), "");
  EXPECT_TRUE(last->getCards().empty());
}

TEST_F(SalePackageTest, AFailedPurchaseLeavesThePopupOpenWithItsMessage) {
  // Set before the purchase, so that the store refuses this product when the buy button is tapped.
  core->services().store.failingProducts = {"quellmoor.starterpack.first"};
  cSalePackageButton* offer = banner();
  ASSERT_NE(offer, nullptr);
  cSalePackagePopup* popup = openPage(offer, 0);
  ASSERT_NE(popup, nullptr);
  tapNode(popup->getBuyButton());
  ASSERT_TRUE(runUntil([&] { return message(popup) != nullptr; }));
  EXPECT_EQ(message(popup)->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_FAIL"));
  // The purchase flag must be cleared after a failure as well, or the popup that stays open would
  // still count as buying.
  EXPECT_FALSE(popup->isPurchasing());
  EXPECT_NE(popup->getParent(), nullptr);
  EXPECT_EQ(offer->getPages().size(), 2u);
}

TEST(SalePackageRules, KeysPricesBeforeTheDiscountAndTheNextPage) {
  EXPECT_EQ(menu_rules::salePackageKey("quellmoor.starterpack2"), "starterpack2");
  EXPECT_EQ(menu_rules::salePackageKey("gemlist_1"), "");
  // Price, discount and expected result. The discount is a fraction from 0 up to but not including
  // 1, and the result is price / (1 - discount): 3 at 0.5 gives 6. At 1, at 50 and below 0 there
  // is no result.
  const std::tuple<float, float, std::optional<float>> prices[] = {{3.0f, 0.5f, 6.0f},
                                                                   {4.0f, 0.0f, 4.0f},
                                                                   {3.0f, 1.0f, std::nullopt},
                                                                   {3.0f, 50.0f, std::nullopt},
                                                                   {3.0f, -0.2f, std::nullopt}};
  for (const auto& [price, discount, before] : prices) {
    const auto got = menu_rules::priceBeforeDiscount(price, discount);
    // Must stop the test on a mismatch, because *before is read below whenever the function
    // returned a value.
    ASSERT_EQ(got.has_value(), before.has_value()) << discount;
    if (got) {
      EXPECT_FLOAT_EQ(*got, *before) << discount;
    }
  }
  // Pages count from one: a single page stays where it is, and the page after the last is the
  // first.
  EXPECT_EQ(menu_rules::nextSalePage(1, 1), 1);
  EXPECT_EQ(menu_rules::nextSalePage(2, 3), 3);
  EXPECT_EQ(menu_rules::nextSalePage(3, 3), 1);
}

}  // namespace
