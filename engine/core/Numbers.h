#pragma once
// Conversions of outside numbers that C++ leaves undefined when they do not fit.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The double truncated towards zero and held to int64's range; NaN gives `nanValue`.
// A plain cast of 2^63 or more (a JSON "count" of 9.3e18, say) is undefined.
inline int64_t saturatingInt64(double value, int64_t nanValue = 0) {
  if (std::isnan(value)) return nanValue;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (value >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (value < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// The same for int.
inline int saturatingInt(double value, int nanValue = 0) {
  if (std::isnan(value)) return nanValue;
  if (value >= 2147483648.0) return std::numeric_limits<int>::max();
  if (value <= -2147483649.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace engine
