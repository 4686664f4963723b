/*
 * Turns text into ints, floats and lists, giving a usable value for malformed input instead of an
 * error. Both number readers drop leading blanks and take one number from the front. splitIntList
 * cuts at commas and passes each piece to parseInt, while splitList only cuts. Nothing is shared
 * between calls, and the results own their data, so they may outlive the text.
 */
#include "model/ModelText.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace model_text {

namespace {

std::string_view skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return text.substr(i);
}

}  // namespace

int parseInt(std::string_view text) {
  text = skipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // The limit is one past INT_MAX so that "-2147483648" still reads exactly. Leaving the loop
    // beyond it keeps a long run of digits from overflowing the long long.
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float parseFloat(std::string_view text) {
  text = skipBlanks(text);
  // std::from_chars accepts a leading minus but not a plus.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // Covers values out of float range and the words "inf" and "nan", which from_chars can read.
  if (error != std::errc() || !std::isfinite(value)) return 0.0f;
  return value;
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    // Skips empty pieces: "a,,b" gives "a" and "b".
    if (comma > start) pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

std::vector<int> splitIntList(std::string_view text) {
  std::vector<int> values;
  if (text.empty()) return values;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // Keeps the places of empty pieces: "3,,5" gives 3, 0, 5, and "3," gives 3, 0.
    values.push_back(parseInt(piece));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

bool replaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
  std::size_t at = text.find(placeholder);
  if (at == std::string::npos) return false;
  text.replace(at, placeholder.size(), value);
  return true;
}

}  // namespace model_text
