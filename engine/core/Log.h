#pragma once
// Tagged, printf-style logging. The format is always a literal of ours: text that comes
// from outside (files, replies, peers) goes in as an argument, which the compiler checks.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Receives every finished line; the default sink writes "[level] tag: message" to stderr.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

// Replaces the sink (tests capture lines with it); an empty function restores stderr.
void setLogSink(LogSink sink);
// Lines below this level are dropped before formatting.
void setLogLevel(LogLevel minimum);
LogLevel getLogLevel();

void logMessage(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// An untagged info line, for code that logs plain lines.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

// Short forms for tagged lines: ENGINE_LOGW("files", "cannot read %s", path.c_str()).
#define ENGINE_LOGD(tag, ...) ::engine::logMessage(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define ENGINE_LOGI(tag, ...) ::engine::logMessage(::engine::LogLevel::Info, tag, __VA_ARGS__)
#define ENGINE_LOGW(tag, ...) ::engine::logMessage(::engine::LogLevel::Warning, tag, __VA_ARGS__)
#define ENGINE_LOGE(tag, ...) ::engine::logMessage(::engine::LogLevel::Error, tag, __VA_ARGS__)
