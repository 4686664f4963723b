// The gem shop on a desktop against the development backend: the store stand-in lists the
// products the backend offers (not a list of the test's own) at the backend's prices, and a
// row tapped buys its gems through a receipt the backend verifies and grants once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendGemShop.h"
#include "BackendMenuTest.h"
#include "DevelopmentBackendSupport.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/services/cIAPItem.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/cIAP.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

class GemShopBackendTest : public menu_test::BackendMenuTest {
 protected:
  // The realtime service answers (its stand-in): no reconnect popup over the menu.
  GemShopBackendTest() { realtimeUp = true; }
};

TEST_F(GemShopBackendTest, TheShopListsTheBackendsProductsAndARowTappedBuysItsGems) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  auto& store = core->services().store;
  menu_test::sellTheBackendsProducts(store, client);
  GameLogic* logic = GameLogic::Singleton();
  logic->connectToParse();
  ASSERT_TRUE(runUntil([&] { return !logic->isActionInProgress("connectToParse"); }));
  logic->signUp("Buyer", "");
  ASSERT_TRUE(runUntil([&] { return !logic->needSignUp(); }, 3000));
  logic->resetData();
  // The player once declined the games service: no sign-in and no link message over the menu.
  engine::UserDefault::getInstance()->setBoolForKey("DO_WANT_USE_GAME_CENTER", true);
  core->switchLayerTo(14);
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<cMainMenu*>(core->currentLayer()) != nullptr; }, 6000));
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  ASSERT_TRUE(runUntil([&] { return !logic->isActionInProgress("requestIAPData"); }));
  advance(0.5f);

  const int gemsBefore = cGamePlayer::singleton()->getGem();

  tapNode(menu->getCurrencyBar()->getPlusButton());
  cIAP* shop = nullptr;
  ASSERT_TRUE(runUntil(
      [&] {
        for (engine::Node* child : menu->getChildren())
          if ((shop = dynamic_cast<cIAP*>(child))) return shop->getList()->getChildrenCount() > 0;
        return false;
      },
      3000))
      << "the shop listed no product";
  EXPECT_FALSE(shop->getLoadingLabel()->isVisible());
  // The backend's three gem piles, none of the test's making, each with its gems and its price,
  // fewest gems first.
  ASSERT_EQ(shop->getList()->getChildrenCount(), logic->getIAPList().size());
  menu_test::expectTheBackendsGemPiles(*driver, *shop);

  engine::Node* row = shop->getList()->getChildren()[0];
  auto* item = dynamic_cast<cIAPItem*>(row->getUserObject());
  ASSERT_NE(item, nullptr);
  int gems = 0;
  for (const IAPDef& offer : logic->getIAPList())
    if (offer.getProductId() == item->productId) gems = offer.getGem();
  ASSERT_GT(gems, 0);
  tapNode(row);
  advance(0.3f);  // the tap window that tells a single tap from a double one
  cPopupOK* message = nullptr;
  ASSERT_TRUE(runUntil(
      [&] {
        for (engine::Node* child : shop->getChildren())
          if ((message = dynamic_cast<cPopupOK*>(child))) return true;
        return false;
      },
      3000));
  EXPECT_EQ(message->getMessageLabel()->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "UI_IAP_GEM_PURCHASE_SUCCESS"));
  EXPECT_EQ(store.purchaseRequests, std::vector<std::string>{item->productId});
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), gemsBefore + gems);
  // The backend granted the receipt once: one ledger entry of the pile's gems, the balance it
  // keeps is the one shown.
  const int playerId = cGamePlayer::singleton()->getPlayerId();
  const nlohmann::json entries = quellmoor::test::developmentBackendTestControl({{"ledgerRows", playerId}})["rows"];
  int grants = 0;
  for (const nlohmann::json& row : entries)
    if (row["reason"] == "purchase " + item->productId) {
      ++grants;
      EXPECT_EQ(row["currency"], "gem");
      EXPECT_EQ(row["delta"], gems);
    }
  EXPECT_EQ(grants, 1) << entries.dump();
  const nlohmann::json ledger = quellmoor::test::developmentBackendTestControl({{"ledgerOf", playerId}});
  EXPECT_EQ(ledger["balances"]["gem"], cGamePlayer::singleton()->getGem());
  EXPECT_EQ(ledger["ledger"]["gem"]["total"], ledger["balances"]["gem"]);
}

}  // namespace
