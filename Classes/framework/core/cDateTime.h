#pragma once
// A point in time as seconds since 1970-01-01 00:00:00 UTC (64-bit: no 2038 limit),
// with the two display strings rebuilt whenever the seconds change. "Now" comes from the
// engine's wall clock, so tests can fix it.

#include <cstdint>
#include <ctime>
#include <string>

#include "framework/core/cDuration.h"

class cDateTime {
 public:
  // The current time.
  cDateTime();
  // Those UTC seconds; 0 means the current time.
  explicit cDateTime(int64_t seconds);
  cDateTime(const cDateTime& other);
  virtual ~cDateTime() = default;
  cDateTime& operator=(const cDateTime& other);

  // The stored UTC seconds (gmt) or those plus the device's current UTC offset.
  int64_t getTotalSecond(bool gmt) const;
  // Stores the seconds (gmt) or the seconds minus the device's current UTC offset.
  void setTotalSecond(int64_t seconds, bool gmt);
  // From UTC fields (gmt) or local fields.
  void setTotalSecond(const struct tm& fields, bool gmt);

  int getYear(bool gmt) const;
  int getMonth(bool gmt) const;     // 1 to 12
  int getYearDay(bool gmt) const;   // 1 to 366
  int getMonthDay(bool gmt) const;  // 1 to 31
  int getWeekday(bool gmt) const;   // 0 = Sunday
  int getHour(bool gmt) const;
  int getMinute(bool gmt) const;
  int getSecond(bool gmt) const;
  struct tm getTM(bool gmt) const;

  // Each replaces one field of the UTC or local time and converts back. The conversion
  // reads year, month, day, hour, minute and second only, so setYearDay and setWeekday
  // leave the time as it is.
  void setYear(int value, bool gmt);
  void setMonth(int value, bool gmt);  // 1 to 12
  void setYearDay(int value, bool gmt);
  void setMonthDay(int value, bool gmt);
  void setWeekday(int value, bool gmt);
  void setHour(int value, bool gmt);
  void setMinute(int value, bool gmt);
  void setSecond(int value, bool gmt);

  const std::string& getLocalDateTimeStr() const { return mLocalStr; }
  const std::string& getGMTDateTimeStr() const { return mGMTStr; }

  cDateTime operator+(const cDuration& duration) const;
  cDateTime operator-(const cDuration& duration) const;
  cDateTime& operator+=(const cDuration& duration);
  cDateTime& operator-=(const cDuration& duration);
  cDuration operator-(const cDateTime& other) const;
  friend bool operator==(const cDateTime& a, const cDateTime& b) { return a.mTotalSecond == b.mTotalSecond; }
  friend auto operator<=>(const cDateTime& a, const cDateTime& b) { return a.mTotalSecond <=> b.mTotalSecond; }

  // Subtract or add the device's current UTC offset.
  static int64_t localTimeToGMTime(int64_t seconds);
  static int64_t gmTimeToLocalTime(int64_t seconds);
  // UTC fields to seconds, by the calendar (no time-zone data involved).
  static int64_t utcFieldsToSeconds(const struct tm& fields);
  // The device's UTC offset in seconds at the present moment (east positive).
  static int64_t currentUtcOffset();

 private:
  void store(int64_t seconds);
  template <class Change>
  void changeField(bool gmt, Change change);

  int64_t mTotalSecond = 0;
  std::string mLocalStr;
  std::string mGMTStr;
};
