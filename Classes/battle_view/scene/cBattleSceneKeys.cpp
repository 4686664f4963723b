// The battle screen's debug keys: menus, panels, mana, the time scale, leaving and a few
// visual checks. Only where the admin tools are allowed (development builds, never online).
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/scene/BattleChat.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/Event.h"
#include "engine/scene/input/KeyCode.h"

// The base class sees the key first, and an event it stopped goes no further. Leaving and ending
// the turn are queued in mPendingMoves, because stepRules runs that queue inside the frame's lock
// on the rules.
void cBattleScene::onKeyDown(engine::KeyCode code, engine::Event* event) {
  cSceneBase::onKeyDown(code, event);
  if ((event && event->isStopped()) || !mLogic || mReleased || !adminButtonAllowed(adminRequest())) return;
  // Null when there is no own player; key 142 tests for it.
  BattlePlayer* other = mOwnPlayer ? mLogic->getAlternatePlayer(mOwnPlayer) : nullptr;
  switch (static_cast<int>(code)) {
    case 6:
      setNodeVisible("popUpMenu", true);
      setNodeVisible("popUpMenuBg", true);
      break;
    case 8:
      if (isAdminPanelOpen())
        closeAdminUI();
      else
        openAdminUI();
      break;
    case 20:
      // Only a local or online-local player can be made to leave this way; for other types the key
      // does nothing.
      if (mOwnPlayer &&
          (mOwnPlayer->getType() == PlayerType::Local || mOwnPlayer->getType() == PlayerType::OnlineLocal))
        mPendingMoves.push_back([this] { mLogic->leave(mOwnPlayer); });
      break;
    case 21:
      mPendingMoves.push_back([this] { mTurnFlow->confirmEndTurn(); });
      break;
    case 23:
      engine::Director::getInstance()->getScheduler().setTimeScale(1.0f);
      break;
    case 24:
      // The faster time stays in force after the key is let go, until key 23 sets it back to 1.
      engine::Director::getInstance()->getScheduler().setTimeScale(3.0f);
      break;
    case 25:
      mHand->setLowerPanelVisible(true);
      break;
    case 26:
      mHand->setLowerPanelVisible(false);
      break;
    case 28:
      mLogic->gimmeMana();
      // The mana display is brought up to date here, right after the rules have changed the
      // amount.
      mHand->updateManaPool();
      break;
    case 74: {
      // The same battle file again, writing its replay to "error.replay.xml".
      auto* args = BattleSceneArgs::create(true, mArgs->battleFile, "error.replay.xml", BattleMode::Custom, true, 0);
      // The arguments are built before this call because they take the battle file from mArgs,
      // which belongs to the battle being released.
      release();
      mEndRouting->switchFromBattle(kScreenId, args);
      break;
    }
    case 123:
      // The flag is the state and the node follows it, so the flag changes even while there is no
      // hand node.
      mHandHiddenByKey = !mHandHiddenByKey;
      if (mHandCards) mHandCards->setVisible(!mHandHiddenByKey);
      break;
    case 124:
      for (const auto& widget : mStage->mStageWidgets) widget->goDown();
      break;
    case 127:
      if (mOwnPlayer) mChat->showChatBubble(mOwnPlayer, 1);
      break;
    case 128:
      // Calls only the widgets' reaction to damage, with an amount of 0; damageHeroWidget changes
      // the shown HP in a separate step.
      for (const auto& widget : mStage->mStageWidgets) widget->onDamage(0);
      break;
    case 131:
      // The array is tested first because front() on an empty one is undefined.
      if (mOwnPlayer && !mOwnPlayer->getHeroArray().empty())
        if (HeroWidget* widget = mStage->findHeroWidget(mOwnPlayer->getHeroArray().front()))
          widget->playKillingBlowEffect();
      break;
    case 135:
      endCardPreview();
      break;
    case 138:
      for (const auto& widget : mHand->mCardWidgets) widget->refresh();
      break;
    case 139:
      // The first press hides the listed nodes and the second shows them all again, whatever state
      // each had before.
      mCleanViewByKey = !mCleanViewByKey;
      for (const char* name : {"content-closed", "lowerFrame", "manaGroup", "chat-layer", "enemy-layer", "btnPause"})
        if (engine::Node* node = tryGetNode(name)) node->setVisible(!mCleanViewByKey);
      break;
    case 140:
      engine::log("Hello World");
      break;
    case 142:
      // The opponent is captured at the press, and the leaving itself runs in the next stepRules.
      if (other && !mLogic->isGameOver()) mPendingMoves.push_back([this, other] { mLogic->leave(other); });
      break;
    default:
      break;
  }
}
