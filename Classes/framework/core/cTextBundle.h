#pragma once
// One named bundle of localized texts, read from "<folder>/<name>.strings" files.

#include <string>
#include <string_view>
#include <unordered_map>

class cTextBundle {
 public:
  explicit cTextBundle(std::string name) : mName(std::move(name)) {}

  const std::string& getName() const { return mName; }

  // Adds the pairs of "<folder>/<name>.strings"; an empty folder or a missing file
  // reads as nothing. Later keys replace earlier ones.
  void loadTextBundleFromFile(const std::string& folder);
  // Adds the pairs of one ".strings" text.
  void loadTextBundleFromText(std::string_view text);
  void clear() { mTexts.clear(); }

  // Null when the key is unknown.
  const std::string* findText(const std::string& key) const;
  std::size_t count() const { return mTexts.size(); }

  // One line of a ".strings" file: `"KEY" = "text";`. Lines holding a comment marker or
  // no '=' give nothing; "\n" in the text becomes a line break.
  static bool parseLine(std::string_view line, std::string& key, std::string& value);

 private:
  std::string mName;
  std::unordered_map<std::string, std::string> mTexts;
};
