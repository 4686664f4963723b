/*
 * Drives a battle turn on screen from its announcement to its end, moving the view state forward
 * as banners, coin, card draws and unit animations finish. onPreTurnBegin leads through the banner
 * or the coin to onSceneTurnBegin, then to the draw-ready and use-ready states, and confirmEndTurn
 * or a run-out decision timer closes the own player's part. checkEndTurnReady and
 * checkDrawPhaseDone are the gates: they hold the rules' next move back until the stage and hand
 * have come to rest. The rules object, the own player and the view state are shared through the
 * scene, so callbacks that run later look at them again before acting. Code that skips a step has
 * to start the next one itself, or the turn stops there.
 */
#include "battle_view/scene/BattleTurnFlow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/BattleViewCallBacks.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/preload/BattleAssetPreload.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/scene/BattleChat.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattlePlayerBuilders.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "battle_view/scene/ReparentKeepingPosition.h"
#include "battle_view/scene/ReplayCleanup.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/ActionHelper.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/Touch.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/RecordingUtils.h"
#include "framework/services/cAudio.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDefInventory.h"
#include "model/cGamePlayer.h"

namespace {

std::string uiText(const std::string& key) {
  return cLocalization::sharedLocalization()->getText("userInterface", key);
}

constexpr float kPanelSlideTime = 0.5f;
// After the coin: "you go first" fades in, stands, shrinks, and a moment later turn 1 begins.
constexpr float kWhoFirstIn = 0.5f;
constexpr float kWhoFirstStand = 1.5f;
constexpr float kWhoFirstShrink = 0.5f;
// 0.5 + 1.5 + 0.5 + 0.2 = 2.7 seconds from the words appearing to turn 1. The sum follows the
// three parts, so changing one of them keeps the turn from starting over the words.
constexpr float kCoinToFirstTurn = kWhoFirstIn + kWhoFirstStand + kWhoFirstShrink + 0.2f;

}  // namespace

int64_t BattleTurnFlow::gameNow() const {
  // A clock set in the scene options wins over the game service's time. The value is in seconds,
  // and the turn timers get their time from here in this class, so their start and check times
  // stay comparable.
  if (BattleSceneOptions::shared().gameClock) return BattleSceneOptions::shared().gameClock();
  return cGameServices::shared()->getCurrentDateTime().getTotalSecond(true);
}

void BattleTurnFlow::confirmEndTurn() {
  if (!mScene.mLogic || mScene.mLogic->isGameOver() || mScene.mLogic->getCurrentPhase() == BattlePhase::Uninitialized)
    return;
  // Setting TurnEnded below also makes this guard turn away a second press, or a timeout that
  // arrives just after a press.
  if (mScene.mViewState != BattleSceneState::UseCardReady && mScene.mViewState != BattleSceneState::EndTurnReady) {
    engine::log("[Scene] Confirm End-Turn skipped. Not Ready!");
    return;
  }
  if (mScene.mEndRouting->mQuitting || !mScene.mOwnPlayer || mScene.mLogic->getActivePlayer() != mScene.mOwnPlayer)
    return;
  // Pending draws block the end of turn. onDecisionTimesUp therefore takes the draws first and
  // does not call this method until none are left.
  if (mScene.mOwnPlayer->getDrawCardPending() > 0) {
    engine::log("Need draw cards before end turn!");
    return;
  }
  if (mScene.mTutorialWiring->tutorialHoldsEndTurn()) return;
  mScene.runCommand("hide-time-watch");
  mScene.mPreviewAllowed = false;
  // The rules are told the new view state before anything is animated, and confirmUseCard comes
  // last, so whatever it sets off already finds the turn ended, the timer stopped and the hand
  // laid out.
  mScene.mViewState = BattleSceneState::TurnEnded;
  mScene.mLogic->setSceneState(static_cast<int>(mScene.mViewState));
  if (BattleSceneOptions::shared().onState) BattleSceneOptions::shared().onState(mScene.mViewState);
  mScene.playSound("battle/EndTurn.mp3", false);
  if (mScene.mEndTurnButton) {
    if (auto* button = dynamic_cast<cButton*>(mScene.mEndTurnButton)) button->setEnabled(false);
    // The place is read before the flight starts. On a first call made after it, the cached home
    // would be a point in mid-air.
    const engine::Vec2 home = endTurnButtonHome();
    mScene.mEndTurnButton->stopAllActions();
    // The button rises 200 in half a second, then fades, shrinks to nothing and spins one and a
    // half turns in 0.3 seconds. Once hidden it is put back home, but scale, rotation and opacity
    // stay as the flight left them; onSceneUseCardReady resets those before the next drop-in.
    mScene.mEndTurnButton->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.5f, {0, 200})),
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.0f),
                              engine::RotateBy::create(0.3f, 540)),
        engine::Hide::create(), engine::Place::create(home)));
  }
  mEndTurnPressed = true;
  remindEndTurn(false);
  if (engine::Node* arrow = mScene.tryGetNode("endTurnRemainderArrow")) {
    arrow->stopAllActions();
    arrow->setVisible(false);
  }
  if (mScene.mTutorialWiring->mTutorial) {
    mScene.mTutorialWiring->mTutorial->script().onEndTurn();
    mScene.mTutorialWiring->mTutorial->dialog().onEndTurn();
  }
  mTimers.stopDecisionTimer();
  mScene.mHand->layoutHandRow(0.2f);
  mScene.mOwnPlayer->confirmUseCard();
}

// Remembers the position on the first call and returns that same point from then on, even while
// the button is moving. It reads the button without checking it, so callers must have made sure
// there is one.
engine::Vec2 BattleTurnFlow::endTurnButtonHome() {
  // Where the layout put it, taken before any of its flights.
  if (!mEndTurnHome) mEndTurnHome = mScene.mEndTurnButton->getPosition();
  return *mEndTurnHome;
}

void BattleTurnFlow::remindEndTurn(bool on) {
  constexpr int kReminderTag = 5150;
  // The old reminder is stopped before anything else, which is why passing false is enough to
  // cancel it and why passing true twice does not stack two of them. An interval of zero or less
  // switches the reminder off.
  mScene.stopActionByTag(kReminderTag);
  const float interval = mScene.tunable("REMIND_END_TURN_INTERVAL");
  if (!on || interval <= 0) return;
  auto* reminder = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(interval), engine::CallFunc::create([this] {
        // Looked up at every tick because button and rules can change between two of them. In the
        // ActionComplete phase only this hop is left out; the repeat itself goes on.
        if (!mScene.mEndTurnButton || !mScene.mLogic || mScene.mLogic->getCurrentPhase() == BattlePhase::ActionComplete)
          return;
        mScene.mEndTurnButton->runAction(engine::EaseBounceOut::create(engine::JumpBy::create(1.0f, {0, 0}, 20, 1)));
      })));
  reminder->setTag(kReminderTag);
  mScene.runAction(reminder);
}

// With no draws pending the turn ends at once. Otherwise the missing cards are drawn for the
// player and the method returns without ending the turn: when the draws have been shown,
// checkDrawPhaseDone calls onSceneUseCardReady, which sees that the time is up and ends it there.
void BattleTurnFlow::onDecisionTimesUp() {
  if (mScene.mEndRouting->mQuitting || !mScene.mLogic || mScene.mLogic->isGameOver() || !mScene.mOwnPlayer) return;
  if (mScene.mOwnPlayer->getDrawCardPending() <= 0) {
    confirmEndTurn();
    return;
  }
  if (mScene.mDrawSlots) mScene.mDrawSlots->setVisible(false);
  int tried = 0;
  for (BattleHero* unit : mScene.mOwnPlayer->getHeroArray()) {
    // Looks at five units at most and stops as soon as nothing is pending. With two draws pending
    // and one card left on the first living unit, that unit gives one and the next unit gives the
    // other.
    if (tried++ >= 5 || mScene.mOwnPlayer->getDrawCardPending() <= 0) break;
    // A non-zero answer means the draw did not go through. The break leaves only this unit's loop,
    // so the next unit is still tried and a refused draw cannot repeat forever.
    while (mScene.mOwnPlayer->getDrawCardPending() > 0 && !unit->isDead() && unit->getAvailableCardCount() > 0)
      if (mScene.mLogic->drawCard(mScene.mOwnPlayer, unit->getIndex(), false, false) != 0) break;
  }
}

// The timers decide and this method carries it out: one check yields the panels to show, the
// countdown texts and the actions that are due. Several can be due at once, so they are handled
// one after another and not as alternatives.
void BattleTurnFlow::checkTimeoutEvents() {
  if (!mScene.mArgs || !mScene.mLogic) return;
  const BattleTurnTimers::Check check = mTimers.check(gameNow(), mScene.mEndRouting->mGameOverShown);
  mScene.setNodeVisible("opponent-disconnected-panel", check.opponentPanel);
  mScene.setNodeVisible("self-reconnecting-panel", check.selfPanel);
  // An empty text means there is nothing new to write, so the label keeps its last words. The own
  // countdown appears in two labels, which get the same text.
  if (!check.selfRemain.empty()) {
    mScene.setLabelText("txtSelfDisconnectedRemainInReconnecting", check.selfRemain);
    mScene.setLabelText("txtSelfDisconnectedRemain", check.selfRemain);
  }
  if (!check.opponentRemain.empty()) mScene.setLabelText("txtOpponentDisconnectedRemain", check.opponentRemain);
  if (check.requestReconnect && mScene.mOwnPlayer) mScene.mLogic->reconnect(mScene.mOwnPlayer);
  if (check.selfLeaves && mScene.mOwnPlayer) mScene.mOwnPlayer->leave();
  if (check.opponentLeaves && mScene.mOwnPlayer)
    if (BattlePlayer* other = mScene.mLogic->getAlternatePlayer(mScene.mOwnPlayer)) other->leave();
  if (check.decisionTimeUp) onDecisionTimesUp();
}

void BattleTurnFlow::onDisconnceted(BattlePlayer* player) {
  // The notification may come from another thread, so the timers are touched on the main thread
  // only. Other players are ignored here, since this flag is about the own connection.
  mScene.runOnMainThread([this, player] {
    if (player == mScene.mOwnPlayer) mTimers.setSelfDisconnected(true);
  });
}

void BattleTurnFlow::onReconnceted(BattlePlayer* player) {
  mScene.runOnMainThread([this, player] {
    if (player == mScene.mOwnPlayer) mTimers.setSelfDisconnected(false);
  });
}

void BattleTurnFlow::onAppEnterBackground() {
  engine::log("[Scene] App going background....");
  if (!mScene.mLogic || mScene.mReleased) return;
  const int mode = mScene.getBattleMode();
  // Matches against people really lose their connection, through a hook that may be unset. A PVPAI
  // match has its local player reported as disconnected through the scene's pending moves instead,
  // and other modes do nothing.
  if (mode == BattleMode::PVP || mode == BattleMode::Friend) {
    if (BattleSceneOptions::shared().dropRealtimeConnection) BattleSceneOptions::shared().dropRealtimeConnection();
  } else if (mode == BattleMode::PVPAI) {
    mScene.mPendingMoves.push_back([this] {
      if (mScene.mLogic->getLocalPlayer()) mScene.mLogic->disconnected(mScene.mLogic->getLocalPlayer());
    });
  }
}

void BattleTurnFlow::onAppEnterForeground() {
  engine::log("[Scene] App resuming....");
  // Only PVPAI has something to undo here, the counterpart of the disconnect queued on leaving. It
  // goes through the same list of pending moves.
  if (!mScene.mLogic || mScene.mReleased || mScene.getBattleMode() != BattleMode::PVPAI) return;
  mScene.mPendingMoves.push_back([this] {
    if (mScene.mLogic->getLocalPlayer()) mScene.mLogic->reconnected(mScene.mLogic->getLocalPlayer());
  });
}

void BattleTurnFlow::checkDrawPhaseDone() {
  if (mScene.mViewState != BattleSceneState::DrawCardReady || !ViewProtocol::drawPhaseOver(*mScene.mLogic)) return;
  // Even when the rules are done with drawing, cards may still be in flight or on show. Opening
  // the use phase now would drop the end-turn button in over them.
  if (mScene.mHand->mOwnDrawFlights > 0 || !mScene.mHand->mDrawnCardAnimations.empty()) return;
  if (mScene.mLogic->getCurrentPhase() == BattlePhase::PreTurnBegin) return;  // the turn begins first
  onSceneUseCardReady();
}

// Meant to be asked again and again: every early return means "not yet", and a later call tries
// anew. Units must stand still, projectiles be gone and no selected cards be waiting before the
// rules may begin or end the turn.
void BattleTurnFlow::checkEndTurnReady() {
  for (const auto& widget : mScene.mStage->mStageWidgets)
    if (widget->isAnimating() || widget->isWalking() || widget->getVisualState() == HeroVisualState::SkillAction)
      return;
  if (!mScene.mStage->mProjectiles.empty() || !mScene.mLogic->selectedCards().empty()) return;
  // The turn begins once the banner is over and the opening draws were taken and shown.
  if (mScene.mLogic->getCurrentPhase() == BattlePhase::PreTurnBegin &&
      (mScene.mHand->mOwnDrawFlights > 0 || !mScene.mHand->mDrawnCardAnimations.empty()))
    return;
  const ViewProtocol::NextMove move = ViewProtocol::nextMove(*mScene.mLogic, mSceneTurnBegun);
  if (move != ViewProtocol::NextMove::BeginTurn && move != ViewProtocol::NextMove::EndTurn) return;
  // The flag is cleared as it is used, so a fallen unit delays the re-formation once. Input is
  // held for the same pause, and a later call goes on to move the units.
  if (mScene.mUnitDownPending) {
    engine::log("[Scene] delay re-formation due to unit down.");
    mScene.mUnitDownPending = false;
    mScene.mInputHoldUntil = mScene.mElapsedTime + mScene.tunable("unitDownReformationDelay");
    return;
  }
  // A true answer means units are being moved into place, so the turn waits. The move is applied
  // only on a call that finds the formation already in order.
  if (mScene.mStage->maintainUnitPosition(nullptr, 1.0f, 0.75f)) {
    engine::log("[Scene] maintaining units formation...");
    return;
  }
  onBattleStepAnimationDone(move);
}

void BattleTurnFlow::onBattleStepAnimationDone(ViewProtocol::NextMove move) {
  // The flag feeds nextMove, so it is cleared before the move is applied; one shown turn start
  // then leads to one BeginTurn. The draw check follows because it refuses to act while the phase
  // is still PreTurnBegin.
  if (move == ViewProtocol::NextMove::BeginTurn) mSceneTurnBegun = false;
  ViewProtocol::apply(*mScene.mLogic, move);
  if (move == ViewProtocol::NextMove::BeginTurn) checkDrawPhaseDone();
}

// ---- Notifications

void BattleTurnFlow::onStartGame() {
  engine::log("[Scene] onStartGame()");
  mScene.mStage->initHeroWidgets();
  mScene.setNodeVisible("waiting-ready-panel", false);
  mScene.mIsIdle = true;
  mScene.playMusic("battle.mp3", true);
  mScene.playSound("battle/BattleIntro.mp3", false);
}

void BattleTurnFlow::onPreTurnBegin() {
  // Set before the simulation check, so the input hold applies to simulated turns too, while
  // everything below is for shown turns only.
  mScene.mInputHoldUntil = mScene.mElapsedTime + mScene.tunable("TURN_BEGIN_INPUT_DELAY");
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.mIsIdle = true;
  mTurnDrawCount = mScene.mLogic->getCurrentDrawCount();
  mSceneTurnBegun = false;
  mTurnEndChecked = false;
  mScene.mChat->resetChatsOfTurn();
  mScene.setState(BattleSceneState::PreTurnBegin);
  engine::log("[Scene] onPreTurnBegin()");
  engine::log("[Scene]   ResolveStep(%d)", mScene.mLogic->getResolveStep());
  mScene.mResolveStep = mScene.mLogic->getResolveStep();
  // The rules count each side's turn, the label counts rounds: turns 1 and 2 give 1, turns 3 and 4
  // give 2.
  mScene.setLabelText("current-turn", std::to_string((mScene.mLogic->getCurrentTurn() + 1) / 2));
  BattlePlayer* active = mScene.mLogic->getActivePlayer();
  // The own player follows the active one whenever that one is local. This has to happen before
  // the hand and mana are refreshed below, as they are drawn for the new turn.
  if (active && active->isLocalPlayer()) mScene.mOwnPlayer = active;
  mScene.mNoAffordableCard = false;
  remindEndTurn(false);
  mScene.mHand->mFlyingCards.clear();
  mScene.mHand->updateManaPool();
  mScene.mHand->prepareHandCardUI(false);
  const int turn = mScene.mLogic->getCurrentTurn();
  if (turn == 1) {
    // The first turn waits two seconds before the coin, and this longer hold replaces the one set
    // at the top.
    mScene.mInputHoldUntil = mScene.mElapsedTime + 2.0f;
    mScene.runDelayedAction(2.0f, engine::CallFunc::create([this] { showTurnBanner(); }));
  } else {
    showTurnBanner();
  }
}

// Picks how the turn is announced, and every way out must lead to onSceneTurnBegin: through the
// tutorial dialog closing, through the coin on turn 1, directly when the layout has no notice, or
// after the notice's two seconds (0.5 in, 1 standing, 0.5 out).
void BattleTurnFlow::showTurnBanner() {
  if (mScene.mReleased || !mScene.mLogic) return;
  if (mScene.mTutorialWiring->tutorialPopUp(static_cast<int>(DialogShowTime::BeforeTurnBanner))) {
    mScene.mTutorialWiring->mBannerPending = true;  // shown when the dialog closes
    return;
  }
  if (mScene.mLogic->getCurrentTurn() == 1) {
    throwCoin();
    return;
  }
  engine::Node* notice = mScene.tryGetNode("your-turn-notice");
  if (!notice) {
    onSceneTurnBegin();
    return;
  }
  const bool own = mScene.mLogic->getActivePlayer() == mScene.mOwnPlayer &&
                   (mScene.mOwnPlayer && mScene.mOwnPlayer->isLocalPlayer());
  mScene.setLabelText("txtYourTurn", uiText(own ? "BATTLE_YOUR_TURN" : "BATTLE_ENEMY_TURN"), notice);
  notice->stopAllActions();
  notice->setVisible(true);
  notice->setOpacity(0);
  notice->setPositionY(175);
  notice->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseBackOut::create(engine::MoveTo::create(0.5f, {notice->getPositionX(), 375})),
                            engine::FadeIn::create(0.5f)),
      engine::DelayTime::create(1.0f),
      engine::Spawn::create(engine::MoveTo::create(0.5f, {notice->getPositionX(), 425}), engine::FadeOut::create(0.5f)),
      engine::CallFunc::create([this] { onSceneTurnBegin(); })));
}

void BattleTurnFlow::showWhoFirst() {
  // Who starts is read once: the words pop up, stand, shrink away and go again before the
  // next side's banner comes.
  engine::Node* label = mScene.tryGetNode("txtWhoFirst");
  // Without the label there is nothing to read, so the turn begins right away and does not wait
  // out the 2.7 seconds.
  if (!label) {
    onSceneTurnBegin();
    return;
  }
  label->stopAllActions();
  label->setVisible(true);
  label->setOpacity(0);
  label->setScale(0);
  label->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeIn::create(kWhoFirstIn),
                            engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))),
      engine::DelayTime::create(kWhoFirstStand), engine::ScaleTo::create(kWhoFirstShrink, 0.2f)));
  ActionHelper::FadeOutAndHide(label, 0.5f, 1.5f);
  // The first turn begins once the words have been read and have gone.
  mScene.runDelayedAction(kCoinToFirstTurn, engine::CallFunc::create([this] { onSceneTurnBegin(); }));
}

// Plays the coin on the first turn. The words are set before it starts, and the animation's
// "showResult" event reveals them through showWhoFirst, which in turn starts turn 1.
void BattleTurnFlow::throwCoin() {
  engine::Node* layer = mScene.tryGetNode("coin-drop-layer");
  const AnimationDef* coin = AnimationDefInventory::Singleton()->findByName("coin-drop");
  AnimationItem* item = coin && layer ? AnimationItem::create(coin, true) : nullptr;
  const bool ownFirst = mScene.mLogic->getStartingPlayer() == mScene.mOwnPlayer &&
                        (mScene.mOwnPlayer && mScene.mOwnPlayer->isLocalPlayer());
  mScene.setLabelText("txtWhoFirst", uiText(ownFirst ? "BATTLE_PLAYER_1ST" : "BATTLE_ENEMY_1ST"));
  bool hasResult = false;
  if (coin)
    for (const AnimationEvent& event : coin->events) hasResult |= event.name == "showResult";
  // An animation that lacks "showResult" would play and then leave the battle waiting, so it is
  // treated like a missing one and the result is shown by a plain delay.
  if (!item || !hasResult) {
    // Without the coin the first turn must still begin.
    engine::log("[Scene] No playable \"coin-drop\" animation with \"showResult\": who goes first shows after 1 s.");
    mScene.runDelayedAction(1.0f, engine::CallFunc::create([this] { showWhoFirst(); }));
    return;
  }
  layer->addChild(item->getNode());
  item->listener = [this](AnimationItem* played, const std::string& name, const std::vector<std::string>* args) {
    if (name == "play-sound" && args && !args->empty()) {
      mScene.playSound(args->front(), false);
    } else if (name == "showGlow") {
      if (engine::Node* glow = mScene.tryGetNode("coin-glow")) {
        glow->setVisible(true);
        glow->setOpacity(0);
        // The arguments are fade-in, hold and fade-out seconds, and each missing one falls back by
        // itself: a single argument of 0.4 gives 0.4, 0.5 and 0.3.
        const float in = args && !args->empty() ? std::strtof((*args)[0].c_str(), nullptr) : 0.2f;
        const float hold = args && args->size() > 1 ? std::strtof((*args)[1].c_str(), nullptr) : 0.5f;
        const float out = args && args->size() > 2 ? std::strtof((*args)[2].c_str(), nullptr) : 0.3f;
        glow->runAction(engine::Sequence::create(engine::FadeIn::create(in), engine::DelayTime::create(hold),
                                                 engine::FadeOut::create(out)));
      }
    } else if (name == "showResult") {
      showWhoFirst();
    } else if (name == "end") {
      played->hide();
    }
  };
  item->play(false);
}

// The point where all announcements meet. It switches the view to TurnBegin, lets the rules' scene
// turn start and then raises mSceneTurnBegun, which checkEndTurnReady needs to go on.
void BattleTurnFlow::onSceneTurnBegin() {
  // The loading screen paused the recording; every turn's begin takes it up again.
  RecordingUtils::resumeRecording();
  engine::log("[Scene] Turn Begin");
  if (mScene.mEndRouting->mQuitting || mScene.mReleased || !mScene.mLogic) return;
  // Who goes first never stands over the first round's cards as they fan out.
  if (engine::Node* whoFirst = mScene.tryGetNode("txtWhoFirst")) {
    whoFirst->stopAllActions();
    whoFirst->setVisible(false);
  }
  const int turn = mScene.mLogic->getCurrentTurn();
  // The items are removed before their sheet is unloaded, so none of them is left on the layer
  // using it.
  if (turn == 2) {
    // The coin is thrown once a battle: its sheet goes as soon as its items do.
    if (engine::Node* coins = mScene.tryGetNode("coin-drop-layer")) coins->removeAllChildren();
    SkillSheetCache::engineCaches()->unload("image/Battle/animations/coin_animation.plist",
                                            "image/Battle/animations/coin_animation.pvr.ccz");
  }
  mScene.setState(BattleSceneState::TurnBegin);
  ViewProtocol::beginSceneTurn(*mScene.mLogic);
  mSceneTurnBegun = true;
  BattlePlayer* active = mScene.mLogic->getActivePlayer();
  const bool ownTurn = active == mScene.mOwnPlayer && (mScene.mOwnPlayer && mScene.mOwnPlayer->isLocalPlayer());
  if (ownTurn) {
    if (mScene.mLogic->isActivePlayer1stTurn()) {
      // Works on a copy of the row, so a draw animation that changes the row cannot upset the
      // loop.
      const std::vector<SkillCardWidget*> hand = mScene.mHand->mHandRow;
      for (std::size_t i = 0; i < hand.size(); ++i)
        mScene.mHand->playFirstTurnDraw(hand[i], static_cast<int>(i), static_cast<int>(hand.size()));
      onSceneDrawCardReady();
    } else {
      // On later own turns the draw-ready state is not entered here; the player is offered the
      // draw first. The opening hand and the other side's turn go straight to it.
      mScene.mHand->prepareDrawCardUI();
    }
    mScene.mHand->refreshCardWidgets(true);
  } else {
    mScene.mHand->clearHistory();
    onSceneDrawCardReady();
  }
  mScene.playBackgroundBirds();
}

void BattleTurnFlow::onSceneDrawCardReady() {
  engine::log("[Scene] Draw-Card Ready!");
  mScene.setState(BattleSceneState::DrawCardReady);
  if (mScene.mOwnPlayer && mScene.mLogic->getActivePlayer() == mScene.mOwnPlayer &&
      mScene.mOwnPlayer->getDrawCardPending() > 0)
    mScene.mTutorialWiring->tutorialPopUp(static_cast<int>(DialogShowTime::DrawPhase));
}

void BattleTurnFlow::onSceneUseCardReady() {
  if (mScene.mEndRouting->mQuitting) return;
  // Set for both sides, but the rest is for the local player's own turn. It must also come before
  // the time check below, because confirmEndTurn refuses any state other than UseCardReady or
  // EndTurnReady.
  mScene.setState(BattleSceneState::UseCardReady);
  BattlePlayer* active = mScene.mLogic->getActivePlayer();
  if (active != mScene.mOwnPlayer || !(mScene.mOwnPlayer && mScene.mOwnPlayer->isLocalPlayer())) return;
  if (mScene.mPauseButton && mScene.pauseButtonAllowed()) mScene.mPauseButton->setVisible(true);
  mScene.mPreviewAllowed = true;
  // The time can run out while cards are still being drawn. The turn then ends here, before the
  // button drops in.
  if (mTimers.isTimeUp()) {
    confirmEndTurn();
    return;
  }
  if (mScene.mEndTurnButton && !mScene.mLogic->isGameOver()) {
    // It drops in from above its place, bouncing, as it fades in.
    const engine::Vec2 home = endTurnButtonHome();
    mScene.mEndTurnButton->stopAllActions();
    mScene.mEndTurnButton->setVisible(true);
    mScene.mEndTurnButton->setScale(1.0f);
    mScene.mEndTurnButton->setRotation(0);
    mScene.mEndTurnButton->setOpacity(0);
    mScene.mEndTurnButton->setPosition(home + engine::Vec2(0, 100));
    mScene.mEndTurnButton->runAction(engine::Spawn::create(
        engine::EaseBounceOut::create(engine::MoveTo::create(0.6f, home)), engine::FadeIn::create(0.15f)));
    if (auto* button = dynamic_cast<cButton*>(mScene.mEndTurnButton)) button->setEnabled(true);
  }
  mScene.mTutorialWiring->tutorialPopUp(static_cast<int>(DialogShowTime::UsePhase));
}

void BattleTurnFlow::onTurnBegin(BattlePlayer* active) {
  mScene.runOnMainThread([this, active] {
    // Checked inside the posted work, since the rules may be gone by the time it runs.
    if (!mScene.mLogic) return;
    mTimers.onTurnBegin(gameNow(), active == mScene.mOwnPlayer && (active && active->isLocalPlayer()));
    mScene.forComponents([active](BattleSceneComponent& component) { component.onTurnBegin(active); });
    mScene.mUnitDownPending = false;
    for (const auto& widget : mScene.mStage->mStageWidgets) widget->onTurnBegin();
    const int round = (mScene.mLogic->getCurrentTurn() + 1) / 2;
    mScene.setLabelText("current-turn", std::to_string(round));
    if (active && active->isLocalPlayer()) {
      engine::log("[Scene] onTurnBegin()");
      mEndTurnPressed = false;
      mScene.mHand->updateManaPool();
    }
  });
  // Stands outside the posted work, so the computer player's readiness does not depend on the
  // screen updates above.
  mScene.mLogic->setThinkReady(true);
  engine::log("[Scene] set AI think ready!");
}

void BattleTurnFlow::onConfirmEndTurn(BattlePlayer* active) {
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.runOnMainThread([this, active] {
    mTimers.onConfirmEndTurn(gameNow());
    mScene.forComponents([active](BattleSceneComponent& component) { component.onConfirmEndTurn(active); });
  });
}

void BattleTurnFlow::onTurnEnd(BattlePlayer* active) {
  mScene.runOnMainThread([this, active] {
    if (!mScene.mLogic) return;
    mTimers.onTurnEnd(gameNow());
    mScene.forComponents([active](BattleSceneComponent& component) { component.onTurnEnd(active); });
    // While quitting, the shown HP is left alone and zero corrections are reported, so the hook
    // still gets its call for the turn.
    const int wrong = mScene.mEndRouting->mQuitting ? 0 : mScene.mStage->correctViewModelConsistency();
    if (BattleSceneOptions::shared().onTurnEndChecked)
      BattleSceneOptions::shared().onTurnEndChecked(wrong,
                                                    static_cast<std::size_t>(BattleRecorder::Singleton().size()));
    // Only cards in hand are dimmed or lit again, according to whether their unit is waiting to be
    // revived.
    for (const auto& widget : mScene.mHand->mCardWidgets)
      if (widget->getCard()->getLocation() == CardLocation::Hand)
        widget->setDim(mScene.mHand->cardOwnerAwaitsRevive(widget->getCard()));
    if (active == mScene.mOwnPlayer) {
      for (BattlePlayer* player : mScene.mLogic->getPlayers())
        if (player != mScene.mOwnPlayer)
          mScene.mHand->rearrangeHandCards(player, mScene.tunable("OPP_HAND_CARD_DIST"), 0.25f);
    }
  });
}

void BattleTurnFlow::showNotification(const std::string& text) {
  engine::Node* node = mScene.tryGetNode("notification-node");
  if (!node) return;
  mScene.setLabelText("txtNotification", text, node);
  // The line fades in, stays three seconds and fades away; its words pop up just after
  // it appears and fold shut just before it goes.
  node->stopAllActions();
  node->setVisible(true);
  node->setOpacity(0);
  node->runAction(engine::Sequence::create(engine::FadeIn::create(0.1f), engine::DelayTime::create(3.0f),
                                           engine::FadeOut::create(0.5f), engine::Hide::create()));
  if (engine::Node* label = mScene.tryGetNode("txtNotification", node)) {
    label->stopAllActions();
    label->setScale(0.0f);
    // The words open from 0.1 to 0.2 seconds and fold flat from 3.2 to 3.3, inside the line's own
    // fade, which runs from 3.1 to 3.6.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f), engine::EaseBackOut::create(engine::ScaleTo::create(0.1f, 1.0f)),
        engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.1f, 1.0f, 0.0f)));
  }
}

void BattleTurnFlow::playOpening() {
  // The busy-card icons turn over and over, greying as they show their edge.
  for (int i = 1; i <= 3; ++i) {
    engine::Node* icon = mScene.tryGetNode("busy-card-icon-" + std::to_string(i));
    if (!icon) continue;
    // Going from 1 to -1 in 0.8 seconds, the width passes zero at 0.4, just when the tint is
    // darkest, so the icon seems to turn. The two halves have to alternate, because a repeat with
    // the same target would stand still.
    auto half = [](float scaleX) {
      return engine::Spawn::create(engine::ScaleTo::create(0.8f, scaleX, 1.0f),
                                   engine::Sequence::create(engine::TintTo::create(0.4f, 64, 64, 64),
                                                            engine::TintTo::create(0.4f, 255, 255, 255)));
    };
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(half(1.0f), half(-1.0f))));
  }
  if (engine::Node* enemyLayer = mScene.tryGetNode("enemy-layer"))
    if (engine::Node* content = mScene.tryGetNode("history-content", enemyLayer))
      content->setPositionY(mScene.tunable("HISTORY_HIDE_Y"));
  if (engine::Node* cover = mScene.tryGetNode("black-cover")) {
    cover->setVisible(true);
    cover->setOpacity(255);
    ActionHelper::FadeOutAndHide(cover, 0.3f, 0.0f);
  }
  if (mScene.mArgs && mScene.mArgs->backgroundIndex == 0)
    ActionHelper::Flash(mScene.tryGetNode("bg01_eyeGlow"), 1.5f, 0.5f, 255, 192);
}
