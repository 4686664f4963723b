#pragma once
// The engine's scroll view, holding every button while its content is being dragged
// so that a finger that starts on a button in a list scrolls the list instead.

#include "engine/scene/ui/ScrollView.h"

class cScrollView : public engine::ScrollView {
 public:
  static cScrollView* create();
  static cScrollView* create(const engine::Size& viewSize);

  // Stops a fling or an offset animation where the content is now.
  void stopScroll();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void onExit() override;

  // The content offset at the last touch event of any scroll view.
  static engine::Vec2 lastContentOffset;
  std::string getDescription() const override { return "cScrollView"; }

 protected:
  cScrollView() = default;
  ~cScrollView() override;

 private:
  void releaseButtons();
  bool mHoldsButtons = false;
};
