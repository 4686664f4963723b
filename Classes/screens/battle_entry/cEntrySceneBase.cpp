/*
 * Delays the base's answer to a lost connection by kReconnectPause, using one flag.
 */
#include "screens/battle_entry/cEntrySceneBase.h"

#include "engine/scene/actions/InstantActions.h"

namespace battle_entry {

void cEntrySceneBase::onConnectPhotonFail(engine::Ref*) {
  if (mReconnectPending) return;
  mReconnectPending = true;
  runDelayedAction(kReconnectPause, engine::CallFunc::create([this] {
                     // Cleared before the base's call, so a failure raised during it can start the
                     // next pause.
                     mReconnectPending = false;
                     cSceneBase::onConnectPhotonFail(nullptr);
                   }));
}

}  // namespace battle_entry
