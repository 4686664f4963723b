/*
 * Implements the boxed value types, their lenient conversions and deep comparison. The create
 * functions hand out autoreleased objects, so a caller that keeps one must retain it. The to...
 * functions try each kind by dynamic_cast, which yields null for a null object, so null and
 * unsuitable kinds both end at the fallback. valuesEqual recurses through Array and Dictionary
 * and, unlike the conversions, does not mix kinds.
 */
#include "engine/core/Value.h"

#include <strings.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Array.h"
#include "engine/core/Autorelease.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Numbers.h"

namespace engine {

String* String::create(std::string_view text) { return autoreleased(new String(std::string(text))); }

String* String::createWithFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = stringFormatV(format, args);
  va_end(args);
  return create(text);
}

int String::intValue() const { return static_cast<int>(std::strtol(_text.c_str(), nullptr, 10)); }
int64_t String::int64Value() const { return std::strtoll(_text.c_str(), nullptr, 10); }
float String::floatValue() const { return std::strtof(_text.c_str(), nullptr); }
double String::doubleValue() const { return std::strtod(_text.c_str(), nullptr); }

bool String::boolValue() const {
  const char* text = _text.c_str();
  if (_text.empty() || strcasecmp(text, "false") == 0 || strcasecmp(text, "no") == 0) return false;
  if (strcasecmp(text, "true") == 0 || strcasecmp(text, "yes") == 0) return true;
  // Other text counts as a number: "0" and "0.0" are false, "0.5" is true, and a word such as "on"
  // parses as 0 and is false.
  return doubleValue() != 0.0;
}

Integer* Integer::create(int64_t value) { return autoreleased(new Integer(value)); }

Float* Float::create(float value) { return autoreleased(new Float(value)); }

Double* Double::create(double value) { return autoreleased(new Double(value)); }

Bool* Bool::create(bool value) { return autoreleased(new Bool(value)); }

// The creator's reference is never given up, so balanced retains and releases by containers cannot
// bring the count to zero.
Null* Null::getInstance() {
  // Leaked on purpose: it must outlive every container that holds it.
  static Null* instance = new Null();
  return instance;
}

int64_t toInt64(const Ref* object, int64_t fallback) {
  if (auto* v = dynamic_cast<const Integer*>(object)) return v->getValue();
  if (auto* v = dynamic_cast<const Double*>(object)) {
    // NaN and infinity have no integer value and give the fallback. A plain cast of a finite
    // double outside the int64_t range would be undefined behaviour, hence the helper.
    return std::isfinite(v->getValue()) ? saturatingInt64(v->getValue()) : fallback;
  }
  if (auto* v = dynamic_cast<const Float*>(object)) {
    return std::isfinite(v->getValue()) ? saturatingInt64(v->getValue()) : fallback;
  }
  if (auto* v = dynamic_cast<const Bool*>(object)) return v->getValue() ? 1 : 0;
  if (auto* v = dynamic_cast<const String*>(object)) {
    char* end = nullptr;
    const long long number = std::strtoll(v->getCString(), &end, 10);
    // strtoll leaves `end` at the start when it finds no number, which tells "px" (fallback) from
    // "0" (0). "3.9" gives 3, and numbers out of range clamp to the limits of long long.
    return end == v->getCString() ? fallback : number;
  }
  return fallback;
}

double toDouble(const Ref* object, double fallback) {
  if (auto* v = dynamic_cast<const Double*>(object)) return v->getValue();
  if (auto* v = dynamic_cast<const Float*>(object)) return v->getValue();
  // Integers beyond 2^53 in magnitude may be rounded, as a double has 53 bits of precision.
  if (auto* v = dynamic_cast<const Integer*>(object)) return static_cast<double>(v->getValue());
  if (auto* v = dynamic_cast<const Bool*>(object)) return v->getValue() ? 1.0 : 0.0;
  if (auto* v = dynamic_cast<const String*>(object)) {
    char* end = nullptr;
    const double number = std::strtod(v->getCString(), &end);
    return end == v->getCString() ? fallback : number;
  }
  return fallback;
}

bool toBool(const Ref* object, bool fallback) {
  if (auto* v = dynamic_cast<const Bool*>(object)) return v->getValue();
  // A String is decided by boolValue alone, so empty or unknown text gives false, not the
  // fallback.
  if (auto* v = dynamic_cast<const String*>(object)) return v->boolValue();
  if (dynamic_cast<const Integer*>(object) || dynamic_cast<const Double*>(object) ||
      dynamic_cast<const Float*>(object)) {
    return toDouble(object) != 0.0;
  }
  return fallback;
}

std::string toText(const Ref* object, std::string_view fallback) {
  if (auto* v = dynamic_cast<const String*>(object)) return v->getString();
  if (auto* v = dynamic_cast<const Integer*>(object)) return std::to_string(v->getValue());
  if (auto* v = dynamic_cast<const Bool*>(object)) return v->getValue() ? "true" : "false";
  if (dynamic_cast<const Double*>(object) || dynamic_cast<const Float*>(object)) {
    // The longest %.17g result, such as -1.7976931348623157e+308, takes 24 characters plus the
    // terminator.
    char buffer[32];
    const bool isFloat = dynamic_cast<const Float*>(object) != nullptr;
    // 9 significant digits are enough to read the same float back, and 17 the same double. A Float
    // of 0.1 prints as 0.100000001; 17 digits would show more of its rounding error.
    std::snprintf(buffer, sizeof buffer, isFloat ? "%.9g" : "%.17g", toDouble(object));
    return buffer;
  }
  return std::string(fallback);
}

// Kinds must match: Integer 1 and Double 1.0 are unequal. The identity test comes first, so two
// nulls are equal, and so is a NaN object with itself, while two separate NaN objects are not.
bool valuesEqual(const Ref* a, const Ref* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (auto* x = dynamic_cast<const String*>(a)) {
    auto* y = dynamic_cast<const String*>(b);
    return y && x->getString() == y->getString();
  }
  if (auto* x = dynamic_cast<const Integer*>(a)) {
    auto* y = dynamic_cast<const Integer*>(b);
    return y && x->getValue() == y->getValue();
  }
  if (auto* x = dynamic_cast<const Float*>(a)) {
    auto* y = dynamic_cast<const Float*>(b);
    return y && x->getValue() == y->getValue();
  }
  if (auto* x = dynamic_cast<const Double*>(a)) {
    auto* y = dynamic_cast<const Double*>(b);
    return y && x->getValue() == y->getValue();
  }
  if (auto* x = dynamic_cast<const Bool*>(a)) {
    auto* y = dynamic_cast<const Bool*>(b);
    return y && x->getValue() == y->getValue();
  }
  if (dynamic_cast<const Null*>(a)) return dynamic_cast<const Null*>(b) != nullptr;
  if (auto* x = dynamic_cast<const Array*>(a)) {
    auto* y = dynamic_cast<const Array*>(b);
    // With equal counts, each index below is valid in both arrays.
    if (!y || x->count() != y->count()) return false;
    for (std::size_t i = 0; i < x->count(); ++i) {
      if (!valuesEqual(x->objectAtIndex(i), y->objectAtIndex(i))) return false;
    }
    return true;
  }
  if (auto* x = dynamic_cast<const Dictionary*>(a)) {
    auto* y = dynamic_cast<const Dictionary*>(b);
    if (!y || x->count() != y->count()) return false;
    // Walks y in step with x, pairing entries by position rather than looking keys up. The count
    // check above keeps `other` from running past the end.
    auto other = y->begin();
    for (const auto& entry : *x) {
      if (!(entry.key == other->key) || !valuesEqual(entry.value.get(), other->value.get())) return false;
      ++other;
    }
    return true;
  }
  return false;  // different objects of a kind that is not a value
}

}  // namespace engine
