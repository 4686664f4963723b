/*
 * Stores three replaceable callbacks and forwards the model's reports to them, checking before
 * each call whether one is installed.
 */
#include "model/ModelHooks.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace model_hooks {

namespace {

struct Hooks {
  CrashReportLog crashLog;
  HeroLevelUp levelUp;
  SkipBackup skipBackup;
};

Hooks& hooks() {
  // Built on first use, so a setter also works when called during another file's static
  // initialisation.
  static Hooks instance;
  return instance;
}

}  // namespace

void setCrashReportLog(CrashReportLog log) { hooks().crashLog = std::move(log); }
void setHeroLevelUp(HeroLevelUp handler) { hooks().levelUp = std::move(handler); }
void setSkipBackup(SkipBackup handler) { hooks().skipBackup = std::move(handler); }

void crashReportLog(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // Longer messages are cut to 1023 characters plus the terminator; the handler receives finished
  // text, not the format.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (hooks().crashLog) {
    hooks().crashLog(buffer);
  } else {
    ENGINE_LOGD("CrashReport", "%s", buffer);
  }
}

void heroLevelUp(int heroId) {
  if (hooks().levelUp) hooks().levelUp(heroId);
}

bool skipBackup(const std::string& path) { return hooks().skipBackup ? hooks().skipBackup(path) : true; }

}  // namespace model_hooks
