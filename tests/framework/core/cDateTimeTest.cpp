/*
 * Checks date and duration arithmetic against fixed second counts, in UTC and in local time. The
 * fixture replaces the two outside inputs, the TZ variable and the wall clock, before each date
 * test and puts them back afterwards, so results do not depend on the machine. The bool passed to
 * the readers and setters selects UTC when true and local time when false. Durations need neither
 * input and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Clock.h"
#include "framework/core/cDateTime.h"

namespace {

// Local time is a fixed zone nine hours east of UTC with no daylight saving.
class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    // An unset TZ differs from an empty one, so its presence is kept apart from its text for
    // TearDown.
    mHadZone = zone != nullptr;
    if (zone) mOldZone = zone;
    // A POSIX zone offset is what must be added to local time to reach UTC, so -9 means nine hours
    // ahead.
    setenv("TZ", "KST-9", 1);
    // Makes the C library read the changed TZ.
    tzset();
    // The half second shows that "now" is cut to whole seconds.
    clock.set(1700000000.5);
    engine::setWallClock(&clock);
  }
  void TearDown() override {
    // The clock is a member of this fixture, so the engine must let go of it before the fixture is
    // destroyed.
    engine::setWallClock(nullptr);
    if (mHadZone) {
      setenv("TZ", mOldZone.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // The tm structure counts years from 1900 and months from zero: 2016-02-29 becomes year 116,
  // month 1, day 29.
  static struct tm fields(int year, int month, int day, int hour, int minute, int second) {
    struct tm f {};
    f.tm_year = year - 1900;
    f.tm_mon = month - 1;
    f.tm_mday = day;
    f.tm_hour = hour;
    f.tm_min = minute;
    f.tm_sec = second;
    return f;
  }

  engine::ManualClock clock;

 private:
  bool mHadZone = false;
  std::string mOldZone;
};

TEST_F(DateTimeTest, UtcFieldsConvertByTheCalendar) {
  struct Case {
    int year, month, day, hour, minute, second;
    int64_t seconds;
  };
  const Case cases[] = {
      {1970, 1, 1, 0, 0, 0, 0},
      {2016, 2, 29, 12, 0, 0, 1456747200},
      {2000, 3, 1, 0, 0, 0, 951868800},     // 2000 is a leap year
      {2100, 3, 1, 0, 0, 0, 4107542400},    // 2100 is not
      {2038, 1, 19, 3, 14, 8, 2147483648},  // one past the 32-bit limit
      {1969, 12, 31, 23, 59, 59, -1},
      {1900, 1, 1, 0, 0, 0, -2208988800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    cDateTime date;
    date.setTotalSecond(fields(c.year, c.month, c.day, c.hour, c.minute, c.second), true);
    // A zero reached through the fields stays 1970, unlike a zero given to the constructor, and
    // negative totals are ordinary dates before it.
    EXPECT_EQ(date.getTotalSecond(true), c.seconds);
    // And back through the field readers.
    EXPECT_EQ(date.getYear(true), c.year);
    EXPECT_EQ(date.getMonth(true), c.month);
    EXPECT_EQ(date.getMonthDay(true), c.day);
    EXPECT_EQ(date.getHour(true), c.hour);
    EXPECT_EQ(date.getMinute(true), c.minute);
    EXPECT_EQ(date.getSecond(true), c.second);
  }
}

TEST_F(DateTimeTest, FieldsAndDisplayStringsInUtcAndLocalTime) {
  cDateTime date(1456747200);  // Monday 2016-02-29 12:00:00 UTC
  EXPECT_EQ(date.getGMTDateTimeStr(), "(DD/MM/YYYY hh:mm:ss) 29/02/2016 12:00:00 GMT");
  EXPECT_EQ(date.getLocalDateTimeStr(), "(DD/MM/YYYY hh:mm:ss) 29/02/2016 21:00:00 Local");
  EXPECT_EQ(date.getWeekday(true), 1);
  // 31 days of January plus 29 make 60, so this counts from one, where tm_yday counts from zero.
  EXPECT_EQ(date.getYearDay(true), 60);
  EXPECT_EQ(date.getHour(false), 21);
  // The local total is the UTC total shifted by the zone offset, here 32400 seconds.
  EXPECT_EQ(date.getTotalSecond(false), 1456747200 + 9 * 3600);

  date.setHour(23, false);  // 23:00 local is 14:00 UTC
  EXPECT_EQ(date.getHour(true), 14);
  // From 29 February the date moves to 1 February and then to 1 March; the hour stays 14.
  date.setMonthDay(1, true);
  date.setMonth(3, true);
  EXPECT_EQ(date.getGMTDateTimeStr(), "(DD/MM/YYYY hh:mm:ss) 01/03/2016 14:00:00 GMT");
  const int64_t before = date.getTotalSecond(true);
  date.setYearDay(200, true);  // the conversion ignores these two fields
  date.setWeekday(5, true);
  EXPECT_EQ(date.getTotalSecond(true), before);

  date.setTotalSecond(1000 + 9 * 3600, false);
  EXPECT_EQ(date.getTotalSecond(true), 1000);
  EXPECT_EQ(cDateTime::gmTimeToLocalTime(0), 9 * 3600);
  EXPECT_EQ(cDateTime::localTimeToGMTime(0), -9 * 3600);
}

TEST_F(DateTimeTest, ZeroSecondsMeansNowFromTheWallClock) {
  EXPECT_EQ(cDateTime(0).getTotalSecond(true), 1700000000);
  EXPECT_EQ(cDateTime().getTotalSecond(true), 1700000000);
  // The clock is read at each construction: 1700000060.5 gives 1700000060.
  clock.advance(60);
  EXPECT_EQ(cDateTime().getTotalSecond(true), 1700000060);
}

TEST_F(DateTimeTest, DatesPast2038AndArithmetic) {
  cDateTime late(4102444800);  // 2100-01-01
  EXPECT_EQ(late.getYear(true), 2100);
  EXPECT_EQ(late.getGMTDateTimeStr(), "(DD/MM/YYYY hh:mm:ss) 01/01/2100 00:00:00 GMT");
  cDateTime later = late + cDuration(cDuration::getSecOfDay(1));
  EXPECT_EQ(later.getMonthDay(true), 2);
  EXPECT_EQ((later - late).getTotalSecond(), 86400);
  // A difference keeps its sign, so a duration can be negative.
  EXPECT_EQ((late - later).getTotalSecond(), -86400);
  EXPECT_LT(late, later);
  EXPECT_GE(later, late);
  EXPECT_NE(late, later);
  later -= cDuration(86400);
  EXPECT_EQ(later, late);
  EXPECT_EQ(later.getGMTDateTimeStr(), late.getGMTDateTimeStr());  // strings follow the seconds
  cDateTime copy(1);
  copy = late;
  EXPECT_EQ(copy.getLocalDateTimeStr(), late.getLocalDateTimeStr());
}

TEST(DurationTest, SplitsIntoDaysHoursMinutesSeconds) {
  struct Case {
    int64_t seconds;
    int64_t day;
    int hour, minute, second;
    int64_t totalHour, totalMinute;
  };
  const Case cases[] = {
      {90061, 1, 1, 1, 1, 25, 1501},
      {0, 0, 0, 0, 0, 0, 0},
      {86399, 0, 23, 59, 59, 23, 1439},
      {3LL * 86400 * 365 * 100, 109500, 0, 0, 0, 2628000, 157680000},  // beyond 32 bits
  };
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit; the totals do not wrap, giving 25 hours and
  // 1501 minutes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    cDuration d(c.seconds);
    EXPECT_EQ(d.getDay(), c.day);
    EXPECT_EQ(d.getHour(), c.hour);
    EXPECT_EQ(d.getMinute(), c.minute);
    EXPECT_EQ(d.getSecond(), c.second);
    EXPECT_EQ(d.getTotalHour(), c.totalHour);
    EXPECT_EQ(d.getTotalMinute(), c.totalMinute);
  }
  EXPECT_EQ(cDuration::getSecOfHour(2) + cDuration::getSecOfMinute(3), 7380);
  cDuration sum = cDuration(10) + cDuration(5);
  sum -= cDuration(1);
  EXPECT_EQ(sum, cDuration(14));
  EXPECT_LE(cDuration(14), sum);
  EXPECT_GT(cDuration(15), sum);
}

}  // namespace
