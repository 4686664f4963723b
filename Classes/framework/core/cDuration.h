#pragma once
// A signed span of whole seconds. Seconds are 64-bit, like cDateTime's.

#include <cstdint>

class cDuration {
 public:
  cDuration() = default;
  cDuration(int64_t seconds) : mTotalSecond(seconds) {}
  virtual ~cDuration() = default;
  cDuration(const cDuration&) = default;
  cDuration& operator=(const cDuration&) = default;

  int64_t getTotalSecond() const { return mTotalSecond; }
  int64_t getDay() const { return mTotalSecond / 86400; }
  int getHour() const { return static_cast<int>(mTotalSecond % 86400 / 3600); }
  int getMinute() const { return static_cast<int>(mTotalSecond % 3600 / 60); }
  int getSecond() const { return static_cast<int>(mTotalSecond % 60); }
  int64_t getTotalHour() const { return mTotalSecond / 3600; }
  int64_t getTotalMinute() const { return mTotalSecond / 60; }

  static int64_t getSecOfDay(int64_t days) { return days * 86400; }
  static int64_t getSecOfHour(int64_t hours) { return hours * 3600; }
  static int64_t getSecOfMinute(int64_t minutes) { return minutes * 60; }

  cDuration operator+(const cDuration& other) const { return cDuration(mTotalSecond + other.mTotalSecond); }
  cDuration operator-(const cDuration& other) const { return cDuration(mTotalSecond - other.mTotalSecond); }
  cDuration& operator+=(const cDuration& other) {
    mTotalSecond += other.mTotalSecond;
    return *this;
  }
  cDuration& operator-=(const cDuration& other) {
    mTotalSecond -= other.mTotalSecond;
    return *this;
  }
  friend bool operator==(const cDuration& a, const cDuration& b) { return a.mTotalSecond == b.mTotalSecond; }
  friend auto operator<=>(const cDuration& a, const cDuration& b) { return a.mTotalSecond <=> b.mTotalSecond; }

 private:
  int64_t mTotalSecond = 0;
};
