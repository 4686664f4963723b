#pragma once
// The crash reporter on Android. No crash service is wired to the Java side, so every
// line and keyed value is dropped; the two static calls reach the Java utilities'
// crash-report keys for code that wants them there.

#include <map>
#include <string>
#include <vector>

#include "framework/services/CrashlyticsUtils.h"

namespace platform::android {

class CashlyticsUtils_Android final : public CrashlyticsUtils {
 public:
  // Makes this the process-wide reporter.
  static void install();

  void logLine(const std::string&) override {}
  void setStringValue(const std::string&, const std::string&) override {}
  void setIntValue(const std::string&, int) override {}
  void setBoolValue(const std::string&, bool) override {}
  void setFloatValue(const std::string&, float) override {}
  void setVectorValue(const std::string&, const std::vector<std::string>&) override {}
  void setVectorValue(const std::string&, const std::vector<int>&) override {}
  void setVectorValue(const std::string&, const std::vector<bool>&) override {}
  void setVectorValue(const std::string&, const std::vector<float>&) override {}
  void setMapValue(const std::string&, const std::map<std::string, std::string>&) override {}
  void setMapValue(const std::string&, const std::map<std::string, int>&) override {}
  void setMapValue(const std::string&, const std::map<std::string, bool>&) override {}
  void setMapValue(const std::string&, const std::map<std::string, float>&) override {}
  void setMapValue(const std::string&, const std::map<int, std::string>&) override {}
  void setMapValue(const std::string&, const std::map<int, int>&) override {}
  void setMapValue(const std::string&, const std::map<int, bool>&) override {}
  void setMapValue(const std::string&, const std::map<int, float>&) override {}

  static void callJavaWithString(const std::string& key, const std::string& value);
  static void callJavaWithInt(const std::string& key, int value);
};

}  // namespace platform::android
