/*
 * Keeps three time limits in whole seconds: the own side's decision time, the silence allowed to
 * the opponent and the time either side may be away. The turn calls move the deadlines, and
 * check() compares them with the time it is given and answers what to show or do. It has to be
 * called repeatedly after start(), because away time is added up from the gaps between calls.
 */
#include "battle_view/scene/BattleTurnTimers.h"

#include <algorithm>
#include <cstdio>

void BattleTurnTimers::start(int battleMode, bool timersEnabled, int64_t now) {
  *this = BattleTurnTimers{};
  mMode = battleMode;
  mWatchesOpponent = battleMode == 1 || battleMode == 2 || battleMode == 6;
  mEnabled = timersEnabled || mWatchesOpponent;
  mResponseDeadline = now + 5;
  mLastCheck = now;
}

void BattleTurnTimers::onTurnBegin(int64_t now, bool ownTurn) {
  mResponseDeadline = now + kDecisionSeconds;
  mDecisionDeadline = now + kDecisionSeconds;
  mTimeUp = false;
  mDecisionRunning = mEnabled && ownTurn;
}

void BattleTurnTimers::onConfirmEndTurn(int64_t now) { mResponseDeadline = now + 10; }
void BattleTurnTimers::onTurnEnd(int64_t now) { mResponseDeadline = now + 2; }

void BattleTurnTimers::setSelfDisconnected(bool disconnected) {
  mSelfDisconnected = disconnected;
  mReconnectRequested = false;
}

int64_t BattleTurnTimers::decisionRemaining(int64_t now) const {
  return mDecisionRunning ? std::max<int64_t>(0, mDecisionDeadline - now) : 0;
}

std::string BattleTurnTimers::formatRemain(int64_t seconds) {
  // An overrun shows as zero: -3 gives "00:00", 125 gives "02:05".
  seconds = std::max<int64_t>(0, seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
  return text;
}

BattleTurnTimers::Check BattleTurnTimers::check(int64_t now, bool gameOverShown) {
  Check result;
  if (!mEnabled || gameOverShown) return result;
  if (mDecisionRunning && now >= mDecisionDeadline) {
    // Stopping the timer here makes the time-up a single report per turn.
    mDecisionRunning = false;
    mTimeUp = true;
    result.decisionTimeUp = true;
  }
  if (!mWatchesOpponent || mLeft) return result;
  // With a deadline of 100, silence begins at 107.
  const bool silent = now >= mResponseDeadline + kSilenceGraceSeconds;
  const int64_t elapsed = std::max<int64_t>(0, now - mLastCheck);
  result.opponentPanel = silent && !mSelfDisconnected && mMode != 2;
  // Read before the request below is made, so the panel first shows on the following check.
  result.selfPanel = mSelfDisconnected && mReconnectRequested;
  if (mSelfDisconnected && !mReconnectRequested) {
    mReconnectRequested = true;
    result.requestReconnect = true;
  }
  if (mSelfDisconnected) {
    mSelfDisconnectedTime += elapsed;
    result.selfRemain = formatRemain(kDisconnectAllowanceSeconds - mSelfDisconnectedTime);
    if (mSelfDisconnectedTime >= kDisconnectAllowanceSeconds) {
      result.opponentPanel = result.selfPanel = false;
      result.selfLeaves = true;
      mLeft = true;
    }
  } else if (silent) {
    // The total is kept across separate silences: 40 seconds and later 20 use up the allowance of
    // 60.
    mOpponentSilentTime += elapsed;
    result.opponentRemain = formatRemain(kDisconnectAllowanceSeconds - mOpponentSilentTime);
    if (mOpponentSilentTime >= kDisconnectAllowanceSeconds) {
      result.opponentPanel = result.selfPanel = false;
      result.opponentLeaves = true;
      mLeft = true;
    }
  }
  mLastCheck = now;
  return result;
}
