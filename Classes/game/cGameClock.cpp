/*
 * Keeps two moments from the same sync, the server's and the device's, and gets the current time
 * by taking their difference off the device clock. The cut-off, reward, stamina and days-played
 * results all start from that corrected time, so they follow the server once syncDate has run. The
 * reward wait is built from the two cut-off methods, which split time at the same hour.
 */
#include "game/cGameClock.h"

#include <algorithm>

namespace {

cDateTime atHour(cDateTime moment, int hour) {
  moment.setHour(hour, true);
  moment.setMinute(0, true);
  moment.setSecond(0, true);
  return moment;
}

int64_t secondsUntil(const cDateTime& from, const cDateTime& to) { return (to - from).getTotalSecond(); }

}  // namespace

cGameClock::cGameClock() = default;

void cGameClock::syncDate(const cDateTime& serverTime) {
  _serverTime = serverTime;
  _localTime = cDateTime();
}

cDateTime cGameClock::getCurrentDateTime() const {
  const cDateTime deviceNow;
  return deviceNow - (_localTime - _serverTime);
}

cDateTime cGameClock::getPreviousCutoffDateTime(int cutoffHour) const {
  cDateTime now = getCurrentDateTime();
  // With a cut-off of 5, 03:00 goes back to yesterday's 05:00, while 05:00:00 sharp already counts
  // as today's. getNextCutoffDateTime uses the opposite test, so the two results lie one day
  // apart.
  if (now.getHour(true) < cutoffHour) now -= cDuration(kDay);
  return atHour(now, cutoffHour);
}

cDateTime cGameClock::getNextCutoffDateTime(int cutoffHour) const {
  cDateTime now = getCurrentDateTime();
  if (now.getHour(true) >= cutoffHour) now += cDuration(kDay);
  return atHour(now, cutoffHour);
}

bool cGameClock::isCrossCutoffDateTime(const cDateTime& date, int cutoffHour) const {
  return getPreviousCutoffDateTime(cutoffHour) > date;
}

cDuration cGameClock::getRewardRemainDuration(const cDateTime& lastTaken, int cutoffHour) const {
  if (isCrossCutoffDateTime(lastTaken, cutoffHour)) return cDuration(0);
  return getNextCutoffDateTime(cutoffHour) - getCurrentDateTime();
}

cDuration cGameClock::getLeagueMonthlyResetRemainDuration() const {
  const cDateTime now = getCurrentDateTime();
  struct tm fields {};
  fields.tm_year = now.getYear(true) - 1900;
  fields.tm_mon = now.getMonth(true);  // the next month; December carries into January
  fields.tm_mday = 1;
  cDateTime reset;
  reset.setTotalSecond(fields, true);
  return reset - now;
}

int cGameClock::getCurrentStamina(int maximum, int recoverSeconds, const cDateTime& fullAt) const {
  const int64_t remaining = secondsUntil(getCurrentDateTime(), fullAt);
  // Also keeps a zero period out of the division below.
  if (remaining <= 0 || recoverSeconds <= 0) return maximum;
  // A full-stamina date far ahead (a refill in debt, a wrong clock) never reads below empty.
  const int64_t missing = (remaining + recoverSeconds - 1) / recoverSeconds;
  // 601 seconds left at 300 a point round up to 3 missing points, so a maximum of 10 reads 7.
  return static_cast<int>(std::max<int64_t>(0, maximum - missing));
}

cDuration cGameClock::getNextStaminDuration(int recoverSeconds, const cDateTime& fullAt) const {
  const int64_t remaining = secondsUntil(getCurrentDateTime(), fullAt);
  if (remaining <= 0 || recoverSeconds <= 0) return cDuration(0);
  return cDuration(remaining % recoverSeconds);
}

int cGameClock::getDaysPlayed(const cDateTime& created) const {
  // Cutting both ends first counts calendar days: created at 23:50 and read at 00:10 the next day
  // gives 1.
  const int64_t today = atHour(getCurrentDateTime(), 0).getTotalSecond(true);
  const int64_t first = atHour(created, 0).getTotalSecond(true);
  return static_cast<int>((today - first) / kDay);
}
