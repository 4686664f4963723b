#pragma once
// Localized texts: the current locale, where each locale's ".strings" files lie (built
// into the package and downloaded later) and the named text bundles.
//
// A missing text never comes back empty-handed: getText answers the key itself and
// logs the miss once per bundle and key, so a screen shows something readable.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/cTextBundle.h"

using LocaleId = int;

class cLocalization {
 public:
  static constexpr LocaleId kLocaleCount = 15;
  static constexpr LocaleId kEnglish = 0;

  static cLocalization* sharedLocalization();
  // A fresh instance (tests); the device locale is chosen as for the shared one.
  static std::unique_ptr<cLocalization> create();

  // The device's language and country codes ("zh", "CN"), read when an instance is made.
  // The platform sets them before the first use; unset means English.
  static void setDeviceLanguage(std::string language, std::string country);
  // The locale a device language gives: "zh" splits by country, unknown codes give 0.
  static LocaleId localeIdForDevice(const std::string& language, const std::string& country);

  // Built-in (package) and downloaded text folders of a locale.
  void setDirectoryPath2(LocaleId locale, const std::string& folder);
  void setDirectoryPath(LocaleId locale, const std::string& folder);
  // Empty when none is set.
  std::optional<std::string> findDirectoryPath2(LocaleId locale) const;
  std::optional<std::string> findDirectoryPath(LocaleId locale) const;

  // Registers (or replaces) a bundle; its files are read at the next setLocale.
  void addTextBundle(const std::string& name);
  const cTextBundle* findTextBundle(const std::string& name) const;

  // Makes the locale current and reloads every bundle: English built-in, the locale's
  // built-in, English downloaded, the locale's downloaded; later files win per key.
  void setLocale(LocaleId locale);
  LocaleId getLocale() const { return mLocale; }
  // The locale chosen from the device when this instance was made.
  LocaleId getDeviceLocale() const { return mDeviceLocale; }

  // The text, or the key itself when the bundle or the key is unknown.
  std::string getText(const std::string& bundle, const std::string& key) const;
  bool hasText(const std::string& bundle, const std::string& key) const;

  // Code and display name of a locale, null outside 0 to 14.
  static const char* getLocaleCodeWithLocaleId(LocaleId locale);
  static const char* getLocaleStrWithLocaleId(LocaleId locale);
  // 0 for an unknown code ("zh" included: only "zh_Hans" and "zh_Hant" are codes).
  static LocaleId getLocaleIdWithLocaleCode(const std::string& code);

 private:
  cLocalization();

  LocaleId mLocale = kEnglish;
  LocaleId mDeviceLocale = kEnglish;
  std::map<LocaleId, std::string> mDownloadedFolders;
  std::map<LocaleId, std::string> mBuiltInFolders;
  std::vector<std::unique_ptr<cTextBundle>> mBundles;  // registration order
  mutable std::set<std::pair<std::string, std::string>> mReportedMisses;
};
