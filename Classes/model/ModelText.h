#pragma once
// Number and list parsing for the data files and card parameters. Numbers read the way
// the files expect: leading blanks and a sign are allowed, reading stops at the first
// character that is not part of the number, and text without a number reads 0.

#include <string>
#include <string_view>
#include <vector>

namespace model_text {

int parseInt(std::string_view text);
float parseFloat(std::string_view text);

// The non-empty pieces of `text` between commas, untrimmed, in order.
std::vector<std::string> splitList(std::string_view text);
// Every comma-separated piece read with `parseInt` (an empty or unreadable piece reads 0).
std::vector<int> splitIntList(std::string_view text);

// Replaces the first occurrence of `placeholder`; returns whether there was one.
bool replaceFirst(std::string& text, std::string_view placeholder, std::string_view value);

}  // namespace model_text
