#pragma once
// Services above the model that it reports to: the crash-report log, the analytics
// level-up event and the platform's backup exclusion. The game installs them at start-up;
// until then crash-report lines go to the engine log and the rest does nothing.

#include <functional>
#include <string>

namespace model_hooks {

using CrashReportLog = std::function<void(const std::string& line)>;
using HeroLevelUp = std::function<void(int heroId)>;
using SkipBackup = std::function<bool(const std::string& path)>;

void setCrashReportLog(CrashReportLog log);
void setHeroLevelUp(HeroLevelUp handler);
void setSkipBackup(SkipBackup handler);

void crashReportLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void heroLevelUp(int heroId);
// True when no handler is installed, as on platforms without backups.
bool skipBackup(const std::string& path);

}  // namespace model_hooks
