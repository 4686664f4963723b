#pragma once
// Reader for the XML property-list format that sprite sheets and animations come in.
// Only what those files use: dict, array, key, string, integer, real, true, false, date
// and data (the last two kept as text). Keys and strings are kept verbatim, entity
// references decoded, whitespace untouched, so frame names with spaces survive.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PlistValue;
using PlistArray = std::vector<PlistValue>;
// Dictionaries keep the file's order; look-ups are linear, which is fine for sheet sizes.
using PlistDict = std::vector<std::pair<std::string, PlistValue>>;

class PlistValue {
 public:
  using Storage = std::variant<std::monostate, std::string, int64_t, double, bool, std::shared_ptr<PlistArray>,
                               std::shared_ptr<PlistDict>>;

  PlistValue() = default;
  explicit PlistValue(Storage storage) : _storage(std::move(storage)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(_storage); }
  bool isString() const { return std::holds_alternative<std::string>(_storage); }
  bool isDict() const { return std::holds_alternative<std::shared_ptr<PlistDict>>(_storage); }
  bool isArray() const { return std::holds_alternative<std::shared_ptr<PlistArray>>(_storage); }

  // Conversions are lenient, as the sheet tools are: a number written as a string reads
  // as that number, and a missing value reads as the fallback.
  std::string asString(std::string fallback = {}) const;
  double asDouble(double fallback = 0.0) const;
  int64_t asInt(int64_t fallback = 0) const;
  bool asBool(bool fallback = false) const;

  // Null when the value is not a dictionary or array.
  const PlistDict* dict() const;
  const PlistArray* array() const;
  // The entry of that key in a dictionary, or null.
  const PlistValue* find(std::string_view key) const;

 private:
  Storage _storage;
};

struct PlistParseResult {
  PlistValue root;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

PlistParseResult parsePlist(std::string_view text);

// Parses the sheet tools' "{1,2}" and "{{1,2},{3,4}}" strings into their numbers, in order.
// Returns false when the text holds fewer than `count` numbers.
bool parseBracedNumbers(std::string_view text, float* out, int count);

}  // namespace engine
