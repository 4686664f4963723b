#include "battle/rules/ProtectedInt.h"

#include <atomic>
#include <chrono>
#include <random>

#include "engine/core/Log.h"

// The lowest priority number a program may use: made before every object of default priority.
__attribute__((init_priority(101))) const ProtectedInt::Key ProtectedInt::sKey;

ProtectedInt::Key::Key() : value(makeKey()) {}

std::uint32_t ProtectedInt::makeKey() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return device() ^ static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32);
}

int ProtectedInt::tampered(int value) const {
  static std::atomic<bool> reported{false};
  if (!reported.exchange(true)) engine::logMessage(engine::LogLevel::Warning, "Battle", "a protected value was edited");
  return value;
}
