// The daily challenge popup's rules: row and league row states, titles in English and
// Turkish order, the renewal timer past a day, and the challenge the banner announces.
#include <gtest/gtest.h>

#include "screens/collection/DailyChallengeRules.h"

using namespace daily_challenge;

namespace {

// Builds one challenge as the rules see it. What a slot of `params` means depends on the type: for
// WinWithHero {3, 1005} the first is the number put in the title, and the second takes the place
// of a hero id. `claimed` defaults to false, so a case covers the claimed state only by passing
// it.
PlayerChallenge challenge(ChallengeType type, std::vector<int> params, int current, int total, bool claimed = false) {
  PlayerChallenge c;
  c.setChallengeType(type);
  c.setParams(std::move(params));
  c.setCurrentProgress(current);
  c.setTotalProgress(total);
  c.setClaimed(claimed);
  return c;
}

// The claimed flag outranks progress: 1/3 with the flag set is still Claimed. Without it only
// equality counts, so 3/3 is Complete while 4/3 reads InProgress just as 0/3 does.
TEST(DailyChallengeRulesTest, OnlyProgressExactlyAtTheTotalCompletesARow) {
  struct Case {
    int current, total;
    bool claimed;
    RowState expected;
  } cases[] = {
      {0, 3, false, RowState::InProgress}, {3, 3, false, RowState::Complete}, {4, 3, false, RowState::InProgress},
      {3, 3, true, RowState::Claimed},     {1, 3, true, RowState::Claimed},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rowState(challenge(ChallengeType::WinInARow, {2}, c.current, c.total, c.claimed)), c.expected)
        << c.current << "/" << c.total << (c.claimed ? " claimed" : "");
}

// For WinInARow the text takes its unit from the first parameter, so with {2} a progress of 0/1
// becomes "0/2" and 1/1 becomes "2/2". With no parameters it falls back to the raw "0/1". The
// other two types here print current and total as stored.
TEST(DailyChallengeRulesTest, TheCountReadsInTheUnitOfTheTitle) {
  struct Case {
    ChallengeType type;
    std::vector<int> params;
    int current, total;
    std::string expected;
  } cases[] = {
      {ChallengeType::WinInARow, {2}, 0, 1, "0/2"},  // "Win 2 games in a row", not 0/1
      {ChallengeType::WinInARow, {2}, 1, 1, "2/2"},
      {ChallengeType::WinInARow, {}, 0, 1, "0/1"},
      {ChallengeType::EarnLeaguePoints, {60}, 25, 60, "25/60"},
      {ChallengeType::WinWithHero, {3, 1001}, 1, 3, "1/3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(progressText(challenge(c.type, c.params, c.current, c.total)), c.expected) << c.expected;
}

// A positive remaining time gives Taken whatever the first argument is. Once it is zero or below,
// that argument decides between Claimable and Unavailable, and -5 counts the same as 0. A tier of
// 0 shows the numeral of tier 1.
TEST(DailyChallengeRulesTest, LeagueRowStates) {
  EXPECT_EQ(leagueRowState(true, 3600), LeagueRowState::Taken);
  EXPECT_EQ(leagueRowState(false, 3600), LeagueRowState::Taken);
  EXPECT_EQ(leagueRowState(true, 0), LeagueRowState::Claimable);
  EXPECT_EQ(leagueRowState(true, -5), LeagueRowState::Claimable);
  EXPECT_EQ(leagueRowState(false, 0), LeagueRowState::Unavailable);
  EXPECT_STREQ(tierNumeral(1), "I");
  EXPECT_STREQ(tierNumeral(3), "III");
  EXPECT_STREQ(tierNumeral(0), "I");
}

// The same challenge fills both formats: English takes the number and then the name, Turkish the
// name and then the number.
TEST(DailyChallengeRulesTest, TitlesTakeTheHerosNameFirstOnlyInTurkish) {
  const PlayerChallenge withHero = challenge(ChallengeType::WinWithHero, {3, 1005}, 0, 3);
  EXPECT_EQ(title("Win %d games with %s", withHero, "Tamsin", cLocalization::kEnglish), "Win 3 games with Tamsin");
  EXPECT_EQ(title("%s ile %d oyun kazan", withHero, "Tamsin", kTurkish), "Tamsin ile 3 oyun kazan");
  // Turkish alone does not shift the arguments: a challenge without a hero still gives its number
  // to the first conversion.
  EXPECT_EQ(title("Earn %d league points", challenge(ChallengeType::EarnLeaguePoints, {60}, 0, 60), "", kTurkish),
            "Earn 60 league points");
  // A challenge without parameters, an unknown kind, and a translation's stray conversion.
  EXPECT_EQ(title("Clear %d challenges", challenge(ChallengeType::CompleteOthers, {}, 0, 0), "", 0),
            "Clear 0 challenges");
  // A type value of 8 is outside the known kinds, and the title is empty instead of a half-filled
  // format.
  EXPECT_EQ(title("x %d", challenge(static_cast<ChallengeType>(8), {1}, 0, 1), "", 0), "");
  // Just the expected conversion is replaced. "%n" stays in the text as written, so a bad
  // translation can't make the formatter read an argument that isn't there.
  EXPECT_EQ(title("Win %d in %n turns", challenge(ChallengeType::WinWithinTurns, {5}, 0, 1), "", 0),
            "Win 5 in %n turns");
  // The lookup answers null for an index outside its table, so its result needs a check before
  // use; 7 is still inside.
  EXPECT_EQ(kindOf(-1), nullptr);
  EXPECT_STREQ(kindOf(7)->icon, "icon_all.png");
}

// The first duration is 93930 seconds: 26 whole hours, 5 minutes, and 30 seconds that are dropped.
// Negative time shows as zero. Hours are argument 1 and minutes argument 2, so a positional format
// may swap them: 3h 7m gives "7:3".
TEST(DailyChallengeRulesTest, TheTimerCountsWholeHoursPastADay) {
  EXPECT_EQ(resetTimer("%dh %dm", cDuration(26 * 3600 + 5 * 60 + 30)), "26h 5m");
  EXPECT_EQ(resetTimer("%dh %dm", cDuration(59)), "0h 0m");
  EXPECT_EQ(resetTimer("%dh %dm", cDuration(-600)), "0h 0m");
  EXPECT_EQ(resetTimer("%2$d:%1$d", cDuration(3 * 3600 + 7 * 60)), "7:3");
}

// The result is an index into the list, or -1 for none. Index 0 is complete but claimed and index
// 1 is past its total (61/60), so the first match is index 2.
TEST(DailyChallengeRulesTest, TheBannerNamesTheFirstCompleteUnclaimedChallengeOfTheFirstFour) {
  std::vector<PlayerChallenge> list = {
      challenge(ChallengeType::WinWithHero, {3, 1001}, 3, 3, true),
      challenge(ChallengeType::EarnLeaguePoints, {60}, 61, 60),
      challenge(ChallengeType::WinInARow, {2}, 1, 1),
  };
  EXPECT_EQ(bannerChallenge(list), 2);
  list[2].setClaimed(true);
  EXPECT_EQ(bannerChallenge(list), -1);
  // This unfinished challenge fills index 3, which puts the complete one after it at index 4.
  list.push_back(challenge(ChallengeType::DefeatEnemyHeroes, {5}, 0, 5));
  list.push_back(challenge(ChallengeType::WinWithinTurns, {6}, 1, 1));  // fifth: never looked at
  EXPECT_EQ(bannerChallenge(list), -1);
  EXPECT_EQ(bannerChallenge({}), -1);
}

}  // namespace
