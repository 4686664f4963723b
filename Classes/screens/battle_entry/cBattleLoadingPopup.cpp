#include "screens/battle_entry/cBattleLoadingPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/screen/cSceneBase.h"
#include "framework/services/cAudio.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"

namespace battle_entry {

namespace {
constexpr const char* kSearchSound = "audio/sfx/mus_quellmoor_player_search_stg.mp3";
}  // namespace

cBattleLoadingPopup* cBattleLoadingPopup::create(cSceneBase* screen, const std::string&) {
  auto* popup = new cBattleLoadingPopup();
  if (!popup->init(screen)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

bool cBattleLoadingPopup::init(cSceneBase* screen) {
  if (!screen || !Node::init()) return false;
  mScreen = screen;
  setName("matchmaking-popup");
  if (!screen->loadComponent("layout/BattleMatchmaking.xml", this)) {
    engine::log("Error: the matchmaking popup's layout could not be built");
    return false;
  }
  if (engine::Node* search = screen->tryGetNode("matchmaking-search", this))
    search->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
  // The search sound loops until the popup closes (which stops every effect).
  cAudio::sharedAudio()->playEffect(kSearchSound, true);
  // The back key cancels as the cancel button does, while the search can still be cancelled.
  onBackKey(this, [this] {
    if (canCancel()) cancel();
  });
  return true;
}

void cBattleLoadingPopup::finish(std::function<void()>& callback) {
  if (!mOpen) return;
  auto run = std::move(callback);
  mOnCancel = nullptr;
  mOnTimeout = nullptr;
  close();
  if (run) run();
}

void cBattleLoadingPopup::cancel() { finish(mOnCancel); }

void cBattleLoadingPopup::showStage(SearchStage stage) {
  if (!mOpen) return;
  mStage = stage;
  const char* key = stage == SearchStage::ContenderFound     ? "UI_BATTLE_PREPARE_CONTENDER_FOUND"
                    : stage == SearchStage::ComputerStandsIn ? "UI_BATTLE_PREPARE_COMPUTER_STANDS_IN"
                                                             : "UI_BATTLE_PREPARE_FINDING_CONTENDER";
  mScreen->setLabelText("matchmaking-text", uiText(key), this);
  mScreen->setNodeVisible("btnCancelMatchmaking", stage == SearchStage::Waiting, this);
}

void cBattleLoadingPopup::tick(float dt) {
  if (!mOpen) return;
  mElapsed += dt;
  const int seconds = static_cast<int>(mElapsed);
  if (seconds != mShownSeconds) {
    mShownSeconds = seconds;
    mScreen->setLabelText("matchmaking-timer", clockText(seconds), this);
  }
  if (mElapsed >= kTimeoutSeconds) {
    engine::log("[Matchmaking] no contender after %.0f s: the search stops", static_cast<double>(kTimeoutSeconds));
    finish(mOnTimeout);
  }
}

void cBattleLoadingPopup::close() {
  if (!mOpen) return;
  mOpen = false;
  cAudio::sharedAudio()->stopAllEffects();
  stopAllActions();
  setVisible(false);
  removeFromParent();
}

}  // namespace battle_entry
