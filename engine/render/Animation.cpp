/*
 * Builds frame animations and plays them on a sprite. When an Animate is created it works out the
 * total duration and the point within one loop where each frame begins; update then turns overall
 * progress into a loop number and a position in that loop, and looks the frame up in those points.
 * startWithTarget resets the playback state before the first update, and stop puts back the
 * sprite's original frame if one was kept. Copies and reversed versions get their own Animation
 * but share the sprite frames.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/core/Autorelease.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
  auto* animationFrame = new AnimationFrame();
  animationFrame->_frame = frame;
  animationFrame->_delayUnits = delayUnits;
  return autoreleased(animationFrame);
}

Animation* Animation::create() { return autoreleased(new Animation()); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
  Animation* animation = create();
  for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
  animation->_delayPerUnit = delay;
  animation->_loops = loops;
  return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops) {
  Animation* animation = create();
  for (AnimationFrame* frame : frames) {
    if (frame) animation->_frames.emplace_back(frame);
  }
  animation->_delayPerUnit = delayPerUnit;
  animation->_loops = loops;
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame) _frames.emplace_back(AnimationFrame::create(frame, 1.0f));
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
  if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture));
  }
}

float Animation::getTotalDelayUnits() const {
  float units = 0;
  for (const auto& frame : _frames) units += frame->getDelayUnits();
  return units;
}

Animation* Animation::clone() const {
  Animation* copy = create();
  for (const auto& frame : _frames) copy->_frames.emplace_back(frame->clone());
  copy->_delayPerUnit = _delayPerUnit;
  copy->_loops = _loops;
  copy->_restoreOriginalFrame = _restoreOriginalFrame;
  return copy;
}

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  auto* animate = new Animate();
  animate->initWithAnimation(animation);
  return autoreleased(animate);
}

// The duration and start times are taken once here, so frames, delays or loops set on the
// Animation afterwards do not reach them.
bool Animate::initWithAnimation(Animation* animation) {
  _animation = animation;
  // A loop count of 0 plays once; update applies the same minimum, and the two must agree or the
  // duration would not match the loops shown.
  unsigned int loops = std::max(1u, animation->getLoops());
  initWithDuration(animation->getDuration() * static_cast<float>(loops));
  float total = animation->getTotalDelayUnits();
  float accumulated = 0;
  _splitTimes.clear();
  for (const auto& frame : animation->getFrames()) {
    // Delay units of 1, 2 and 1 total 4 and give starts of 0, 0.25 and 0.75. With a total of 0
    // every start is 0, which avoids dividing by zero.
    _splitTimes.push_back(total > 0 ? accumulated / total : 0.0f);
    accumulated += frame->getDelayUnits();
  }
  return true;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  _currentFrame = -1;
  _executedLoops = 0;
  _originalFrame = nullptr;
  if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && _animation->getRestoreOriginalFrame()) {
    _originalFrame = sprite->getSpriteFrame();
  }
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(getTarget());
  const auto& frames = _animation->getFrames();
  if (!sprite || frames.empty()) return;
  unsigned int loops = std::max(1u, _animation->getLoops());
  float progress = t;
  // With 3 loops, t = 0.5 scales to 1.5: loop 1, progress 0.5. At t = 1 the split is skipped,
  // since it would give progress 0 and end on the first frame instead of the last.
  if (t < 1.0f) {
    // A new loop starts from its first frame.
    float scaled = t * static_cast<float>(loops);
    auto loop = static_cast<unsigned int>(std::floor(scaled));
    if (loop > _executedLoops) {
      _executedLoops = loop;
      _currentFrame = -1;
    }
    progress = scaled - static_cast<float>(loop);
  }
  int index = 0;
  if (progress >= 1.0f) {
    index = static_cast<int>(frames.size()) - 1;
  } else {
    // The last start not beyond the progress wins: with starts 0, 0.25 and 0.75, progress 0.5
    // picks index 1.
    for (std::size_t i = 0; i < _splitTimes.size() && _splitTimes[i] <= progress; ++i) index = static_cast<int>(i);
  }
  if (index != _currentFrame) {
    _currentFrame = index;
    sprite->setSpriteFrame(frames[index]->getSpriteFrame());
  }
}

void Animate::stop() {
  // _originalFrame is set only when the animation asks for restoring, so otherwise the sprite
  // keeps the frame last shown.
  if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && _originalFrame) {
    sprite->setSpriteFrame(_originalFrame.get());
  }
  _originalFrame = nullptr;
  ActionInterval::stop();
}

Animate* Animate::clone() const { return create(_animation->clone()); }

Animate* Animate::reverse() const {
  std::vector<AnimationFrame*> reversed;
  const auto& frames = _animation->getFrames();
  // This vector holds plain pointers without a reference; Animation::create takes the frames into
  // RefPtrs.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.push_back((*it)->clone());
  Animation* animation = Animation::create(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
  animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
  return create(animation);
}

}  // namespace engine
