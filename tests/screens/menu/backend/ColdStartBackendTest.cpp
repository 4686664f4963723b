// A returning player's cold start against the development backend (server/backend), headless:
// the splash, the loading screen through the whole start-up chain and into the main menu,
// which shows the currencies the backend holds for the account.
#include <gtest/gtest.h>

#include "BackendMenuTest.h"
#include "engine/render/Label.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

using ColdStartBackendTest = menu_test::BackendMenuTest;

TEST_F(ColdStartBackendTest, AReturningPlayerWalksTheChainIntoTheMenuWithTheBackendsCurrencies) {
  ASSERT_TRUE(client.is_object()) << "no running development backend";
  // The account: made the way the campaign popup makes it, on an earlier run of the game.
  GameLogic* logic = GameLogic::Singleton();
  logic->connectToParse();
  ASSERT_TRUE(runUntil([&] { return !logic->isActionInProgress("connectToParse"); }));
  logic->signUp("Returner", "");
  ASSERT_TRUE(runUntil([&] { return !logic->needSignUp(); }, 3000));
  logic->resetData();

  core->switchLayerTo(14);
  cLoading* loading = nullptr;
  ASSERT_TRUE(runUntil([&] { return (loading = dynamic_cast<cLoading*>(core->currentLayer())) != nullptr; }));
  engine::RefPtr<cLoading> kept(loading);
  ASSERT_TRUE(runUntil([&] { return dynamic_cast<cMainMenu*>(core->currentLayer()) != nullptr; }, 6000));
  EXPECT_EQ(kept->getProgressTargets(),
            (std::vector<float>{0.05f, 0.10f, 0.15f, 0.2f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f}));
  EXPECT_EQ(cGamePlayer::singleton()->getDisplayName(), "Returner");
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  const cGamePlayer* player = cGamePlayer::singleton();
  EXPECT_GT(player->getGold() + player->getGem(), 0) << "a new account starts with currencies";
  EXPECT_EQ(menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold)->getString(), std::to_string(player->getGold()));
  EXPECT_EQ(menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem)->getString(), std::to_string(player->getGem()));
}

}  // namespace
