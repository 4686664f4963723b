// The daily popups through real taps against the development backend: the login reward
// claimed from the main menu on a gem day and on a card day with the deck offer, the
// daily challenge popup's rows, timer and claims (gems, the league's gold, a new hero's
// card with the hero first), battle-prepare's banner opening one popup at a time, and
// every wait ending on a refused request and on a request that is never sent.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "CollectionTestSupport.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/BattleEntryGameLogic.h"
#include "screens/battle_entry/BattleEntryScreens.h"
#include "screens/battle_entry/cBattlePrepare.h"
#include "screens/collection/cCardRewardReveal.h"
#include "screens/collection/cDailyChallengeBanner.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/collection/cDailyChallengeTag.h"
#include "screens/collection/cDailyLoginRewardPopup.h"
#include "screens/menu/MenuScreens.h"
#include "screens/menu/cCardDetail.h"
#include "screens/menu/cDrawPopups.h"
#include "screens/menu/cMainMenu.h"

using collection_test::CollectionTest;

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }
GameLogic* logic() { return GameLogic::Singleton(); }

// An ISO date `hours` from now, for the backend's date fields.
std::string isoIn(double hours) {
  const auto at = std::chrono::system_clock::now() + std::chrono::seconds(static_cast<long long>(hours * 3600));
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return text;
}

bool onShow(const engine::Node* node) { return node && node->getParent() && node->isVisible(); }

class DailyRewardsTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    registerMenuScreens(*factory);
    // These cases open the popups by their buttons: the menu's own opening is spent.
    logic()->setDailyChallengePopupAutoShown(true);
  }

  int id() const { return player().getPlayerId(); }
  nlohmann::json account() { return testControl({{"ledgerOf", id()}}); }
  void setFields(const nlohmann::json& fields) {
    testControl({{"setFields", {{"playerId", id()}, {"fields", fields}}}});
  }
  void reloadPlayer() {
    logic()->requestPlayerData();
    settle();
  }
  // Taps a button once it takes touches (popups open and buttons unlock over time).
  void tapWhenReady(cButton* button) {
    ASSERT_NE(button, nullptr);
    driver->advanceTime(0.6f, 0.05f);
    tapNode(button);
  }

  template <class Popup>
  Popup* tapForPopup(cMainMenu* menu, cButton* button) {
    engine::Node* before = menu->getDailyPopup();
    tapNode(button);
    runUntil([&] { return menu->getDailyPopup() && menu->getDailyPopup() != before; });
    driver->advanceTime(0.5f, 0.05f);
    return dynamic_cast<Popup*>(menu->getDailyPopup());
  }

  // Makes the account's challenges: the first complete (10 gems), the second complete with
  // `card` as its reward, the third under way, renewed `hours` from now.
  void stageChallenges(const nlohmann::json& card, double hours) {
    logic()->requestPlayerChallenge();
    settle();
    nlohmann::json state = account()["state"];
    ASSERT_TRUE(state.contains("challenge"));
    auto& list = state["challenge"]["challenges"];
    list[0]["progress"] = list[0]["params"][0];
    list[1]["progress"] = list[1]["params"][0];
    list[1]["rewards"] = {{"card", card}};
    list[2]["progress"] = 0;
    state["challenge"]["expiryDate"] = isoIn(hours);
    setFields({{"state", state}});
    logic()->requestPlayerChallenge();
    settle();
    ASSERT_TRUE(logic()->isPlayerChallengeReady());
  }
};

TEST_F(DailyRewardsTest, AGemDayClaimedFromTheMenuGrantsTheBackendsGemsAndTheDayStaysTodayUntilTomorrow) {
  cMainMenu* menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->getLoginRewardButton()->isVisible());
  ASSERT_FALSE(logic()->isDailyLoginRewardReady());
  // The menu's wait for the campaign ends when the controller sends nothing (offline) and
  // on a failure event; the reply that comes after a failure opens nothing.
  logic()->offlineMode = true;
  tapNode(menu->getLoginRewardButton());
  EXPECT_EQ(menu->getSpinner(), nullptr);
  logic()->offlineMode = false;
  driver->advanceTime(0.5f, 0.05f);
  tapNode(menu->getLoginRewardButton());
  ASSERT_NE(menu->getSpinner(), nullptr);
  logic()->dispatchEvent(GameLogicEvent::ActionFail);
  EXPECT_EQ(menu->getSpinner(), nullptr);
  settle();
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_EQ(menu->getDailyPopup(), nullptr);
  // The screen base's message for the failure goes.
  for (engine::Node* child : menu->getChildren())
    if (auto* message = dynamic_cast<cPopupView*>(child)) message->close();
  driver->advanceTime(0.5f, 0.05f);
  auto* popup = tapForPopup<cDailyLoginRewardPopup>(menu, menu->getLoginRewardButton());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getDays().today, 0);
  EXPECT_EQ(popup->getDays().tomorrow, 1);
  EXPECT_TRUE(popup->getClaimButton()->isEnabled());
  EXPECT_EQ(popup->getTodayCardTile(), nullptr);                         // day 1 of the campaign is a gem day
  EXPECT_NE(dynamic_cast<cCardDetail*>(popup->getTomorrow()), nullptr);  // day 2 a card
  EXPECT_EQ(popup->getDayCounter()->getString(), "Day 1/7");

  const int gemsBefore = account()["balances"]["gem"].get<int>();
  tapNode(popup->getClaimButton());
  EXPECT_TRUE(popup->isClaiming());
  ASSERT_TRUE(runUntil([&] { return popup->getGemRewardPopup() != nullptr; }));
  EXPECT_FALSE(popup->isClaiming());
  EXPECT_EQ(account()["balances"]["gem"].get<int>(), gemsBefore + 5);
  EXPECT_EQ(player().getGem(), gemsBefore + 5);
  tapWhenReady(popup->getGemRewardPopup()->getOKButton());
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_EQ(popup->getParent(), nullptr);

  // The backend holds the claim; the same day opens again with its claim button off.
  reloadPlayer();
  EXPECT_EQ(player().getLastGetDailyLoginRewardCampaignId(), "welcome-week");
  EXPECT_EQ(player().getLastGetDailyLoginRewardIndex(), 0);
  auto* again = tapForPopup<cDailyLoginRewardPopup>(menu, menu->getLoginRewardButton());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getDays().today, 0);
  EXPECT_FALSE(again->getClaimButton()->isEnabled());

  // A claim the backend refuses (already claimed today) ends the wait: nothing stays locked.
  again->onClickBtnClaim(nullptr);
  EXPECT_TRUE(again->isClaiming());
  ASSERT_TRUE(runUntil([&] { return !again->isClaiming(); }));
  EXPECT_EQ(again->getGemRewardPopup(), nullptr);
  EXPECT_TRUE(cButton::areAllButtonsEnabled());
  // Offline the controller sends nothing: the wait ends at once.
  logic()->offlineMode = true;
  again->onClickBtnClaim(nullptr);
  EXPECT_FALSE(again->isClaiming());
  logic()->offlineMode = false;
  settle();
  EXPECT_EQ(account()["balances"]["gem"].get<int>(), gemsBefore + 5);
}

TEST_F(DailyRewardsTest, ACardDayRevealsTheCardAndItsDeckOfferSavesTheDeckOnTheBackend) {
  // Yesterday's claim was day 1; the player owns hero 1005 with three copies of its first
  // card and two of day 2's card in its deck, so the card of day 2 may take a default's place.
  nlohmann::json state = account()["state"];
  state["heroes"]["1005"] = {{"exp", 0},
                             {"cards", {10, 2, 2, 2, 2, 1, 1, 1}},
                             {"variations", {{3, 2, 2, 2, 1, 0, 0, 0}, {3, 2, 2, 2, 1, 0, 0, 0}}}};
  setFields({{"state", state},
             {"lastGetDailyLoginRewardCampaignId", "welcome-week"},
             {"lastGetDailyLoginRewardIndex", 0},
             {"lastGetDailyLoginRewardDateTime", isoIn(-48)}});
  reloadPlayer();
  cMainMenu* menu = openMainMenu();
  auto* popup = tapForPopup<cDailyLoginRewardPopup>(menu, menu->getLoginRewardButton());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getDays().today, 1);
  ASSERT_NE(popup->getTodayCardTile(), nullptr);
  EXPECT_EQ(popup->getTodayCardTile()->getCardDef()->getCardId(), 100502);
  EXPECT_TRUE(popup->getClaimButton()->isEnabled());

  tapNode(popup->getClaimButton());
  ASSERT_TRUE(runUntil([&] { return popup->getCardReveal() != nullptr; }));
  cCardRewardReveal* reveal = popup->getCardReveal();
  EXPECT_EQ(reveal->getHeroPopup(), nullptr);  // hero 1005 is not new
  ASSERT_TRUE(onShow(reveal->getCardPopup()));
  EXPECT_EQ(account()["state"]["heroes"]["1005"]["cards"][1].get<int>(), 3);
  driver->advanceTime(cCardRewardReveal::kOfferDelay + 0.2f, 0.05f);
  ASSERT_NE(reveal->getOffer(), nullptr);  // ten default copies equipped, none of the new card
  tapWhenReady(reveal->getOffer()->getYesButton());
  EXPECT_TRUE(reveal->isSavingDeck());
  ASSERT_TRUE(runUntil([&] { return !reveal->isSavingDeck(); }));
  const nlohmann::json deck = account()["state"]["heroes"]["1005"]["variations"][0];
  EXPECT_EQ(deck, nlohmann::json({2, 3, 2, 2, 1, 0, 0, 0}));

  // The card popup's confirmation (a tap skips its effect first) closes the daily popup.
  cDrawCardPopup* card = reveal->getCardPopup();
  for (int taps = 0; taps < 3 && popup->getParent(); ++taps) {
    tapWhenReady(card->getConfirmButton());
    driver->advanceTime(0.5f, 0.05f);
  }
  EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(DailyRewardsTest, ANewPlayersLeagueRewardIsGrantedWhereTheRowOffersIt) {
  // A new account as it signed up, no battle played; the menu's daily check has asked for the
  // day's rewards (its league is the reward's).
  logic()->requestBattleReward();
  settle();
  ASSERT_EQ(player().getLastDailyRewardLeagueId(), 1);
  cMainMenu* menu = openMainMenu();
  auto* popup = tapForPopup<cDailyChallengePopup>(menu, menu->getDailyChallengeButton());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(runUntil([&] { return !popup->isFetching() && !popup->getRows().empty(); }));
  cDailyChallengeTag* league = popup->getRows()[0];
  ASSERT_TRUE(onShow(league->getClaimButton()) && league->getClaimButton()->isEnabled()) << "the row offers it";
  EXPECT_EQ(league->getGoldLabel()->getString(), "x100");

  const nlohmann::json before = account();
  tapNode(league->getClaimButton());
  // A refusal would end in the restart popup, never in the reward's.
  ASSERT_TRUE(runUntil([&] { return league->getRewardPopup() != nullptr; }));
  const nlohmann::json after = account();
  EXPECT_EQ(after["balances"]["gold"].get<int>(), before["balances"]["gold"].get<int>() + 100);
  EXPECT_EQ(after["balances"]["token"].get<int>(), before["balances"]["token"].get<int>() + 1);
  EXPECT_EQ(player().getGold(), after["balances"]["gold"].get<int>()) << "the model holds what the backend holds";
}

TEST_F(DailyRewardsTest, TheChallengePopupShowsItsRowsAndTimerAndClaimsGemsGoldAndANewHero) {
  // Hero 1011 is not the player's: its first card is a new hero's card.
  const nlohmann::json heroes = account()["state"]["heroes"];
  ASSERT_TRUE(!heroes.contains("1011") || heroes["1011"]["cards"][0].get<int>() == 0);
  stageChallenges({1011, 1}, 26 + 10.0 / 60);
  // The league's daily reward is open: league 1 pays 100 gold and no gems.
  setFields({{"lastDailyRewardLeagueId", 1},
             {"lastLeagueDailyRewardExpiryDate", isoIn(20)},
             {"lastGetLeagueDailyRewardDate", isoIn(-48)},
             {"todayBattleCount", 3},
             {"battleStartDate", isoIn(-0.01)}});
  reloadPlayer();
  cMainMenu* menu = openMainMenu();
  auto* popup = tapForPopup<cDailyChallengePopup>(menu, menu->getDailyChallengeButton());
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->isFetching());
  // The timer counts the day: 26 hours, not 2.
  EXPECT_EQ(popup->getTimer()->getString().rfind("New challenges in 26h ", 0), 0u) << popup->getTimer()->getString();
  const auto& rows = popup->getRows();
  ASSERT_EQ(rows.size(), 4u);  // the league row and the backend's three challenges
  cDailyChallengeTag* league = rows[0];
  EXPECT_TRUE(onShow(league->getClaimButton()) && league->getClaimButton()->isEnabled());
  EXPECT_TRUE(league->getGoldMark()->isVisible());
  EXPECT_FALSE(league->getGemMark()->isVisible());
  EXPECT_EQ(league->getGoldLabel()->getString(), "x100");
  EXPECT_TRUE(rows[1]->getClaimButton()->isEnabled());
  EXPECT_EQ(rows[1]->getGemLabel()->getString(), "x10");
  EXPECT_EQ(rows[1]->getTitle()->getString().rfind("Win 3 games with ", 0), 0u) << rows[1]->getTitle()->getString();
  EXPECT_TRUE(rows[2]->getClaimButton()->isEnabled());
  EXPECT_TRUE(rows[2]->getCardMark()->isVisible());
  EXPECT_FALSE(rows[3]->getClaimButton()->isEnabled());
  EXPECT_TRUE(rows[3]->areMarksGray());
  EXPECT_EQ(rows[3]->getProgressText()->getString(), "0/2") << "win 2 in a row: counted in games";

  auto* screen = menu;
  const nlohmann::json before = account();
  // The league's gold.
  tapNode(league->getClaimButton());
  ASSERT_TRUE(runUntil([&] { return league->getRewardPopup() != nullptr; }));
  EXPECT_EQ(account()["balances"]["gold"].get<int>(), before["balances"]["gold"].get<int>() + 100);
  tapWhenReady(league->getRewardPopup()->getOKButton());
  driver->advanceTime(0.3f, 0.05f);
  EXPECT_NE(league->getCompleteMark(), nullptr);
  EXPECT_FALSE(onShow(league->getClaimButton()));

  // The gems of the first challenge.
  tapNode(rows[1]->getClaimButton());
  ASSERT_TRUE(runUntil([&] { return rows[1]->getRewardPopup() != nullptr; }));
  EXPECT_EQ(account()["balances"]["gem"].get<int>(), before["balances"]["gem"].get<int>() + 10);
  tapWhenReady(rows[1]->getRewardPopup()->getOKButton());
  driver->advanceTime(0.3f, 0.05f);
  EXPECT_NE(rows[1]->getCompleteMark(), nullptr);

  // The new hero: the hero popup first, the card after its OK, and no deck offer.
  tapNode(rows[2]->getClaimButton());
  ASSERT_TRUE(runUntil([&] { return rows[2]->getCardReveal() != nullptr; }));
  cCardRewardReveal* reveal = rows[2]->getCardReveal();
  EXPECT_EQ(account()["state"]["heroes"]["1011"]["cards"][0].get<int>(), 10);
  ASSERT_NE(reveal->getHeroPopup(), nullptr);
  EXPECT_TRUE(onShow(reveal->getHeroPopup()));
  EXPECT_FALSE(reveal->getCardPopup()->isVisible());
  EXPECT_EQ(reveal->getCardPopup()->getParent(), screen);
  tapWhenReady(reveal->getHeroPopup()->getConfirmButton());
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_TRUE(onShow(reveal->getCardPopup()));
  driver->advanceTime(cCardRewardReveal::kOfferDelay + 0.5f, 0.05f);
  EXPECT_EQ(reveal->getOffer(), nullptr);
  for (int taps = 0; taps < 3 && reveal->getCardPopup()->getParent(); ++taps) {
    tapWhenReady(reveal->getCardPopup()->getConfirmButton());
    driver->advanceTime(0.5f, 0.05f);
  }
  EXPECT_NE(rows[2]->getCompleteMark(), nullptr);
  EXPECT_TRUE(cButton::areAllButtonsEnabled());
}

TEST_F(DailyRewardsTest, AStartersLaterCardIsNoNewHeroAndLeavesItsDeckAsItWas) {
  // The backend's card table: a hero's first card is its default card, its later cards are not.
  stageChallenges({1001, 5}, 10);
  reloadPlayer();
  const HeroDef* def = player().getPlayerHeroInventory()->find(1001)->getHeroDef();
  ASSERT_TRUE(def->getCard(0)->getIsDefault());
  ASSERT_FALSE(def->getCard(4)->getIsDefault());
  const nlohmann::json before = account()["state"]["heroes"]["1001"];
  cMainMenu* menu = openMainMenu();
  auto* popup = tapForPopup<cDailyChallengePopup>(menu, menu->getDailyChallengeButton());
  ASSERT_NE(popup, nullptr);
  ASSERT_GE(popup->getRows().size(), 3u);
  cDailyChallengeTag* row = popup->getRows()[2];  // after the league row and the gem challenge
  ASSERT_TRUE(row->getCardMark()->isVisible());
  tapNode(row->getClaimButton());
  ASSERT_TRUE(runUntil([&] { return row->getCardReveal() != nullptr; }));
  cCardRewardReveal* reveal = row->getCardReveal();
  EXPECT_EQ(reveal->getHeroPopup(), nullptr) << "hero 1001 is the player's from the start";
  EXPECT_TRUE(onShow(reveal->getCardPopup()));
  driver->advanceTime(cCardRewardReveal::kOfferDelay + 0.5f, 0.05f);
  EXPECT_EQ(reveal->getOffer(), nullptr) << "two default copies in the deck: none to give up";
  const nlohmann::json after = account()["state"]["heroes"]["1001"];
  EXPECT_EQ(after["cards"][4].get<int>(), before["cards"][4].get<int>() + 1);
  EXPECT_EQ(after["variations"], before["variations"]);
}

TEST_F(DailyRewardsTest, AnExpiredLeagueRewardSaysSoAndRefreshesTheRowInsteadOfClaiming) {
  stageChallenges({1006, 2}, 10);
  setFields({{"lastDailyRewardLeagueId", 1},
             {"lastLeagueDailyRewardExpiryDate", isoIn(-1)},
             {"lastGetLeagueDailyRewardDate", isoIn(-48)}});
  reloadPlayer();
  cMainMenu* menu = openMainMenu();
  auto* popup = tapForPopup<cDailyChallengePopup>(menu, menu->getDailyChallengeButton());
  ASSERT_NE(popup, nullptr);
  cDailyChallengeTag* league = popup->getRows()[0];
  ASSERT_TRUE(league->getClaimButton()->isEnabled());
  const int goldBefore = account()["balances"]["gold"].get<int>();
  tapNode(league->getClaimButton());
  cPopupOK* expired = nullptr;
  for (engine::Node* child : menu->getChildren())
    if (auto* message = dynamic_cast<cPopupOK*>(child)) expired = message;
  ASSERT_NE(expired, nullptr);
  EXPECT_GT(expired->getLocalZOrder(), popup->getLocalZOrder());  // seen above the popup
  EXPECT_TRUE(league->isClaiming());
  ASSERT_TRUE(runUntil([&] { return !league->isClaiming(); }));
  settle();
  // The backend's new expiry is in the future: the row offers today's reward; nothing was paid.
  EXPECT_GT(player().getLastLeagueDailyRewardExpiryDateTime(), logic()->getCurrentDateTime());
  EXPECT_TRUE(league->getClaimButton()->isEnabled());
  EXPECT_EQ(league->getRewardPopup(), nullptr);
  EXPECT_EQ(account()["balances"]["gold"].get<int>(), goldBefore);
}

TEST_F(DailyRewardsTest, BattlePreparesBannerOpensOnePopupAtATime) {
  stageChallenges({1006, 2}, 10);
  factory->registerScreen(battle_entry::cBattlePrepare::kScreenId,
                          [] { return battle_entry::cBattlePrepare::create(); });
  battle_entry::BattleEntryGameLogic::install();
  open(battle_entry::cBattlePrepare::kScreenId, engine::Integer::create(1));
  auto* prepare = current<battle_entry::cBattlePrepare>();
  ASSERT_NE(prepare, nullptr);
  cDailyChallengeBanner* banner = nullptr;
  if (engine::Node* panel = prepare->tryGetNode("panel"))
    for (engine::Node* child : panel->getChildren())
      if (auto* found = dynamic_cast<cDailyChallengeBanner*>(child)) banner = found;
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(runUntil([&] { return banner->isShown(); }));
  EXPECT_EQ(banner->getText()->getString().rfind("Win 3 games with ", 0), 0u) << banner->getText()->getString();

  auto popupsOnScreen = [&] {
    int count = 0;
    for (engine::Node* child : prepare->getChildren())
      if (auto* popup = dynamic_cast<cDailyChallengePopup*>(child)) count += !popup->isClosing();
    return count;
  };
  tapNode(banner->getButton());
  ASSERT_TRUE(runUntil([&] { return popupsOnScreen() == 1; }));
  // Fresh challenge replies and more touches while it is open open nothing more.
  logic()->requestPlayerChallenge();
  settle();
  banner->onClickBtnDailyChallenge(nullptr);
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_EQ(popupsOnScreen(), 1);
  EXPECT_EQ(banner->getPopupsOpened(), 1);

  // Closing slides the banner back, and the complete challenge brings it out again.
  tapWhenReady(banner->getPopup()->getCloseButton());
  driver->advanceTime(0.2f, 0.05f);
  EXPECT_FALSE(banner->isShown());
  ASSERT_TRUE(runUntil([&] { return banner->isShown(); }));
  EXPECT_EQ(popupsOnScreen(), 0);

  // Challenges gone stale: one tap fetches them under a busy popup and opens one popup.
  player().setPlayerChallengeExpiryDateTime(logic()->getCurrentDateTime() - cDuration(60));
  tapNode(banner->getButton());
  ASSERT_TRUE(runUntil([&] { return popupsOnScreen() == 1; }));
  settle();
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_EQ(popupsOnScreen(), 1);
  EXPECT_EQ(banner->getPopupsOpened(), 2);
}

}  // namespace
