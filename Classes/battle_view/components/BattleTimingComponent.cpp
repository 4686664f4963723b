/*
 * Runs the decision clock of a turn and its closing countdown animation. onTurnBegin() sets a
 * deadline in server time; update() compares it with the current time, refreshes the label and
 * starts the countdown once when little time remains. Confirming the turn or ending the game
 * slides the watch away. The three animation items come from the pool, which deletes them, so this
 * class only borrows them.
 */
#include "battle_view/components/BattleTimingComponent.h"

#include <algorithm>

#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/services/CrashlyticsUtils.h"
#include "model/ModelEnums.h"

namespace {

// Null when the definition, the parent or the sheet is missing; users of the items check for that.
// The item stays hidden until the countdown starts.
AnimationItem* makeItem(const char* name, engine::Node* parent, int z) {
  const AnimationDef* def = AnimationDefInventory::Singleton()->findByName(name);
  if (!def || !parent) return nullptr;
  AnimationItem* item = AnimationItem::create(def, true);
  if (!item) return nullptr;
  parent->addChild(item->getNode(), z);
  item->hide();
  return item;
}

}  // namespace

BattleTimingComponent::BattleTimingComponent(engine::Node* root, std::function<int64_t()> serverNow)
    : BattleSceneComponent(kName, root), mServerNow(std::move(serverNow)) {}

void BattleTimingComponent::init() {
  const int mode = getBattleMode();
  const bool online = mode == BattleMode::PVP || mode == BattleMode::PVPAI || mode == BattleMode::Friend;
  // Online battles are always timed; offline ones only when the data value asks for it.
  mTimersEnabled = online || getData_Bool("common.timer-for-offline", false);
  if (mTimersEnabled) prepareWatch();
  mRemainLabel = dynamic_cast<engine::Label*>(tryGetNode("lbRemainTime", getRoot()));
}

void BattleTimingComponent::enableTimers() {
  mTimersEnabled = true;
  prepareWatch();
}

void BattleTimingComponent::prepareWatch() {
  if (mWatchPrepared) return;
  // Set before the items are made, so a failed attempt is not repeated.
  mWatchPrepared = true;
  engine::log("[Scene] Initializing timewatch animation ...");
  mWatch = makeItem("timewatch", tryGetNode("timer-placeholder", getRoot()), 0);
  engine::Node* textHolder = tryGetNode("timer-text-placeholder", getRoot());
  mWatchText = makeItem("timewatch_text", textHolder, 1);
  mWatchGlow = makeItem("timewatch_text_glow", textHolder, 2);
  if (mWatch) {
    mWatch->listener = [this](AnimationItem*, const std::string& name, const std::vector<std::string>* args) {
      if (name == "play-sound" && args && !args->empty()) playSound(args->front(), false);
    };
  }
}

// Set even with timers off, so enableTimers() in the middle of a turn finds a valid deadline.
void BattleTimingComponent::onTurnBegin(BattlePlayer*) { mDeadline = mServerNow() + kDecisionSeconds; }

void BattleTimingComponent::onConfirmEndTurn(BattlePlayer*) { hideCountdownWidget(); }

void BattleTimingComponent::onGameOver(BattlePlayer*) { hideCountdownWidget(); }

void BattleTimingComponent::update(float) {
  BattleLogic& logic = BattleLogic::Singleton();
  if (!mTimersEnabled || logic.isGameOver()) return;
  const int state = BattleViewHooks::call(BattleViewHooks::Singleton().getSceneState);
  if (state == static_cast<int>(BattleSceneState::Initializing) ||
      state == static_cast<int>(BattleSceneState::TurnEnded))
    return;
  // Stays at 0 once the deadline has passed: a deadline of 1000 at time 1003 gives 0, not -3.
  const int remaining = static_cast<int>(std::max<int64_t>(0, mDeadline - mServerNow()));
  CrashlyticsUtils::sharedCrashlytics()->setIntValue("Remain Time", remaining);
  // Without the mWatchShowing check each update would restart the animation.
  if (!mWatchShowing && remaining <= kCountdownSeconds && logic.getCurrentPhase() == BattlePhase::ActionTime) {
    engine::log("[Scene] Start playing time-watch count-down! Battle State: %d", state);
    showCountdownWidget();
  }
  if (mRemainLabel) {
    const std::string text = engine::stringFormat("Remain Time: %d", remaining);
    // The text changes far less often than update() runs, so the label is only set when it
    // differs.
    if (mRemainLabel->getString() != text) mRemainLabel->setString(text);
  }
}

void BattleTimingComponent::showCountdownWidget() {
  // The console command can arrive with timers off, before anything was prepared.
  prepareWatch();
  mWatchShowing = true;
  if (engine::Node* watch = tryGetNode("timewatch", getRoot())) {
    // A slide from hideCountdownWidget() may still be running. Its final callback would stop the
    // items started below, and its movement would leave the watch out of place.
    watch->stopAllActions();
    watch->setPosition({0, 0});
  }
  for (AnimationItem* item : {mWatch, mWatchText, mWatchGlow})
    if (item) {
      item->show();
      item->play(false);
    }
}

void BattleTimingComponent::hideCountdownWidget() {
  // Confirming the turn and the game's end may both call this; the second call does nothing.
  if (!mWatchShowing) return;
  mWatchShowing = false;
  // Pending sounds are cancelled at once, while the frames keep playing during the slide. Only
  // mWatch has a listener, so only it has events scheduled.
  if (mWatch) mWatch->clearAnimationEvents();
  auto stopItems = [this] {
    for (AnimationItem* item : {mWatch, mWatchText, mWatchGlow})
      if (item) item->stop(true);
  };
  engine::Node* watch = tryGetNode("timewatch", getRoot());
  if (!watch) {
    // With no node to slide, the items stop immediately.
    stopItems();
    return;
  }
  watch->stopAllActions();
  // The items are stopped and hidden after the 0.3 second slide; the callback uses `this`, so the
  // component must still exist then.
  watch->runAction(
      engine::Sequence::create(engine::MoveTo::create(0.3f, {0, 200}), engine::CallFunc::create(stopItems)));
}

bool BattleTimingComponent::handleCommand(const std::string& text) {
  if (text == "show-time-watch") {
    showCountdownWidget();
    return true;
  }
  if (text == "hide-time-watch") {
    hideCountdownWidget();
    return true;
  }
  // False lets the screen offer the command to its next component.
  return false;
}
