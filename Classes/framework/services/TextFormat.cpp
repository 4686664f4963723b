/*
 * Walks the format once, copying plain text and replacing each accepted placeholder with a padded
 * argument. A placeholder is parsed ahead with a separate index, so one that turns out invalid can
 * be copied as text from its percent sign on.
 */
#include "framework/services/TextFormat.h"

#include <cctype>

namespace {

bool isConversion(char c) { return c == 's' || c == '@' || c == 'd' || c == 'i' || c == 'u'; }

// Advances the caller's index past the digits; with no digit it returns 0 and leaves the index
// alone. The cap inside the loop also keeps a long digit run from overflowing.
std::size_t readNumber(std::string_view text, std::size_t& at) {
  std::size_t value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + static_cast<std::size_t>(text[at] - '0');
    if (value > 1000) value = 1000;  // widths and positions beyond this are not real
    ++at;
  }
  return value;
}

}  // namespace

std::string formatText(std::string_view format, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(format.size());
  std::size_t nextArgument = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      out.push_back(format[i++]);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      i += 2;
      continue;
    }
    // %[N$][flag][width]conversion
    std::size_t at = i + 1;
    std::size_t position = 0;
    const std::size_t digitsStart = at;
    std::size_t number = readNumber(format, at);
    if (at > digitsStart && at < format.size() && format[at] == '$') {
      position = number;
      ++at;
    } else {
      // The digits were no position, so they are read again as flag and width: in "%05d" the 0
      // must become the flag and 5 the width.
      at = digitsStart;
    }
    char flag = 0;
    if (at < format.size() && (format[at] == '0' || format[at] == '-')) flag = format[at++];
    const std::size_t width = readNumber(format, at);
    if (at >= format.size() || !isConversion(format[at])) {
      out.push_back(format[i++]);  // not a conversion we accept: copy the '%' as text
      continue;
    }
    // Positions count from 1 and do not advance the running argument: "%2$s %s" with {a, b} gives
    // "b a".
    const std::size_t index = position > 0 ? position - 1 : nextArgument++;
    std::string value = index < arguments.size() ? arguments[index] : std::string();
    if (value.size() < width) {
      const std::size_t pad = width - value.size();
      if (flag == '-') {
        value.append(pad, ' ');
      } else if (flag == '0' && format[at] != 's' && format[at] != '@') {
        // Zeros go after a minus sign: "%05d" with "-42" gives "-0042".
        const bool negative = !value.empty() && value[0] == '-';
        value.insert(negative ? 1 : 0, pad, '0');
      } else {
        value.insert(0, pad, ' ');
      }
    }
    out += value;
    i = at + 1;
  }
  return out;
}
