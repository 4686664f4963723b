#pragma once
// An empty battle placeholder (screen 3): a title and a back button to the test hub.

#include "framework/screen/cSceneBase.h"

class cTestBattle : public cSceneBase {
 public:
  static constexpr int kScreenId = 3;
  cTestBattle() : cSceneBase(kScreenId, false) {}
  void onInit(engine::Ref* argument) override;
  void onEnterAnimation() override {}

 private:
  void onClickBack(engine::Ref* sender);
};
