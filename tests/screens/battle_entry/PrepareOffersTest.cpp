// Battle-prepare's stamina refill (the plus button, a battle start without stamina, too few
// gems, a failed request), the campaign popup's same refill, the play-battle gem mission's
// banner and the rate-the-game offer, through real taps with a fake game.
#include "EntryScreenTestSupport.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "screens/battle_entry/cPVEMapPopup.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry_test {
namespace {

// The tests play the backend's part by hand: they write the new gems, stamina or trigger into the
// fake game and then answer the pending request, and only then look at the screen.
class PrepareOffers : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.teams[1] = {1001, 1002, 1003, 1004, 1005};
    // 50 gems pay for two refills at 20, and 2 of 5 stamina leaves room for one, so a test that
    // changes neither number gets as far as sending a refill.
    game.gemsNow = 50;
    game.staminaNow = 2;
    cMenuCurrency::setGemShopOpener([this](cMenuCurrency&) { ++gemShops; });
  }
  void TearDown() override {
    // The opener is set on the class, not on one bar, and it captures this fixture; left in place
    // it would write to a destroyed object when a later test opens the shop.
    cMenuCurrency::setGemShopOpener(nullptr);
    EntryScreenTest::TearDown();
  }
  // Battle-prepare opened anew (by way of the menu's stand-in).
  cBattlePrepare* reopen(int mode = 0) {
    // The detour makes the next open build a new screen with the current fake values. The wait
    // ends as soon as battle-prepare is gone, at the latest after 30 frames. Mode 0 opens with no
    // argument at all.
    core->switchLayerTo(15, static_cast<engine::Ref*>(nullptr));
    for (int i = 0; i < 30 && current<cBattlePrepare>(); ++i) frames(1);
    return open<cBattlePrepare>(19, mode ? engine::Integer::create(mode) : nullptr);
  }
  // Taps a popup's own button where it stands.
  void press(engine::Node* button) {
    // A failed ASSERT in a helper returns from the helper only; the calling test runs on with the
    // button untapped.
    ASSERT_NE(button, nullptr);
    driver->tap(battleview_test::centreOf(button));
    frames(2);
  }
  void pressYes(cPopupView* dialog) {
    // The cast gives null both for no dialog and for a dialog of another kind, so either one fails
    // here.
    auto* question = dynamic_cast<cPopupYesNo*>(dialog);
    ASSERT_NE(question, nullptr) << "no question on show";
    press(question->getYesButton());
  }
  static std::string messageOf(cPopupView* dialog) {
    auto* framed = dynamic_cast<cFramedPopup*>(dialog);
    return framed && framed->getMessageLabel() ? framed->getMessageLabel()->getString() : "<none>";
  }
  int gemShops = 0;
};

TEST_F(PrepareOffers, ThePlusButtonRefillsForGemsAndSaysWhenTheStaminaIsFull) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  tap("btnStaminaRefill");
  auto* question = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(messageOf(question), "Refill your stamina for 20 gems?");
  press(question->getYesButton());
  // refills counts the requests sent, not the ones granted: it is already 1 while the answer is
  // still pending.
  EXPECT_EQ(game.refills, 1);
  ASSERT_NE(prepare->getRefillBusyPopup(), nullptr);
  EXPECT_EQ(prepare->getRefillBusyPopup()->getParent(), prepare);

  // The backend took the gems and filled the stamina: the busy popup goes, the label follows.
  game.gemsNow = 30;
  // Both values must be set before the answer, which is what makes the screen refresh its label;
  // 50 gems less the price of 20 leave 30.
  game.staminaNow = 5;
  FakeEntryGame::answer(game.pendingRefill, true);
  frames(2);
  EXPECT_EQ(prepare->getRefillBusyPopup(), nullptr);
  EXPECT_EQ(textOf("stamina-label"), "5/5");

  frames(30);
  tap("btnStaminaRefill");
  EXPECT_EQ(messageOf(prepare->getOpenDialog()), "Your stamina is already full.");
  // This popup has only an OK, so a full stamina leaves nothing to confirm and the request count
  // stays at 1.
  EXPECT_NE(dynamic_cast<cPopupOK*>(prepare->getOpenDialog()), nullptr);
  EXPECT_EQ(game.refills, 1);
}

TEST_F(PrepareOffers, TooFewGemsOfferTheGemShopAndAFailedRefillEndsItsWait) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  // One gem short of the price. The question still comes first; the gems are checked on yes, and
  // the shop offer then takes the question's place as the open dialog.
  game.gemsNow = 19;
  tap("btnStaminaRefill");
  pressYes(prepare->getOpenDialog());
  auto* offer = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(messageOf(offer), "You do not have enough gems. Get more?");
  EXPECT_EQ(game.refills, 0);
  press(offer->getYesButton());
  EXPECT_EQ(gemShops, 1);

  // A failure (the screen base's popup says why) closes the busy popup; nothing changes.
  frames(30);
  // Exactly the price is enough: with 20 gems the request goes out, where 19 led to the shop.
  game.gemsNow = 20;
  tap("btnStaminaRefill");
  pressYes(prepare->getOpenDialog());
  ASSERT_NE(prepare->getRefillBusyPopup(), nullptr);
  FakeEntryGame::answer(game.pendingRefill, false);
  frames(2);
  EXPECT_EQ(prepare->getRefillBusyPopup(), nullptr);
  EXPECT_EQ(textOf("stamina-label"), "2/5");
  // The screen answers again afterwards.
  frames(30);
  tap("btnStaminaRefill");
  pressYes(prepare->getOpenDialog());
  // Two requests in all: the failed one and this one. The attempt with 19 gems sent none, and the
  // failure left the 20 gems for the retry.
  EXPECT_EQ(game.refills, 2);
}

TEST_F(PrepareOffers, ABattleWithoutStaminaAsksForTheRefillAndThenStarts) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  // Set after the screen has opened, so the tap on Battle has to look at the stamina of that
  // moment, not at the 2 it opened with.
  game.staminaNow = 0;
  tap("btnBattle");
  auto* question = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(messageOf(question), "You are out of stamina. Refill it for 20 gems?");
  EXPECT_TRUE(game.confirmedTeams.empty());
  press(question->getYesButton());
  ASSERT_EQ(game.refills, 1);
  game.staminaNow = 5;
  FakeEntryGame::answer(game.pendingRefill, true);
  frames(30);
  // The refill and this second tap together must confirm one team, so a battle started by the
  // refill's answer as well would show up as a second entry.
  tap("btnBattle");
  EXPECT_EQ(game.confirmedTeams.size(), 1u);
}

TEST_F(PrepareOffers, TheCampaignPopupRefillsAsBattlePrepareDoes) {
  game.battles[1] = samplePage();
  auto* adventure = open<cAdventurePrepare>(24, nullptr);
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(textOf("map-popup-stamina"), "2/5");
  EXPECT_EQ(textOf("map-popup-stamina-timer"), "0:07");

  // Less stamina than the battle costs: the refill question, no battle asked for.
  game.staminaNow = 0;
  tap("btnMapBattle");
  EXPECT_TRUE(game.playedMapBattles.empty());
  auto* question = dynamic_cast<cPopupYesNo*>(popup->getOpenDialog());
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(messageOf(question), "You are out of stamina. Refill it for 20 gems?");
  press(question->getYesButton());
  ASSERT_EQ(game.refills, 1);
  ASSERT_NE(popup->getRefillBusyPopup(), nullptr);
  game.staminaNow = 5;
  FakeEntryGame::answer(game.pendingRefill, true);
  frames(2);
  EXPECT_EQ(popup->getRefillBusyPopup(), nullptr);
  EXPECT_EQ(textOf("map-popup-stamina"), "5/5");

  frames(30);
  tap("btnMapStaminaRefill");
  EXPECT_EQ(messageOf(popup->getOpenDialog()), "Your stamina is already full.");
  popup->getOpenDialog()->close();
  frames(30);
  // 3 of 5 gets past the full check and 0 gems fails the price, so the first yes brings the shop
  // offer and the second opens the shop, without another refill request.
  game.staminaNow = 3;
  game.gemsNow = 0;
  tap("btnMapStaminaRefill");
  pressYes(popup->getOpenDialog());
  EXPECT_EQ(messageOf(popup->getOpenDialog()), "You do not have enough gems. Get more?");
  pressYes(popup->getOpenDialog());
  EXPECT_EQ(gemShops, 1);
  EXPECT_EQ(game.refills, 1);

  // With the stamina there the battle starts as before.
  frames(30);
  // There are 3 stamina and still no gems here: starting a battle takes stamina only. Slots count
  // from 0, so btnSlot-1 holds battle 2.
  tap("btnMapBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.playedMapBattles, std::vector<int>{2});
}

TEST_F(PrepareOffers, TheGemMissionBannerShowsItsProgressAndIsAbsentWhereItDoesNotCount) {
  // The three hidden rows each change one thing in the first row: the mission is complete at 5 of
  // 5, the tutorial is running, or the mode is 7.
  struct Case {
    int mode;
    bool tutorial;
    int progress;
    bool shown;
  } cases[] = {
      {1, false, 2, true}, {2, false, 0, true}, {1, false, 5, false}, {1, true, 2, false}, {7, false, 2, false},
  };
  for (const Case& c : cases) {
    game.tutorial = c.tutorial;
    game.missionProgress = c.progress;
    ASSERT_NE(reopen(c.mode), nullptr);
    EXPECT_EQ(shown("mission-banner"), c.shown)
        << "mode " << c.mode << ", tutorial " << c.tutorial << ", progress " << c.progress;
    if (!c.shown) continue;
    EXPECT_EQ(textOf("mission-progress"), std::to_string(c.progress) + " / 5");
    EXPECT_EQ(textOf("mission-reward"), "+10");
    // It fades in, then bobs from 22 left to 3 right of its place.
    engine::Node* banner = driver->findByName("mission-banner");
    // Read right after opening, before the bobbing has moved the banner. The bounds below are the
    // bob's 22 left and 3 right with one unit of tolerance, and the last check rules out a banner
    // that never moves.
    const float home = banner->getPositionX();
    frames(80);
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_GE(banner->getPositionX(), home - 23);
    EXPECT_LE(banner->getPositionX(), home + 4);
    EXPECT_LT(banner->getPositionX(), home) << "on its way left";
  }
}

TEST_F(PrepareOffers, TheRatingOfferComesAtItsLeagueAndTriggerAndItsRewardOnce) {
  // The first visit, in league 1, only arms the offer.
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  EXPECT_EQ(game.triggers[4], 1);
  EXPECT_EQ(current<cBattlePrepare>()->getRatingPopup(), nullptr);

  game.leagueNow = 3;
  auto* prepare = reopen();
  auto* offer = dynamic_cast<cPopupRateGame*>(prepare->getRatingPopup());
  ASSERT_NE(offer, nullptr);
  // The trigger moves on when the offer is shown, before the player has answered it.
  EXPECT_EQ(game.triggers[4], 2);
  press(offer->getYesButton());
  EXPECT_EQ(game.storeReviews, 1);
  ASSERT_EQ(game.ratingRedeems, 1);
  ASSERT_NE(prepare->getRatingBusyPopup(), nullptr);
  // 6 lies past the values 1 to 5 at which an offer can come, which is why the leagues tried below
  // stay silent.
  game.triggers[4] = 6;  // the controller's success sets it
  FakeEntryGame::answer(game.pendingRating, true);
  frames(2);
  EXPECT_EQ(prepare->getRatingBusyPopup(), nullptr);
  // The same accessor gives first the offer and then the reward popup, so the type tells which of
  // them is open.
  auto* reward = dynamic_cast<cPopupItemOK*>(prepare->getRatingPopup());
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(messageOf(reward), "Thank you for rating Quellmoor! Here is your dust.");

  // Granted: never again, also in the later offer leagues.
  for (int league : {3, 5, 14}) {
    game.leagueNow = league;
    EXPECT_EQ(reopen()->getRatingPopup(), nullptr) << "league " << league;
  }
  EXPECT_EQ(game.ratingRedeems, 1);
}

TEST_F(PrepareOffers, ARatingOfferIsMissedWhenItsLeagueWasPassedElsewhere) {
  // Each trigger value waits for one league: 1 for 3, 2 for 5, 3 for 8, 4 for 11 and 5 for 14.
  // League 5 with trigger 1 has passed its offer, and league 4 with trigger 2 has not reached it.
  struct Case {
    int league, trigger;
    bool offered;
  } cases[] = {{3, 1, true},  {5, 2, true},  {8, 3, true},  {11, 4, true}, {14, 5, true},
               {5, 1, false}, {4, 2, false}, {8, 2, false}, {15, 5, false}};
  for (const Case& c : cases) {
    game.leagueNow = c.league;
    game.triggers[4] = c.trigger;
    auto* prepare = reopen();
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(dynamic_cast<cPopupRateGame*>(prepare->getRatingPopup()) != nullptr, c.offered)
        << "league " << c.league << ", trigger " << c.trigger;
    // Only a shown offer moves the trigger on: league 3 turns 1 into 2, while league 5 finds 1 and
    // leaves it at 1.
    EXPECT_EQ(game.triggers[4], c.trigger + (c.offered ? 1 : 0));
    // No is only a close: the reward is not asked for.
    if (c.offered) press(static_cast<cPopupRateGame*>(prepare->getRatingPopup())->getNoButton());
  }
  EXPECT_EQ(game.ratingRedeems, 0);
}

}  // namespace
}  // namespace battle_entry_test
