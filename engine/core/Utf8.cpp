/*
 * Converts between UTF-8 bytes and code points. readCodePoint checks and reads one sequence,
 * append writes one, and the whole-text functions decode to a vector of code points, change it if
 * needed and encode it again, so what they return has lost any malformed bytes.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// `out` is written only on success. The end of the text also gives 0, so callers must check `i` to
// tell it from malformed input.
std::size_t readCodePoint(std::string_view text, std::size_t i, char32_t& out) {
  if (i >= text.size()) return 0;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  std::size_t size;
  char32_t value;
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    size = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4;
    value = lead & 0x07;
  } else {
    // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a sequence.
    return 0;
  }
  if (i + size > text.size()) return 0;
  for (std::size_t k = 1; k < size; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Smallest value that needs each size, indexed by size. C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[size] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  out = value;
  return size;
}

// Does not check `c`: a surrogate would come out as three bytes that readCodePoint refuses.
// Example: 0xE9 gives C3 A9.
void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    std::size_t size = readCodePoint(text, i, c);
    if (size == 0) {
      // Skips one byte, not the length the lead announced, so a good character after a cut
      // sequence survives: E2 41 decodes to "A".
      ++i;
      continue;
    }
    points.push_back(c);
    i += size;
  }
  return points;
}

std::string encode(const std::vector<char32_t>& codePoints) {
  std::string out;
  for (char32_t c : codePoints) append(out, c);
  return out;
}

std::string sanitize(std::string_view text) { return encode(decode(text)); }

std::size_t length(std::string_view text) { return decode(text).size(); }

std::string truncate(std::string_view text, std::size_t count) {
  std::vector<char32_t> points = decode(text);
  if (points.size() > count) points.resize(count);
  return encode(points);
}

bool popBack(std::string& text) {
  std::vector<char32_t> points = decode(text);
  // Also true for text made up of malformed bytes alone, which is cleared though nothing counted
  // as a character.
  if (points.empty()) {
    text.clear();
    return false;
  }
  points.pop_back();
  text = encode(points);
  return true;
}

}  // namespace engine::utf8
