#include "framework/core/ValueTypes.h"

#include <charconv>
#include <cstdint>

// The leading hexadecimal number, as "%x" reads it (blanks, then an optional "0x"); one
// that does not fit 32 bits is refused rather than wrapped.
bool RGBA32::setHexString(const std::string& text) {
  std::string_view digits(text);
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t')) digits.remove_prefix(1);
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || end == digits.data() || value > UINT32_MAX) return false;
  set(static_cast<uint32_t>(value));
  return true;
}
