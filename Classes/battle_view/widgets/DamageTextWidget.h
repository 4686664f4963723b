#pragma once
// A floating number or word over a unit. Bounce (damage): bounces in place, frame by
// frame, and is faded out by the screen when its display time has run out. Pop (poison)
// and rise (heals, statuses) run as timed actions and remove themselves.

#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

enum class DamageTextAnimationType : int { Bounce = 0, Pop = 1, Rise = 2 };

class DamageTextWidget : public engine::Node {
 public:
  // How long a bounce text stays before the screen fades it (its bounces take ~1 s).
  static constexpr float kBounceDisplaySeconds = 1.2f;

  static DamageTextWidget* create(const engine::Vec2& position, const std::string& text, const engine::Color3B& color,
                                  DamageTextAnimationType type);
  static DamageTextWidget* create(const engine::Vec2& position, int number, const engine::Color3B& color,
                                  DamageTextAnimationType type);

  void doAnimation();
  // One bounce step; called once per frame, whatever the frame time.
  void update(float dt) override;

  DamageTextAnimationType getType() const { return mType; }
  bool getStarted() const { return mStarted; }
  float getExtraScale() const { return mExtraScale; }
  void setExtraScale(float scale) { mExtraScale = scale; }
  engine::Label* getTextLabel() const { return mLabel; }
  float getDampThreshold() const { return mDampThreshold; }
  float getTextY() const { return mTextY; }
  float getUpForce() const { return mUpForce; }
  float getUpAcceleration() const { return mUpAcceleration; }
  float getGravity() const { return mGravity; }
  // Seconds left before a bounce text is faded out; rise and pop texts never expire here.
  float getRemainingDisplayTime() const { return mRemaining; }
  bool isExpiring() const { return mExpiring; }
  void setExpiring() { mExpiring = true; }

  static int mInstanceCount;
  ~DamageTextWidget() override;

 private:
  DamageTextWidget(DamageTextAnimationType type) : mType(type) { ++mInstanceCount; }
  void build(const engine::Vec2& position, const std::string& text, const engine::Color3B& color, bool number);

  DamageTextAnimationType mType;
  bool mStarted = false;
  bool mExpiring = false;
  float mExtraScale = 1.0f;
  engine::Label* mLabel = nullptr;
  float mDampThreshold = 1.5f;
  float mTextY = 0;
  float mUpForce = 10;
  float mUpAcceleration = 10;
  float mGravity = 1.0f;
  float mRemaining = kBounceDisplaySeconds;
};
