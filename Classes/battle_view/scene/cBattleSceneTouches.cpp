// Hand cards, draws, card use and the end of the turn on the battle screen.
#include <algorithm>
#include <cmath>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/ReparentKeepingPosition.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/Touch.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"

namespace {

// A unit's box for touches: its figure from the feet up to the life bar.
bool unitBoxContains(const HeroWidget& widget, const engine::Vec2& world, float lifeBarY) {
  const engine::Vec2 local = widget.convertToNodeSpace(world);
  return std::abs(local.x) <= 70.0f && local.y >= 0.0f && local.y <= lifeBarY + 30.0f;
}

}  // namespace
// ---- Touches

bool cBattleScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchBegan(touch, event);
  mTouchedCard = nullptr;
  mDetailThisTouch = false;
  mTouchStart = mElapsedTime;
  mTouchBlocked = mTutorialWiring->mTutorial && mTutorialWiring->mTutorial->blocksInput();
  if (mTouchBlocked) return mInitialized;
  // A touch anywhere but on its lines puts the chat panel away.
  setNodeVisible("chat-panel", false);
  if (mLogic && !mLogic->isGameOver()) mTouchedCard = touchedCardAt(touch->getLocation());
  if (!mTouchedCard && mViewState != BattleSceneState::PreTurnBegin && mViewState != BattleSceneState::TurnBegin)
    for (const auto& widget : mStage->mStageWidgets)
      if (widget->isVisible() && widget->isShowingHP() &&
          unitBoxContains(*widget, touch->getLocation(), mStage->mHeroSettings.lifeBarY)) {
        showHeroPopup(widget.get());
        break;
      }
  return mInitialized;  // claim the touch to hear its end
}

void cBattleScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchEnded(touch, event);
  if (!mLogic || mReleased) return;
  hideHeroPopup();
  if (mTouchBlocked) return;
  endCardPreview();
  const bool held = mDetailThisTouch;
  mTouchedCard = nullptr;
  hideCardDetail();
  if (held) return;  // the hold showed the detail: no tap
  const engine::Vec2 at = touch->getLocation();
  mPendingMoves.push_back([this, at] { mHand->onTapAt(at); });
}
