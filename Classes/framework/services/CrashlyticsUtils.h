#pragma once
// The crash reporter's keyed values. There is no crash service on our platforms: the
// values are kept so that a crash handler (or a test) can read what was last set.

#include <cstdint>
#include <map>
#include <string>

class CrashlyticsUtils {
 public:
  static CrashlyticsUtils* sharedCrashlytics();

  void setStringValue(const std::string& key, const std::string& value) { mStrings[key] = value; }
  void setIntValue(const std::string& key, int64_t value) { mIntegers[key] = value; }
  void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Last value set, or the fallback.
  int64_t getIntValue(const std::string& key, int64_t fallback = 0) const;
  std::string getStringValue(const std::string& key) const;

 private:
  std::map<std::string, std::string> mStrings;
  std::map<std::string, int64_t> mIntegers;
};
