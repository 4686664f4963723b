#pragma once
// The font registry: which font a logical font name ("Bree Serif") uses in a locale.
// The first entry registered for a name and locale wins.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/cLocalization.h"

struct sFontInfo {
  std::string logicalName;
  LocaleId locale = 0;
  std::string fontName;
  std::string fontPath;
};

class cFont {
 public:
  static cFont* sharedFont();

  void addFont(const std::string& logicalName, LocaleId locale, const std::string& fontName,
               const std::string& fontPath);
  // Empty when nothing is registered for the name and locale.
  std::optional<std::string> getFontName(const std::string& logicalName, LocaleId locale) const;
  std::optional<std::string> getFontPath(const std::string& logicalName, LocaleId locale) const;
  // The path for the current locale, or the logical name itself when none is registered
  // (the label makers then ask the engine for a system font of that name).
  std::string fontPathForCurrentLocale(const std::string& logicalName) const;
  std::string fontNameForCurrentLocale(const std::string& logicalName) const;

  void clear() { mFonts.clear(); }

  // The game's own font files (the bitmap fonts among them) carry only the Latin letters:
  // true for the locales that write with them, false for those drawn in a system font.
  static bool usesGameFontFiles(LocaleId locale);

  // Registers the five logical fonts of every locale.
  void registerGameFonts();
  // Maps the font names the game uses to installed fonts, from a content file of
  // <font name file [face]> entries; answers how many were registered.
  static int registerSystemFonts(const std::string& file);

 private:
  const sFontInfo* find(const std::string& logicalName, LocaleId locale) const;
  std::vector<sFontInfo> mFonts;
};
