// The main menu opened through the factory: where each button leads and when, the bars'
// slide, the games-service sign-in refusal, and the widgets it shares with other screens
// (the background's carried-over angles, the currency bar's single refresh).
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cTextField.h"
#include "model/cGamePlayer.h"
#include "platform/desktop/cDesktopApplication.h"
#include "screens/menu/cMainBG.h"
#include "screens/menu/cMainMenu.h"
#include "screens/menu/cMenuCurrency.h"

namespace {

// The fixture keeps screen 15 real and puts recording screens in place of those the menu leads to,
// so a test proves a button's target by reading `arrivals`. Time moves through `advance`, which
// makes the delays checked below spans of game time.
class MainMenuTest : public menu_test::MenuTest {
 protected:
  // Offline: the screen base's realtime reconnect (which ends in a popup over everything
  // while there is no realtime client) and the backend stay out of the way.
  cMainMenu* openMenu(int argument = 0) {
    GameLogic::Singleton()->offlineMode = true;
    // The integer picks the background's opening state: with 1 the outer ring turns at once, with
    // 0 the portrait ring stays hidden and the doors stand still for the first 1.5 s.
    core->switchLayerTo(15, engine::Integer::create(argument));
    advance(0.1f);
    // Null when another kind of screen is current, for example if the switch did not take place.
    return dynamic_cast<cMainMenu*>(core->currentLayer());
  }
};

TEST_F(MainMenuTest, EachHubButtonLeadsToItsScreenAfterTheBarsSlideOut) {
  struct Case {
    cButton* (cMainMenu::*button)() const;
    // An argument of -1 is what the recording screen notes when it is handed no integer.
    int screen, argument;
    float delay;
  };
  const std::vector<Case> cases = {
      {&cMainMenu::getPlayButton, 19, 1, 1.1f},
      {&cMainMenu::getAdventuresButton, 24, 8, 1.1f},
      {&cMainMenu::getRosterButton, 16, -1, 1.0f},
      {&cMainMenu::getDrawShopButton, 20, -1, 1.0f},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the arrival of the case before would spoil the count of
    // exactly one.
    arrivals.clear();
    cMainMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    advance(2.0f);  // the bars are in
    cButton* button = (menu->*c.button)();
    tapNode(button);
    // The two checks bracket the delay: for 1.1 s nothing may have arrived at 0.95 s, and one
    // arrival must be there at 1.45 s.
    advance(c.delay - 0.15f);
    EXPECT_TRUE(arrivals.empty()) << c.screen << " comes only after the bars slid out";
    advance(0.5f);
    ASSERT_EQ(arrivals.size(), 1u) << c.screen;
    EXPECT_EQ(arrivals[0], std::make_pair(c.screen, c.argument));
  }
}

TEST_F(MainMenuTest, TheBarsSlideInFromTheEdgesAndTheTurningStateTurnsAtOnce) {
  cMainMenu* menu = openMenu(1);
  // Read 0.1 s after opening, when the bars have not left the edges yet: 0 on the left, 1334 on
  // the right. They come to rest with the button's x at 0.8 of its width from its edge.
  const float rosterStart = menu->getRosterButton()->getPositionX();
  const float drawStart = menu->getDrawShopButton()->getPositionX();
  EXPECT_EQ(rosterStart, 0);
  EXPECT_EQ(drawStart, 1334);
  const float ring = menu->getBackground()->getOuterRing()->getRotation();
  advance(2.0f);
  EXPECT_NEAR(menu->getRosterButton()->getPositionX(), 0.8f * menu->getRosterButton()->getContentSize().width, 0.5f);
  EXPECT_NEAR(menu->getDrawShopButton()->getPositionX(),
              1334 - 0.8f * menu->getDrawShopButton()->getContentSize().width, 0.5f);
  // The ring turns about one degree a second. Comparing with the earlier reading keeps the check
  // free of the angle it started from.
  EXPECT_NEAR(menu->getBackground()->getOuterRing()->getRotation() - ring, 2.0f, 0.1f);
}

TEST_F(MainMenuTest, ABackgroundStartsAtTheAnglesTheLastOneLeftWith) {
  cMainMenu* menu = openMenu(0);
  // Opening: the portrait ring is hidden for 1.5 s and the doors stand still.
  EXPECT_EQ(menu->getBackground()->getPortraitRing()->getOpacity(), 0);
  // With the 0.1 s spent in openMenu this is 1.5 s after opening, the last moment the door must
  // still be at 0. The next 2.2 s give it time to pass 1.5 degrees.
  advance(1.4f);
  EXPECT_EQ(menu->getBackground()->getUpperDoor()->getRotation(), 0);
  advance(2.2f);
  EXPECT_EQ(menu->getBackground()->getPortraitRing()->getOpacity(), 255);
  const float door = menu->getBackground()->getUpperDoor()->getRotation();
  const float portraits = menu->getBackground()->getPortraitRing()->getRotation();
  EXPECT_GT(door, 1.5f);
  EXPECT_LT(portraits, -3.0f);
  core->switchLayerTo(20);
  advance(1.0f);
  ASSERT_EQ(arrivals.back().first, 20);
  // The rings turned on until the menu left; the next background starts there.
  const auto& left = cMainBG::storedAngles();
  // Index 2 holds the upper door, which turns towards positive angles, and index 0 the portrait
  // ring, which turns towards negative ones. Hence the opposite comparisons: both kept moving
  // after the readings above.
  EXPECT_GE(left[2], door);
  EXPECT_LE(left[0], portraits);
  // State 2 darkens the rings but still takes up the stored angles.
  auto* dimmed = cMainBG::create(2);
  EXPECT_EQ(dimmed->getUpperDoor()->getRotation(), left[2]);
  EXPECT_EQ(dimmed->getPortraitRing()->getRotation(), left[0]);
  EXPECT_EQ(dimmed->getOuterRing()->getColor(), engine::Color3B(100, 100, 100));
  auto* still = cMainBG::create(7);
  EXPECT_EQ(still->getOuterRing()->getNumberOfRunningActions(), 0u) << "an unknown state stands still";
}

TEST_F(MainMenuTest, ASignInTheUserCancelledIsStoredAndNotAskedAgain) {
  auto& games = core->services().gamesService;
  games.signInSucceeds = false;
  openMenu();
  EXPECT_EQ(games.signInRequests, 1);
  // The refusal arrives as an event while the menu is open. It is stored as true under this key,
  // and the next menu then leaves the request count at 1.
  core->dispatchEvent(18);  // the user cancelled
  EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("DO_WANT_USE_GAME_CENTER", false));
  openMenu();
  EXPECT_EQ(games.signInRequests, 1);
}

TEST_F(MainMenuTest, TheCurrencyBarCountsWithOneRefreshPendingHoweverManySlotsCount) {
  cGamePlayer* player = cGamePlayer::singleton();
  player->setGold(1000);
  player->setGem(50);
  cMainMenu* menu = openMenu();
  cMenuCurrency* bar = menu->getCurrencyBar();
  EXPECT_EQ(bar->getLabel(CurrencyShowOrder::Gold)->getString(), "1000");
  player->setGold(1100);
  player->setGem(60);
  // The first step is taken inside this call, before a frame passes: a tenth of each difference,
  // so 100 gold gives 1010 and 10 gems give 51.
  bar->updateUI(true);
  EXPECT_EQ(bar->getLabel(CurrencyShowOrder::Gold)->getString(), "1010");
  EXPECT_EQ(bar->getLabel(CurrencyShowOrder::Gem)->getString(), "51");
  EXPECT_TRUE(bar->isRefreshPending());
  std::vector<std::string> golds;
  // Gold needs nine more ticks from 1010 to 1100, and the last three show that it stays there. A
  // second refresh in the same tick would show as a step of 20.
  for (int tick = 0; tick < 12; ++tick) {
    advance(0.1f);
    golds.push_back(bar->getLabel(CurrencyShowOrder::Gold)->getString());
  }
  // With two slots counting the old bar doubled its refreshes each tick; one per tick here.
  EXPECT_EQ(golds, (std::vector<std::string>{"1020", "1030", "1040", "1050", "1060", "1070", "1080", "1090", "1100",
                                             "1100", "1100", "1100"}));
  EXPECT_EQ(bar->getLabel(CurrencyShowOrder::Gem)->getString(), "60");
  EXPECT_FALSE(bar->isRefreshPending());
  EXPECT_EQ(bar->getLabel(CurrencyShowOrder::Gold)->getTag(), 0);
}

TEST_F(MainMenuTest, TheDustSlotSlidesInAndOutOnlyOnce) {
  cMainMenu* menu = openMenu();
  cMenuCurrency* bar = menu->getCurrencyBar();
  engine::Sprite* dust = bar->getCurrencyIcon(CurrencyShowOrder::Dust);
  EXPECT_EQ(dust->getOpacity(), 0);
  bar->showDust();
  bar->showDust();  // while sliding in: nothing
  advance(0.6f);
  EXPECT_TRUE(bar->isDustShown());
  EXPECT_EQ(dust->getOpacity(), 255);
  bar->hideDust();
  // The repeated call comes while the slot is still sliding out and must not disturb that slide.
  bar->hideDust();
  advance(0.6f);
  EXPECT_FALSE(bar->isDustShown());
  EXPECT_EQ(dust->getOpacity(), 0);
}

TEST_F(MainMenuTest, TheLoginRewardOfANewCampaignIsOfferedAfterAFinishedOldOne) {
  cGamePlayer* player = cGamePlayer::singleton();
  player->setLastGetDailyLoginRewardCampaignId("old");
  // The index counts from 0, so 6 lies past the end of the new campaign's three rewards. The
  // button shows only if progress stored under another campaign id is not held against the new
  // one.
  player->setLastGetDailyLoginRewardIndex(6);  // the old campaign's seven rewards all claimed
  // Scripted before the request, since the peer answers a class without rows with an empty list.
  // The wide date range keeps the campaign running on whatever day the test runs.
  rows("DEF_DailyLoginReward", R"([{"campaignId":"new","startDate":{"__type":"Date","iso":"2000-01-01T00:00:00.000Z"},)"
                               R"("endDate":{"__type":"Date","iso":"2099-01-01T00:00:00.000Z"},)"
                               R"("rewards":[{"gem":5},{"gem":5},{"gem":5}]}])");
  // Requested before openMenu, which switches the game to offline mode.
  GameLogic::Singleton()->requestDailyLoginReward();
  ASSERT_TRUE(runUntil([] { return GameLogic::Singleton()->isDailyLoginRewardReady(); }));
  ASSERT_EQ(GameLogic::Singleton()->getDailyLoginReward().getRewards().size(), 3u);
  cMainMenu* menu = openMenu();
  EXPECT_TRUE(menu->getLoginRewardButton()->isVisible());
}

TEST_F(MainMenuTest, TheNameStepLeadsToTheReadyDialogAndThenToTheAdventures) {
  GameLogic* logic = GameLogic::Singleton();
  logic->tutorialMode = true;
  logic->setTutorialStep(54);
  core->switchLayerTo(15);
  advance(0.5f);
  auto* menu = dynamic_cast<cMainMenu*>(core->currentLayer());
  cTutorialNamePopup* name = nullptr;
  // The loop leaves `name` null when no child is the popup, because a failed cast overwrites it on
  // each pass.
  for (engine::Node* child : menu->getChildren())
    if ((name = dynamic_cast<cTutorialNamePopup*>(child))) break;
  ASSERT_NE(name, nullptr);
  name->getTextField()->setString("Moorwalker");
  // Confirming stores the name and opens the dialog within the call, so no frame is needed before
  // the checks.
  name->onConfirm(nullptr);
  EXPECT_EQ(cGamePlayer::singleton()->getDisplayName(), "Moorwalker");
  ASSERT_NE(menu->getTutorialDialog(), nullptr);
  // Closing the dialog does the rest at once: the step goes to 56, notifications are registered,
  // and the tutorial event is the latest one sent to analytics.
  menu->getTutorialDialog()->onCloseButton(nullptr);
  EXPECT_EQ(logic->getTutorialStep(), 56);
  EXPECT_TRUE(core->services().notificationsRegistered);
  EXPECT_EQ(core->services().analyticsEvents.back().parameters.at(0).second, "tutorial_32");
  // The game controller outlives the test, so the mode is switched off again for those that
  // follow.
  logic->tutorialMode = false;
}

}  // namespace
