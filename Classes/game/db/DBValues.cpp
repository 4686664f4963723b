#include "game/db/DBValues.h"

#include <cstdio>

#include "engine/core/Dictionary.h"

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

void civilFromDays(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

// The leading decimal digits of text[from, from + length), 0 when there are none.
int field(std::string_view text, std::size_t from, std::size_t length) {
  int value = 0;
  for (std::size_t i = from; i < from + length && i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

namespace backend_date {

int64_t parseSeconds(std::string_view text) {
  const int year = field(text, 0, 4);
  const int month = field(text, 5, 2);
  const int day = field(text, 8, 2);
  const int hour = field(text, 11, 2);
  const int minute = field(text, 14, 2);
  const int second = field(text, 17, 2);
  // Out-of-range fields carry over the way the C calendar functions normalise them.
  const int64_t monthIndex = static_cast<int64_t>(year) * 12 + (month - 1);
  const int64_t normalisedYear = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
  const unsigned normalisedMonth = static_cast<unsigned>(monthIndex - normalisedYear * 12) + 1;
  const int64_t days = daysFromCivil(normalisedYear, normalisedMonth, 1) + (day - 1);
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::string formatIso(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t inDay = seconds - days * 86400;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  civilFromDays(days, year, month, day);
  char text[64];
  std::snprintf(text, sizeof(text), "%04lld-%02u-%02uT%02d:%02d:%02d.000Z", static_cast<long long>(year),
                month, day, static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                static_cast<int>(inDay % 60));
  return text;
}

}  // namespace backend_date

__Number* __Number::create(double value) {
  return static_cast<__Number*>((new __Number(value))->autorelease());
}

__DateTime* __DateTime::create(int64_t seconds) {
  return static_cast<__DateTime*>((new __DateTime(seconds))->autorelease());
}

__DateTime* __DateTime::create(std::string_view backendText) {
  return create(backend_date::parseSeconds(backendText));
}

engine::Dictionary* __DateTime::toParseObj() const {
  auto* object = engine::Dictionary::create();
  object->setString("__type", "Date");
  object->setString("iso", backend_date::formatIso(_seconds));
  return object;
}
