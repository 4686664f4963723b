#pragma once
// Small looping and fading actions the battle's widgets share. Each does nothing for a
// missing node.

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

namespace ActionHelper {

// From `fromOpacity`, forever: hold, fade to `toOpacity`, hold, fade back.
void Flash(engine::Node* node, float fadeTime, float holdTime, int fromOpacity, int toOpacity);
// Forever: move by `offset` in half the period (easing out), then back (easing in).
void Dance(engine::Node* node, const engine::Vec2& offset, float period);
// After `delay`, fade out over `fadeTime` and hide.
void FadeOutAndHide(engine::Node* node, float fadeTime, float delay);
// Shows a hidden node and fades it in; an opacity of 0 or more is set first.
void FadeIn(engine::Node* node, float time, int opacity);

}  // namespace ActionHelper
