/*
 * The action factories fill a new object and pass it to autoreleased(), so a caller that keeps an
 * action must hold its own reference. Clones are rebuilt from the stored parameters and carry no
 * progress. Timed actions take up their target in startWithTarget() and change it in update(), so
 * starting must come first; the instant ones do all their work in execute(). The frame animations
 * are not classes of their own but engine::Animate objects assembled from a list of frames.
 */
#include "framework/widgets/cActions.h"

#include <cmath>
#include <random>

#include "engine/core/Autorelease.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "framework/services/TextFormat.h"

namespace {

// The visual effects' own generator: never the one the battle rules draw from.
std::minstd_rand& visualRandom() {
  // Seeded once, on first use, and shared by all shakes, so two shakes running together draw from
  // one sequence.
  static std::minstd_rand generator(std::random_device{}());
  return generator;
}

// A value in [0, 1) from 31 random bits.
float unitRandom() { return static_cast<float>(visualRandom()() & 0x7FFFFFFF) / 2147483648.0f; }

using engine::autoreleased;

}  // namespace

// ---- shake

cShakeAnimate* cShakeAnimate::create(float duration, float strength) {
  return createWithStrength(duration, strength, strength);
}

cShakeAnimate* cShakeAnimate::createWithStrength(float duration, float strengthX, float strengthY) {
  auto* shake = new cShakeAnimate();
  shake->initWithDuration(duration);
  shake->mStrengthX = strengthX;
  shake->mStrengthY = strengthY;
  return autoreleased(shake);
}

cShakeAnimate* cShakeAnimate::clone() const { return createWithStrength(getDuration(), mStrengthX, mStrengthY); }
// A random shake has no direction, so its reverse is simply another shake of the same length and
// strength.
cShakeAnimate* cShakeAnimate::reverse() const { return clone(); }

void cShakeAnimate::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  // The rest position: every offset is added to it and stop() returns the node to it.
  mStart = target->getPosition();
}

// Ignores the progress argument and fades by elapsed time. With a duration of 2 s and a strength
// of 10, the offset after 0.5 s lies within 7.5 either way (fade 0.75). A duration of zero gives
// fade 0, which leaves the node at its rest position.
void cShakeAnimate::update(float) {
  const float duration = getDuration();
  const float fade = 1.0f - std::min(duration > 0 ? getElapsed() / duration : 1.0f, 1.0f);
  const float r1 = unitRandom();
  const float r2 = unitRandom();
  // Offsets start from mStart, not from the current position, so they do not add up to a drift.
  // Any other move of the same node during the shake is overwritten here.
  getTarget()->setPosition(mStart + engine::Vec2((2 * r1 - 1) * mStrengthX * fade, (2 * r2 - 1) * mStrengthY * fade));
}

void cShakeAnimate::stop() {
  // Puts the node back even when the shake is cut short. The target is needed for this, so it
  // comes before the base class's stop().
  if (getTarget()) getTarget()->setPosition(mStart);
  engine::ActionInterval::stop();
}

// ---- instant remove and visibility

cRemoveNodeAnimate* cRemoveNodeAnimate::create(engine::Node* node) {
  auto* action = new cRemoveNodeAnimate();
  action->mNode = node;
  return autoreleased(action);
}

// A null node is passed on as null, so the clone acts on its own target too.
cRemoveNodeAnimate* cRemoveNodeAnimate::clone() const { return create(mNode.get()); }

void cRemoveNodeAnimate::execute() {
  // The given node wins over the target. mNode is a counted reference, so that node stays alive as
  // long as the action does.
  engine::Node* node = mNode ? mNode.get() : getTarget();
  if (node) node->removeFromParentAndCleanup(true);
}

cVisibilityAnimate* cVisibilityAnimate::create(bool visible, engine::Node* node) {
  auto* action = new cVisibilityAnimate();
  action->mVisible = visible;
  action->mNode = node;
  return autoreleased(action);
}

cVisibilityAnimate* cVisibilityAnimate::clone() const { return create(mVisible, mNode.get()); }

void cVisibilityAnimate::execute() {
  engine::Node* node = mNode ? mNode.get() : getTarget();
  if (node) node->setVisible(mVisible);
}

// ---- skew

cSkewTo* cSkewTo::create(float duration, float skew) { return create(duration, skew, skew); }

cSkewTo* cSkewTo::create(float duration, float skewX, float skewY) {
  auto* skew = new cSkewTo();
  skew->initWithDuration(duration);
  // These are the base class's end angles; the skewing itself is left to engine::SkewTo.
  skew->_endX = skewX;
  skew->_endY = skewY;
  return autoreleased(skew);
}

cSkewTo* cSkewTo::clone() const { return create(getDuration(), _endX, _endY); }

// ---- bezier move that turns

cBezierRotateToAnimate* cBezierRotateToAnimate::create(float duration, const engine::BezierConfig& config) {
  auto* action = new cBezierRotateToAnimate();
  action->initWithDuration(duration);
  action->mConfig = config;
  return autoreleased(action);
}

cBezierRotateToAnimate* cBezierRotateToAnimate::clone() const { return create(getDuration(), mConfig); }
// Code that reverses actions generically must test for this null.
cBezierRotateToAnimate* cBezierRotateToAnimate::reverse() const { return nullptr; }

void cBezierRotateToAnimate::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  // The inner move is not run on the node as an action of its own; update() drives it by hand. It
  // is built anew at each start, and the counted reference keeps it alive between frames.
  mMove = engine::BezierTo::create(getDuration(), mConfig);
  mMove->startWithTarget(target);
}

void cBezierRotateToAnimate::update(float t) {
  engine::Node* target = getTarget();
  const engine::Vec2 before = target->getPosition();
  mMove->update(t);
  const engine::Vec2 after = target->getPosition();
  // The heading comes from the step just made, with y negated because rotation runs clockwise. A
  // step to the right gives 0 and so a rotation of 90; a step towards larger y gives -90 and so 0.
  // The image must therefore be drawn pointing up.
  const float degrees = std::atan2(before.y - after.y, after.x - before.x) * 180.0f / 3.14159265f;
  target->setRotation(degrees + 90.0f);
}

// ---- frame animations

engine::Animate* cSpriteAnimate::create(const std::string& textureFile, const engine::Size& frameSize, int columns,
                                        int firstIndex, int lastIndex, float delayPerFrame) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(textureFile);
  // The column count is a divisor below, so zero must be turned away here; callers have to handle
  // the null.
  if (!texture || columns <= 0) return nullptr;
  std::vector<engine::SpriteFrame*> frames;
  for (int i = firstIndex; i <= lastIndex; ++i) {
    // Indices run along the rows from 0: with 4 columns and frames of 32 by 32, index 5 is column
    // 1, row 1, so its corner is (32, 32).
    const engine::Rect rect((i % columns) * frameSize.width, (i / columns) * frameSize.height, frameSize.width,
                            frameSize.height);
    frames.push_back(engine::SpriteFrame::createWithTexture(texture, rect));
  }
  return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delayPerFrame));
}

engine::Animate* cSpriteAnimate::create(const std::string& sheetFile, const std::string& frameNameFormat, int first,
                                        int last, float delayPerFrame) {
  auto* cache = engine::SpriteFrameCache::getInstance();
  // The sheet must be in the cache before its frames can be looked up by name.
  cache->addSpriteFramesWithFile(sheetFile);
  std::vector<engine::SpriteFrame*> frames;
  for (int number = first; number <= last; ++number) {
    // A missing number leaves no pause: for 1 to 4 without 3, the animation has three frames and
    // is one delay shorter.
    if (auto* frame = cache->getSpriteFrameByName(formatText(frameNameFormat, {std::to_string(number)}))) {
      frames.push_back(frame);
    }
  }
  if (frames.empty()) return nullptr;
  return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delayPerFrame));
}
