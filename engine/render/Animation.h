#pragma once
// Frame animations: an Animation is the data (sprite frames, each lasting a number of
// delay units, played a number of loops, optionally putting the sprite's original frame
// back at the end); Animate is the action that plays one on a sprite.

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/actions/Action.h"

namespace engine {

class Sprite;

class AnimationFrame : public Ref {
 public:
  static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
  SpriteFrame* getSpriteFrame() const { return _frame.get(); }
  float getDelayUnits() const { return _delayUnits; }
  AnimationFrame* clone() const { return create(_frame.get(), _delayUnits); }

 protected:
  AnimationFrame() = default;

 private:
  RefPtr<SpriteFrame> _frame;
  float _delayUnits = 1;
};

class Animation : public Ref {
 public:
  static Animation* create();
  // Each frame lasts `delay` seconds; `loops` plays it that many times (0 counts as 1).
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.0f,
                                           unsigned int loops = 1);
  static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  // A whole image file as one frame; a missing file adds nothing.
  void addSpriteFrameWithFile(const std::string& filename);
  const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return _frames; }

  void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
  float getDelayPerUnit() const { return _delayPerUnit; }
  float getTotalDelayUnits() const;
  // One loop's duration.
  float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
  void setLoops(unsigned int loops) { _loops = loops; }
  unsigned int getLoops() const { return _loops; }
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

  Animation* clone() const;

 protected:
  Animation() = default;

 private:
  std::vector<RefPtr<AnimationFrame>> _frames;
  float _delayPerUnit = 0;
  unsigned int _loops = 1;
  bool _restoreOriginalFrame = false;
};

// Shows the animation's frames on its sprite over loops x duration; the first frame
// shows at the first step. Runs only on sprites (other targets see no change).
class Animate : public ActionInterval {
 public:
  // Null without an animation.
  static Animate* create(Animation* animation);

  Animation* getAnimation() const { return _animation.get(); }
  // The index of the frame shown now, -1 before the first step.
  int getCurrentFrameIndex() const { return _currentFrame; }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;
  // The frames in the opposite order.
  Animate* reverse() const override;

 protected:
  Animate() = default;

 private:
  bool initWithAnimation(Animation* animation);

  RefPtr<Animation> _animation;
  std::vector<float> _splitTimes;  // start of each frame within one loop, 0..1
  RefPtr<SpriteFrame> _originalFrame;
  int _currentFrame = -1;
  unsigned int _executedLoops = 0;
};

}  // namespace engine
