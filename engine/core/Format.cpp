/*
 * Formats in two passes: the first only measures the length, the second writes into a string of
 * that size.
 */
#include "engine/core/Format.h"

#include <cstdio>

namespace engine {

std::string stringFormatV(const char* format, va_list args) {
  va_list copy;
  // Each pass uses up its argument list, so measuring works on a copy.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed <= 0) return {};
  // The extra byte holds the terminator: "abc" gets 4 bytes, then is cut back to 3.
  std::string text(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(needed));
  return text;
}

std::string stringFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = stringFormatV(format, args);
  va_end(args);
  return text;
}

}  // namespace engine
