#pragma once
// Value kinds of a database record beside the engine's String, Bool and Array:
// a number that keeps its integer and real readings, and a date-time in whole seconds.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Dictionary;
}

class __Number final : public engine::Ref {
 public:
  static __Number* create(double value);
  explicit __Number(double value) : _real(value), _integer(static_cast<int64_t>(value)) {}

  double getDoubleValue() const { return _real; }
  // The truncation of the real value.
  int64_t getIntValue() const { return _integer; }

 private:
  double _real;
  int64_t _integer;
};

class __DateTime final : public engine::Ref {
 public:
  // A copy of a moment, in whole seconds since the epoch (UTC).
  static __DateTime* create(int64_t secondsSinceEpoch);
  // A backend date text "YYYY-MM-DDThh:mm:ss..." read by character position, UTC.
  static __DateTime* create(std::string_view backendText);
  explicit __DateTime(int64_t seconds) : _seconds(seconds) {}

  int64_t getSeconds() const { return _seconds; }
  // {"__type": "Date", "iso": "YYYY-MM-DDThh:mm:ss.000Z"}, autoreleased.
  engine::Dictionary* toParseObj() const;

 private:
  int64_t _seconds;
};

// Calendar conversions of the backend's date texts, all in UTC.
namespace backend_date {
// Fields read by character position; a field without digits reads as 0.
int64_t parseSeconds(std::string_view text);
std::string formatIso(int64_t secondsSinceEpoch);
}  // namespace backend_date
