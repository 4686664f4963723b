// The screen's tables: where a battle goes afterwards, the turn timers and disconnect
// countdowns on the game clock, which replay files go, and the hooks' empty behaviour.
#include <gtest/gtest.h>

#include "battle_view/scene/BattleResultRoute.h"
#include "battle_view/scene/BattleTurnTimers.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/scene/ReplayCleanup.h"

namespace {

TEST(BattleResultRouting, EveryModeOutcomeAndTutorialGoesWhereItShould) {
  struct Row {
    int mode;
    bool won;
    int tutorial;
    const char* action;
    int event;
    int screen;
    int argument;
    bool reload;
  };
  // In this table an empty action goes with event 0, so those rows have no event to wait for. Only
  // mode 5 is tried with tutorial values other than -1: a win at 0 or 2 goes to screen 23 with
  // argument 7, a win at 3 goes where -1 does, and a loss at 1 goes to screen 13 with a reload.
  const Row rows[] = {
      {1, true, -1, "pvpWinLeagueBattle", 76, 23, 1, false},
      {1, false, -1, "pvpLoseLeagueBattle", 77, 23, 1, false},
      {2, true, -1, "pvpWinLeagueBattle", 76, 23, 2, false},
      {2, false, -1, "pvpLoseLeagueBattle", 77, 23, 2, false},
      {3, true, -1, "", 0, 23, 3, false},
      {4, true, -1, "", 0, 24, 4, false},
      {4, false, -1, "", 0, 24, 4, false},
      {5, true, -1, "", 0, 15, -1, false},
      {5, false, -1, "", 0, 15, -1, false},
      {6, true, -1, "pvpEndFriendBattle", 78, 23, 6, false},
      {6, false, -1, "pvpEndFriendBattle", 78, 23, 6, false},
      {8, true, -1, "winPVEMap", 112, 23, 8, false},
      {8, false, -1, "losePVEMap", 113, 23, 8, false},
      {5, true, 0, "", 0, 23, 7, false},
      {5, true, 2, "", 0, 23, 7, false},
      {5, true, 3, "", 0, 15, -1, false},
      {5, false, 1, "", 0, 13, -1, true},
  };
  for (const Row& row : rows) {
    const BattleResultRoute route = routeBattleResult(row.mode, row.won, row.tutorial);
    const std::string where =
        "mode " + std::to_string(row.mode) + (row.won ? " won" : " lost") + " tutorial " + std::to_string(row.tutorial);
    EXPECT_EQ(route.action, row.action) << where;
    EXPECT_EQ(route.awaitedEvent, row.event) << where;
    EXPECT_EQ(route.nextScreen, row.screen) << where;
    EXPECT_EQ(route.argument, row.argument) << where;
    EXPECT_EQ(route.reload, row.reload) << where;
  }
}

TEST(BattleTurnTimers, TheDecisionTimeRunsOutOnceAfterSixtySecondsOfTheOwnTurn) {
  BattleTurnTimers timers;
  timers.start(5, true, 1000);
  timers.onTurnBegin(1000, true);
  EXPECT_EQ(timers.decisionRemaining(1030), 30);
  // The turn began at 1000, so 1059 is one second short of the limit and 1060 reaches it.
  EXPECT_FALSE(timers.check(1059, false).decisionTimeUp);
  EXPECT_TRUE(timers.check(1060, false).decisionTimeUp);
  EXPECT_TRUE(timers.isTimeUp());
  // check() reports the end of the time a single time, while isTimeUp() is a state that the next
  // onTurnBegin() clears.
  EXPECT_FALSE(timers.check(1200, false).decisionTimeUp);  // once
  timers.onTurnBegin(1300, false);                         // the other side's turn
  EXPECT_FALSE(timers.isTimeUp());
  EXPECT_FALSE(timers.check(1400, false).decisionTimeUp);
  timers.onTurnBegin(1400, true);
  timers.stopDecisionTimer();  // the end of the turn was confirmed
  EXPECT_FALSE(timers.check(1500, false).decisionTimeUp);
}

TEST(BattleTurnTimers, OfflineWithoutTheTunableNothingRuns) {
  BattleTurnTimers timers;
  timers.start(4, false, 0);
  timers.onTurnBegin(0, true);
  const BattleTurnTimers::Check check = timers.check(500, false);
  EXPECT_FALSE(check.decisionTimeUp);
  EXPECT_FALSE(check.opponentPanel);
  EXPECT_FALSE(check.opponentLeaves);
}

// Checks once a second from `from` to `to`, as the frame loop does every frame.
BattleTurnTimers::Check checkEverySecond(BattleTurnTimers& timers, int64_t from, int64_t to) {
  BattleTurnTimers::Check last;
  // Both ends are checked: 68 to 106 makes 39 calls. Results before the last are dropped, so a
  // panel seen only midway would go unnoticed.
  for (int64_t now = from; now <= to; ++now) last = timers.check(now, false);
  return last;
}

TEST(BattleTurnTimers, ASilentOpponentIsCountedDownOverTheWholeBattle) {
  BattleTurnTimers timers;
  timers.start(1, false, 0);
  timers.onTurnBegin(0, false);  // response due at 60, silent from 67
  EXPECT_FALSE(checkEverySecond(timers, 1, 66).opponentPanel);
  EXPECT_TRUE(timers.check(67, false).opponentPanel);
  // Second 67 is the first of silence and 68 to 106 add 39, so 40 of the 60 allowed seconds are
  // gone and 20 remain.
  BattleTurnTimers::Check check = checkEverySecond(timers, 68, 106);
  EXPECT_EQ(check.opponentRemain, "00:20");  // 40 s of silence
  timers.onTurnEnd(106);                     // it spoke: silent again only from 115
  EXPECT_FALSE(checkEverySecond(timers, 107, 114).opponentPanel);
  timers.onTurnBegin(114, false);  // silent from 181
  EXPECT_FALSE(checkEverySecond(timers, 115, 180).opponentPanel);
  // This turn's response was due at 174 and silence starts 7 s later, at 181. Seconds 181 to 199
  // add 19 to the earlier 40, which leaves 1; second 200 uses up the last.
  check = checkEverySecond(timers, 181, 199);
  EXPECT_EQ(check.opponentRemain, "00:01");  // the sum was never reset
  EXPECT_FALSE(check.opponentLeaves);
  check = timers.check(200, false);
  EXPECT_TRUE(check.opponentLeaves);
  EXPECT_FALSE(check.opponentPanel);
}

TEST(BattleTurnTimers, TheComputerStandInShowsNoPanelButStillLeavesAndGameOverStopsAll) {
  BattleTurnTimers timers;
  timers.start(2, false, 0);
  timers.onTurnBegin(0, false);
  // Silence starts at 67 as in the test above, so 125 is its 59th second and 126 its 60th.
  BattleTurnTimers::Check check = checkEverySecond(timers, 1, 125);
  EXPECT_FALSE(check.opponentPanel);
  EXPECT_FALSE(check.opponentLeaves);
  EXPECT_TRUE(timers.check(126, false).opponentLeaves);

  BattleTurnTimers over;
  over.start(1, false, 0);
  over.onTurnBegin(0, true);
  // The own turn's minute ran out at 60, but the second argument says that the game is over, which
  // holds the report back.
  EXPECT_FALSE(over.check(500, true).decisionTimeUp);
  EXPECT_FALSE(over.check(500, true).opponentPanel);
}

TEST(BattleTurnTimers, OneReconnectPerDisconnectionAndLeavingAfterSixtySeconds) {
  BattleTurnTimers timers;
  timers.start(6, false, 0);
  timers.onTurnBegin(0, true);
  timers.setSelfDisconnected(true);
  // The first check after a report asks for the reconnect and shows no panel yet; the panel
  // follows with the next check.
  BattleTurnTimers::Check check = timers.check(10, false);
  EXPECT_TRUE(check.requestReconnect);
  EXPECT_FALSE(check.selfPanel);
  check = timers.check(20, false);
  EXPECT_FALSE(check.requestReconnect);
  EXPECT_TRUE(check.selfPanel);
  // The time is counted from 0, not from the first check at 10: 60 - 20 leaves 40.
  EXPECT_EQ(check.selfRemain, "00:40");
  timers.setSelfDisconnected(true);  // reported again: one more attempt
  EXPECT_TRUE(timers.check(30, false).requestReconnect);
  timers.setSelfDisconnected(false);
  EXPECT_FALSE(timers.check(40, false).selfPanel);
  timers.setSelfDisconnected(true);
  timers.check(41, false);
  // The second disconnection has lasted 31 s at most, from 40 to 71, so the limit of 60 is reached
  // only because the seconds of the first one still count.
  check = timers.check(71, false);
  EXPECT_TRUE(check.selfLeaves);
}

TEST(ReplayCleanup, OnlyTheWritersOwnReplaysAWeekOldOrMoreAreDeleted) {
  const std::vector<std::string> names = {
      "20150309_10_11_12.replay.xml",
      "20150228_09_00_00.replay.xml",
      "20150302_09_00_00_2.replay.xml",
      "error.replay.xml",
      "mine.replay.xml",
      "2015030x_10_11_12.replay.xml",
      "notes.txt",
      "20150101.replay.xml",
  };
  // On 16 March the file of the 9th is 7 days old and still kept, and a day later, at 8 days, it
  // goes. Those of 2 March and 28 February are 14 and 16 days old and go now.
  ReplayCleanupResult kept = planReplayCleanup(names, 20150316);
  EXPECT_EQ(kept.remove, (std::vector<std::string>{"20150228_09_00_00.replay.xml", "20150302_09_00_00_2.replay.xml"}));
  // The lists are compared in order, and this one is sorted by name, not in the order of the
  // input. A name without the time part or with a letter in its date is kept however old it looks,
  // while error.replay.xml and notes.txt are in neither list.
  EXPECT_EQ(kept.keep, (std::vector<std::string>{"20150101.replay.xml", "20150309_10_11_12.replay.xml",
                                                 "2015030x_10_11_12.replay.xml", "mine.replay.xml"}));
  ReplayCleanupResult later = planReplayCleanup(names, 20150317);
  EXPECT_NE(std::find(later.remove.begin(), later.remove.end(), "20150309_10_11_12.replay.xml"), later.remove.end());
  // Calendar days, not the difference of the date numbers: a day over a month's end is one day.
  ReplayCleanupResult monthEnd = planReplayCleanup({"20150228_09_00_00.replay.xml"}, 20150301);
  EXPECT_TRUE(monthEnd.remove.empty());
  // Subtracting the date numbers would give 73 here, far more than a week.
  EXPECT_EQ(daysBetween(20150228, 20150301), 1);
  EXPECT_EQ(daysBetween(20141231, 20150107), 7);
}

TEST(BattleViewHooks, UnboundHooksDoNothingAndTheTableEmptiesWhole) {
  BattleViewHooks& hooks = BattleViewHooks::Singleton();
  // The table is shared through the singleton, so hooks left bound by an earlier test would spoil
  // the counts.
  hooks.clear();
  EXPECT_EQ(hooks.boundCount(), 0);
  // An unbound hook yields an empty value of its return type: null, 0 or false.
  EXPECT_EQ(BattleViewHooks::call(hooks.findHeroWidget, nullptr), nullptr);
  EXPECT_EQ(BattleViewHooks::call(hooks.getSceneState), 0);
  EXPECT_FALSE(BattleViewHooks::call(hooks.isSceneIdle));
  BattleViewHooks::call(hooks.onUnitImpact, nullptr);  // no exception, nothing happens
  BattleViewHooks::call(hooks.onShakeRequest, 1.0f, 2.0f, 3.0f);
  int calls = 0;
  hooks.onShakeRequest = [&](float, float, float) { ++calls; };
  BattleViewHooks::call(hooks.onShakeRequest, 1.0f, 2.0f, 3.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(hooks.boundCount(), 1);
  // The bound lambda holds a reference to the local variable calls, so it must be gone before the
  // test returns.
  hooks.clear();
  EXPECT_EQ(hooks.boundCount(), 0);
}

}  // namespace
