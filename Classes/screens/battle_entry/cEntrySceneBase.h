#pragma once
// The screen base of the entry screens that stay connected to the realtime service: a
// lost connection is retried after a pause, one attempt at a time, within the screen
// base's bounded procedure, however many failures arrive meanwhile.

#include "framework/screen/cSceneBase.h"

namespace battle_entry {

class cEntrySceneBase : public cSceneBase {
 public:
  static constexpr float kReconnectPause = 2.0f;
  void onConnectPhotonFail(engine::Ref* sender) override;

 protected:
  using cSceneBase::cSceneBase;

 private:
  bool mReconnectPending = false;
};

}  // namespace battle_entry
