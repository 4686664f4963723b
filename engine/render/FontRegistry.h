#pragma once
// Maps the font names that content and code use ("Arial", "Bree Serif", "Noto Sans CJK
// JP", a .ttf path) to installed font files, and keeps the fallback chain that supplies
// glyphs a font lacks (CJK, Thai, Arabic, Cyrillic beside Latin). System fonts are found
// by file name below the font folders, so the table names files, never machine paths.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontFace {
  std::string path;  // full path of a .ttf, .otf or .ttc
  int index = 0;     // face within a collection
  bool valid() const { return !path.empty(); }
  bool operator==(const FontFace&) const = default;
  bool operator<(const FontFace& other) const { return path != other.path ? path < other.path : index < other.index; }
};

class FontRegistry {
 public:
  static FontRegistry& getInstance();

  // Folders searched for system font files, in order. The default is the Debian font
  // folders; tests and other platforms may replace it.
  void setSystemFontFolders(std::vector<std::string> folders);

  // Registers (or replaces) a name for a font file. `file` is a full path, or a bare
  // file name looked up in the system font folders. Names compare without case.
  void registerFont(std::string_view name, std::string_view file, int faceIndex = 0);

  // The face for a name: a registered or built-in name, else a font file of that name
  // (when it exists as given), else the default Latin face. Never an invalid face
  // while any default font is installed.
  FontFace resolve(std::string_view nameOrPath) const;
  // True when the name is known or names an existing font file.
  bool isKnown(std::string_view nameOrPath) const;

  // Faces tried, after a label's own, for characters it does not provide.
  const std::vector<FontFace>& getFallbackChain() const;

  // A system font file by file name ("DejaVuSans.ttf"), or an empty path.
  std::string findSystemFontFile(std::string_view fileName) const;

 private:
  FontRegistry();
  void indexSystemFonts() const;
  void addBuiltInNames();

  std::vector<std::string> _folders;
  std::map<std::string, FontFace> _names;  // lower-case name -> face
  std::vector<FontFace> _fallbacks;
  mutable bool _indexed = false;
  mutable std::map<std::string, std::string> _systemFiles;  // file name -> full path
};

}  // namespace engine
