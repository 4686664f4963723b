/*
 * Runs the game's analytics helpers against the desktop application's in-memory event list and
 * compares what they record with expected text. The fixture turns each recorded event into one
 * line and empties the list, so consecutive checks in a test do not see each other's events. One
 * test walks a table of helpers, one sends custom events, and the last goes through the model's
 * hero level-up hook after the game services are installed. The event list belongs to the shared
 * application object, so the tests depend on reading it back after each step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.h"
#include "engine/core/Dictionary.h"
#include "game/GameServices.h"
#include "game/analytics/AnalyticsUtils.h"
#include "model/ModelHooks.h"
#include "platform/desktop/cDesktopApplication.h"

namespace {

using Events = std::vector<std::string>;  // "NAME key=value" per event

class AnalyticsTest : public quellmoor::test::GameTest {
 protected:
  // Returns the events since the last call and empties the list, so a second call straight after
  // gives an empty result. Each parameter is appended with a leading space, which leaves an event
  // without parameters as its bare name.
  Events recorded() {
    Events events;
    // Must stay a reference: with a copy, the clear below would leave the application's own list
    // full and the next comparison would see old events again.
    auto& recorded = platform::desktop::cDesktopApplication::shared()->services().analyticsEvents;
    for (const auto& event : recorded) {
      std::string line = event.name;
      for (const auto& [key, value] : event.parameters) line += " " + key + "=" + value;
      events.push_back(line);
    }
    recorded.clear();
    return events;
  }
};

// Compares whole lines, so a change to an event name, a parameter key or the value's text fails
// here. Events of one call are compared in the order they were sent.
TEST_F(AnalyticsTest, EveryActivitySendsItsNameKeyAndValue) {
  struct Case {
    // Only a label for the failure message, since the lambda that is run cannot be printed.
    const char* call;
    std::function<void()> log;
    Events expected;
  };
  // Where two numbers go into one value, the second takes two digits: 3 and 5 give 305, 12 and 3
  // give 1203, 10 and 12 give 1012. Calls that send two events list both in sending order; the
  // academy earnings call takes gold first but sends the token event first.
  const Case cases[] = {
      {"cards",
       [] { AnalyticsUtils::logCardDistribution(7); },
       {"CARD_DISTRIBUTION Vardin distribution=vardin_unlock_7"}},
      {"skills",
       [] { AnalyticsUtils::logSkillDistribution(3); },
       {"CARD_DISTRIBUTION Skill distribution=vardin_skill_3"}},
      {"gold ten", [] { AnalyticsUtils::logDrawCard(true, true); }, {"DRAW_CARD Type=spend_gold_320_drawcard"}},
      {"gold one", [] { AnalyticsUtils::logDrawCard(true, false); }, {"DRAW_CARD Type=spend_gold_2880_drawcard"}},
      {"gem ten", [] { AnalyticsUtils::logDrawCard(false, true); }, {"DRAW_CARD Type=spend_gem_96_drawcard"}},
      {"gem one", [] { AnalyticsUtils::logDrawCard(false, false); }, {"DRAW_CARD Type=spend_gem_860_drawcard"}},
      {"dust shop", [] { AnalyticsUtils::logDustShop(3, 5); }, {"DUST_SHOP Type=spend_dust_305_dustshop"}},
      {"tokens",
       [] { AnalyticsUtils::logBuyTokenByDust(); },
       {"DUST_SHOP Type=spend_dust_400_dustshop", "DUST_SHOP Type=earn_token_20_dustshop"}},
      {"buy card", [] { AnalyticsUtils::logBuyCard(12, 3); }, {"DECK_ACTIVITIES BuyCard=spend_token_1203_deckbuy"}},
      {"sell card", [] { AnalyticsUtils::logSellCard(10, 12); }, {"DECK_ACTIVITIES SellCard=earn_dust_1012_decksell"}},
      {"daily", [] { AnalyticsUtils::logDailyLogin("gold"); }, {"BATTLE_ACTIVITIES Type=earn_gold_dailylogin"}},
      {"win three", [] { AnalyticsUtils::logDailyWinThree(); }, {"BATTLE_ACTIVITIES Type=earn_card_win3games"}},
      {"friend games",
       [] { AnalyticsUtils::logDailyFriendGame(50); },
       {"BATTLE_ACTIVITIES Type=earn_dust_50_friendgames"}},
      {"level up", [] { AnalyticsUtils::logLevelUp(5); }, {"BATTLE_ACTIVITIES Type=earn_token_5_levelup"}},
      {"refill", [] { AnalyticsUtils::logReFillStamina(); }, {"REFILL_STAMINA Type=spend_gem_20"}},
      {"pve unlock", [] { AnalyticsUtils::logPveUnlock(4); }, {"ACADEMY Type=pve_4_unlock"}},
      {"pve count", [] { AnalyticsUtils::logPveBattleCount(4); }, {"ACADEMY Type=pve_4_battle_count"}},
      {"pve wins", [] { AnalyticsUtils::logPveBattleWinCount(4); }, {"ACADEMY Type=pve_4_win_count"}},
      {"pve earn",
       [] { AnalyticsUtils::logPveBattleEarnGoldAndToken(100, 2); },
       {"ACADEMY Type=earn_token_2_academy", "ACADEMY Type=earn_gold_100_academy"}},
      {"map unlock", [] { AnalyticsUtils::logPveMapUnlock(9); }, {"CAMPAIGN Type=pve_9_unlock"}},
      {"map count", [] { AnalyticsUtils::logPveMapBattleCount(9); }, {"CAMPAIGN Type=pve_9_battle_count"}},
      {"map wins", [] { AnalyticsUtils::logPveMapBattleWinCount(9); }, {"CAMPAIGN Type=pve_9_win_count"}},
      {"pvp count", [] { AnalyticsUtils::logPvpBattlePlayCount(); }, {"LEAGUES Type=pvp_battle_count"}},
      {"pvp wins", [] { AnalyticsUtils::logPvpBattleWinCount(); }, {"LEAGUES Type=pvp_win_count"}},
      {"league", [] { AnalyticsUtils::logPvpBattleLeagues("gold_2"); }, {"LEAGUES Type=pvp_gold_2"}},
      {"bonus", [] { AnalyticsUtils::logPvpBattleLeaguesBonus("streak"); }, {"LEAGUES Type=earn_streak_bonus"}},
      {"pvp gold", [] { AnalyticsUtils::logPvpBattleLeaguesEarnGold(80); }, {"LEAGUES Type=earn_gold_80_win"}},
      {"fake play",
       [] { AnalyticsUtils::logPvpFakePlayCount("bronze"); },
       {"FRIEND_ACCEPT Type=pvp_bronze_fakeplay_count"}},
      {"fake win",
       [] { AnalyticsUtils::logPvpFakePlayWin("bronze"); },
       {"FRIEND_ACCEPT Type=pvp_bronze_fakewin_count"}},
      {"accept", [] { AnalyticsUtils::logFriendAccept(); }, {"FRIEND_ACCEPT Type=friend_accept"}},
      {"friend battle", [] { AnalyticsUtils::logFriendBattleCount(); }, {"FRIEND_BATTLE Type=friend_battle_count"}},
      {"banner", [] { AnalyticsUtils::logGetBannerGems(30); }, {"FRIEND_ACCEPT Type=earn_missionreward_30"}},
  };
  for (const Case& c : cases) {
    c.log();
    // Reading the events also clears them, so this has to run once per case, right after its call.
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(recorded(), c.expected) << c.call;
  }
}

TEST_F(AnalyticsTest, CustomEventsPassThrough) {
  auto step = engine::makeRef<engine::Dictionary>();
  step->setString("Step", "tutorial_17");
  AnalyticsUtils::logCustomEvent("TUTORIAL", *step);
  AnalyticsUtils::logCustomEvent("APP_OPEN");
  // The event sent without a dictionary is expected as its name alone, with no trailing space.
  EXPECT_EQ(recorded(), (Events{"TUTORIAL Step=tutorial_17", "APP_OPEN"}));
}

}  // namespace

TEST_F(AnalyticsTest, AHeroLevelUpInTheModelReachesTheAnalyticsOnceTheGameIsInstalled) {
  // Has to come before the hook is called, because the test relies on the installed services to
  // carry a model event on to the analytics.
  cGameLogicServices::install();
  model_hooks::heroLevelUp(1004);
  // The number handed to the hook ends up inside the value, so 1004 gives earn_token_1004_levelup.
  EXPECT_EQ(recorded(), Events({"BATTLE_ACTIVITIES Type=earn_token_1004_levelup"}));
}
