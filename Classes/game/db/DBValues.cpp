/*
 * Converts between backend date texts and cDateTime, and creates the autoreleased value objects
 * that records hold. Parsing reads fixed character positions into UTC fields and turns those into
 * seconds; formatting writes the UTC fields back in the same layout.
 */
#include "game/db/DBValues.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"

namespace {

// The leading decimal digits of text[from, from + length), 0 when there are none.
int field(std::string_view text, std::size_t from, std::size_t length) {
  int value = 0;
  // Stops at the first non-digit or at the end of the text, so a short text is never read past its
  // end: "07" gives 7 and "7x" also gives 7.
  for (std::size_t i = from; i < from + length && i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

cDateTime dateTimeFromSeconds(int64_t seconds) {
  cDateTime moment;
  moment.setTotalSecond(seconds, true);
  return moment;
}

cDateTime parseBackendDate(std::string_view text) {
  // struct tm counts years from 1900 and months from 0, so "2024-03-05T06:07:08" gives tm_year
  // 124, tm_mon 2 and tm_mday 5.
  struct tm fields {};
  fields.tm_year = field(text, 0, 4) - 1900;
  fields.tm_mon = field(text, 5, 2) - 1;
  fields.tm_mday = field(text, 8, 2);
  fields.tm_hour = field(text, 11, 2);
  fields.tm_min = field(text, 14, 2);
  fields.tm_sec = field(text, 17, 2);
  return dateTimeFromSeconds(cDateTime::utcFieldsToSeconds(fields));
}

std::string formatBackendDate(const cDateTime& dateTime) {
  // The milliseconds are a fixed "000", as only whole seconds are written.
  return engine::stringFormat("%04d-%02d-%02dT%02d:%02d:%02d.000Z", dateTime.getYear(true), dateTime.getMonth(true),
                              dateTime.getMonthDay(true), dateTime.getHour(true), dateTime.getMinute(true),
                              dateTime.getSecond(true));
}

__Number* __Number::create(double value) { return engine::autoreleased(new __Number(value)); }

__DateTime* __DateTime::create(const cDateTime& dateTime) { return engine::autoreleased(new __DateTime(dateTime)); }

__DateTime* __DateTime::create(std::string_view backendText) { return create(parseBackendDate(backendText)); }

engine::Dictionary* __DateTime::toParseObj() const {
  auto* object = engine::Dictionary::create();
  object->setString("__type", "Date");
  object->setString("iso", formatBackendDate(_dateTime));
  return object;
}
