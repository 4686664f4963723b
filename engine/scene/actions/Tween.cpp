/*
 * Computes easing curves as functions without state, each from progress t alone or with a rate or
 * period. The "in" forms start slowly and the "out" forms end slowly; the "in-out" forms double t
 * and use one half-height curve for each half of the time. Where rounding or the formula would
 * miss an end value, a guard returns 0 or 1 outright.
 */
#include "engine/scene/actions/Tween.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float easeIn(float t, float rate) { return std::pow(t, rate); }

// Inverse of easeIn for the same nonzero rate: with rate 2, 0.25 gives 0.5.
float easeOut(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOut(float t, float rate) {
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, rate);
  // Mirror image of the first half. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
  return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// Exact at both ends, so an eased action lands on its end value.
float exponentialIn(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }

// Without the guard t = 1 would give 1 - 2^-10, about 0.999.
float exponentialOut(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }

float exponentialInOut(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
  return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float sineIn(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi / 2.0f); }

float sineOut(float t) { return t >= 1.0f ? 1.0f : std::sin(t * kPi / 2.0f); }

float sineInOut(float t) { return t >= 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f); }

// Negative until t is about 0.63, which is the pull backwards: t = 0.5 gives about -0.088.
float backIn(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

float backOut(float t) {
  t -= 1.0f;
  return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
  const float overshoot = kBackOvershoot * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return (t * t * ((overshoot + 1.0f) * t - overshoot)) / 2.0f;
  t -= 2.0f;
  return (t * t * ((overshoot + 1.0f) * t + overshoot)) / 2.0f + 1.0f;
}

// Four parabolas that meet at height 1. The second is centred on 1.5 / 2.75 with its low point at
// 0.75, and rises by 0.25 to either edge.
float bounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  if (t >= 1.0f) return 1.0f;
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

float bounceInOut(float t) {
  if (t < 0.5f) return bounceIn(t * 2.0f) * 0.5f;
  return bounceOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

float elasticIn(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // A quarter-period shift puts the sine at -1 where its shifted time is 0, so the leading minus
  // makes the curve arrive at 1.
  float s = period / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kPi * 2.0f / period);
}

float elasticOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) + 1.0f;
}

float elasticInOut(float t, float period) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  float s = period / 4.0f;
  // Maps t to -1..1 and lets the sign choose the half; both formulas give 0.5 at the middle.
  t = t * 2.0f - 1.0f;
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kPi * 2.0f / period);
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kPi * 2.0f / period) * 0.5f + 1.0f;
}

}  // namespace engine::tween
