#pragma once
// String splitting, number-list parsing and small text helpers.
//
// Tokens are split the way the C library's token splitting does: runs of delimiter
// characters separate tokens and no empty token results, so skipEmpty changes nothing.
// Texts of any length are accepted.

#include <list>
#include <string>
#include <vector>

class StringUtil {
 public:
  // False when either is null.
  static bool StartsWith(const char* text, const char* prefix);
  static bool EndsWith(const char* text, const char* suffix);

  static std::vector<std::string> SplitV(const std::string& text, const std::string& delimiters, bool skipEmpty = true);
  static std::list<std::string> Split(const std::string& text, const std::string& delimiters, bool skipEmpty = true);

  // Empty the container, then append each token read as "%d" / "%f" (0 when it does not read).
  static void ToIntList(const std::string& text, std::list<int>& out, const std::string& delimiters,
                        bool skipEmpty = true);
  static void ToIntVec(const std::string& text, std::vector<int>& out, const std::string& delimiters,
                       bool skipEmpty = true);
  static void ToFloatList(const std::string& text, std::list<float>& out, const std::string& delimiters,
                          bool skipEmpty = true);

  // Replaces the first occurrence in place; false (text unchanged) when there is none.
  static bool Replace(std::string& text, const std::string& what, const std::string& with);
  static std::string ReplaceCopy(const std::string& text, const std::string& what, const std::string& with);

  // Ascending by characters compared as signed bytes; a prefix comes first.
  static void Sort(std::vector<std::string>& texts);
};

class Convert {
 public:
  // The decimal integer / number at the start of the text, or `fallback` when none reads.
  static int ToInt(const std::string& text, int fallback);
  static float ToFloat(const std::string& text, float fallback);
};
