// The battle screen's side of tutorial battles (the script's gates and dialog, the turn
// banner that waits for a dialog, the end-turn arrow).
#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/IntervalActions.h"

namespace {

// A cost equal to the remaining mana passes: with 3 left, 3 is payable and 4 is not. An empty hand
// gives false.
bool anyAffordable(const BattlePlayer& player) {
  for (SkillCard* card : player.getHandCards())
    if (card->getLocation() == CardLocation::Hand && card->getManaCost() <= player.getRemainMana()) return true;
  return false;
}

}  // namespace

// Joins every side's guided turns in file order into one list. The callbacks capture the scene and
// read its state when called, so the scene must outlive their use.
void cBattleScene::createTutorial(const CustomBattleFile& file, const std::vector<BattlePlayer*>& players) {
  std::vector<GuidedTurn> guided;
  for (const CustomBattlePlayer& side : file.players)
    guided.insert(guided.end(), side.guidedTurns.begin(), side.guidedTurns.end());
  BattleTutorialStage stage;
  stage.ownHandCards = [this] { return mHandRow; };
  stage.unitWidgets = [this] {
    std::vector<HeroWidget*> widgets;
    for (const auto& widget : mStageWidgets) widgets.push_back(widget.get());
    return widgets;
  };
  stage.ownTurn = [this] { return mLogic && mOwnPlayer && mLogic->getActivePlayer() == mOwnPlayer; };
  stage.detailOrPreviewOpen = [this] { return mDetailShown || mPreviewing; };
  mTutorial =
      BattleTutorialDirector::create(mArgs->tutorialIndex, guided, players, std::move(stage), forceTouchAvailable());
  // mTutorial stays null, which the methods below take as an ordinary battle: no pop-ups, no
  // arrow, no held turn.
  if (!mTutorial) {
    engine::log("[Scene] No tutorial script for index %d.", mArgs->tutorialIndex);
    return;
  }
  // A tutorial's heroes never show the "no cards left" status.
  BattleGlobal::Singleton().setNoCardStatusEnabled(false);
}

bool cBattleScene::tutorialPopUp(int showTime) {
  return mTutorial && !mReleased && mTutorial->checkPopUp(static_cast<DialogShowTime>(showTime), true);
}

void cBattleScene::onTutorialDialogExit(const DialogItem* item) {
  if (!mTutorial || mReleased) return;
  const bool followed = mTutorial->onExitDialog(item);
  if (!followed && mBannerPending) {
    // Cleared first, so the waiting banner is shown once even if another dialog closes later.
    mBannerPending = false;
    showTurnBanner();
  }
}

void cBattleScene::onSceneSkillEnded() {
  if (!mTutorial || !mOwnPlayer || mLogic->getActivePlayer() != mOwnPlayer) return;
  if (mViewState != BattleSceneState::UseCardReady && mViewState != BattleSceneState::EndTurnReady) return;
  const bool affordable = anyAffordable(*mOwnPlayer);
  tutorialPopUp(static_cast<int>(affordable ? DialogShowTime::UsePhase : DialogShowTime::NoCardAffordable));
  // The arrow needs both no payable card and the action phase; the pop-up is tried either way.
  if (affordable || mLogic->getCurrentPhase() != BattlePhase::ActionTime) return;
  if (engine::Node* arrow = tryGetNode("endTurnRemainderArrow")) {
    if (arrow->isVisible()) return;
    // MoveBy is relative, so a bob stopped halfway leaves the arrow off its height; resetting Y
    // keeps restarts from drifting.
    arrow->stopAllActions();
    arrow->setPositionY(tunable("END_TURN_ARROW_Y"));
    arrow->setVisible(true);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30}))));
  }
}

// True keeps the turn open. The director's refusal comes first; otherwise a payable card must
// exist before the pop-up is even tried, and the turn is held only if that pop-up reports true.
bool cBattleScene::tutorialHoldsEndTurn() {
  if (!mTutorial) return false;
  if (!mTutorial->allowEndTurn()) return true;
  return anyAffordable(*mOwnPlayer) && tutorialPopUp(static_cast<int>(DialogShowTime::UseMoreCards));
}
