/*
 * Checks the date arithmetic of the game clock against a wall clock the tests set by hand. Dates
 * go in and out as backend text through two small helpers, so the tables read in UTC. Until a
 * server time is synced the clock follows the wall clock; after that it runs on from the synced
 * time.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "game/cGameClock.h"
#include "game/db/DBValues.h"

namespace {

// Unix seconds, the unit the wall clock takes: 2027-04-10T08:00:00 is 20918 days of 86400 s plus
// 28800 s, or 1807344000.
double at(const char* text) { return static_cast<double>(parseBackendDate(text).getTotalSecond(true)); }
std::string text(const cDateTime& moment) { return formatBackendDate(moment); }

class GameClockTest : public quellmoor::test::GameTest {
 protected:
  cGameClock clock;
};

TEST_F(GameClockTest, CutOffsFallOnTheConfiguredUtcHour) {
  struct Case {
    const char* now;
    const char* previous;
    const char* next;
  };
  // At exactly 05:00:00 the cut-off already counts as the previous one; a second earlier it is
  // still the next. The other rows cross a month and a year.
  const Case cases[] = {
      {"2027-03-10T04:59:59", "2027-03-09T05:00:00.000Z", "2027-03-10T05:00:00.000Z"},
      {"2027-03-10T05:00:00", "2027-03-10T05:00:00.000Z", "2027-03-11T05:00:00.000Z"},
      {"2027-03-01T00:00:00", "2027-02-28T05:00:00.000Z", "2027-03-01T05:00:00.000Z"},
      {"2026-12-31T23:59:59", "2026-12-31T05:00:00.000Z", "2027-01-01T05:00:00.000Z"},
  };
  for (const Case& c : cases) {
    wall.set(at(c.now));
    EXPECT_EQ(text(clock.getPreviousCutoffDateTime(5)), c.previous) << c.now;
    EXPECT_EQ(text(clock.getNextCutoffDateTime(5)), c.next) << c.now;
  }
}

TEST_F(GameClockTest, ARewardComesBackAtTheNextCutOff) {
  struct Case {
    const char* claimed;
    const char* now;
    int64_t remaining;
  };
  // A claim on the cut-off itself waits the full 86400 s, while one made a second before it waits
  // 1 s.
  const Case cases[] = {
      {"2027-03-10T05:00:00", "2027-03-10T05:00:00", 86400}, {"2027-03-10T05:00:00", "2027-03-11T04:59:59", 1},
      {"2027-03-10T05:00:00", "2027-03-11T05:00:00", 0},     {"2027-03-10T04:59:59", "2027-03-10T04:59:59", 1},
      {"2027-03-10T04:59:59", "2027-03-10T05:00:00", 0},
  };
  for (const Case& c : cases) {
    wall.set(at(c.now));
    EXPECT_EQ(clock.getRewardRemainDuration(parseBackendDate(c.claimed), 5).getTotalSecond(), c.remaining)
        << c.claimed << " at " << c.now;
    EXPECT_EQ(clock.isCrossCutoffDateTime(parseBackendDate(c.claimed), 5), c.remaining == 0);
  }
}

TEST_F(GameClockTest, StaminaCountsStartedRecoveryPeriods) {
  struct Case {
    int64_t fullIn;
    int stamina;
    int64_t next;
  };
  // Missing stamina is the seconds left divided by 600, rounded up: 601 s is two started periods,
  // so 30 - 2 = 28, with 601 % 600 = 1 s to the next point. 36000 s would be 60 periods and is
  // held at 0.
  const Case cases[] = {{1, 29, 1}, {600, 29, 0}, {601, 28, 1}, {0, 30, 0}, {-50, 30, 0}, {18000, 0, 0}, {36000, 0, 0}};
  wall.set(at("2027-03-10T12:00:00"));
  for (const Case& c : cases) {
    const cDateTime fullAt = dateTimeFromSeconds(static_cast<int64_t>(wall.now()) + c.fullIn);
    EXPECT_EQ(clock.getCurrentStamina(30, 600, fullAt), c.stamina) << c.fullIn;
    EXPECT_EQ(clock.getNextStaminDuration(600, fullAt).getTotalSecond(), c.next) << c.fullIn;
  }
}

TEST_F(GameClockTest, TheMonthlyResetIsTheFirstOfTheNextMonth) {
  const std::pair<const char*, const char*> cases[] = {
      {"2026-12-31T10:00:00", "2027-01-01T00:00:00.000Z"},
      {"2027-01-31T23:59:59", "2027-02-01T00:00:00.000Z"},
      {"2027-03-31T00:00:00", "2027-04-01T00:00:00.000Z"},
      {"2028-02-29T12:00:00", "2028-03-01T00:00:00.000Z"},
  };
  for (const auto& [now, reset] : cases) {
    wall.set(at(now));
    EXPECT_EQ(text(clock.getCurrentDateTime() + clock.getLeagueMonthlyResetRemainDuration()), reset) << now;
  }
}

TEST_F(GameClockTest, BackendDatesReadByPositionWhateverTheDeviceDate) {
  // The device stands on the 31st and April has 30 days: a parser that changed today's date field
  // by field could spill into May.
  wall.set(at("2027-03-31T22:00:00"));
  EXPECT_EQ(text(parseBackendDate("2027-04-10T08:00:00.000Z")), "2027-04-10T08:00:00.000Z");
  EXPECT_EQ(text(parseBackendDate("2027-04-10T08:00:00")), "2027-04-10T08:00:00.000Z");
  EXPECT_EQ(text(parseBackendDate("2027-04-10Txx:00:00Z")), "2027-04-10T00:00:00.000Z");
  EXPECT_EQ(parseBackendDate("2027-04-10T08:00:00.000Z").getTotalSecond(true), 1807344000);
}

TEST_F(GameClockTest, TheClockRunsOnFromTheLastServerTime) {
  wall.set(at("2027-03-10T12:00:00"));
  EXPECT_EQ(text(clock.getCurrentDateTime()), "2027-03-10T12:00:00.000Z") << "the device clock before any sync";
  clock.syncDate(parseBackendDate("2027-03-10T11:00:00"));
  wall.advance(90);
  EXPECT_EQ(text(clock.getCurrentDateTime()), "2027-03-10T11:01:30.000Z");
  // Days are counted by date, not by elapsed time: only eight full days lie between 1 March
  // 23:59:59 and 10 March 11:01:30, yet the answer is 9.
  EXPECT_EQ(clock.getDaysPlayed(parseBackendDate("2027-03-01T23:59:59")), 9);
  EXPECT_EQ(clock.getDaysPlayed(parseBackendDate("2027-03-10T00:00:00")), 0);
}

}  // namespace
