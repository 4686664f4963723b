#pragma once
// The turn timers and the disconnect countdowns of a battle, on one time base: the game
// clock, in whole seconds. The decision time-out is a deadline checked with the others,
// so the time-out and any countdown shown for it can never disagree.

#include <cstdint>
#include <string>

class BattleTurnTimers {
 public:
  static constexpr int64_t kDecisionSeconds = 60;
  static constexpr int64_t kSilenceGraceSeconds = 7;
  static constexpr int64_t kDisconnectAllowanceSeconds = 60;

  struct Check {
    bool opponentPanel = false;
    bool selfPanel = false;
    bool requestReconnect = false;
    bool selfLeaves = false;
    bool opponentLeaves = false;
    bool decisionTimeUp = false;  // once per turn
    std::string selfRemain;       // "%02d:%02d"
    std::string opponentRemain;
  };

  // Online modes (1, 2, 6) watch the other side; every mode with timers on runs the
  // decision time-out.
  void start(int battleMode, bool timersEnabled, int64_t now);
  bool enabled() const { return mEnabled; }

  void onTurnBegin(int64_t now, bool ownTurn);
  void onConfirmEndTurn(int64_t now);
  void onTurnEnd(int64_t now);
  void stopDecisionTimer() { mDecisionRunning = false; }
  void setSelfDisconnected(bool disconnected);
  // The player asked to reconnect (the reconnect button): the countdown shows "reconnecting"
  // and no second attempt is made for this disconnection.
  void requestReconnect() { mReconnectRequested = true; }
  bool isReconnectRequested() const { return mReconnectRequested; }
  bool isTimeUp() const { return mTimeUp; }
  int64_t getDecisionDeadline() const { return mDecisionDeadline; }
  int64_t getResponseDeadline() const { return mResponseDeadline; }
  // Seconds left of the decision time (0 when none runs).
  int64_t decisionRemaining(int64_t now) const;

  Check check(int64_t now, bool gameOverShown);

  static std::string formatRemain(int64_t seconds);

 private:
  int mMode = 0;
  bool mEnabled = false;
  bool mWatchesOpponent = false;
  int64_t mResponseDeadline = 0;
  int64_t mDecisionDeadline = 0;
  int64_t mLastCheck = 0;
  int64_t mOpponentSilentTime = 0;
  int64_t mSelfDisconnectedTime = 0;
  bool mSelfDisconnected = false;
  bool mReconnectRequested = false;
  bool mDecisionRunning = false;
  bool mTimeUp = false;
  bool mLeft = false;
};
