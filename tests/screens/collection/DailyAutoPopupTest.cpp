// The main menu opening the daily challenge popup by itself against the development
// backend: once per process for a done challenge or a league reward due, never for nothing
// to claim, and a refused request ends its wait without spending the one opening.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "CollectionTestSupport.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cDailyChallengePopup.h"
#include "screens/menu/MenuScreens.h"
#include "screens/menu/cMainMenu.h"

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }
GameLogic* logic() { return GameLogic::Singleton(); }

std::string isoIn(double hours) {
  const auto at = std::chrono::system_clock::now() + std::chrono::seconds(static_cast<long long>(hours * 3600));
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return text;
}

std::vector<cDailyChallengePopup*> popupsOn(engine::Node* screen) {
  std::vector<cDailyChallengePopup*> found;
  if (screen)
    for (engine::Node* child : screen->getChildren())
      if (auto* popup = dynamic_cast<cDailyChallengePopup*>(child)) found.push_back(popup);
  return found;
}

class DailyAutoPopupTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    registerMenuScreens(*factory);
    // The games-service sign-in declined: the shared backend links the desktop's id to one
    // account, and its replies are not what these cases are about.
    engine::UserDefault::getInstance()->setBoolForKey("DO_WANT_USE_GAME_CENTER", true);
  }

  int id() const { return player().getPlayerId(); }
  void setFields(const nlohmann::json& fields) {
    testControl({{"setFields", {{"playerId", id()}, {"fields", fields}}}});
  }

  // The account's challenges with the first one done or not, and its league reward taken
  // today or due; both known to the controller before the menu opens.
  void stage(bool challengeDone, bool leagueDue) {
    logic()->requestPlayerChallenge();
    settle();
    nlohmann::json state = testControl({{"ledgerOf", id()}})["state"];
    ASSERT_TRUE(state.contains("challenge"));
    auto& list = state["challenge"]["challenges"];
    for (auto& challenge : list) challenge["progress"] = 0;
    if (challengeDone) list[0]["progress"] = list[0]["params"][0];
    state["challenge"]["expiryDate"] = isoIn(10);
    setFields({{"state", state},
               {"lastDailyRewardLeagueId", 1},
               {"lastLeagueDailyRewardExpiryDate", isoIn(20)},
               {"lastGetLeagueDailyRewardDate", isoIn(leagueDue ? -48 : -0.01)}});
    logic()->requestPlayerChallenge();
    logic()->requestPlayerData();
    settle();
    ASSERT_TRUE(logic()->isPlayerChallengeReady());
  }
};

TEST_F(DailyAutoPopupTest, ADoneChallengeOpensThePopupOnceAProcessCentredAtZ120) {
  stage(true, false);
  cMainMenu* menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  const auto popups = popupsOn(menu);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(menu->getDailyPopup(), popups[0]);
  EXPECT_EQ(popups[0]->getLocalZOrder(), 120);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  EXPECT_EQ(popups[0]->getPosition(), engine::Vec2(win.width / 2, win.height / 2));
  EXPECT_TRUE(logic()->isDailyChallengePopupAutoShown());
  // A fresh challenge reply while it is open opens no second one.
  logic()->requestPlayerChallenge();
  settle();
  driver->advanceTime(1.5f, 0.05f);
  EXPECT_EQ(popupsOn(menu).size(), 1u);

  // The menu again in the same process: the player opens it by the button from now on.
  menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(popupsOn(menu).empty());
  EXPECT_EQ(menu->getDailyPopup(), nullptr);
}

TEST_F(DailyAutoPopupTest, TheLeaguesRewardDueOpensItAndNothingToClaimOpensNothing) {
  struct Case {
    const char* name;
    bool leagueDue;
    bool opens;
  };
  for (const Case& c : {Case{"nothing to claim", false, false}, Case{"the league's reward due", true, true}}) {
    SCOPED_TRACE(c.name);
    stage(false, c.leagueDue);
    cMainMenu* menu = openMainMenu();
    ASSERT_NE(menu, nullptr);
    driver->advanceTime(1.5f, 0.05f);
    EXPECT_EQ(popupsOn(menu).size(), c.opens ? 1u : 0u);
    EXPECT_EQ(logic()->isDailyChallengePopupAutoShown(), c.opens);
    EXPECT_FALSE(menu->isAwaitingDailyChallengeReplies());
  }
}

TEST_F(DailyAutoPopupTest, ARefusedRequestEndsTheWaitAndKeepsTheOpeningForLater) {
  // A new account knows neither its challenges nor its league reward dates: the menu asks
  // for both, and a stale session makes the backend refuse them.
  ASSERT_FALSE(logic()->isPlayerChallengeReady());
  const std::string session = player().getLoginSession();
  player().setLoginSession("stale-session");
  // Opened without closing the refusal's message: its OK would go back to the loading screen.
  open(cMainMenu::kScreenId, nullptr);
  cMainMenu* menu = current<cMainMenu>();
  ASSERT_NE(menu, nullptr);
  settle();
  driver->advanceTime(1.5f, 0.05f);
  EXPECT_FALSE(menu->isAwaitingDailyChallengeReplies());
  EXPECT_TRUE(popupsOn(menu).empty());
  EXPECT_FALSE(logic()->isDailyChallengePopupAutoShown());

  // With the session back the next visit learns both from the replies; a new account's
  // league reward is due, so the popup opens.
  player().setLoginSession(session);
  menu = openMainMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(runUntil([&] { return !menu->isAwaitingDailyChallengeReplies(); }));
  driver->advanceTime(0.5f, 0.05f);
  EXPECT_EQ(popupsOn(menu).size(), 1u);
  EXPECT_TRUE(logic()->isDailyChallengePopupAutoShown());
}

}  // namespace
