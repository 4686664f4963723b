/*
 * Takes the battle from its last moment to the next screen. onLeave lets the leaving side say a
 * line and then surrenders for it. onGameOver only stops the timer and informs components and
 * tutorial, while showGameOver plays the result and schedules quitBattle three seconds later.
 * quitBattle asks routeBattleResult whether to replay or move on; moving on releases the battle
 * before switchFromBattle changes the layer.
 */
#include "battle_view/scene/BattleEndRouting.h"

#include "battle_view/scene/BattleChat.h"

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleResultRoute.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/LayoutAnimation.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetInfo.h"

void BattleEndRouting::onLeave(BattlePlayer* player) {
  mScene.runOnMainThread([this, player] {
    mQuitting = true;
    if (mScene.mPauseButton) mScene.mPauseButton->setVisible(false);
    mScene.fadeMusicTo(2.0f, 0.0f);
    // The leaving side says its farewell line.
    mScene.mChat->showChatBubble(player, 0);
    mScene.runDelayedAction(2.0f, engine::CallFunc::create([this, player] {
                              // Two seconds later the logic may be gone or the battle already
                              // decided, and then nobody surrenders.
                              if (mScene.mLogic && !mScene.mLogic->isGameOver()) mScene.mLogic->surrender(player);
                            }));
  });
}

void BattleEndRouting::onGameOver(BattlePlayer* winner) {
  // Computer look-ahead and card previews can finish a battle in simulation; that must not stop
  // the real one's timer.
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.runOnMainThread([this, winner] {
    mScene.mTurnFlow->mTimers.stopDecisionTimer();
    mScene.forComponents([winner](BattleSceneComponent& component) { component.onGameOver(winner); });
    if (mScene.mTutorialWiring->mTutorial)
      mScene.mTutorialWiring->mTutorial->script().onEndGame(winner && winner == mScene.mOwnPlayer);
  });
}

void BattleEndRouting::showGameOver() {
  // A second run would also schedule a second quitBattle.
  if (mGameOverShown) return;
  engine::log("[Scene] Show Game Over");
  mGameOverShown = true;
  if (mScene.mPauseButton) mScene.mPauseButton->setVisible(false);
  if (mScene.mEndTurnButton) mScene.mEndTurnButton->setVisible(false);
  BattlePlayer* winner = mScene.mLogic->getWinner();
  for (const auto& widget : mScene.mStage->mStageWidgets) {
    // The winner's units celebrate; the others are brought to 0 HP and fall, whatever HP they had
    // left. Those already showing 0 are left lying, so their fall does not play twice.
    if (widget->getUnit() && widget->getUnit()->getOwner() == winner) {
      widget->playVictory();
    } else if (widget->getShownHP() > 0) {
      widget->setShownHP(0);
      widget->goDown();
    }
  }
  const bool won = winner && winner == mScene.mOwnPlayer;
  // A battle without a winner reports -1 here and counts as lost for the own player.
  if (BattleSceneOptions::shared().onBattleEnd)
    BattleSceneOptions::shared().onBattleEnd(winner ? winner->getIndex() : -1, mScene.mLogic->hashState(),
                                             mScene.mLogic->getCurrentTurn());
  mScene.playSound(won ? "battle/Victory.mp3" : "battle/Defeated.mp3", false);
  mScene.fadeMusicTo(1.5f, 0.0f);
  mScene.setNodeVisible("endTurnRemainderArrow", false);
  for (SkillCardWidget* widget : mScene.mHand->mQueuedCards) widget->runAction(engine::FadeOut::create(0.5f));
  mScene.mHand->mQueuedCards.clear();
  if (engine::Node* banner = mScene.tryGetNode("game-over-banner")) {
    banner->setVisible(true);
    mScene.setLabelText(
        "txtGameOver",
        cLocalization::sharedLocalization()->getText("userInterface", won ? "BATTLE_VICTORY" : "BATTLE_DEFEAT"),
        banner);
  }
  mScene.runDelayedAction(3.0f, engine::CallFunc::create([this, won] { quitBattle(won); }));
}

void BattleEndRouting::quitBattle(bool won) {
  engine::log("[Scene] quit-Battle.");
  const BattleResultRoute route =
      routeBattleResult(mScene.getBattleMode(), won, mScene.mArgs ? mScene.mArgs->tutorialIndex : -1);
  if (route.reload) {
    // A lost tutorial says so first; its dialog's close replays the battle.
    if (mScene.mTutorialWiring->tutorialPopUp(static_cast<int>(DialogShowTime::Defeat))) {
      // The reload waits for a delayed action so that it does not run inside the dialog's own
      // close callback.
      mScene.mTutorialWiring->mTutorial->dialog().setOnCloseCallBack(
          [this] { mScene.runDelayedAction(0.0f, engine::CallFunc::create([this] { mScene.reload(false); })); });
      return;
    }
    mScene.reload(false);
    return;
  }
  // Holds the route by value, because reportResult may call it after quitBattle has returned.
  auto go = [this, route] {
    mScene.release();
    engine::RefPtr<engine::Ref> argument;
    // An argument of 0 is passed on as a number; only a negative one leaves it null.
    if (route.argument >= 0) argument = engine::Integer::create(route.argument);
    switchFromBattle(route.nextScreen, argument.get());
  };
  if (!route.action.empty() && BattleSceneOptions::shared().reportResult) {
    // The reporter owns the next step: the screen changes when it calls `go`.
    BattleSceneOptions::shared().reportResult(route.action, won, go);
  } else {
    go();
  }
}

void BattleEndRouting::switchFromBattle(int id, engine::Ref* argument) {
  if (cApplication* app = cApplication::sharedApplication()) app->closeCamera();
  mScene.switchLayer(id, argument);
}
