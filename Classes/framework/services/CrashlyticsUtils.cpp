#include "framework/services/CrashlyticsUtils.h"

CrashlyticsUtils* CrashlyticsUtils::sharedCrashlytics() {
  static CrashlyticsUtils shared;
  return &shared;
}

void CrashlyticsUtils::log(const char*, ...) {
  // Crash-report breadcrumbs have no service behind them here.
}

int64_t CrashlyticsUtils::getIntValue(const std::string& key, int64_t fallback) const {
  const auto found = mIntegers.find(key);
  return found == mIntegers.end() ? fallback : found->second;
}

std::string CrashlyticsUtils::getStringValue(const std::string& key) const {
  const auto found = mStrings.find(key);
  return found == mStrings.end() ? std::string() : found->second;
}
