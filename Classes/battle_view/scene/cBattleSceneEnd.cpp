// Leaving, game over, result routing, buttons, timers and disconnects.
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleResultRoute.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetInfo.h"

// Takes a battle from its last moves to the next screen, and handles the buttons and timeouts that
// can lead there. Leaving fades the music for two seconds and then surrenders, unless the game has
// ended meanwhile. showGameOver plays the ending and three seconds later calls quitBattle, which
// replays the battle or switches screens. Notifications from the rules are passed to the main
// thread before they touch nodes or timers, while player moves from buttons wait in mPendingMoves.
void cBattleScene::onLeave(BattlePlayer* player) {
  runOnMainThread([this, player] {
    mQuitting = true;
    if (mPauseButton) mPauseButton->setVisible(false);
    fadeMusicTo(2.0f, 0.0f);
    runDelayedAction(2.0f, engine::CallFunc::create([this, player] {
                       if (mLogic && !mLogic->isGameOver()) mLogic->surrender(player);
                     }));
  });
}

// Games the rules merely simulate are filtered out before anything is queued. The rest stops the
// decision timer and informs the components and the tutorial; the banner belongs to showGameOver.
void cBattleScene::onGameOver(BattlePlayer* winner) {
  if (mLogic->getSimulationEnabled()) return;
  runOnMainThread([this, winner] {
    mTimers.stopDecisionTimer();
    forComponents([winner](BattleSceneComponent& component) { component.onGameOver(winner); });
    if (mTutorial) mTutorial->script().onEndGame(winner && winner == mOwnPlayer);
  });
}

// mGameOverShown lets this run once, so neither the end report nor the delayed quit can happen
// twice.
void cBattleScene::showGameOver() {
  if (mGameOverShown) return;
  engine::log("[Scene] Show Game Over");
  mGameOverShown = true;
  if (mPauseButton) mPauseButton->setVisible(false);
  if (mEndTurnButton) mEndTurnButton->setVisible(false);
  BattlePlayer* winner = mLogic->getWinner();
  // The winner's units celebrate. Others fall only if they still show health, so those already at
  // 0 do not go down again.
  for (const auto& widget : mStageWidgets) {
    if (widget->getUnit() && widget->getUnit()->getOwner() == winner) {
      widget->playVictory();
    } else if (widget->getShownHP() > 0) {
      widget->setShownHP(0);
      widget->goDown();
    }
  }
  // A battle without a winner counts as lost here, and is reported with index -1.
  const bool won = winner && winner == mOwnPlayer;
  if (BattleSceneOptions::shared().onBattleEnd)
    BattleSceneOptions::shared().onBattleEnd(winner ? winner->getIndex() : -1, mLogic->hashState(),
                                             mLogic->getCurrentTurn());
  playSound(won ? "battle/Victory.mp3" : "battle/Defeated.mp3", false);
  fadeMusicTo(1.5f, 0.0f);
  setNodeVisible("endTurnRemainderArrow", false);
  for (SkillCardWidget* widget : mQueuedCards) widget->runAction(engine::FadeOut::create(0.5f));
  mQueuedCards.clear();
  if (engine::Node* banner = tryGetNode("game-over-banner")) {
    banner->setVisible(true);
    setLabelText("txtGameOver", won ? "Victory" : "Defeat", banner);
  }
  runDelayedAction(3.0f, engine::CallFunc::create([this, won] { quitBattle(won); }));
}

void cBattleScene::quitBattle(bool won) {
  engine::log("[Scene] quit-Battle.");
  // The tutorial index is -1 when the scene has no arguments.
  const BattleResultRoute route = routeBattleResult(getBattleMode(), won, mArgs ? mArgs->tutorialIndex : -1);
  if (route.reload) {
    // A lost tutorial says so first; its dialog's close replays the battle.
    if (tutorialPopUp(static_cast<int>(DialogShowTime::Defeat))) {
      // The zero delay moves the reload out of the dialog's own close callback.
      mTutorial->dialog().setOnCloseCallBack(
          [this] { runDelayedAction(0.0f, engine::CallFunc::create([this] { reload(false); })); });
      return;
    }
    reload(false);
    return;
  }
  // Copies the route, because reportResult receives this function and may call it after quitBattle
  // has returned.
  auto go = [this, route] {
    release();
    engine::RefPtr<engine::Ref> argument;
    // A negative argument means none, so the next screen gets null.
    if (route.argument >= 0) argument = engine::Integer::create(route.argument);
    switchFromBattle(route.nextScreen, argument.get());
  };
  // With a result to report, the screen changes only when reportResult calls go; otherwise it
  // changes at once.
  if (!route.action.empty() && BattleSceneOptions::shared().reportResult) {
    BattleSceneOptions::shared().reportResult(route.action, won, go);
  } else {
    go();
  }
}

// The base class, chat and admin buttons get the press first. True means it was used, false that
// the name is unknown here.
bool cBattleScene::onButtonPress(WidgetInfo* widget) {
  if (cSceneBase::onButtonPress(widget)) return true;
  if (!widget) return false;
  const std::string& name = widget->getName();
  if (onChatButton(name)) return true;
  if (onAdminButton(widget)) return true;
  if (name == "btnConfirmUseCard" || name == "btnEndTurn") {
    mPendingMoves.push_back([this] { confirmEndTurn(); });
  } else if (name == "btnToggleHistory") {
    toggleHistory();
  } else if (name == "btnPause") {
    setNodeVisible("popUpMenu", true);
    setNodeVisible("popUpMenuBg", true);
  } else if (name == "popUpMenuBg" || name == "btnCancelQuit") {
    setNodeVisible("popUpMenu", false);
    setNodeVisible("popUpMenuBg", false);
  } else if (name == "btnLeave" || name == "btnQuit") {
    setNodeVisible("popUpMenu", false);
    setNodeVisible("popUpMenuBg", false);
    // The state is tested when the move runs, not at the press, as the game may end in between.
    mPendingMoves.push_back([this] {
      if (mLogic && !mLogic->isGameOver() && mOwnPlayer) mOwnPlayer->leave();
    });
  } else if (name == "btnReconnect") {
    mPendingMoves.push_back([this] {
      if (mLogic && mOwnPlayer) mLogic->reconnect(mOwnPlayer);
    });
  } else {
    return false;
  }
  return true;
}

// Asks the timers once and then acts on the answer, so panels, labels and forced leaves all rest
// on the same moment.
void cBattleScene::checkTimeoutEvents() {
  if (!mArgs || !mLogic) return;
  const BattleTurnTimers::Check check = mTimers.check(gameNow(), mGameOverShown);
  setNodeVisible("opponent-disconnected-panel", check.opponentPanel);
  setNodeVisible("self-reconnecting-panel", check.selfPanel);
  // An empty text leaves the labels as they were; their panels are switched separately above.
  if (!check.selfRemain.empty()) {
    setLabelText("txtSelfDisconnectedRemainInReconnecting", check.selfRemain);
    setLabelText("txtSelfDisconnectedRemain", check.selfRemain);
  }
  if (!check.opponentRemain.empty()) setLabelText("txtOpponentDisconnectedRemain", check.opponentRemain);
  if (check.requestReconnect && mOwnPlayer) mLogic->reconnect(mOwnPlayer);
  if (check.selfLeaves && mOwnPlayer) mOwnPlayer->leave();
  // The opponent is found through the own player, and may be absent.
  if (check.opponentLeaves && mOwnPlayer)
    if (BattlePlayer* other = mLogic->getAlternatePlayer(mOwnPlayer)) other->leave();
  if (check.decisionTimeUp) onDecisionTimesUp();
}

// Changes the timers for the own player only; another player's disconnect has no effect here.
void cBattleScene::onDisconnceted(BattlePlayer* player) {
  runOnMainThread([this, player] {
    if (player == mOwnPlayer) mTimers.setSelfDisconnected(true);
  });
}

void cBattleScene::onReconnceted(BattlePlayer* player) {
  runOnMainThread([this, player] {
    if (player == mOwnPlayer) mTimers.setSelfDisconnected(false);
  });
}
