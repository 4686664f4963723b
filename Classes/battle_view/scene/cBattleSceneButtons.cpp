// The screen's buttons: end of turn, history, the pause menu, chat and admin.
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleChat.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleResultRoute.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetInfo.h"

// Routes a named button press to the part of the battle screen that answers it, after the base
// class, the chat and the admin buttons have had their turn in that order. Showing or hiding the
// pause menu happens at once, while ending the turn, leaving and reconnecting are queued in
// mPendingMoves. The return value says whether the press was taken, so an unknown name gives
// false.
bool cBattleScene::onButtonPress(WidgetInfo* widget) {
  if (cSceneBase::onButtonPress(widget)) return true;
  if (!widget) return false;
  const std::string& name = widget->getName();
  if (mChat->onChatButton(name)) return true;
  if (onAdminButton(widget)) return true;
  if (name == "btnConfirmUseCard" || name == "btnEndTurn") {
    mPendingMoves.push_back([this] { mTurnFlow->confirmEndTurn(); });
  } else if (name == "btnToggleHistory") {
    mHand->toggleHistory();
  } else if (name == "btnPause") {
    setNodeVisible("popUpMenu", true);
    setNodeVisible("popUpMenuBg", true);
  } else if (name == "popUpMenuBg" || name == "btnCancelQuit") {
    setNodeVisible("popUpMenu", false);
    setNodeVisible("popUpMenuBg", false);
  } else if (name == "btnLeave" || name == "btnQuit") {
    setNodeVisible("popUpMenu", false);
    setNodeVisible("popUpMenuBg", false);
    mPendingMoves.push_back([this] {
      // Checked when the queued move runs, not at the press: if the game has ended in between,
      // leave is not called.
      if (mLogic && !mLogic->isGameOver() && mOwnPlayer) mOwnPlayer->leave();
    });
  } else if (name == "btnReconnect") {
    // The timers get the request right away, while the rules' reconnect waits in the queue.
    mTurnFlow->mTimers.requestReconnect();
    mPendingMoves.push_back([this] {
      if (mLogic && mOwnPlayer) mLogic->reconnect(mOwnPlayer);
    });
  } else {
    return false;
  }
  return true;
}
