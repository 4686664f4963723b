/*
 * Shows the search for an opponent as a popup with an animation, a looping sound, a clock and a
 * cancel button. init builds the layout under the popup itself, so later lookups through the
 * screen pass this popup as their root. tick drives the clock and ends the search at the time
 * limit, and showStage changes the text as the search goes on. Cancelling and timing out both go
 * through finish, which closes the popup and then runs one callback. mOpen turns later calls into
 * no-ops once the popup is closed.
 */
#include "screens/battle_entry/cBattleLoadingPopup.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/screen/cSceneBase.h"
#include "framework/services/cAudio.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cVictory.h"

namespace battle_entry {

namespace {
constexpr const char* kSearchSound = "audio/sfx/mus_quellmoor_player_search_stg.mp3";
constexpr const char* kSearchFolder = "image/BattlePrepare/PvpLoading/";
constexpr const char* kIntroFrame = "PVP_loading_animation_";
constexpr const char* kLoopFrame = "PVP_loading_animation_2_";
}  // namespace

// Gives null when init fails. Otherwise the popup is autoreleased, so the caller has to add it to
// a parent or retain it to keep it.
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
  // The other methods use mScreen without a test, so a null screen is refused here.
  if (!screen || !Node::init()) return false;
  mScreen = screen;
  setName("matchmaking-popup");
  if (!screen->loadComponent("layout/BattleMatchmaking.xml", this)) {
    engine::log("Error: the matchmaking popup's layout could not be built");
    return false;
  }
  playSearchAnimation(screen->tryGetNode("matchmaking-search", this));
  // The search sound loops until the popup closes (which stops every effect).
  cAudio::sharedAudio()->playEffect(kSearchSound, true);
  // The back key cancels as the cancel button does, while the search can still be cancelled.
  onBackKey(this, [this] {
    if (canCancel()) cancel();
  });
  return true;
}

void cBattleLoadingPopup::playSearchAnimation(engine::Node* holder) {
  if (!holder) return;
  auto* frames = engine::SpriteFrameCache::getInstance();
  // The sprites and animations below find their frames by name, so both sheets are loaded first.
  frames->addSpriteFramesWithFile(std::string(kSearchFolder) + "PVP_loading_animation.plist");
  frames->addSpriteFramesWithFile(std::string(kSearchFolder) + "PVP_loading_animation_2.plist");
  engine::Sprite* intro = engine::Sprite::createWithSpriteFrameName(kIntroFrame + std::string("00001.png"));
  engine::Sprite* loop = engine::Sprite::createWithSpriteFrameName(kLoopFrame + std::string("00001.png"));
  engine::Animation* introFrames = cVictory::getAni(kIntroFrame + std::string("%05d.png"), 1, kIntroFrames, kSearchFps);
  engine::Animation* loopFrames = cVictory::getAni(kLoopFrame + std::string("%05d.png"), 1, kLoopFrames, kSearchFps);
  // Checked before anything is added, so the holder gets both sprites or neither. The popup still
  // works without the animation.
  if (!intro || !loop || !introFrames || !loopFrames) {
    engine::log("Error: the matchmaking popup's search animation is missing");
    return;
  }
  intro->setName("matchmaking-intro");
  loop->setName("matchmaking-loop");
  loop->setVisible(false);
  holder->addChild(intro);
  holder->addChild(loop);
  // Held for the intro's end; the loop's action is made then.
  engine::RefPtr<engine::Animation> looping(loopFrames);
  // The intro plays once, then hides itself and starts the loop in its place. Both sprites are
  // held by bare pointers and are kept alive by their holder.
  intro->runAction(
      engine::Sequence::create(engine::Animate::create(introFrames), engine::CallFunc::create([intro, loop, looping] {
                                 intro->setVisible(false);
                                 loop->setVisible(true);
                                 loop->runAction(engine::RepeatForever::create(engine::Animate::create(looping.get())));
                               })));
}

void cBattleLoadingPopup::finish(std::function<void()>& callback) {
  if (!mOpen) return;
  // callback refers to mOnCancel or mOnTimeout, so it is moved to a local before both are cleared.
  // The local also survives close, which may release this popup; after that no member may be
  // touched.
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
  // The cancel button shows only while waiting; once a contender or the computer is found it goes.
  mScreen->setNodeVisible("btnCancelMatchmaking", stage == SearchStage::Waiting, this);
}

void cBattleLoadingPopup::tick(float dt) {
  if (!mOpen) return;
  mElapsed += dt;
  // The fraction is cut off, so 12.9 shows as 12, and the label is rewritten once a second instead
  // of on every tick.
  const int seconds = static_cast<int>(mElapsed);
  if (seconds != mShownSeconds) {
    mShownSeconds = seconds;
    mScreen->setLabelText("matchmaking-timer", clockText(seconds), this);
  }
  // Kept as the last step, because finish closes the popup and may release it.
  if (mElapsed >= kTimeoutSeconds) {
    engine::log("[Matchmaking] no contender after %.0f s: the search stops", static_cast<double>(kTimeoutSeconds));
    finish(mOnTimeout);
  }
}

void cBattleLoadingPopup::close() {
  if (!mOpen) return;
  // Set before the rest, so a second close or a late tick returns at once.
  mOpen = false;
  cAudio::sharedAudio()->stopAllEffects();
  stopAllActions();
  setVisible(false);
  // Comes last, since leaving the parent may drop the popup's last reference.
  removeFromParent();
}

}  // namespace battle_entry
