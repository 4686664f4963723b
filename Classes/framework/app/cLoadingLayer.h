#pragma once
// The base of every loading overlay: shown while a screen's images load in the
// background, for at least its minimum time, with the progress in a label.

#include <string>

#include "engine/scene/nodes/Layer.h"
#include "framework/core/cDuration.h"

namespace engine {
class Label;
}

class cLoadingLayer : public engine::LayerColor {
 public:
  static cLoadingLayer* create();
  bool init() override;

  // The least time the overlay stays, in whole seconds.
  virtual cDuration minAppearDuration() const { return cDuration(0); }
  // Progress from 0 to 1.
  virtual void onLoadingProgress(float progress);

  const std::string& getProgressText() const { return mProgressText; }

 protected:
  cLoadingLayer() = default;

 private:
  engine::Label* mLabel = nullptr;
  std::string mProgressText;
};
