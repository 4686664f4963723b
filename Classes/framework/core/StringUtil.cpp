#include "framework/core/StringUtil.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

template <class Container>
void splitInto(const std::string& text, const std::string& delimiters, Container& out) {
  std::size_t start = text.find_first_not_of(delimiters);
  while (start != std::string::npos) {
    const std::size_t end = text.find_first_of(delimiters, start);
    out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = text.find_first_not_of(delimiters, end);
  }
}

// "%d" and "%f" readings without scanf's undefined behaviour on out-of-range numbers:
// out-of-range integers saturate.
bool readInt(const std::string& text, int& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long long number = std::strtoll(begin, &end, 10);
  if (end == begin) return false;
  value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
  return true;
}

bool readFloat(const std::string& text, float& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const float number = std::strtof(begin, &end);
  if (end == begin) return false;
  value = number;
  return true;
}

int readIntToken(const std::string& token) {
  int value = 0;
  return readInt(token, value) ? value : 0;
}

float readFloatToken(const std::string& token) {
  float value = 0.0f;
  return readFloat(token, value) ? value : 0.0f;
}

template <class Container, class Read>
void readNumbers(const std::string& text, const std::string& delimiters, Container& out, Read read) {
  out.clear();
  std::vector<std::string> tokens;
  splitInto(text, delimiters, tokens);
  for (const auto& token : tokens) out.push_back(read(token));
}

}  // namespace

bool StringUtil::StartsWith(const char* text, const char* prefix) {
  if (!text || !prefix) return false;
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool StringUtil::EndsWith(const char* text, const char* suffix) {
  if (!text || !suffix) return false;
  const std::size_t textLength = std::strlen(text);
  const std::size_t suffixLength = std::strlen(suffix);
  return suffixLength <= textLength && std::strcmp(text + textLength - suffixLength, suffix) == 0;
}

std::vector<std::string> StringUtil::SplitV(const std::string& text, const std::string& delimiters, bool) {
  std::vector<std::string> tokens;
  splitInto(text, delimiters, tokens);
  return tokens;
}

std::list<std::string> StringUtil::Split(const std::string& text, const std::string& delimiters, bool) {
  std::list<std::string> tokens;
  splitInto(text, delimiters, tokens);
  return tokens;
}

void StringUtil::ToIntList(const std::string& text, std::list<int>& out, const std::string& delimiters, bool) {
  readNumbers(text, delimiters, out, readIntToken);
}

void StringUtil::ToIntVec(const std::string& text, std::vector<int>& out, const std::string& delimiters, bool) {
  readNumbers(text, delimiters, out, readIntToken);
}

void StringUtil::ToFloatList(const std::string& text, std::list<float>& out, const std::string& delimiters, bool) {
  readNumbers(text, delimiters, out, readFloatToken);
}

bool StringUtil::Replace(std::string& text, const std::string& what, const std::string& with) {
  const std::size_t at = text.find(what);
  if (at == std::string::npos) return false;
  text.replace(at, what.size(), with);
  return true;
}

std::string StringUtil::ReplaceCopy(const std::string& text, const std::string& what, const std::string& with) {
  std::string copy = text;
  Replace(copy, what, with);
  return copy;
}

void StringUtil::Sort(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
      const auto x = static_cast<signed char>(a[i]);
      const auto y = static_cast<signed char>(b[i]);
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  });
}

int Convert::ToInt(const std::string& text, int fallback) {
  int value = 0;
  return readInt(text, value) ? value : fallback;
}

float Convert::ToFloat(const std::string& text, float fallback) {
  float value = 0.0f;
  return readFloat(text, value) ? value : fallback;
}
