/*
 * Reads the pattern, range, step and fps attributes of a layout node, collects the matching sprite
 * frames and runs them once on the node's sprite. The checks come before the old run is stopped,
 * so a call that returns false leaves a run still going untouched.
 */
#include "battle_view/widgets/LayoutAnimation.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/services/TextFormat.h"

namespace {

constexpr int kPlayTag = 7301;
constexpr int kMaxFrames = 1000;

// Searches the node itself, then its direct children; a sprite deeper down is not found.
engine::Sprite* spriteOf(engine::Node* node) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite;
  for (engine::Node* child : node->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
  return nullptr;
}

}  // namespace

bool playLayoutAnimation(engine::Node* node, std::function<void()> done) {
  const WidgetInfo* info = node ? WidgetInfo::of(node) : nullptr;
  engine::Sprite* sprite = node ? spriteOf(node) : nullptr;
  if (!info || !sprite || !info->hasAttribute("pattern")) return false;
  const std::string pattern = info->getAttribute("pattern");
  const std::string range = info->hasAttribute("range") ? info->getAttribute("range") : "1,1";
  char* rest = nullptr;
  const long first = std::strtol(range.c_str(), &rest, 10);
  // "3,9" with step 2 gives frames 3, 5, 7 and 9; "4" without a comma is the single frame 4.
  const long last = (rest && *rest == ',') ? std::strtol(rest + 1, nullptr, 10) : first;
  // A step below 1, or one that is no number, becomes 1, so the loop below moves forward.
  const long step =
      info->hasAttribute("step") ? std::max(1L, std::strtol(info->getAttribute("step").c_str(), nullptr, 10)) : 1;
  const float fps = info->hasAttribute("fps") ? std::strtof(info->getAttribute("fps").c_str(), nullptr) : 12.0f;
  // The quotient is the frame count less one: 1 to 1000 by 1 gives 999 and passes, 1 to 1001 is
  // refused.
  if (fps <= 0 || last < first || (last - first) / step >= kMaxFrames) return false;
  std::vector<engine::SpriteFrame*> frames;
  // Frames missing from the cache are skipped, which shortens the run.
  for (long number = first; number <= last; number += step)
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            formatText(pattern, {std::to_string(number), std::to_string(last)})))
      frames.push_back(frame);
  if (frames.empty()) return false;
  sprite->stopActionByTag(kPlayTag);
  auto* run =
      engine::Sequence::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 1.0f / fps)),
                               engine::CallFunc::create([done] {
                                 if (done) done();
                               }));
  run->setTag(kPlayTag);
  sprite->runAction(run);
  return true;
}
