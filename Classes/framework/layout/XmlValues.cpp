/*
 * Turns attribute text into booleans, numbers, colours and lists, reporting unreadable scalars and
 * colours as an empty optional. Apart from getXmlBool, the typed getters of Attributes fetch the
 * raw text, replace an "@key" reference where the attribute accepts one, and pass the result to
 * the matching parser. A missing attribute and unreadable text end the same way, in the caller's
 * fallback or in no colour. Localized "#KEY" references are a separate step that the getters do
 * not take. Attributes holds references to its element and component name, so both must outlive
 * it.
 */
#include "framework/layout/XmlValues.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"

namespace xmlvalues {

// The words are matched exactly, so "True" goes on to parseInt and yields nothing. As parseInt
// stops at the dot, "0.5" reads as 0 and gives false.
std::optional<bool> parseBool(std::string_view text) {
  if (text == "true" || text == "TRUE") return true;
  if (text == "false" || text == "FALSE") return false;
  if (const auto number = parseInt(text)) return *number != 0;
  return std::nullopt;
}

// Leading blanks and a sign are taken, reading stops at the first other character, and
// an integer beyond int is held to its range (scanf would leave it undefined).
std::optional<int> parseInt(std::string_view text) {
  // A string_view need not end in a null character, which strtoll relies on to stop, hence the
  // copy.
  const std::string copy(text);
  char* end = nullptr;
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  // An end pointer that has not moved means no digits were found, which tells "abc" from a real
  // "0"; "12px" still gives 12.
  if (end == copy.c_str()) return std::nullopt;
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<float> parseFloat(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  if (end == copy.c_str()) return std::nullopt;
  return value;
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> parts;
  if (text.size() > kMaxSplitLength) text = text.substr(0, kMaxSplitLength);
  std::size_t start = 0;
  // After a trailing comma start equals the size; find and substr accept that position, and the
  // empty last part is dropped.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const auto part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!part.empty()) parts.emplace_back(part);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

std::vector<float> parseFloatList(std::string_view text) {
  std::vector<float> numbers;
  // An unreadable part counts as 0 so that later numbers keep their place: "1,x,3" gives 1, 0, 3,
  // whereas "1,,3" gives just 1, 3.
  for (const auto& part : splitList(text)) numbers.push_back(parseFloat(part).value_or(0.0f));
  return numbers;
}

std::optional<engine::Color4B> parseColor(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) {
    const std::string digits(text.substr(2));
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // The whole text must be hexadecimal, unlike the number parsers, which accept trailing
    // characters.
    if (*end != '\0') return std::nullopt;
    // Each cast keeps the low eight bits of the shifted value: "0x80FF4000" gives red 255, green
    // 64, blue 0 and alpha 128.
    return engine::Color4B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24));
  }
  const auto parts = splitList(text);
  if (parts.size() < 3) return std::nullopt;
  auto component = [&](std::size_t i) {
    const int value = parseInt(parts[i]).value_or(0);
    // Clamping comes before the cast, which would otherwise wrap 300 to 44.
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
  };
  return engine::Color4B(component(0), component(1), component(2), parts.size() > 3 ? component(3) : 255);
}

std::string resolveDataReference(const std::string& value, const std::string& componentName) {
  if (value.empty() || value[0] != '@') return value;
  const std::string key = value.substr(1);
  auto* values = KeyValManager::Singleton();
  if (!componentName.empty()) {
    // For component "Shop", "@gold" tries "Shop.gold" before "gold", so a component can override a
    // shared value. The value found is returned as it is, even if it starts with '@' itself.
    if (const KeyValPair* pair = values->get(componentName + "." + key)) return pair->getVal();
  }
  if (const KeyValPair* pair = values->get(key)) return pair->getVal();
  return value;
}

std::string resolveTextReference(const std::string& value) {
  if (value.empty() || value[0] != '#') return value;
  std::string key = value.substr(1);
  std::string bundle = "userInterface";
  const auto at = key.find('@');
  if (at != std::string::npos) {
    // The bundle is copied out before the key is cut at the '@': "#TITLE@shop" becomes key "TITLE"
    // in bundle "shop".
    bundle = key.substr(at + 1);
    key.resize(at);
    if (bundle.size() > kMaxBundleNameLength) return value;
  }
  auto* localization = cLocalization::sharedLocalization();
  if (!localization->hasText(bundle, key)) return value;
  return localization->getText(bundle, key);
}

bool acceptsDataReference(std::string_view attribute) {
  static constexpr std::string_view kLiteral[] = {"z",      "tag",     "load",   "disabled",    "alias",
                                                  "bounce", "outline", "anchor", "mask-anchor", "data",
                                                  "value",  "align",   "file",   "key",         "val"};
  return std::find(std::begin(kLiteral), std::end(kLiteral), attribute) == std::end(kLiteral);
}

bool Attributes::has(const char* name) const { return mElement.Attribute(name) != nullptr; }

std::optional<std::string> Attributes::raw(const char* name) const {
  const char* value = mElement.Attribute(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> Attributes::text(const char* name) const {
  auto value = raw(name);
  // For an attribute that takes no data reference, "@key" stays literal, so a numeric getter finds
  // no number in it and answers its fallback.
  if (!value || !acceptsDataReference(name)) return value;
  return resolveDataReference(*value, mComponent);
}

float Attributes::getFloat(const char* name, float fallback) const {
  const auto value = text(name);
  return value ? parseFloat(*value).value_or(fallback) : fallback;
}

int Attributes::getInt(const char* name, int fallback) const {
  const auto value = text(name);
  return value ? parseInt(*value).value_or(fallback) : fallback;
}

bool Attributes::getBool(const char* name, bool fallback) const {
  const auto value = text(name);
  return value ? parseBool(*value).value_or(fallback) : fallback;
}

bool Attributes::getXmlBool(const char* name, bool fallback) const {
  bool value = fallback;
  // Reads the element directly, so a data reference is never resolved here and counts as
  // unreadable, giving the fallback.
  return mElement.QueryBoolAttribute(name, &value) == tinyxml2::XML_SUCCESS ? value : fallback;
}

std::optional<engine::Color4B> Attributes::getColor(const char* name) const {
  const auto value = text(name);
  return value ? parseColor(*value) : std::nullopt;
}

}  // namespace xmlvalues
