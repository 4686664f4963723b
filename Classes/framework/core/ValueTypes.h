#pragma once
// Small value types: a colour, a float range and a key-value pair of strings.

#include <algorithm>
#include <cstdint>
#include <string>

// Four bytes in the order red, green, blue, alpha.
struct RGBA32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  // From 0xAARRGGBB.
  void set(uint32_t argb) {
    a = static_cast<uint8_t>(argb >> 24);
    r = static_cast<uint8_t>(argb >> 16);
    g = static_cast<uint8_t>(argb >> 8);
    b = static_cast<uint8_t>(argb);
  }
  // Reads one hexadecimal number (0xAARRGGBB); false, and the colour unchanged, when
  // the text holds none.
  bool setHexString(const std::string& text);
  // As 0xAARRGGBB, the form set() takes, so the two round-trip.
  uint32_t getUInt32() const {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  }
};

struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;

  void setRange(float minimum, float maximum) {
    min = minimum;
    max = maximum;
  }
  // Raised to the minimum, then lowered to the maximum.
  float clamp(float x) const { return std::min(std::max(x, min), max); }
};

struct StringPair {
  std::string key;
  std::string value;

  StringPair() = default;
  StringPair(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
  bool isKey(const std::string& text) const { return key == text; }
};
