#pragma once
// The button that layouts declare: a cButton with press feedback, a yellow highlight
// clipped to the button's image or a quick scale-up.

#include "framework/widgets/cButton.h"

namespace engine {
class ClippingNode;
class FiniteTimeAction;
class LayerColor;
class Sprite;
}  // namespace engine

enum BtnEffectType { kBtnEffectNone = 0, kBtnEffectHighlight = 1, kBtnEffectScaleUp = 2 };

class cEffectButton : public cButton, public cEventListener {
 public:
  static cEffectButton* create(float width, float height, bool swallowTouches);
  bool init(float width, float height, bool swallowTouches) override;

  void setEffectType(BtnEffectType type) { mEffectType = type; }
  BtnEffectType getEffectType() const { return mEffectType; }
  // "highlight" and "scale-up"; anything else is no effect.
  static BtnEffectType effectTypeFromName(const std::string& name);

  void ActionScaleTo(float x, float y);
  void ActionYellowFade(bool on);
  virtual void onOutSide(engine::Ref* sender);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::LayerColor* getOverlay() const { return mOverlay; }
  std::string getDescription() const override { return "cEffectButton"; }

 protected:
  cEffectButton() = default;

 private:
  void runFeedback(engine::Node* target, engine::FiniteTimeAction* step);
  void buildOverlay();
  void undo();

  BtnEffectType mEffectType = kBtnEffectNone;
  bool mAnimating = false;
  float mScaleFactor = 1.15f;
  float mEffectTime = 0.2f;
  float mSavedScaleX = 1.0f;
  float mSavedScaleY = 1.0f;
  engine::LayerColor* mOverlay = nullptr;    // a descendant
  engine::ClippingNode* mClipper = nullptr;  // a descendant
};
