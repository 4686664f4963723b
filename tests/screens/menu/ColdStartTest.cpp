// A cold start headless: the splash, the loading screen through the whole start-up chain
// and on into the main menu (a returning player) or the tutorial (a new player), against
// the scripted loopback backend.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/UserDefault.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cProgressBar.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cLoading.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

using menu_test::MenuTest;
namespace Event = GameLogicEvent;

// Gives the layer now on show as the asked type, or null while a different screen is up. The waits
// below poll it each time round, so null simply means keep waiting.
template <class Screen>
Screen* current(cApplication* core) {
  return dynamic_cast<Screen*>(core->currentLayer());
}

class ColdStartTest : public MenuTest {};

TEST_F(ColdStartTest, AReturningPlayerPassesEveryStepIntoTheMenuWithOneQueuedReceiptRedeemedOnce) {
  returningPlayer(1200, 75, 40);
  // The id gemlist_1 ties together this row, the store product and the queued purchase below, so
  // all three must change together. Its 100 gems are what the receipt pays out.
  rows("DEF_IAP", R"([{"productId":"gemlist_1","item":{"gem":100},"priceUSD":4.99,"discount":0,)"
                  R"("availableVersion":"0.0.1"}])");
  auto& store = core->services().store;
  store.products = {{"gemlist_1", "A pile of gems", "", 4.99f}};
  store.queuedPurchases = {{"gemlist_1", "receipt-1", "signature-1"}};

  // The backend rows and the queued receipt are in place before this switch, because the start-up
  // chain it sets off is what consumes them.
  core->switchLayerTo(14);
  cLoading* loading = nullptr;
  // The assignment inside the condition keeps the pointer from the very poll that first sees the
  // loading screen.
  ASSERT_TRUE(runUntil([&] { return (loading = current<cLoading>(core)) != nullptr; }));
  // Kept past the switch: its record of progress values is read when the menu is up.
  engine::RefPtr<cLoading> kept(loading);
  ASSERT_TRUE(runUntil([&] { return current<cMainMenu>(core) != nullptr; }, 3000));

  // An exact comparison of the whole record: an added, dropped or reordered progress step fails
  // here, as does a repeated one.
  EXPECT_EQ(kept->getProgressTargets(),
            (std::vector<float>{0.05f, 0.10f, 0.15f, 0.2f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f}));
  EXPECT_EQ(cloudCalls("redeemIAPItem_1_3"), 1);
  EXPECT_EQ(requestsTo("/1/classes/DEF_IAP").size(), 1u) << "the store data loaded for the receipt is reused";
  EXPECT_EQ(kept->getRealtimeAttempts(), 5) << "four more tries after the first, then on without realtime";

  cMainMenu* menu = current<cMainMenu>(core);
  ASSERT_NE(menu->getCurrencyBar(), nullptr);
  // 75 gems held at the start plus 100 from the one receipt make 175; a second redemption paid out
  // would show 275. Gold stays at 1200.
  EXPECT_EQ(cGamePlayer::singleton()->getGem(), 175);
  EXPECT_EQ(menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gold)->getString(), "1200");
  EXPECT_EQ(menu->getCurrencyBar()->getLabel(CurrencyShowOrder::Gem)->getString(), "175");
}

TEST_F(ColdStartTest, ANewPlayerWhoDeclinesTheRecoveryStartsTheTutorialOnTheMenu) {
  core->switchLayerTo(18);
  cLoading* loading = nullptr;
  ASSERT_TRUE(runUntil([&] { return (loading = current<cLoading>(core)) != nullptr; }));
  cPopupYesNo* offer = nullptr;
  ASSERT_TRUE(runUntil([&] {
    // A failed cast sets the pointer back to null, so returning at the first match keeps a later
    // child from wiping it.
    for (engine::Node* child : loading->getChildren())
      if ((offer = dynamic_cast<cPopupYesNo*>(child))) return true;
    return false;
  }));
  EXPECT_EQ(loading->getProgressTargets().back(), 0.15f) << "the bar stays at 0.15 while the offer is up";
  EXPECT_EQ(cloudCalls("login"), 0);
  advance(0.5f);
  tapNode(offer->getNoButton());
  ASSERT_TRUE(runUntil([&] { return current<cMainMenu>(core) != nullptr; }));

  GameLogic* logic = GameLogic::Singleton();
  EXPECT_TRUE(logic->tutorialMode);
  EXPECT_EQ(logic->getTutorialStep(), 2) << "step 1 is passed as the menu shows it";
  // The stored step trails the live one: 1 is saved while the logic already stands at 2. The
  // default of -1 tells a key never written from a saved step.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("tutorial-step", -1), 1);
  cMainMenu* menu = current<cMainMenu>(core);
  ASSERT_NE(menu->getTutorialDialog(), nullptr) << "step 1 welcomes the player";
  EXPECT_FALSE(menu->getLoginRewardButton()->isVisible());
  EXPECT_FALSE(menu->getCurrencyBar()->isVisible());
  // Held by reference, so the check after the gifts sees events added since.
  const auto& analytics = core->services().analyticsEvents;
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.back().name, "TUTORIAL");
  EXPECT_EQ(analytics.back().parameters.at(0).second, "tutorial_1");

  // The blue shield: two gifts, each a card and then its hero, then on to the first battle.
  menu->getTutorialDialog()->onBlueShield(nullptr);
  // In each round the hero is confirmed first and its card popup is checked next; hero 1001 must
  // come before 1003.
  for (int heroId : {1001, 1003}) {
    advance(1.1f);
    ASSERT_NE(menu->getGiftHero(), nullptr);
    EXPECT_EQ(menu->getGiftHero()->getHeroId(), heroId);
    EXPECT_TRUE(menu->getGiftHero()->isVisible());
    advance(0.5f);
    tapNode(menu->getGiftHero()->getConfirmButton());
    advance(0.5f);
    cDrawCardPopup* card = menu->getGiftCard();
    EXPECT_TRUE(card->isVisible());
    tapNode(card->getConfirmButton());  // ends the effect
    tapNode(card->getConfirmButton());  // goes on
    advance(0.5f);
  }
  // The step counter has gone from 2 to 5 while the latest event is only tutorial_2, so the two
  // numberings do not match.
  EXPECT_EQ(logic->getTutorialStep(), 5);
  EXPECT_EQ(analytics.back().parameters.at(0).second, "tutorial_2");
  tapNode(menu->getPlayButton());
  advance(0.2f);
  // Stops the test on an empty list, where back() would be undefined.
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back().first, 13) << "step 5 starts the first tutorial battle at once";
}

}  // namespace
