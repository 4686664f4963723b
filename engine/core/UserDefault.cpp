/*
 * Keeps settings in one in-memory Dictionary that mirrors a JSON file. The first getInstance()
 * call builds the object, whose constructor picks the path and loads the file; getters then read
 * memory only, converting through the Value helpers. Each setter changes the Dictionary and passes
 * through changed() to flush(), which writes the whole file again.
 */
#include "engine/core/UserDefault.h"

#include <memory>

#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {
namespace {
std::unique_ptr<UserDefault>& instanceSlot() {
  static std::unique_ptr<UserDefault> instance;
  return instance;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
  auto& slot = instanceSlot();
  // The constructor is private, so std::make_unique could not call it.
  if (!slot) slot.reset(new UserDefault());
  return slot.get();
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

UserDefault::UserDefault() : _values(makeRef<Dictionary>()) {
  setFilePath(FileUtils::joinPath(FileUtils::getInstance()->getWritablePath(), kFileName));
}

void UserDefault::setFilePath(const std::string& path) {
  _path = path;
  load();
}

void UserDefault::load() {
  // Starts empty, so values from an earlier path do not mix with those of the new file.
  _values = makeRef<Dictionary>();
  FileUtils* files = FileUtils::getInstance();
  auto text = files->readFile(_path);
  if (!text) return;  // first start: defaults
  JsonResult parsed = parseJson(*text);
  if (parsed.dictionary()) {
    _values = parsed.dictionary();
    return;
  }
  // Reached for text that does not parse and for valid JSON with another top level, such as `[1,
  // 2]`.
  ENGINE_LOGE("settings", "settings file %s is unreadable (%s); using defaults", _path.c_str(),
              parsed.ok() ? "not an object" : parsed.error.c_str());
  // Moves the bad file out of the way; the next setter would otherwise overwrite it.
  files->renameFile(_path, _path + ".corrupt");
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
  return toBool(_values->objectForKey(key), fallback);
}
// The stored kind need not match: a String "12" reads as 12 and a Bool true as 1, while a String
// without leading digits gives the fallback.
int UserDefault::getIntegerForKey(const std::string& key, int fallback) const {
  return static_cast<int>(toInt64(_values->objectForKey(key), fallback));
}
int64_t UserDefault::getInt64ForKey(const std::string& key, int64_t fallback) const {
  return toInt64(_values->objectForKey(key), fallback);
}
float UserDefault::getFloatForKey(const std::string& key, float fallback) const {
  return static_cast<float>(toDouble(_values->objectForKey(key), fallback));
}
double UserDefault::getDoubleForKey(const std::string& key, double fallback) const {
  return toDouble(_values->objectForKey(key), fallback);
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
  return toText(_values->objectForKey(key), fallback);
}
bool UserDefault::hasKey(const std::string& key) const { return _values->containsKey(key); }

void UserDefault::setBoolForKey(const std::string& key, bool value) {
  _values->setBool(key, value);
  changed();
}
void UserDefault::setIntegerForKey(const std::string& key, int value) {
  _values->setInteger(key, value);
  changed();
}
void UserDefault::setInt64ForKey(const std::string& key, int64_t value) {
  _values->setInteger(key, value);
  changed();
}
void UserDefault::setFloatForKey(const std::string& key, float value) {
  _values->setFloat(key, value);
  changed();
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
  _values->setDouble(key, value);
  changed();
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
  _values->setString(key, value);
  changed();
}
void UserDefault::deleteValueForKey(const std::string& key) {
  _values->removeObjectForKey(key);
  changed();
}

// Runs on every set or delete, even when the value is unchanged. The result of flush() is dropped
// here: after a failed write the value stays in memory, and the next successful write includes it,
// since each one covers all keys.
void UserDefault::changed() { flush(); }

bool UserDefault::flush() {
  if (FileUtils::getInstance()->writeStringToFile(toJson(_values.get(), {.indent = 2}), _path)) return true;
  ENGINE_LOGE("settings", "cannot write settings file %s", _path.c_str());
  return false;
}

}  // namespace engine
