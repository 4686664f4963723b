// The result screen's rewards and Play routes by mode, the league page's numbers, the
// count-up, the random pool and the computer team draw, and the battle start's refusals.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "screens/battle_entry/EntryRules.h"

namespace battle_entry {
namespace {

// Gives each kind of battle its own gold and experience, so a reward read from the wrong record
// changes a number the test compares. The win, first-clear, casual and mission flags are left as
// the type sets them, and a case turns on what it needs.
ResultInputs sampleInputs() {
  ResultInputs in;
  in.missionGemReward = 7;
  in.casualRewardGold = 40;
  in.casualRewardExp = 4;
  in.casualLoseGoldRatio = 0.25f;
  // An odd amount makes the rounding visible: 101 x 0.5 = 50.5, and the league loss expects 50.
  // The other loss cases come out whole, such as 40 x 0.25 = 10.
  in.leagueRewardGold = 101;
  in.leagueRewardExp = 9;
  in.leagueLoseGoldRatio = 0.5f;
  in.pveRewardGold = 60;
  in.pveRewardExp = 6;
  in.pveLoseGoldRatio = 0.3f;
  in.mapRewardGold = 80;
  in.mapRewardExp = 8;
  in.mapPrizeGem = 15;
  // The prize number counts from 1 and the result's slots from 0, so 3 here is expected as slot 2
  // on the map's first clear.
  in.mapPrizeCardNum = 3;
  in.mapLoseGoldRatio = 0.1f;
  in.tutorialExp = 2;
  return in;
}

// A loss keeps the experience whole. The flags that don't belong to a mode must not leak into it:
// practice and the unknown mode ignore leagueWin, and a lost map battle gives no gems even with
// mapFirstClear set.
TEST(ResultRewards, EachModeReadsItsOwnRecordAndALossCutsOnlyGold) {
  struct Case {
    const char* what;
    int mode;
    std::function<void(ResultInputs&)> set;
    ResultRewards expected;
  };
  // Expected values are listed as team type, won, gold, experience, gems, prize card slots.
  const std::vector<Case> cases = {
      {"league win with the play mission",
       1,
       [](ResultInputs& in) {
         in.leagueWin = true;
         in.missionPlayBattleGem = true;
       },
       {0, true, 101, 9, 7, {}}},
      {"league loss: gold times the league ratio, truncated", 2, [](ResultInputs&) {}, {0, false, 50, 9, 0, {}}},
      {"casual win",
       1,
       [](ResultInputs& in) {
         // Casual battles take their outcome from the same leagueWin flag as league ones; the
         // casual flag switches the gold and experience to the casual record.
         in.leagueWin = true;
         in.casual = true;
       },
       {0, true, 40, 4, 0, {}}},
      {"casual loss", 2, [](ResultInputs& in) { in.casual = true; }, {0, false, 10, 4, 0, {}}},
      {"campaign first clear wins cards 0, 4, 5",
       3,
       [](ResultInputs& in) {
         in.pveWin = true;
         in.pveFirstClear = true;
       },
       {4, true, 60, 6, 0, {0, 4, 5}}},
      {"campaign loss", 3, [](ResultInputs&) {}, {4, false, 18, 6, 0, {}}},
      {"practice shows nothing", 4, [](ResultInputs& in) { in.leagueWin = true; }, {5, false, 0, 0, 0, {}}},
      {"friend battle keeps the stored outcome",
       6,
       [](ResultInputs& in) { in.friendWin = false; },
       {5, false, 0, 0, 0, {}}},
      {"tutorial: 10 gold and the tutorial experience", 7, [](ResultInputs&) {}, {8, true, 10, 2, 0, {}}},
      {"map first clear: gems and the prize card slot",
       8,
       [](ResultInputs& in) {
         in.mapWin = true;
         in.mapFirstClear = true;
       },
       {10, true, 80, 8, 15, {2}}},
      {"map repeat win: no prize", 8, [](ResultInputs& in) { in.mapWin = true; }, {10, true, 80, 8, 0, {}}},
      {"map loss", 8, [](ResultInputs& in) { in.mapFirstClear = true; }, {10, false, 8, 8, 0, {}}},
      {"unknown mode", 5, [](ResultInputs& in) { in.leagueWin = true; }, {0, false, 0, 0, 0, {}}},
  };
  for (const Case& c : cases) {
    // Fresh inputs for each case, since the setters only change the flags they name and an earlier
    // case's flags would otherwise carry over.
    ResultInputs in = sampleInputs();
    c.set(in);
    const ResultRewards got = resultRewards(c.mode, in);
    EXPECT_EQ(got.teamType, c.expected.teamType) << c.what;
    EXPECT_EQ(got.won, c.expected.won) << c.what;
    EXPECT_EQ(got.gold, c.expected.gold) << c.what;
    EXPECT_EQ(got.exp, c.expected.exp) << c.what;
    EXPECT_EQ(got.gems, c.expected.gems) << c.what;
    EXPECT_EQ(got.prizeCardSlots, c.expected.prizeCardSlots) << c.what;
  }
}

// Modes 1, 2 and 4 return to screen 19 with the mode itself as argument. A loss in 1 or 2 keeps
// that same target but changes the kind to LoseToShop, so the caller still knows where to go after
// the offer. Modes 6 and 7 pass 1 to screen 15, and mode 8 goes to screen 24 whatever the outcome.
// Modes without a route carry screen 0 and argument -1.
TEST(PlayRoute, LeavesByModeAndOutcome) {
  struct Case {
    int mode;
    bool won;
    PlayRoute::Kind kind;
    int screen, argument;
  };
  const Case cases[] = {
      {1, true, PlayRoute::Screen, 19, 1},      {2, true, PlayRoute::Screen, 19, 2},
      {4, true, PlayRoute::Screen, 19, 4},      {1, false, PlayRoute::LoseToShop, 19, 1},
      {2, false, PlayRoute::LoseToShop, 19, 2}, {6, false, PlayRoute::Screen, 15, 1},
      {7, true, PlayRoute::Screen, 15, 1},      {8, false, PlayRoute::Screen, 24, 8},
      {8, true, PlayRoute::Screen, 24, 8},      {3, true, PlayRoute::Nothing, 0, -1},
      {5, true, PlayRoute::Nothing, 0, -1},
  };
  for (const Case& c : cases) {
    const PlayRoute route = playRoute(c.mode, c.won);
    EXPECT_EQ(route.kind, c.kind) << "mode " << c.mode << " won " << c.won;
    EXPECT_EQ(route.screen, c.screen) << "mode " << c.mode;
    EXPECT_EQ(route.argument, c.argument) << "mode " << c.mode;
  }
}

// Leagues of 100 points each: league n starts at 100 (n - 1); league 3 is the top one.
LeaguePageInputs leagues(int oldId, int newId, int newScore) {
  LeaguePageInputs in;
  // The second number is what a loss costs, 20 points in league 2. The third is the league's span,
  // and 0 marks the top league, which has no end to measure against.
  in.oldLeague = {oldId, 10 * oldId, oldId == 3 ? 0 : 100};
  in.newLeague = {newId, 10 * newId, newId == 3 ? 0 : 100};
  in.newScore = newScore;
  in.winScore = 20;
  in.winScoreWithStreak = 30;
  in.raiseRatio = 0.55f;
  // The top league is open-ended, so a score of 350 is 150 points into it rather than wrapping to
  // 50. Below it the score repeats every 100: 105 is 5 points into league 2.
  in.scoreInLeague = [](int score) { return score >= 200 ? score - 200 : score % 100; };
  return in;
}

// The old score isn't an input: it is worked back from the new score and the points. Start and
// target are bar fractions counted from the old league, so a rise ends above 1 (105 is 5 points
// into the next league, 1.05) and a fall ends below 0 (95 is 5 points short of the old league's
// start, -0.05).
TEST(LeaguePage, PointsOldScoreAndTheBarsRun) {
  struct Case {
    const char* what;
    LeaguePageInputs in;
    int points, oldScore;
    float start, target;
    bool streakNote, noLossNote;
  };
  // A streak replaces the 20 points of a win with 30. Its note is expected only where the streak
  // win also changes the league; the streak win inside a league shows none.
  auto win = [](LeaguePageInputs in, bool streak = false) {
    in.win = true;
    in.streakBonus = streak;
    return in;
  };
  // The win is set on purpose: a casual result must give 0 points and leave the score alone even
  // so.
  auto casual = [](LeaguePageInputs in) {
    in.casual = true;
    in.win = true;
    return in;
  };
  auto noLoss = [](LeaguePageInputs in) {
    in.oldLeague.loseScore = 0;
    return in;
  };
  // The bonus for a rise follows the new league's loss cost, not the win score; both are 20 for
  // league 2, but the rise into league 3 tells them apart: 20 + trunc(30 x 0.55) = 36, and 201 -
  // 36 = 165. A streak doesn't enlarge the bonus: 30 + 11 = 41.
  const std::vector<Case> cases = {
      {"win inside a league", win(leagues(1, 1, 70)), 20, 50, 0.5f, 0.7f, false, false},
      {"streak win", win(leagues(1, 1, 70), true), 30, 40, 0.4f, 0.7f, false, false},
      // 20 + trunc(20 x 0.55) = 31 points; the bar passes its end once.
      {"win into the next league", win(leagues(1, 2, 105)), 31, 74, 0.74f, 1.05f, false, false},
      {"streak win into the next league", win(leagues(1, 2, 115), true), 41, 74, 0.74f, 1.15f, true, false},
      {"loss inside a league", leagues(2, 2, 150), 20, 170, 0.7f, 0.5f, false, false},
      {"loss into the previous league", leagues(2, 1, 95), 20, 115, 0.15f, -0.05f, false, false},
      {"loss that costs nothing", noLoss(leagues(1, 1, 0)), 0, 0, 0.0f, 0.0f, false, true},
      {"casual: the score stands", casual(leagues(2, 2, 150)), 0, 150, 0.5f, 0.5f, false, false},
      // The top league has no span: its bar reads full, also with nothing scored in it.
      {"win into the top league", win(leagues(2, 3, 201)), 36, 165, 0.65f, 1.0f, false, false},
      {"at the top with 0 in it", win(leagues(3, 3, 200)), 20, 180, 1.0f, 1.0f, false, false},
  };
  for (const Case& c : cases) {
    const LeaguePage page = leaguePage(c.in);
    EXPECT_EQ(page.points, c.points) << c.what;
    EXPECT_EQ(page.oldScore, c.oldScore) << c.what;
    EXPECT_NEAR(page.startFraction, c.start, 1e-4) << c.what;
    EXPECT_NEAR(page.target, c.target, 1e-4) << c.what;
    EXPECT_EQ(page.showStreakNote, c.streakNote) << c.what;
    EXPECT_EQ(page.showNoLossNote, c.noLossNote) << c.what;
    // The label starts on the old score, ends on the new, and never divides by zero.
    EXPECT_EQ(scoreWhileRunning(page, page.target), page.newScore) << c.what;
    // A bar that doesn't move has one fraction for both ends, and the label then reads the new
    // score. At the top with 0 in it, the old score is 180 and the new one 200, so asking for the
    // old score at the start would fail.
    if (page.target != page.startFraction) {
      EXPECT_EQ(scoreWhileRunning(page, page.startFraction), page.oldScore) << c.what;
    }
  }
  // The span wins when there is one, then the score stands in for it, and 1 is the last resort, so
  // the divisor stays above zero.
  EXPECT_EQ(barSpan(0, 0), 1.0f);
  EXPECT_EQ(barSpan(0, 40), 40.0f);
  EXPECT_EQ(barSpan(120, 0), 120.0f);
}

// The starting value isn't in the list. Ones move on each tick, tens on every second and hundreds
// on every third: the sixth tick moves all three, 125 + 111 = 236. On the ninth, another hundred
// would give 349, past 250, and only the one is added. Equal ends still give one value, so there
// is a last entry to show.
TEST(CountUp, DigitsMoveAtTheirOwnPaceAndTheLastTickSnaps) {
  EXPECT_EQ(countUpValues(0, 250), (std::vector<int>{1, 12, 113, 124, 125, 236, 237, 248, 249, 250}));
  EXPECT_EQ(countUpValues(5, 2), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(countUpValues(0, 0), std::vector<int>{0});
  EXPECT_EQ(countUpValues(0, 1), std::vector<int>{1});
  const std::vector<int> large = countUpValues(0, 98765);
  EXPECT_EQ(large.back(), 98765);
  // Strictly rising values that end on the target prove that no tick stands still and none
  // overshoots.
  for (std::size_t i = 1; i < large.size(); ++i) EXPECT_LT(large[i - 1], large[i]);
}

TEST(RandomPool, BackgroundsComeByTheirWeights) {
  std::map<int, int> seen;
  // The weights add up to 4, and 4000 consecutive numbers run through the four shares exactly 1000
  // times. The counts are therefore exact; a draw count that isn't a multiple of 4 would break
  // them.
  const int draws = 4000;
  for (int r = 0; r < draws; ++r) ++seen[drawBackground({0, 3, 1}, static_cast<std::uint32_t>(r))];
  EXPECT_EQ(seen[0], 0);
  EXPECT_EQ(seen[1], 3000);
  EXPECT_EQ(seen[2], 1000);
  // Missing, empty or all-zero weights give background 0 instead of a division by zero.
  EXPECT_EQ(drawBackground({}, 12345), 0);
  EXPECT_EQ(drawBackground({0, 0}, 12345), 0);
  // A negative weight counts as 0 and doesn't reduce the total, so background 1 holds the whole
  // pool.
  EXPECT_EQ(drawBackground({-2, 1}, 12345), 1);
}

// The size is compared in 64 bits, and the pool keeps bounded weights instead of one entry per
// share.
TEST(RandomPool, HugeWeightsFromTheRemoteConfigurationCostNoMemoryAndAreBounded) {
  RandomPool pool;
  pool.add(0, 2147483647);
  pool.add(1, 1);
  EXPECT_EQ(pool.size(), std::uint64_t{RandomPool::kMaxWeight} + 1);
  // The bounded weight covers draws 0 .. kMaxWeight - 1; the next one is background 1.
  EXPECT_EQ(pool.draw(RandomPool::kMaxWeight - 1, -1), 0);
  EXPECT_EQ(pool.draw(RandomPool::kMaxWeight, -1), 1);
  EXPECT_EQ(drawBackground({2147483647, 2147483647, 2147483647}, 4294967295u), 1);
}

// A drawn hero leaves the pool, and the next number is taken modulo what remains. With 0, 1, 2, 3,
// 4 over seven heroes: index 0 is 1001, index 1 of the six left is 1003, index 2 is 1005, index 3
// is 1007, and 4 mod 3 = 1 picks 1004 from 1002, 1004, 1006.
TEST(ComputerTeam, UpToFiveDistinctActiveHeroesInDrawOrder) {
  std::uint32_t next = 0;
  const auto counting = [&next] { return next++; };
  EXPECT_EQ(drawComputerTeam({1001, 1002, 1003, 1004, 1005, 1006, 1007}, counting),
            (std::vector<int>{1001, 1003, 1005, 1007, 1004}));
  next = 0;
  EXPECT_EQ(drawComputerTeam({1001, 1002, 1003}, counting).size(), 3u);
  EXPECT_TRUE(drawComputerTeam({}, counting).empty());
  // A generator stuck on one number must still give five different heroes. Drawing again until a
  // new hero turns up would never end here.
  const auto fixed = [] { return std::uint32_t{5}; };
  const std::vector<int> team = drawComputerTeam({1, 2, 3, 4, 5, 6, 7, 8}, fixed);
  EXPECT_EQ(team.size(), 5u);
  EXPECT_EQ(std::set<int>(team.begin(), team.end()).size(), 5u);
}

// Stamina comes before the empty team: no heroes and no stamina reports NoStamina. An empty team
// is first asked about like any team short of five, and is refused once the player has confirmed.
// The tutorial starts with two heroes and no question.
TEST(BattleStart, RefusalsComeInTheScreensOrder) {
  struct Case {
    int team, stamina;
    bool tutorial, confirmed;
    BattleStart expected;
  };
  const Case cases[] = {
      {5, 3, false, false, BattleStart::Go},       {4, 3, false, false, BattleStart::AskTeamNotFull},
      {4, 3, false, true, BattleStart::Go},        {0, 3, false, false, BattleStart::AskTeamNotFull},
      {0, 3, false, true, BattleStart::EmptyTeam}, {5, 0, false, false, BattleStart::NoStamina},
      {0, 0, false, true, BattleStart::NoStamina}, {2, 1, true, false, BattleStart::Go},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decideBattleStart(c.team, c.stamina, c.tutorial, c.confirmed), c.expected)
        << c.team << " heroes, stamina " << c.stamina;
}

// The argument is a pointer because a screen can be opened without one, which counts as mode 1.
// Just 2 and 7 survive as other modes. The clock has no hours, so 3661 seconds read 61:01, and
// negative time stops at 0:00.
TEST(PrepareMode, TheValuesCallersReallyPass) {
  const int values[] = {1, 2, 3, 4, 7, 9};
  const int expected[] = {1, 2, 1, 1, 7, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(prepareMode(&values[i]), expected[i]) << values[i];
  EXPECT_EQ(prepareMode(nullptr), 1);
  EXPECT_EQ(clockText(3), "0:03");
  EXPECT_EQ(clockText(240), "4:00");
  EXPECT_EQ(clockText(245), "4:05");
  EXPECT_EQ(clockText(3600 + 61), "61:01");
  EXPECT_EQ(clockText(-3), "0:00");
}

TEST(WonCards, LevelUpsUnlockTheirCardsAndOnlyPlainCardsAreOffered) {
  const std::vector<WonCard> hero = {{1, 1001, true, 0}, {2, 1001, false, 2}, {3, 1001, false, 3}, {4, 1001, false, 5}};
  const auto ids = [](const std::vector<WonCard>& cards) {
    std::vector<int> out;
    for (const WonCard& card : cards) out.push_back(card.cardId);
    return out;
  };
  // The old level is excluded and the new one included: going from 1 to 3 unlocks the cards of
  // levels 2 and 3, and staying at 3 unlocks nothing again.
  EXPECT_EQ(ids(levelUpCards(hero, 1, 3)), (std::vector<int>{2, 3}));
  EXPECT_EQ(ids(levelUpCards(hero, 3, 3)), std::vector<int>{});
  EXPECT_EQ(ids(levelUpCards(hero, 0, 5)), (std::vector<int>{2, 3, 4}));  // level 0 never unlocks a card

  // Both rules need level 0; the default flag then decides between them. A default card announces
  // its hero, a plain one may be offered, and a card with a level does neither.
  struct Case {
    WonCard card;
    bool newHero;
    bool offered;
  };
  const Case cases[] = {
      {{1, 1001, true, 0}, true, false},    // a new hero's first card
      {{5, 1001, false, 0}, false, true},   // a prize card
      {{2, 1001, false, 2}, false, false},  // unlocked by a level-up
      {{6, 1001, true, 3}, false, false},   // a default card that needs a level
  };
  for (const Case& c : cases) {
    EXPECT_EQ(announcesNewHero(c.card), c.newHero) << c.card.cardId;
    EXPECT_EQ(mayOfferAutoInsert(c.card), c.offered) << c.card.cardId;
  }
}

// One package done of three shows as 2 of 4: the current one counts from 1, and the later stages
// share one extra step. States 2 to 5 stay on that step and fill it by quarters. States 0 and 6
// show no popup.
TEST(SignUpChain, TheBusyPopupCountsThePackagesThenTheStagesAfterThem) {
  // 0.42f lies slightly below 0.42, so multiplying in double and truncating would give 41 instead
  // of the expected 42.
  const StartupFiles files{0.42f, 1, 3};
  struct Case {
    int state;
    StartupProgress progress;
  };
  const Case cases[] = {{0, {}},
                        {1, {true, 42, 2, 4}},
                        {2, {true, 25, 4, 4}},
                        {3, {true, 50, 4, 4}},
                        {4, {true, 75, 4, 4}},
                        {5, {true, 100, 4, 4}},
                        {6, {}}};
  for (const Case& c : cases) {
    const StartupProgress shown = startupProgress(c.state, files);
    EXPECT_EQ(shown.shown, c.progress.shown) << c.state;
    EXPECT_EQ(shown.percent, c.progress.percent) << c.state;
    EXPECT_EQ(shown.current, c.progress.current) << c.state;
    EXPECT_EQ(shown.total, c.progress.total) << c.state;
  }
}

}  // namespace
}  // namespace battle_entry

namespace battle_entry_test_offers {

// The maximum itself is already too many: 4 of 5 still shows the mission, 5 of 5 hides it.
TEST(PrepareOfferRules, TheGemMissionCountsOnTheLeagueScreensOutsideTheTutorialUntilItsMaximum) {
  using battle_entry::showsPlayBattleMission;
  EXPECT_TRUE(showsPlayBattleMission(1, false, 0, 5));
  EXPECT_TRUE(showsPlayBattleMission(2, false, 4, 5));
  EXPECT_FALSE(showsPlayBattleMission(1, false, 5, 5));
  EXPECT_FALSE(showsPlayBattleMission(1, true, 0, 5));
  EXPECT_FALSE(showsPlayBattleMission(7, false, 0, 5));
}

// Leagues 3, 5, 8, 11 and 14 give triggers 1 to 5, and the leagues between them give 0. The gaps
// are uneven, so the trigger can't be computed by a plain division.
TEST(PrepareOfferRules, TheRatingOfferHasOneTriggerValuePerOfferLeague) {
  const int expected[16] = {0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0};
  for (int league = 0; league < 16; ++league)
    EXPECT_EQ(battle_entry::ratingOfferTrigger(league), expected[league]) << "league " << league;
}

}  // namespace battle_entry_test_offers
