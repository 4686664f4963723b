#pragma once
// The game clock: the device clock corrected by the offset between the server time of
// the last checked reply and the device time at that moment, with the day, stamina and
// reward arithmetic the controller offers on it. All calendar fields are UTC; the
// device clock is the engine's wall clock, so tests drive it by hand.

#include "framework/core/cDateTime.h"
#include "framework/core/cDuration.h"

class cGameClock {
 public:
  static constexpr int64_t kDay = 86400;

  // Runs on the device clock until the first synchronisation.
  cGameClock();

  // Keeps the server time and the device time now.
  void syncDate(const cDateTime& serverTime);
  cDateTime getCurrentDateTime() const;

  // The last and the next moment the game day turned, at `cutoffHour` o'clock UTC.
  cDateTime getPreviousCutoffDateTime(int cutoffHour) const;
  cDateTime getNextCutoffDateTime(int cutoffHour) const;
  // True when `date` belongs to an earlier game day than now.
  bool isCrossCutoffDateTime(const cDateTime& date, int cutoffHour) const;
  // Zero when a reward last taken at `lastTaken` is available again, else the time to
  // the next cut-off.
  cDuration getRewardRemainDuration(const cDateTime& lastTaken, int cutoffHour) const;

  // Until 00:00:00 UTC of the first day of the next month.
  cDuration getLeagueMonthlyResetRemainDuration() const;

  // Stamina of a player whose stamina is full again at `fullAt`: the maximum once that
  // has passed, else the maximum less one point per started recovery period.
  int getCurrentStamina(int maximum, int recoverSeconds, const cDateTime& fullAt) const;
  // Until the next point comes back; zero when full.
  cDuration getNextStaminDuration(int recoverSeconds, const cDateTime& fullAt) const;

  // Whole days from `created` to now, both cut to 00:00:00 UTC.
  int getDaysPlayed(const cDateTime& created) const;

 private:
  cDateTime _serverTime;
  cDateTime _localTime;
};
