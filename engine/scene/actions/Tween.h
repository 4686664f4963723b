#pragma once
// Easing curves: each maps progress t in [0, 1] to eased progress, with f(0) = 0 and
// f(1) = 1 exactly (back and elastic curves overshoot in between).

namespace engine::tween {

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

}  // namespace engine::tween
