/*
 * Formats a log line into a fixed 1024-byte buffer, cutting longer text, and passes it to the
 * engine's log at debug level.
 */
#include "battle/rules/BattleLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace BattleLog {

void setEnabled(bool on) { enabledFlag().store(on); }

void write(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  engine::logMessage(engine::LogLevel::Debug, "Battle", "%s", buffer);
}

}  // namespace BattleLog
