#pragma once
// The value forms of screen-description XML: booleans, numbers, colours, data
// references ("@key") and localized text references ("#KEY@bundle").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Color.h"

namespace tinyxml2 {
class XMLElement;
}

namespace xmlvalues {

// Limits of the format, checked where content enters.
constexpr std::size_t kMaxDataLength = 127;
constexpr std::size_t kMaxTextValueLength = 127;
constexpr std::size_t kMaxBundleNameLength = 31;
constexpr std::size_t kMaxSplitLength = 1023;

// "true"/"TRUE", "false"/"FALSE" or an integer (non-zero is true).
std::optional<bool> parseBool(std::string_view text);
// The leading number of the text.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// "0xAARRGGBB" (six digits leave alpha 0) or "r,g,b[,a]" (alpha 255 when omitted).
std::optional<engine::Color4B> parseColor(std::string_view text);
// Numbers separated by ',' (empty parts dropped); nothing past the length limit.
std::vector<float> parseFloatList(std::string_view text);
std::vector<std::string> splitList(std::string_view text);

// Resolves "@key" through the data values: first "<component>.<key>", then the key; the
// value itself when neither exists or it is not a reference.
std::string resolveDataReference(const std::string& value, const std::string& componentName);
// "#KEY" or "#KEY@bundle" gives the text (bundle "userInterface" by default); any other
// value stands as it is. A reference to a missing text shows the reference itself.
std::string resolveTextReference(const std::string& value);

// Whether an attribute's "@key" value names a data value: every attribute does but these
// (and the `image` element's "image" and "texture", which its parser reads raw).
bool acceptsDataReference(std::string_view attribute);

// Attribute readers with the data-reference rule applied.
class Attributes {
 public:
  Attributes(const tinyxml2::XMLElement& element, const std::string& componentName)
      : mElement(element), mComponent(componentName) {}

  bool has(const char* name) const;
  // Raw text, no reference resolution.
  std::optional<std::string> raw(const char* name) const;
  // Text with a data reference resolved when the attribute accepts one.
  std::optional<std::string> text(const char* name) const;
  float getFloat(const char* name, float fallback) const;
  int getInt(const char* name, int fallback) const;
  bool getBool(const char* name, bool fallback) const;
  // The XML library's forms ("true", "false", "1", "0") for load/disabled/alias/bounce.
  bool getXmlBool(const char* name, bool fallback) const;
  std::optional<engine::Color4B> getColor(const char* name) const;

 private:
  const tinyxml2::XMLElement& mElement;
  const std::string& mComponent;
};

}  // namespace xmlvalues
