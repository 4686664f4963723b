/*
 * Records values and log lines for crash reports through one shared reporter. sharedCrashlytics
 * hands out the installed reporter, or builds the desktop one when there is none; log formats its
 * arguments and passes the finished line to logLine. In the desktop reporter each setter turns its
 * value into text under its key, replacing the earlier text, and integers are also kept as numbers
 * for getIntValue.
 */
#include "framework/services/CrashlyticsUtils.h"

#include <cstdarg>

#include "engine/core/Format.h"

namespace {

// A function-local static, so it is ready even for callers that run during static initialisation.
std::unique_ptr<CrashlyticsUtils>& installed() {
  static std::unique_ptr<CrashlyticsUtils> reporter;
  return reporter;
}

std::string textOf(const std::string& value) { return value; }
std::string textOf(int value) { return std::to_string(value); }
std::string textOf(bool value) { return value ? "true" : "false"; }
// Keeps at most six significant digits: 0.5 stays 0.5, and 1234567 becomes 1.23457e+06.
std::string textOf(float value) { return engine::stringFormat("%g", static_cast<double>(value)); }

// "a, b, c" for a list, "k: v, k: v" for a map, in the container's order.
template <class Container>
std::string listText(const Container& values) {
  std::string text;
  for (const auto& value : values) {
    if (!text.empty()) text += ", ";
    // Elements with a first member are map pairs. A map from 10 to true and 2 to false gives "2:
    // false, 10: true", as std::map runs in key order.
    if constexpr (requires { value.first; }) {
      text += textOf(value.first) + ": " + textOf(value.second);
    } else {
      // The cast turns the proxy that vector<bool> may yield into a plain bool, so that the
      // true/false overload is chosen.
      text += textOf(static_cast<typename Container::value_type>(value));
    }
  }
  return text;
}

}  // namespace

CrashlyticsUtils* CrashlyticsUtils::sharedCrashlytics() {
  if (!installed()) installed() = std::make_unique<DesktopCrashlytics>();
  return installed().get();
}

// Takes ownership and destroys the earlier reporter, so a pointer from sharedCrashlytics must not
// be kept across this call. Installing null brings a desktop reporter back on the next request.
void CrashlyticsUtils::install(std::unique_ptr<CrashlyticsUtils> reporter) { installed() = std::move(reporter); }

void CrashlyticsUtils::log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string line = engine::stringFormatV(format, arguments);
  va_end(arguments);
  logLine(line);
}

void DesktopCrashlytics::setIntValue(const std::string& key, int value) {
  mIntegers[key] = value;
  mTexts[key] = textOf(value);
}
void DesktopCrashlytics::setBoolValue(const std::string& key, bool value) { mTexts[key] = textOf(value); }
void DesktopCrashlytics::setFloatValue(const std::string& key, float value) { mTexts[key] = textOf(value); }
// An empty list is stored as an empty text, which is also what getStringValue answers for an
// unknown key.
void DesktopCrashlytics::setVectorValue(const std::string& key, const std::vector<std::string>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setVectorValue(const std::string& key, const std::vector<int>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setVectorValue(const std::string& key, const std::vector<bool>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setVectorValue(const std::string& key, const std::vector<float>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<std::string, std::string>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<std::string, int>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<std::string, bool>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<std::string, float>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<int, std::string>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<int, int>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<int, bool>& values) {
  mTexts[key] = listText(values);
}
void DesktopCrashlytics::setMapValue(const std::string& key, const std::map<int, float>& values) {
  mTexts[key] = listText(values);
}

// Only setIntValue fills mIntegers, so a key that was set just as a bool, float or list gives the
// fallback, although getStringValue knows it.
int64_t DesktopCrashlytics::getIntValue(const std::string& key, int64_t fallback) const {
  const auto found = mIntegers.find(key);
  return found == mIntegers.end() ? fallback : found->second;
}

std::string DesktopCrashlytics::getStringValue(const std::string& key) const {
  const auto found = mTexts.find(key);
  return found == mTexts.end() ? std::string() : found->second;
}
