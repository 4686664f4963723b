#pragma once
// The first screen: the studio logo on black and the main theme, then the loading
// screen on a touch or once 1.5 s have passed. The back key ends the application.

#include "framework/screen/cSceneBase.h"

class cSplashScreen : public cSceneBase {
 public:
  static constexpr int kScreenId = 14;
  static constexpr float kShowTime = 1.5f;

  // A new splash screen holding one reference for the caller.
  static cSplashScreen* createRetained();

  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  bool hasSwitched() const { return mSwitched; }

 protected:
  cSplashScreen() : cSceneBase(kScreenId, false) {}

 private:
  void goToLoading();
  float mElapsed = 0.0f;
  bool mSwitched = false;
};
