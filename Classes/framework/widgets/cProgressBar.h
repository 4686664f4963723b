#pragma once
// A filling bar: a background image, a bar image cut to the value and a frame on top.
// Values animate toward a target at a fixed speed and may run past 1 or below 0,
// which the bar shows by wrapping around. ProgressBarEvent ids go out on its dispatcher.

#include <string>

#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Sprite;
}

// 0 horizontal (the width follows the value), anything else vertical.
using PB_DIR = int;

enum ProgressBarEvent {
  kProgressAnimationStarted = 0,
  kProgressRedrawn = 1,
  kProgressBelowZero = 2,
  kProgressAboveOne = 3,
  kProgressAnimationCut = 4,
  kProgressAnimationEnded = 5,
};

class cProgressBar : public engine::Layer, public cEventDispatcher {
 public:
  class cBar : public engine::ClippingNode {
   public:
    static cBar* create(const std::string& imageFile, PB_DIR direction);
    // v in 0..1; a small positive value still shows a 4-pixel sliver.
    void setProgress(float value);
    float getProgress() const { return mValue; }
    engine::Size getShownSize() const { return mShown; }

   private:
    cBar() = default;
    PB_DIR mDirection = 0;
    float mValue = 0;
    engine::Size mShown;
    engine::Sprite* mSprite = nullptr;  // a child
  };

  static cProgressBar* create(const char* backgroundFile, const std::string& barFile, const engine::Vec2& barPosition,
                              const char* frameFile, double progress, PB_DIR direction);

  virtual void setProgress(double value, bool animated);
  virtual void setProgressTime(double milliseconds) { mProgressTime = milliseconds; }
  virtual void onFrame(float dt);
  virtual void updateUI();

  // The current value wrapped into 0..1 (exactly 1 stays 1).
  double getProgress() const { return wrap(mCurrent); }
  double getCurrentProgress() const { return mCurrent; }
  double getEndProgress() const { return mTarget; }
  bool isAnimating() const { return mAnimating; }
  cBar* getBar() const { return mBar; }
  void fadeInBar(float) {}
  void fadeOutBar(float) {}

  static double wrap(double value);

 protected:
  cProgressBar() = default;
  ~cProgressBar() override;

 private:
  engine::Sprite* mBackground = nullptr;
  cBar* mBar = nullptr;
  engine::Sprite* mFrame = nullptr;
  bool mAnimating = false;
  double mProgressTime = 1000;
  double mCurrent = 0;
  double mTarget = 0;
};
