#pragma once
// Stored user settings: typed values by key, kept in a JSON file in the writable folder.
// Every set is written through at once (atomically), so a crash loses nothing. A file
// that cannot be read is logged, kept aside as "<name>.corrupt" and replaced by
// defaults. Getters return `fallback` for a missing key or one of an unusable kind.

#include <cstdint>
#include <string>

#include "engine/core/RefPtr.h"

namespace engine {

class Dictionary;

class UserDefault {
 public:
  static UserDefault* getInstance();
  // Forgets the instance; the next getInstance() loads the file again (tests).
  static void destroyInstance();

  bool getBoolForKey(const std::string& key, bool fallback = false) const;
  int getIntegerForKey(const std::string& key, int fallback = 0) const;
  int64_t getInt64ForKey(const std::string& key, int64_t fallback = 0) const;
  float getFloatForKey(const std::string& key, float fallback = 0.0f) const;
  double getDoubleForKey(const std::string& key, double fallback = 0.0) const;
  std::string getStringForKey(const std::string& key, const std::string& fallback = {}) const;
  bool hasKey(const std::string& key) const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setInt64ForKey(const std::string& key, int64_t value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes the file now; false (and a log line) when it cannot be written.
  bool flush();
  // The settings file; setting it loads that file.
  const std::string& getFilePath() const { return _path; }
  void setFilePath(const std::string& path);

  static constexpr const char* kFileName = "UserDefault.json";

 private:
  UserDefault();
  void load();
  void changed();

  std::string _path;
  RefPtr<Dictionary> _values;
};

}  // namespace engine
