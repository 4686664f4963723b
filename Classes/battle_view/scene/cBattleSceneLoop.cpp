// The frame loop of the battle screen: view states, step playback, turn banners and the
// rules' turn notifications.
#include <algorithm>
#include <cstdlib>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"

void cBattleScene::runOnMainThread(std::function<void()> task) {
  if (onMainThread())
    task();
  else
    mFromWorkers.post(std::move(task));
}

void cBattleScene::setState(BattleSceneState state) {
  if (state == mViewState) return;
  engine::log("[Scene] State: %s -> %s", BattleSceneState_ToString(static_cast<int>(mViewState)).c_str(),
              BattleSceneState_ToString(static_cast<int>(state)).c_str());
  mViewState = state;
  if (mLogic) mLogic->setSceneState(static_cast<int>(state));
  if (BattleSceneOptions::shared().onState) BattleSceneOptions::shared().onState(state);
}

void cBattleScene::update(float dt) {
  if (mClock) mClock->beforeFrame();
  mFromWorkers.drain();
  mElapsedTime += dt;
  cSceneBase::update(dt);
  WidgetLoader::Singleton()->update();
  if (mLogic && !mReleased && mLogic->getCurrentPhase() != BattlePhase::Uninitialized) {
    {
      // While a computer player moves or simulates on the live rules, the frame
      // leaves them alone and only animates; they catch up on a later frame.
      BattleLogic::FrameLock frame(*mLogic);
      if (frame) stepRules(dt);
    }
    mStage->animateStage(dt);
    mHand->fitManaFill();
    updateComponents(dt);
    checkPreviewCutOff();
    if (mTutorialWiring->mTutorial) mTutorialWiring->mTutorial->refreshArrows();
    showFriendBattlePause();
  }
  // Outside the frame's lock: the lockstep clock runs the computer players' steps here.
  if (mClock) mClock->afterFrame();
}

bool cBattleScene::pauseButtonAllowed() const {
  if (isTutorialBattle() || mEndRouting->mQuitting || mEndRouting->mGameOverShown) return false;
  // A friend battle offers its pause (and with it leaving) once it has run a while.
  return getBattleMode() != BattleMode::Friend || mElapsedTime > kFriendPauseAfter;
}

void cBattleScene::showFriendBattlePause() {
  if (mFriendPauseShown || getBattleMode() != BattleMode::Friend || !mPauseButton || !pauseButtonAllowed()) return;
  mFriendPauseShown = true;
  if (mPauseButton->isVisible() || mPreviewing) return;
  mPauseButton->setOpacity(0);
  mPauseButton->setVisible(true);
  mPauseButton->runAction(engine::FadeIn::create(0.3f));
}

void cBattleScene::stepRules(float dt) {
  mLogic->update(dt);
  // The person's taps and presses move the rules only inside a frame.
  std::vector<std::function<void()>> moves;
  moves.swap(mPendingMoves);
  for (auto& move : moves) move();
  switch (mLogic->getCurrentPhase()) {
    case BattlePhase::Initializing:
      if (mInitialized) ViewProtocol::confirmLocalPlayersReady(*mLogic);
      break;
    case BattlePhase::ActionTime:
    case BattlePhase::ActionComplete:
      checkShowCardDetail();
      if (mElapsedTime < mInputHoldUntil) {
        mBusyReason = 4;
        break;
      }
      mStage->checkBattleAnimation();
      break;
    case BattlePhase::PreTurnBegin:
      // A tutorial may ask for the card detail before the turn's banner.
      if (mTutorialWiring->mTutorial && mTutorialWiring->mTutorial->isDialogOpen()) checkShowCardDetail();
      mStage->checkBattleAnimation();
      break;
    case BattlePhase::GameOver:
      if (!mEndRouting->mGameOverShown) mStage->checkBattleAnimation();
      break;
    default:
      break;
  }
  if (mLogic && mLogic->getCurrentPhase() != BattlePhase::GameOver && !mEndRouting->mQuitting)
    mTurnFlow->checkTimeoutEvents();
}
