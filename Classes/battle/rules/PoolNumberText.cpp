#include "battle/rules/PoolNumberText.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace {
constexpr std::uint64_t kPowersOfTen[] = {1,       10,       100,       1000,       10000,          100000,
                                          1000000, 10000000, 100000000, 1000000000, 10000000000ull, 100000000000ull};

// numerator·2^-shift rounded to an integer, ties to even (as printf and from_chars round).
std::uint64_t roundShifted(std::uint64_t numerator, int shift) {
  const std::uint64_t quotient = numerator >> shift;
  const std::uint64_t rest = numerator - (quotient << shift);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return rest > half || (rest == half && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

// The float nearest to digits·10^-exponent (digits of six places, exponent 6 to 9: every
// product below stays under 2^57).
float nearestFloat(std::uint64_t digits, int exponent) {
  const std::uint64_t divisor = kPowersOfTen[exponent];
  // The least scale 2^e that puts the quotient in [2^23, 2^24), the float's 24 bits: one of
  // two, from the numbers' bit lengths.
  int e = static_cast<int>(std::bit_width(divisor)) + 23 - static_cast<int>(std::bit_width(digits));
  if ((digits << e) < (divisor << 23)) ++e;
  const std::uint64_t scaled = digits << e;
  std::uint64_t quotient = scaled / divisor;
  // Never exactly half way: that would take more factors of two than the digits hold.
  if (2 * (scaled - quotient * divisor) > divisor) ++quotient;
  if (quotient == std::uint64_t{1} << 24) {  // rounded up into the next power of two
    quotient >>= 1;
    --e;
  }
  // quotient·2^-e: the biased exponent of 2^(23-e), and the 23 bits below the leading one.
  return std::bit_cast<float>(static_cast<std::uint32_t>(150 - e) << 23 |
                              static_cast<std::uint32_t>(quotient & 0x7FFFFF));
}
}  // namespace

std::size_t poolNumberTextByLibrary(float value, char (&buffer)[32], float& back) {
  // to_chars is locale-free, unlike printf: a comma decimal separator would break peers.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  if (ec != std::errc()) {
    buffer[0] = '0';
    end = buffer + 1;
  }
  back = 0.0f;
  std::from_chars(buffer, end, back);
  return static_cast<std::size_t>(end - buffer);
}

std::size_t poolNumberText(float value, char (&buffer)[32], float& back) {
  if (!(value > 0.0f && value < 1.0f)) return poolNumberTextByLibrary(value, buffer, back);
  // value = mantissa·2^-shift exactly, from the float's bits.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biasedExponent = static_cast<int>(bits >> 23);
  const std::uint64_t mantissa = (bits & 0x7FFFFF) | 0x800000;
  const int shift = 150 - biasedExponent;
  if (biasedExponent == 0 || shift > 40) return poolNumberTextByLibrary(value, buffer, back);  // far below 0.0001
  // 10^-t <= value < 10^(1-t), t from 1 to 5.
  int t = 1;
  while (t <= 5 && mantissa * kPowersOfTen[t] < (std::uint64_t{1} << shift)) ++t;
  if (t > 5) return poolNumberTextByLibrary(value, buffer, back);
  // Six significant digits: value·10^(5+t), rounded.
  std::uint64_t digits = roundShifted(mantissa * kPowersOfTen[5 + t], shift);
  if (digits == 1000000) {  // rounded up into the next decade
    digits = 100000;
    --t;
  }
  if (t > 4) return poolNumberTextByLibrary(value, buffer, back);  // written with an exponent
  if (t == 0) {
    buffer[0] = '1';
    back = 1.0f;
    return 1;
  }
  // "0.", t-1 zeros, then the digits without their trailing zeros.
  std::size_t length = 0;
  buffer[length++] = '0';
  buffer[length++] = '.';
  for (int i = 1; i < t; ++i) buffer[length++] = '0';
  std::uint64_t shown = digits;
  int count = 6;
  while (shown % 10 == 0) {
    shown /= 10;
    --count;
  }
  for (int i = count - 1; i >= 0; --i) {
    buffer[length + static_cast<std::size_t>(i)] = static_cast<char>('0' + shown % 10);
    shown /= 10;
  }
  length += static_cast<std::size_t>(count);
  back = nearestFloat(digits, 5 + t);
  return length;
}
