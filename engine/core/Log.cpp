/*
 * Drops lines below the minimum level, formats the others and passes them to the sink or to
 * stderr. The level is an atomic read without the lock, and formatting is done before the lock is
 * taken. One mutex then covers both the sink's replacement and its calls, so lines from several
 * threads come out one at a time.
 */
#include "engine/core/Log.h"

#include "engine/core/Format.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

// Made on first use, so static initialisers elsewhere can already log.
std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

std::atomic<LogLevel> minimumLevel{LogLevel::Debug};

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void emit(LogLevel level, const char* tag, const std::string& message) {
  std::lock_guard lock(sinkMutex());
  // Building a string_view from a null pointer is undefined, so a null tag becomes an empty one.
  const std::string_view tagView = tag ? tag : "";
  if (currentSink()) {
    // The sink runs with the mutex held, and std::mutex is not recursive: a sink must not call
    // setLogSink or log a line that passes the level.
    currentSink()(level, tagView, message);
    return;
  }
  if (tagView.empty()) {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
  } else {
    std::fprintf(stderr, "[%s] %.*s: %s\n", levelName(level), static_cast<int>(tagView.size()), tagView.data(),
                 message.c_str());
  }
}

}  // namespace

void setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  currentSink() = std::move(sink);
}

void setLogLevel(LogLevel minimum) { minimumLevel = minimum; }

LogLevel getLogLevel() { return minimumLevel; }

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
  if (level < minimumLevel.load()) return;
  va_list args;
  va_start(args, format);
  std::string message = stringFormatV(format, args);
  va_end(args);
  emit(level, tag, message);
}

void log(const char* format, ...) {
  if (LogLevel::Info < minimumLevel.load()) return;
  va_list args;
  va_start(args, format);
  std::string message = stringFormatV(format, args);
  va_end(args);
  emit(LogLevel::Info, "", message);
}

}  // namespace engine
