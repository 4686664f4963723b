/*
 * Three plain value types that convert into one another. Conversions that need no extra argument
 * are explicit, so dropping alpha or rounding floats to bytes has to be spelled out, and going
 * from RGB to RGBA requires an alpha. Nothing here multiplies colour by alpha. The named constants
 * are declared inside each type and defined at the end, once the types are complete.
 */
#pragma once
// Colour values: 8-bit RGB for node colours, 8-bit RGBA for vertices and layers,
// float RGBA for draw-node shapes.

#include <cstdint>

namespace engine {

// Declared early because Color3B and Color4B name the later types in their constructors.
struct Color4B;
struct Color4F;

struct Color3B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  // Only declared here: the body reads Color4B's members, so it has to follow that type's
  // definition.
  constexpr explicit Color3B(const Color4B& c);

  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

struct Color4B {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  // Alpha starts at 0, so a default Color4B is fully transparent and differs from BLACK, whose
  // alpha is 255.
  uint8_t a = 0;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  // Not constexpr, unlike the other constructors: the rounding is done in the source file.
  // Channels outside 0 to 1 are clamped.
  explicit Color4B(const Color4F& c);

  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

  static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

struct Color4F {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  // Maps 0-255 to 0-1, so 51 becomes 0.2. Converting back to Color4B rounds to the same byte.
  constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  // Only the colour is divided by 255; alpha is already a 0-1 float. RED with 0.5f gives {1, 0, 0,
  // 0.5}.
  constexpr Color4F(const Color3B& c, float alpha) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}

  // Exact float comparison, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

  static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, GRAY;
};

constexpr Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};
inline constexpr Color4B Color4B::MAGENTA{255, 0, 255, 255};
inline constexpr Color4B Color4B::ORANGE{255, 127, 0, 255};
inline constexpr Color4B Color4B::GRAY{166, 166, 166, 255};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::RED{1, 0, 0, 1};
inline constexpr Color4F Color4F::GREEN{0, 1, 0, 1};
inline constexpr Color4F Color4F::BLUE{0, 0, 1, 1};
inline constexpr Color4F Color4F::YELLOW{1, 1, 0, 1};
inline constexpr Color4F Color4F::MAGENTA{1, 0, 1, 1};
// Green of 0.5 converts to byte 128, while the byte ORANGE constants hold 127, so the converted
// colour does not compare equal to them.
inline constexpr Color4F Color4F::ORANGE{1, 0.5f, 0, 1};
// 0.65 * 255 is 165.75, which rounds to the 166 of the byte constants.
inline constexpr Color4F Color4F::GRAY{0.65f, 0.65f, 0.65f, 1};

}  // namespace engine
