/*
 * Converts float colours to bytes, rounding to the nearest step.
 */
#include "engine/scene/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first keeps the cast in range: 0.5 gives 128, 1.7 gives 255.
uint8_t toByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

}  // namespace engine
