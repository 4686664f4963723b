#pragma once
// The crash reporter on Android. No crash service is wired to the Java side, so every
// keyed value is dropped; the two static calls reach the Java utilities' crash-report
// keys for code that wants them there.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::android {

class CashlyticsUtils_Android {
 public:
  void log(const char* /*format*/, ...) {}
  void setStringValue(const std::string&, const std::string&) {}
  void setIntValue(const std::string&, int) {}
  void setBoolValue(const std::string&, bool) {}
  void setFloatValue(const std::string&, float) {}
  void setVectorValue(const std::string&, const std::vector<std::string>&) {}
  void setVectorValue(const std::string&, const std::vector<int>&) {}
  void setVectorValue(const std::string&, const std::vector<bool>&) {}
  void setVectorValue(const std::string&, const std::vector<float>&) {}
  void setMapValue(const std::string&, const std::map<std::string, std::string>&) {}
  void setMapValue(const std::string&, const std::map<std::string, int>&) {}
  void setMapValue(const std::string&, const std::map<std::string, bool>&) {}
  void setMapValue(const std::string&, const std::map<std::string, float>&) {}
  void setMapValue(const std::string&, const std::map<int, std::string>&) {}
  void setMapValue(const std::string&, const std::map<int, int>&) {}
  void setMapValue(const std::string&, const std::map<int, bool>&) {}
  void setMapValue(const std::string&, const std::map<int, float>&) {}

  static void callJavaWithString(const std::string& key, const std::string& value);
  static void callJavaWithInt(const std::string& key, int value);
};

}  // namespace platform::android
