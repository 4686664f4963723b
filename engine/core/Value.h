#pragma once
// The engine's scalar value objects, reference counted so that they can sit in an Array
// or a Dictionary. `create` returns an autoreleased object, like every engine `create`.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class String final : public Ref {
 public:
  static String* create(std::string_view text);
  static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  explicit String(const std::string& text) : _text(text) {}
  explicit String(std::string&& text) : _text(std::move(text)) {}

  const std::string& getString() const { return _text; }
  const char* getCString() const { return _text.c_str(); }
  std::size_t length() const { return _text.size(); }
  void setString(std::string text) { _text = std::move(text); }

  // Leading number of the text, 0 when there is none (like the C conversions).
  int intValue() const;
  int64_t int64Value() const;
  float floatValue() const;
  double doubleValue() const;
  // "true"/"yes"/non-zero number read as true; empty, "0", "false", "no" as false.
  bool boolValue() const;

 private:
  std::string _text;
};

class Integer final : public Ref {
 public:
  static Integer* create(int64_t value);
  explicit Integer(int64_t value) : _value(value) {}
  int64_t getValue() const { return _value; }
  int intValue() const { return static_cast<int>(_value); }

 private:
  int64_t _value;
};

class Float final : public Ref {
 public:
  static Float* create(float value);
  explicit Float(float value) : _value(value) {}
  float getValue() const { return _value; }

 private:
  float _value;
};

class Double final : public Ref {
 public:
  static Double* create(double value);
  explicit Double(double value) : _value(value) {}
  double getValue() const { return _value; }

 private:
  double _value;
};

class Bool final : public Ref {
 public:
  static Bool* create(bool value);
  explicit Bool(bool value) : _value(value) {}
  bool getValue() const { return _value; }

 private:
  bool _value;
};

// The placeholder for "nothing" where a container needs an object (JSON null).
// One shared instance, never freed.
// JSON's null. Readers make one per value like any other value: the shared instance's count
// is not atomic, and replies are read on more than one thread.
class Null final : public Ref {
 public:
  Null() = default;
  static Null* getInstance();
};

// Reads of a value of any numeric kind (Integer, Float, Double, Bool, and String by its
// leading number); `fallback` when the object is null or of another kind.
int64_t toInt64(const Ref* object, int64_t fallback = 0);
double toDouble(const Ref* object, double fallback = 0.0);
bool toBool(const Ref* object, bool fallback = false);
// Text of a String, or of a number written the way JSON writes it; `fallback` otherwise.
std::string toText(const Ref* object, std::string_view fallback = {});

// Deep comparison of two value trees: same kinds, same values, same order.
bool valuesEqual(const Ref* a, const Ref* b);

}  // namespace engine
