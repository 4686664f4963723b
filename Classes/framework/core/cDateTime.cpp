#include "framework/core/cDateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"

namespace {

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Leap years in [1, year), for any year (floor division below year 1).
int64_t leapYearsBefore(int64_t year) {
  auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  const int64_t y = year - 1;
  return floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
}

// Days from 1970-01-01 to January 1st of the year: 365 a year plus one per leap year.
int64_t daysBeforeYear(int64_t year) { return (year - 1970) * 365 + leapYearsBefore(year) - leapYearsBefore(1970); }

// Days of the months before `month` (0 = January) in that year.
int64_t daysBeforeMonth(int64_t year, int month) {
  static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int64_t days = 0;
  for (int m = 0; m < month; ++m) days += (m == 1 && isLeapYear(year)) ? 29 : monthDays[m];
  return days;
}

struct tm breakDown(int64_t seconds, bool gmt) {
  struct tm fields {};
  const time_t time = static_cast<time_t>(seconds);
  if (gmt) {
    gmtime_r(&time, &fields);
  } else {
    localtime_r(&time, &fields);
  }
  return fields;
}

std::string displayString(const struct tm& fields, const char* zone) {
  return engine::stringFormat("(DD/MM/YYYY hh:mm:ss) %02d/%02d/%04d %02d:%02d:%02d %s", fields.tm_mday,
                              fields.tm_mon + 1, fields.tm_year + 1900, fields.tm_hour, fields.tm_min, fields.tm_sec,
                              zone);
}

}  // namespace

cDateTime::cDateTime() { store(engine::wallClockSeconds()); }

cDateTime::cDateTime(int64_t seconds) { store(seconds == 0 ? engine::wallClockSeconds() : seconds); }

cDateTime::cDateTime(const cDateTime& other)
    : mTotalSecond(other.mTotalSecond), mLocalStr(other.mLocalStr), mGMTStr(other.mGMTStr) {}

cDateTime& cDateTime::operator=(const cDateTime& other) {
  store(other.mTotalSecond);
  return *this;
}

void cDateTime::store(int64_t seconds) {
  mTotalSecond = seconds;
  mLocalStr = displayString(breakDown(seconds, false), "Local");
  mGMTStr = displayString(breakDown(seconds, true), "GMT");
}

int64_t cDateTime::currentUtcOffset() {
  const int64_t now = engine::wallClockSeconds();
  return utcFieldsToSeconds(breakDown(now, false)) - now;
}

int64_t cDateTime::localTimeToGMTime(int64_t seconds) { return seconds - currentUtcOffset(); }

int64_t cDateTime::gmTimeToLocalTime(int64_t seconds) { return seconds + currentUtcOffset(); }

int64_t cDateTime::utcFieldsToSeconds(const struct tm& fields) {
  // Months outside 0..11 carry into the year, as the C library does.
  int64_t year = static_cast<int64_t>(fields.tm_year) + 1900 + fields.tm_mon / 12;
  int month = fields.tm_mon % 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  const int64_t days = daysBeforeYear(year) + daysBeforeMonth(year, month) + fields.tm_mday - 1;
  return days * 86400 + static_cast<int64_t>(fields.tm_hour) * 3600 + static_cast<int64_t>(fields.tm_min) * 60 +
         fields.tm_sec;
}

int64_t cDateTime::getTotalSecond(bool gmt) const { return gmt ? mTotalSecond : gmTimeToLocalTime(mTotalSecond); }

void cDateTime::setTotalSecond(int64_t seconds, bool gmt) { store(gmt ? seconds : localTimeToGMTime(seconds)); }

void cDateTime::setTotalSecond(const struct tm& fields, bool gmt) {
  if (gmt) {
    store(utcFieldsToSeconds(fields));
    return;
  }
  struct tm local = fields;
  local.tm_isdst = -1;  // let the zone rules decide for that date
  store(static_cast<int64_t>(mktime(&local)));
}

struct tm cDateTime::getTM(bool gmt) const {
  return breakDown(mTotalSecond, gmt);
}

int cDateTime::getYear(bool gmt) const { return getTM(gmt).tm_year + 1900; }
int cDateTime::getMonth(bool gmt) const { return getTM(gmt).tm_mon + 1; }
int cDateTime::getYearDay(bool gmt) const { return getTM(gmt).tm_yday + 1; }
int cDateTime::getMonthDay(bool gmt) const { return getTM(gmt).tm_mday; }
int cDateTime::getWeekday(bool gmt) const { return getTM(gmt).tm_wday; }
int cDateTime::getHour(bool gmt) const { return getTM(gmt).tm_hour; }
int cDateTime::getMinute(bool gmt) const { return getTM(gmt).tm_min; }
int cDateTime::getSecond(bool gmt) const { return getTM(gmt).tm_sec; }

template <class Change>
void cDateTime::changeField(bool gmt, Change change) {
  struct tm fields = getTM(gmt);
  change(fields);
  setTotalSecond(fields, gmt);
}

void cDateTime::setYear(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_year = value - 1900; });
}
void cDateTime::setMonth(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_mon = value - 1; });
}
void cDateTime::setYearDay(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_yday = value - 1; });
}
void cDateTime::setMonthDay(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_mday = value; });
}
void cDateTime::setWeekday(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_wday = value; });
}
void cDateTime::setHour(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_hour = value; });
}
void cDateTime::setMinute(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_min = value; });
}
void cDateTime::setSecond(int value, bool gmt) {
  changeField(gmt, [value](struct tm& f) { f.tm_sec = value; });
}

cDateTime cDateTime::operator+(const cDuration& duration) const {
  cDateTime result(*this);
  result += duration;
  return result;
}

cDateTime cDateTime::operator-(const cDuration& duration) const {
  cDateTime result(*this);
  result -= duration;
  return result;
}

cDateTime& cDateTime::operator+=(const cDuration& duration) {
  store(mTotalSecond + duration.getTotalSecond());
  return *this;
}

cDateTime& cDateTime::operator-=(const cDuration& duration) {
  store(mTotalSecond - duration.getTotalSecond());
  return *this;
}

cDuration cDateTime::operator-(const cDateTime& other) const { return cDuration(mTotalSecond - other.mTotalSecond); }
