#pragma once
// Value kinds of a database record beside the engine's String, Bool and Array:
// a number that keeps its integer and real readings, and a date-time.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "framework/core/cDateTime.h"

namespace engine {
class Dictionary;
}

class __Number final : public engine::Ref {
 public:
  static __Number* create(double value);
  explicit __Number(double value) : _real(value), _integer(engine::saturatingInt64(value)) {}

  double getDoubleValue() const { return _real; }
  // The truncation of the real value, held to int64's range (NaN reads 0).
  int64_t getIntValue() const { return _integer; }

 private:
  double _real;
  int64_t _integer;
};

class __DateTime final : public engine::Ref {
 public:
  // Wraps a copy of the moment (autoreleased).
  static __DateTime* create(const cDateTime& dateTime);
  // A backend date text, read as `parseBackendDate` reads it.
  static __DateTime* create(std::string_view backendText);
  explicit __DateTime(const cDateTime& dateTime) : _dateTime(dateTime) {}

  const cDateTime& getDateTime() const { return _dateTime; }
  int64_t getSeconds() const { return _dateTime.getTotalSecond(true); }
  // {"__type": "Date", "iso": "YYYY-MM-DDThh:mm:ss.000Z"}, autoreleased.
  engine::Dictionary* toParseObj() const;

 private:
  cDateTime _dateTime;
};

// The moment of exactly these UTC seconds (cDateTime reads 0 as "now").
cDateTime dateTimeFromSeconds(int64_t secondsSinceEpoch);
// A backend date text "YYYY-MM-DDThh:mm:ss..." read by character position as UTC
// fields; a field without digits reads as 0, whatever follows the seconds is ignored.
cDateTime parseBackendDate(std::string_view text);
// "YYYY-MM-DDThh:mm:ss.000Z" from the UTC fields.
std::string formatBackendDate(const cDateTime& dateTime);
