// The gem shop opened from the main menu's currency bar, buying through the desktop
// store stand-in against the scripted backend: a purchase that goes through refreshes
// the bar and says so, one that fails says so; the rows' order and badges.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/render/Label.h"
#include "framework/dialogs/cDialogs.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/cIAP.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

class GemShopTest : public menu_test::MenuTest {
 protected:
  GemShopTest() { realtimeUp = true; }
  void SetUp() override {
    MenuTest::SetUp();
    // The rows come largest pile first, so only the shop's own ordering can put gemlist_1 at the
    // top. The store's products below carry the same ids.
    rows("DEF_IAP", R"([{"productId":"gemlist_3","item":{"gem":500},"priceUSD":19.99,"availableVersion":"0.0.1"},)"
                    R"({"productId":"gemlist_1","item":{"gem":100},"priceUSD":4.99,"availableVersion":"0.0.1"},)"
                    R"({"productId":"gemlist_2","item":{"gem":250},"priceUSD":9.99,"availableVersion":"0.0.1"}])");
    auto& store = core->services().store;
    store.products = {{"gemlist_1", "Pile of gems", "", 4.99f},
                      {"gemlist_2", "Pouch of gems", "", 9.99f},
                      {"gemlist_3", "Bag of gems", "", 19.99f}};
    cGamePlayer::singleton()->setGem(40);
  }
  // The shop is reached as a player reaches it, through the plus button of the main menu's
  // currency bar, so it is a child of the menu and not a layer of its own.
  cIAP* openShop() {
    core->switchLayerTo(15);
    advance(0.2f);
    auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
    tapNode(menu->getCurrencyBar()->getPlusButton());
    cIAP* shop = nullptr;
    runUntil([&] {
      // The rows arrive after the popup does, so finding the popup is not enough and the wait goes
      // on until its list has children. If time runs out the popup is still returned, perhaps with
      // an empty list.
      for (engine::Node* child : menu->getChildren())
        if ((shop = dynamic_cast<cIAP*>(child))) return shop->getList()->getChildrenCount() > 0;
      return false;
    });
    return shop;
  }
  cPopupOK* message(cIAP* shop) {
    for (engine::Node* child : shop->getChildren())
      if (auto* popup = dynamic_cast<cPopupOK*>(child)) return popup;
    return nullptr;
  }
  // Taps a row and waits out the tap window that tells a single tap from a double one.
  void buyRow(cIAP* shop, std::size_t row) {
    // The index is a position in the sorted list and is not checked, so the rows must be there
    // before the tap.
    tapNode(shop->getList()->getChildren()[row]);
    advance(0.3f);
  }
};

TEST_F(GemShopTest, APurchaseThatGoesThroughShowsItsPopupAndCountsTheBarUp) {
  cIAP* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->getLoadingLabel()->isVisible());
  ASSERT_EQ(shop->getList()->getChildrenCount(), 3u);
  buyRow(shop, 0);  // the smallest pile first: 100 gems
  ASSERT_TRUE(runUntil([&] { return message(shop) != nullptr; }));
  EXPECT_EQ(core->services().store.purchaseRequests, std::vector<std::string>{"gemlist_1"});
  // The store's purchase is followed by one redeem call to the backend. The 100 gems on top of the
  // 40 from SetUp make the 140 that both the player and the bar must show.
  EXPECT_EQ(cloudCalls("redeemIAPItem_1_3"), 1);
  EXPECT_FALSE(shop->isPurchasing());
  EXPECT_EQ(message(shop)->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_SUCCESS"));
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), 140);
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  EXPECT_EQ(menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem)->getString(), "140");
}

TEST_F(GemShopTest, AFailedPurchaseShowsItsPopupAndGrantsNothing) {
  core->services().store.failingProducts = {"gemlist_2"};
  cIAP* shop = openShop();
  ASSERT_NE(shop, nullptr);
  buyRow(shop, 1);
  ASSERT_TRUE(runUntil([&] { return message(shop) != nullptr; }));
  EXPECT_EQ(message(shop)->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_FAIL"));
  EXPECT_FALSE(shop->isPurchasing());
  // A purchase the store fails must never reach the backend, or gems would be granted for nothing.
  EXPECT_EQ(cloudCalls("redeemIAPItem_1_3"), 0);
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), 40);
}

TEST_F(GemShopTest, ARefusedPurchaseLeavesNoVeil) {
  cIAP* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // The mode is switched on only once the shop is open, so the refusal comes from the purchase and
  // not from opening the shop. It is switched off at the end because GameLogic is shared with
  // later tests.
  GameLogic::Singleton()->tutorialMode = true;  // the controller buys nothing in the tutorial
  buyRow(shop, 0);
  EXPECT_FALSE(shop->isPurchasing());
  GameLogic::Singleton()->tutorialMode = false;
}

// Badges depend on the row alone, not on the product: rows 2, 3 and 4 carry 10, 20 and 40, and
// rows on either side give 0.
TEST(GemShopRowsTest, BadgesAndIconsGoByRowPosition) {
  const std::vector<int> badges = {0, 0, 10, 20, 40, 0, 0};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(cIAPTag::badgeOfRow(row), badges[row]) << row;
  EXPECT_STREQ(cIAPTag::iconOfRow(0), "icon_Pile_of_gem.png");
  EXPECT_STREQ(cIAPTag::iconOfRow(5), "icon_Chest_of_gem_.png");
  EXPECT_EQ(cIAP::getRankTagHeightByRow(2), 326);
}

}  // namespace
