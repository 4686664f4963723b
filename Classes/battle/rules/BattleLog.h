#pragma once
// The battle rules' log. Off unless switched on: a computer player resolves thousands of
// simulated cards per turn, and formatting their lines would dominate its thinking time.

#include <atomic>

namespace BattleLog {

void setEnabled(bool on);
inline std::atomic<bool>& enabledFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}
inline bool enabled() { return enabledFlag().load(std::memory_order_relaxed); }

void write(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace BattleLog

#define BLOG(...)                                            \
  do {                                                       \
    if (BattleLog::enabled()) BattleLog::write(__VA_ARGS__); \
  } while (0)
