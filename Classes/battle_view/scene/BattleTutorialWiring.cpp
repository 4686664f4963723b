#include "battle_view/scene/BattleTutorialWiring.h"

#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/IntervalActions.h"

namespace {

bool anyAffordable(const BattlePlayer& player) {
  for (SkillCard* card : player.getHandCards())
    if (card->getLocation() == CardLocation::Hand && card->getManaCost() <= player.getRemainMana()) return true;
  return false;
}

}  // namespace

void BattleTutorialWiring::createTutorial(const CustomBattleFile& file, const std::vector<BattlePlayer*>& players) {
  std::vector<GuidedTurn> guided;
  for (const CustomBattlePlayer& side : file.players)
    guided.insert(guided.end(), side.guidedTurns.begin(), side.guidedTurns.end());
  BattleTutorialStage stage;
  stage.ownHandCards = [this] { return mScene.mHand->mHandRow; };
  stage.unitWidgets = [this] {
    std::vector<HeroWidget*> widgets;
    for (const auto& widget : mScene.mStage->mStageWidgets) widgets.push_back(widget.get());
    return widgets;
  };
  stage.ownTurn = [this] {
    return mScene.mLogic && mScene.mOwnPlayer && mScene.mLogic->getActivePlayer() == mScene.mOwnPlayer;
  };
  stage.detailOrPreviewOpen = [this] { return mScene.mDetailShown || mScene.mPreviewing; };
  mTutorial = BattleTutorialDirector::create(mScene.mArgs->tutorialIndex, guided, players, std::move(stage),
                                             mScene.forceTouchAvailable());
  if (!mTutorial) {
    engine::log("[Scene] No tutorial script for index %d.", mScene.mArgs->tutorialIndex);
    return;
  }
  // A tutorial's heroes never show the "no cards left" status.
  BattleGlobal::Singleton().setNoCardStatusEnabled(false);
}

bool BattleTutorialWiring::tutorialPopUp(int showTime) {
  return mTutorial && !mScene.mReleased && mTutorial->checkPopUp(static_cast<DialogShowTime>(showTime), true);
}

void BattleTutorialWiring::onTutorialDialogExit(const DialogItem* item) {
  if (!mTutorial || mScene.mReleased) return;
  const bool followed = mTutorial->onExitDialog(item);
  if (!followed && mBannerPending) {
    mBannerPending = false;
    mScene.mTurnFlow->showTurnBanner();
  }
}

void BattleTutorialWiring::onSceneSkillEnded() {
  if (!mTutorial || !mScene.mOwnPlayer || mScene.mLogic->getActivePlayer() != mScene.mOwnPlayer) return;
  if (mScene.mViewState != BattleSceneState::UseCardReady && mScene.mViewState != BattleSceneState::EndTurnReady)
    return;
  const bool affordable = anyAffordable(*mScene.mOwnPlayer);
  tutorialPopUp(static_cast<int>(affordable ? DialogShowTime::UsePhase : DialogShowTime::NoCardAffordable));
  if (affordable || mScene.mLogic->getCurrentPhase() != BattlePhase::ActionTime) return;
  if (engine::Node* arrow = mScene.tryGetNode("endTurnRemainderArrow")) {
    if (arrow->isVisible()) return;
    arrow->stopAllActions();
    arrow->setPositionY(mScene.tunable("END_TURN_ARROW_Y"));
    arrow->setVisible(true);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30}))));
  }
}

bool BattleTutorialWiring::tutorialHoldsEndTurn() {
  if (!mTutorial) return false;
  if (!mTutorial->allowEndTurn()) return true;
  // The reminder comes once a turn: cards the rules refuse (a stunned or silenced hero's)
  // must not keep the turn from ending.
  const int turn = mScene.mLogic->getCurrentTurn();
  if (mUseMoreCardsTurn == turn || !anyAffordable(*mScene.mOwnPlayer)) return false;
  if (!tutorialPopUp(static_cast<int>(DialogShowTime::UseMoreCards))) return false;
  mUseMoreCardsTurn = turn;
  return true;
}
