/*
 * Keeps the current locale, the text folders of each locale and the named bundles, and answers
 * text lookups from them. Folders and bundles are only recorded when they are set; setLocale is
 * the step that reads files, so it has to follow them before getText can find anything. The device
 * language is held outside the instances and read once by the constructor, so it must be set
 * before an instance is made.
 */
#include "framework/core/cLocalization.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace {

struct LocaleEntry {
  const char* code;
  const char* displayName;
};

// Indexed by LocaleId. The Russian name starts with the Latin P, as shipped.
constexpr std::array<LocaleEntry, cLocalization::kLocaleCount> kLocales{{
    {"en", "English"},
    {"zh_Hant", "繁體中文"},
    {"zh_Hans", "简体中文"},
    {"fr", "Français"},
    {"it", "Italiano"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"th", "ภาษาไทย"},
    {"id", "Bahasa Indonesian"},
    {"pt", "Português"},
    {"ru", "Pусский"},
    {"tr", "Türkçe"},
    {"ar", "العربية"},
}};

// A static inside a function is built on first use, so the order in which source files are
// initialised does not matter.
std::string& deviceLanguage() {
  static std::string language;
  return language;
}

std::string& deviceCountry() {
  static std::string country;
  return country;
}

// Guards the table index: ids 0 to 14 pass.
bool isLocale(LocaleId locale) { return locale >= 0 && locale < cLocalization::kLocaleCount; }

// An empty optional means that no folder was set, which differs from a folder set to an empty
// string.
std::optional<std::string> folderOf(const std::map<LocaleId, std::string>& folders, LocaleId locale) {
  const auto found = folders.find(locale);
  if (found == folders.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// Picks the locale number only; no text is loaded until setLocale runs.
cLocalization::cLocalization() : mDeviceLocale(localeIdForDevice(deviceLanguage(), deviceCountry())) {
  mLocale = mDeviceLocale;
}

cLocalization* cLocalization::sharedLocalization() {
  static std::unique_ptr<cLocalization> shared = create();
  return shared.get();
}

// The constructor is private, so std::make_unique could not call it.
std::unique_ptr<cLocalization> cLocalization::create() { return std::unique_ptr<cLocalization>(new cLocalization()); }

void cLocalization::setDeviceLanguage(std::string language, std::string country) {
  deviceLanguage() = std::move(language);
  deviceCountry() = std::move(country);
}

LocaleId cLocalization::localeIdForDevice(const std::string& language, const std::string& country) {
  // "zh" with "CN" gives 2, the simplified entry. Any other country, an empty one included, gives
  // 1, the traditional entry.
  if (language == "zh") return country == "CN" ? 2 : 1;
  // The device codes of locales 3 to 14 are their table codes.
  for (LocaleId id = 3; id < kLocaleCount; ++id) {
    if (language == kLocales[id].code) return id;
  }
  // "en" ends here as well, since the loop starts at 3.
  return kEnglish;
}

void cLocalization::setDirectoryPath2(LocaleId locale, const std::string& folder) { mBuiltInFolders[locale] = folder; }

void cLocalization::setDirectoryPath(LocaleId locale, const std::string& folder) {
  mDownloadedFolders[locale] = folder;
}

std::optional<std::string> cLocalization::findDirectoryPath2(LocaleId locale) const {
  return folderOf(mBuiltInFolders, locale);
}

std::optional<std::string> cLocalization::findDirectoryPath(LocaleId locale) const {
  return folderOf(mDownloadedFolders, locale);
}

void cLocalization::addTextBundle(const std::string& name) {
  auto bundle = std::make_unique<cTextBundle>(name);
  const auto same =
      std::find_if(mBundles.begin(), mBundles.end(), [&](const auto& existing) { return existing->getName() == name; });
  // A replacement keeps its place in the list but starts without texts. The old bundle is
  // destroyed, so pointers to it from findTextBundle become invalid.
  if (same != mBundles.end()) {
    *same = std::move(bundle);
  } else {
    mBundles.push_back(std::move(bundle));
  }
}

const cTextBundle* cLocalization::findTextBundle(const std::string& name) const {
  for (const auto& bundle : mBundles) {
    if (bundle->getName() == name) return bundle.get();
  }
  return nullptr;
}

// For locale 3 the order is built-in 0, built-in 3, downloaded 0, downloaded 3. A key in the
// downloaded English file therefore beats the same key in the built-in French one. For locale 0
// the English folders are read twice, with the same result.
void cLocalization::setLocale(LocaleId locale) {
  mLocale = locale;
  const std::optional<std::string> folders[] = {findDirectoryPath2(kEnglish), findDirectoryPath2(locale),
                                                findDirectoryPath(kEnglish), findDirectoryPath(locale)};
  for (auto& bundle : mBundles) {
    // Without this, keys that the new locale lacks would keep the text of the previous one.
    bundle->clear();
    for (const auto& folder : folders) {
      if (folder) bundle->loadTextBundleFromFile(*folder);
    }
  }
}

// Unlike getText, a miss here is neither logged nor remembered.
bool cLocalization::hasText(const std::string& bundle, const std::string& key) const {
  const cTextBundle* found = findTextBundle(bundle);
  return found && found->findText(key);
}

std::string cLocalization::getText(const std::string& bundle, const std::string& key) const {
  if (const cTextBundle* found = findTextBundle(bundle)) {
    if (const std::string* text = found->findText(key)) return *text;
  }
  // emplace reports true only for a pair not yet in the set. The set outlives a change of locale,
  // so a key missing in two locales is logged once.
  if (mReportedMisses.emplace(bundle, key).second) {
    engine::log("Missing text %s in bundle %s", key.c_str(), bundle.c_str());
  }
  return key;
}

const char* cLocalization::getLocaleCodeWithLocaleId(LocaleId locale) {
  return isLocale(locale) ? kLocales[locale].code : nullptr;
}

const char* cLocalization::getLocaleStrWithLocaleId(LocaleId locale) {
  return isLocale(locale) ? kLocales[locale].displayName : nullptr;
}

// Matches the table codes exactly, the reverse of getLocaleCodeWithLocaleId: "zh_Hans" gives 2.
LocaleId cLocalization::getLocaleIdWithLocaleCode(const std::string& code) {
  for (LocaleId id = 0; id < kLocaleCount; ++id) {
    if (code == kLocales[id].code) return id;
  }
  return kEnglish;
}
