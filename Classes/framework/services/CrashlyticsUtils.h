#pragma once
// The crash reporter: breadcrumb lines and keyed values that a crash report would carry.
// Platforms install their own reporter; until one does, the desktop reporter keeps the
// values so that a crash handler (or a test) can read what was last set.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CrashlyticsUtils {
 public:
  virtual ~CrashlyticsUtils() = default;

  // The process-wide reporter: the installed one, else the desktop one.
  static CrashlyticsUtils* sharedCrashlytics();
  // Makes `reporter` the process-wide one; nullptr puts the desktop reporter back.
  static void install(std::unique_ptr<CrashlyticsUtils> reporter);

  // A breadcrumb line, printf-style; the line reaches logLine.
  void log(const char* format, ...) __attribute__((format(printf, 2, 3)));

  virtual void logLine(const std::string& line) = 0;
  virtual void setStringValue(const std::string& key, const std::string& value) = 0;
  virtual void setIntValue(const std::string& key, int value) = 0;
  virtual void setBoolValue(const std::string& key, bool value) = 0;
  virtual void setFloatValue(const std::string& key, float value) = 0;
  virtual void setVectorValue(const std::string& key, const std::vector<std::string>& values) = 0;
  virtual void setVectorValue(const std::string& key, const std::vector<int>& values) = 0;
  virtual void setVectorValue(const std::string& key, const std::vector<bool>& values) = 0;
  virtual void setVectorValue(const std::string& key, const std::vector<float>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<std::string, std::string>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<std::string, int>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<std::string, bool>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<std::string, float>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<int, std::string>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<int, int>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<int, bool>& values) = 0;
  virtual void setMapValue(const std::string& key, const std::map<int, float>& values) = 0;

  // What was last set under a key; a reporter that keeps nothing gives the fallback.
  virtual int64_t getIntValue(const std::string& /*key*/, int64_t fallback = 0) const { return fallback; }
  // The last value under a key as text (a text value as it is); empty when none.
  virtual std::string getStringValue(const std::string& /*key*/) const { return {}; }
};

// The reporter of platforms without a crash service: every value is kept as the text a
// report would show (integers also as numbers), breadcrumb lines are dropped.
class DesktopCrashlytics final : public CrashlyticsUtils {
 public:
  void logLine(const std::string&) override {}
  void setStringValue(const std::string& key, const std::string& value) override { mTexts[key] = value; }
  void setIntValue(const std::string& key, int value) override;
  void setBoolValue(const std::string& key, bool value) override;
  void setFloatValue(const std::string& key, float value) override;
  void setVectorValue(const std::string& key, const std::vector<std::string>& values) override;
  void setVectorValue(const std::string& key, const std::vector<int>& values) override;
  void setVectorValue(const std::string& key, const std::vector<bool>& values) override;
  void setVectorValue(const std::string& key, const std::vector<float>& values) override;
  void setMapValue(const std::string& key, const std::map<std::string, std::string>& values) override;
  void setMapValue(const std::string& key, const std::map<std::string, int>& values) override;
  void setMapValue(const std::string& key, const std::map<std::string, bool>& values) override;
  void setMapValue(const std::string& key, const std::map<std::string, float>& values) override;
  void setMapValue(const std::string& key, const std::map<int, std::string>& values) override;
  void setMapValue(const std::string& key, const std::map<int, int>& values) override;
  void setMapValue(const std::string& key, const std::map<int, bool>& values) override;
  void setMapValue(const std::string& key, const std::map<int, float>& values) override;

  int64_t getIntValue(const std::string& key, int64_t fallback = 0) const override;
  std::string getStringValue(const std::string& key) const override;

 private:
  std::map<std::string, std::string> mTexts;
  std::map<std::string, int64_t> mIntegers;
};
