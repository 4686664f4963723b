/*
 * Builds action chains and starts them on a node the caller owns, keeping no state of its own.
 * Each call adds to whatever the node already runs, so the two endless ones, Flash and Dance, go
 * on until something outside stops the node's actions.
 */
#include "battle_view/widgets/ActionHelper.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

namespace ActionHelper {

namespace {
// Clamping comes before the narrowing cast, which would otherwise wrap: 300 gives 255 here, not
// 44.
std::uint8_t opacityOf(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
}  // namespace

void Flash(engine::Node* node, float fadeTime, float holdTime, int fromOpacity, int toOpacity) {
  if (!node) return;
  node->setOpacity(opacityOf(fromOpacity));
  // The last fade ends on the opacity set above, so the loop restarts without a jump.
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(holdTime), engine::FadeTo::create(fadeTime, opacityOf(toOpacity)),
      engine::DelayTime::create(holdTime), engine::FadeTo::create(fadeTime, opacityOf(fromOpacity)))));
}

void Dance(engine::Node* node, const engine::Vec2& offset, float period) {
  if (!node) return;
  // The two relative moves cancel out, so the node does not drift from one round to the next.
  node->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::EaseOut::create(engine::MoveBy::create(period / 2, offset), 1.0f),
      engine::EaseIn::create(engine::MoveBy::create(period / 2, {-offset.x, -offset.y}), 1.0f))));
}

void FadeOutAndHide(engine::Node* node, float fadeTime, float delay) {
  if (!node) return;
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeOut::create(fadeTime),
                                           engine::Hide::create()));
}

void FadeIn(engine::Node* node, float time, int opacity) {
  if (!node) return;
  if (!node->isVisible()) node->setVisible(true);
  // A negative opacity keeps the node's present one as the starting point.
  if (opacity >= 0) node->setOpacity(opacityOf(opacity));
  node->runAction(engine::FadeIn::create(time));
}

}  // namespace ActionHelper
