#include "framework/core/cTextBundle.h"

#include "engine/core/FileUtils.h"

namespace {

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view stripLeading(std::string_view text, char c) {
  while (!text.empty() && text.front() == c) text.remove_prefix(1);
  return text;
}

std::string_view stripTrailing(std::string_view text, char c) {
  while (!text.empty() && text.back() == c) text.remove_suffix(1);
  return text;
}

}  // namespace

bool cTextBundle::parseLine(std::string_view line, std::string& key, std::string& value) {
  // Comments live on lines of their own: a line with either marker is not an entry.
  if (line.find("/*") != std::string_view::npos || line.find("*/") != std::string_view::npos) {
    return false;
  }
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return false;

  // The character right before '=' is the blank of `"KEY" = ` (or the key's closing quote,
  // which the quote stripping would take anyway).
  std::string_view rawKey = line.substr(0, equals == 0 ? 0 : equals - 1);
  rawKey = stripTrailing(stripLeading(trimBlanks(rawKey), '"'), '"');

  std::string_view rawValue = trimBlanks(line.substr(equals + 1));
  rawValue = stripLeading(rawValue, '"');
  rawValue = stripTrailing(rawValue, ';');
  rawValue = stripTrailing(rawValue, '"');

  key.assign(rawKey);
  value.clear();
  value.reserve(rawValue.size());
  for (std::size_t i = 0; i < rawValue.size(); ++i) {
    if (rawValue[i] == '\\' && i + 1 < rawValue.size() && rawValue[i + 1] == 'n') {
      value.push_back('\n');
      ++i;
    } else {
      value.push_back(rawValue[i]);
    }
  }
  return true;
}

void cTextBundle::loadTextBundleFromText(std::string_view text) {
  std::string key;
  std::string value;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Files saved with CRLF line ends read like LF files: no stray CR in the texts.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A comment marker skips its own line only: an unclosed "/*" hides no later key.
    if (parseLine(line, key, value)) mTexts[key] = value;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void cTextBundle::loadTextBundleFromFile(const std::string& folder) {
  if (folder.empty()) return;
  const auto text = engine::FileUtils::getInstance()->readFile(engine::FileUtils::joinPath(folder, mName + ".strings"));
  if (text) loadTextBundleFromText(*text);
}

const std::string* cTextBundle::findText(const std::string& key) const {
  const auto found = mTexts.find(key);
  return found == mTexts.end() ? nullptr : &found->second;
}
