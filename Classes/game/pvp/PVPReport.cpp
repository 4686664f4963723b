/*
 * Formats a line once into a 512-byte buffer, cutting longer text, and hands the result to both
 * logs.
 */
#include "game/pvp/PVPReport.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"
#include "framework/services/CrashlyticsUtils.h"

void pvpReport(const char* format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  CrashlyticsUtils::sharedCrashlytics()->log("%s", text);
  engine::log("%s", text);
}
