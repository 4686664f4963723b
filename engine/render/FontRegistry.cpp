/*
 * Resolves font names to files through a table keyed by lower-case name. The constructor fills the
 * table from the built-in list, which triggers a single scan of the font folders, and the fallback
 * chain is then picked from the names that were found. resolve tries the table, then an existing
 * font file, then the default face. Replacing the folders rebuilds all of this.
 */
#include "engine/render/FontRegistry.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace {

std::string lowerCase(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because tolower is undefined for negative values, which bytes
  // above 127 can be in a plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool looksLikeFontFile(std::string_view name) {
  std::string lower = lowerCase(name);
  return lower.ends_with(".ttf") || lower.ends_with(".otf") || lower.ends_with(".ttc");
}

// Built-in names: the families the content asks for, mapped to the Debian fonts that
// stand in for them. Face indices of the CJK collection: JP 0, KR 1, SC 2, TC 3, HK 4.
struct BuiltIn {
  const char* name;
  const char* file;
  int index;
};
constexpr BuiltIn kBuiltIns[] = {
    {"default", "DejaVuSans.ttf", 0},
    {"Arial", "LiberationSans-Regular.ttf", 0},
    {"Arial Bold", "LiberationSans-Bold.ttf", 0},
    {"Helvetica", "LiberationSans-Regular.ttf", 0},
    {"Helvetica-Bold", "LiberationSans-Bold.ttf", 0},
    {"Times New Roman", "LiberationSerif-Regular.ttf", 0},
    {"Courier", "LiberationMono-Regular.ttf", 0},
    {"Bree Serif", "DejaVuSerif-Bold.ttf", 0},
    {"NumberBS", "DejaVuSans-Bold.ttf", 0},
    {"Zantroke", "DejaVuSansCondensed-Bold.ttf", 0},
    {"DejaVu Sans", "DejaVuSans.ttf", 0},
    {"DejaVu Sans Bold", "DejaVuSans-Bold.ttf", 0},
    {"DejaVu Sans Condensed", "DejaVuSansCondensed.ttf", 0},
    {"DejaVu Serif", "DejaVuSerif.ttf", 0},
    {"Liberation Sans", "LiberationSans-Regular.ttf", 0},
    {"Liberation Sans Narrow", "DejaVuSansCondensed.ttf", 0},  // no narrow Liberation in Debian 12
    {"Liberation Serif", "LiberationSerif-Regular.ttf", 0},
    {"Noto Sans", "NotoSans-Regular.ttf", 0},
    {"Noto Sans CJK JP", "NotoSansCJK-Regular.ttc", 0},
    {"Noto Sans CJK KR", "NotoSansCJK-Regular.ttc", 1},
    {"Noto Sans CJK SC", "NotoSansCJK-Regular.ttc", 2},
    {"Noto Sans CJK TC", "NotoSansCJK-Regular.ttc", 3},
    {"Noto Sans CJK HK", "NotoSansCJK-Regular.ttc", 4},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", 0},
    {"Noto Sans Arabic", "NotoSansArabic-Regular.ttf", 0},
    {"Noto Naskh Arabic", "NotoNaskhArabic-Regular.ttf", 0},
    {"Garuda", "Garuda.ttf", 0},
};

// Glyph suppliers, in order. The script fonts come first so that Arabic and Thai are
// shaped by fonts made for them (DejaVu also has some Arabic, drawn poorly); DejaVu
// then covers Latin, Cyrillic and Greek beyond what a label's own font has.
constexpr const char* kFallbackNames[] = {"Noto Sans Arabic", "Noto Sans Thai", "Noto Sans CJK JP", "DejaVu Sans",
                                          "Garuda"};

}  // namespace

FontRegistry& FontRegistry::getInstance() {
  static FontRegistry registry;
  return registry;
}

FontRegistry::FontRegistry() : _folders{"/usr/share/fonts", "/usr/local/share/fonts"} { addBuiltInNames(); }

// Clearing the table also drops names added through registerFont, so fonts must be registered
// after the folders are set, not before.
void FontRegistry::addBuiltInNames() {
  _names.clear();
  _fallbacks.clear();
  for (const BuiltIn& entry : kBuiltIns) {
    std::string path = findSystemFontFile(entry.file);
    // A built-in whose file is not installed gets no entry, so resolve falls through to its next
    // choice.
    if (!path.empty()) _names[lowerCase(entry.name)] = FontFace{path, entry.index};
  }
  for (const char* name : kFallbackNames) {
    auto it = _names.find(lowerCase(name));
    // The chain keeps the order of kFallbackNames and leaves out fonts that are not installed.
    if (it != _names.end()) _fallbacks.push_back(it->second);
  }
}

void FontRegistry::setSystemFontFolders(std::vector<std::string> folders) {
  _folders = std::move(folders);
  // The old index must be discarded before addBuiltInNames runs, because its lookups scan the new
  // folders only when _indexed is false.
  _indexed = false;
  _systemFiles.clear();
  addBuiltInNames();
}

// Const because it fills only the mutable index, which lets the const lookup build it on first
// use.
void FontRegistry::indexSystemFonts() const {
  _indexed = true;
  std::error_code error;
  for (const std::string& folder : _folders) {
    auto options = std::filesystem::directory_options::skip_permission_denied;
    // The error_code forms report a missing folder through error instead of throwing, and the loop
    // then ends without a step.
    for (std::filesystem::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
         it.increment(error)) {
      if (!it->is_regular_file(error)) continue;
      std::string name = it->path().filename().string();
      // emplace keeps an existing entry, so when two folders hold the same file name, the one
      // listed earlier wins.
      if (looksLikeFontFile(name)) _systemFiles.emplace(name, it->path().string());
    }
    // Without this, an error in one folder would stop the scan of those after it.
    error.clear();
  }
}

// File names are matched with their exact case, unlike font names.
std::string FontRegistry::findSystemFontFile(std::string_view fileName) const {
  if (!_indexed) indexSystemFonts();
  auto it = _systemFiles.find(std::string(fileName));
  return it == _systemFiles.end() ? std::string() : it->second;
}

void FontRegistry::registerFont(std::string_view name, std::string_view file, int faceIndex) {
  std::string path(file);
  std::error_code error;
  // An existing path is taken as it is; otherwise the text is looked up as a bare file name. If
  // that fails too, an earlier registration of the name stays in place.
  if (!std::filesystem::is_regular_file(path, error)) path = findSystemFontFile(file);
  if (!path.empty()) _names[lowerCase(name)] = FontFace{path, faceIndex};
}

// Makes the same first two checks as resolve but not the default, so false means that resolve
// would substitute another face.
bool FontRegistry::isKnown(std::string_view nameOrPath) const {
  if (_names.count(lowerCase(nameOrPath))) return true;
  std::error_code error;
  return looksLikeFontFile(nameOrPath) && std::filesystem::is_regular_file(std::string(nameOrPath), error);
}

FontFace FontRegistry::resolve(std::string_view nameOrPath) const {
  auto it = _names.find(lowerCase(nameOrPath));
  if (it != _names.end()) return it->second;
  std::error_code error;
  if (looksLikeFontFile(nameOrPath) && std::filesystem::is_regular_file(std::string(nameOrPath), error)) {
    // A face given by path is the first in its file; a later face of a collection needs a
    // registered name with its index.
    return FontFace{std::string(nameOrPath), 0};
  }
  auto fallback = _names.find("default");
  // Without an installed default the result has an empty path, so callers can test valid().
  return fallback == _names.end() ? FontFace{} : fallback->second;
}

const std::vector<FontFace>& FontRegistry::getFallbackChain() const { return _fallbacks; }

}  // namespace engine
