/*
 * Keeps a flat list of font entries and looks them up by logical name and locale.
 * registerGameFonts fills the list, choosing system fonts or bundled files per locale, and the
 * current-locale getters fall back to the logical name when a lookup fails. registerSystemFonts is
 * separate: it feeds the engine's own registry from an XML file and leaves this list alone.
 */
#include "framework/services/cFont.h"

#include <tinyxml2.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/FontRegistry.h"

namespace {

// Both pointers refer to string literals, so they stay valid for the whole run.
struct LocaleFonts {
  const char* condensed;  // "Halvard Condensed" and "Zantroke"
  const char* serif;      // "Bree Serif"
};

// The system fonts that carry each script; locales not listed use the font files.
std::optional<LocaleFonts> systemFontsOf(LocaleId locale) {
  switch (locale) {
    case 1:
      return LocaleFonts{"STHeitiTC-Medium", "STHeitiTC-Medium"};
    case 2:
      return LocaleFonts{"STHeitiSC-Medium", "STHeitiSC-Medium"};
    case 7:
      return LocaleFonts{"HiraKakuProN-W6", "HiraKakuProN-W6"};
    case 8:
      return LocaleFonts{"Superclarendon-Bold", "Superclarendon-Regular"};
    case 9:
      return LocaleFonts{"Thonburi-Bold", "Thonburi"};
    case 12:
      return LocaleFonts{"Arial-BoldMT", "ArialMT"};
    case 14:
      return LocaleFonts{"GeezaPro-Bold", "GeezaPro"};
    default:
      // No value means the locale uses the bundled files; usesGameFontFiles and registerGameFonts
      // both rely on this, so adding a case changes both together.
      return std::nullopt;
  }
}

std::string fontFile(const char* name) { return std::string("font/") + name; }

}  // namespace

bool cFont::usesGameFontFiles(LocaleId locale) { return !systemFontsOf(locale).has_value(); }

cFont* cFont::sharedFont() {
  static cFont shared;
  return &shared;
}

void cFont::addFont(const std::string& logicalName, LocaleId locale, const std::string& fontName,
                    const std::string& fontPath) {
  // Always appends, without looking for duplicates. Since find returns the first match, a later
  // entry for the same name and locale has no effect until clear() is called.
  mFonts.push_back({logicalName, locale, fontName, fontPath});
}

const sFontInfo* cFont::find(const std::string& logicalName, LocaleId locale) const {
  for (const auto& info : mFonts) {
    // The pointer goes into the vector, so a later addFont or clear can invalidate it. The public
    // getters return copies of the strings for that reason.
    if (info.locale == locale && info.logicalName == logicalName) return &info;
  }
  return nullptr;
}

std::optional<std::string> cFont::getFontName(const std::string& logicalName, LocaleId locale) const {
  const sFontInfo* info = find(logicalName, locale);
  if (!info) return std::nullopt;
  return info->fontName;
}

std::optional<std::string> cFont::getFontPath(const std::string& logicalName, LocaleId locale) const {
  const sFontInfo* info = find(logicalName, locale);
  if (!info) return std::nullopt;
  return info->fontPath;
}

std::string cFont::fontPathForCurrentLocale(const std::string& logicalName) const {
  return getFontPath(logicalName, cLocalization::sharedLocalization()->getLocale()).value_or(logicalName);
}

std::string cFont::fontNameForCurrentLocale(const std::string& logicalName) const {
  return getFontName(logicalName, cLocalization::sharedLocalization()->getLocale()).value_or(logicalName);
}

void cFont::registerGameFonts() {
  // Adds five entries per locale. For locale 7, "Bree Serif" gets "HiraKakuProN-W6" as both name
  // and path, while "NumberBS" still uses the bundled Bree Serif file.
  for (LocaleId locale = 0; locale < cLocalization::kLocaleCount; ++locale) {
    addFont("Arial", locale, "Arial", "Helvetica");
    addFont("NumberBS", locale, "Bree Serif", fontFile("BreeSerif-Regular.ttf"));
    if (const auto system = systemFontsOf(locale)) {
      addFont("Halvard Condensed", locale, system->condensed, system->condensed);
      addFont("Bree Serif", locale, system->serif, system->serif);
      addFont("Zantroke", locale, system->condensed, system->condensed);
    } else {
      addFont("Halvard Condensed", locale, "Halvard Condensed", fontFile("halvard-condensed-bold.ttf"));
      addFont("Bree Serif", locale, "Bree Serif", fontFile("BreeSerif-Regular.ttf"));
      addFont("Zantroke", locale, "Zantroke", fontFile("Zantroke.ttf"));
    }
  }
}

int cFont::registerSystemFonts(const std::string& file) {
  const auto text = engine::FileUtils::getInstance()->readFile(file);
  tinyxml2::XMLDocument document;
  // The order matters: the text is dereferenced only after the read is known to have worked, and a
  // document without a root element counts as unreadable too.
  if (!text || document.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
    engine::log("Font map %s cannot be read; system fonts keep their defaults", file.c_str());
    return 0;
  }
  auto& registry = engine::FontRegistry::getInstance();
  int registered = 0;
  for (auto* entry = document.RootElement()->FirstChildElement("font"); entry;
       entry = entry->NextSiblingElement("font")) {
    const char* name = entry->Attribute("name");
    const char* fontFile = entry->Attribute("file");
    // An entry lacking either attribute is skipped and not counted; a missing face alone means
    // face 0.
    if (!name || !fontFile) continue;
    registry.registerFont(name, fontFile, entry->IntAttribute("face", 0));
    ++registered;
  }
  return registered;
}
