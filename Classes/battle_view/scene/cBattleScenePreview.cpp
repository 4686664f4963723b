// Dragging a held hand card upward previews the battle after it: the rules compute it on
// a snapshot, still copies of the units show their predicted HP over a darkened stage and
// a greyed lower panel, and the lift puts the battle back.
#include <algorithm>
#include <sstream>
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/preview/CardPreviewGate.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/preview/PreviewHeroWidget.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/shader/cShaderProgram.h"
#include "battle_view/stage/Formation.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/Touch.h"
#include "framework/app/cApplication.h"
#include "framework/services/CrashlyticsUtils.h"
#include "model/CardDef.h"
#include "model/ModelTexts.h"

namespace {

// The names of a comma-separated list, blanks trimmed.
std::vector<std::string> splitList(const std::string& text) {
  // Blank entries are dropped: " a, ,b " gives "a" and "b", and an empty text gives an empty list.
  std::vector<std::string> names;
  std::stringstream stream(text);
  for (std::string name; std::getline(stream, name, ',');) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
  }
  return names;
}

}  // namespace

// One move does at most one of two things: it ends a pressure preview that has eased off, or it
// follows the finger over the hand and then perhaps starts a preview of the card now touched.
void cBattleScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchMoved(touch, event);
  // Easing off the pressure ends a pressure preview.
  if (mPreviewing && mForcePreview && touch->getCurrentForce() < 1.0f) {
    mForcePreview = false;
    endCardPreview();
    return;
  }
  // A preview starts only out of a shown card detail, and not while another is running.
  if (!mLogic || mReleased || mTouchBlocked || !mTouchedCard || mPreviewing || !mDetailShown) return;
  if (mLogic->isGameOver() && !mLogic->getSimulationEnabled()) return;
  // Sliding over the hand shows the card under the finger.
  if (getIsDragged() && !mTouchedCard->isOpponent())
    for (auto it = mHand->mHandRow.rbegin(); it != mHand->mHandRow.rend(); ++it)
      if ((*it)->hitTest(touch->getLocation())) {
        // The row is searched from its end, so where cards overlap the later one is taken.
        mTouchedCard = *it;
        showCardDetail(*it);
        break;
      }
  // Pressure has two thresholds: a preview starts above 3.0 and ends below 1.0. A finger wavering
  // around 2.0 therefore neither starts one nor ends the one it has.
  if (forceTouchAvailable()) {
    if (touch->getCurrentForce() <= 3.0f || !canDoCardPreview(mTouchedCard->getCard())) return;
    mForcePreview = true;
  } else {
    // The distance is tested before canDoCardPreview because that call logs each refusal, and a
    // short drag would otherwise fill the log.
    if (touch->getLocation().y - touch->getStartLocation().y <= tunable("PREVIEW_DRAG_DIST")) return;
    if (!canDoCardPreview(mTouchedCard->getCard())) return;
  }
  hideCardDetail(true);
  mDetailThisTouch = true;
  beginCardPreview(mTouchedCard);
}

bool cBattleScene::forceTouchAvailable() {
  cApplication* app = cApplication::sharedApplication();
  return app && app->isForceTouchAvailable();
}

// Gathers the state of rules and stage and leaves the decision to previewRefusal. An empty answer
// means the preview may start; any other text is the reason, and it is logged.
bool cBattleScene::canDoCardPreview(SkillCard* card) {
  PreviewConditions conditions;
  if (mTutorialWiring->mTutorial) {
    // An empty target list from the tutorial refuses no card; a filled one refuses the cards that
    // aren't in it.
    std::vector<SkillCard*> targets;
    mTutorialWiring->mTutorial->script().getPreviewTargets(targets);
    conditions.tutorialRefusesCard =
        !targets.empty() && std::find(targets.begin(), targets.end(), card) == targets.end();
  }
  conditions.previewAllowed = mPreviewAllowed;
  conditions.turnEnded = mViewState == BattleSceneState::TurnEnded;
  conditions.stepsWaiting = BattleRecorder::Singleton().available() || !rulesSettled(*mLogic);
  conditions.cardInHand = card->getLocation() == CardLocation::Hand;
  conditions.gameEnded = mLogic->isGameOver() || mEndRouting->mQuitting;
  // The card belongs to a unit and the unit to a player, hence the two steps. A card without an
  // owner doesn't count as one's own.
  conditions.ownCard = card->getOwner() && card->getOwner()->getOwner() == mOwnPlayer;
  conditions.ownTurn = mLogic->getActivePlayer() == mOwnPlayer;
  conditions.cardsFlying = !mHand->mFlyingCards.empty();
  conditions.heroesAnimating = !mStage->mActingWidgets.empty();
  conditions.projectilesFlying = !mStage->mProjectiles.empty();
  const std::string refusal = previewRefusal(conditions);
  if (!refusal.empty()) engine::log("%s", refusal.c_str());
  return refusal.empty();
}

// The rules compute the outcome first, then the flags are set, and only then does the fade start.
// The picture is built by the fade's callback, which may run before runPreviewFade returns.
void cBattleScene::beginCardPreview(SkillCardWidget* widget) {
  SkillCard* card = widget->getCard();
  mPreview = std::make_unique<CardPreviewSession>(*mLogic);
  const bool simulated = mPreview->begin(card);
  mPreviewing = true;
  mDetailThisTouch = true;
  // Kept so that endCardPreview can restore the exact value, which may already have been true.
  mEndTurnPressedBeforePreview = mTurnFlow->mEndTurnPressed;
  mTurnFlow->mEndTurnPressed = true;  // taps wait for the preview to end
  widget->removeChildByName("tutorial-arrow");
  const std::string cardName = card->getCardDef() ? card->getCardDef()->getName() : std::string();
  engine::log("%s PREVEIW %s", mOwnPlayer->toString().c_str(), cardName.c_str());
  CrashlyticsUtils::sharedCrashlytics()->log("%s PREVEIW %s", mOwnPlayer->toString().c_str(), cardName.c_str());
  // Keeps the widget alive until the fade has reached its callback.
  engine::RefPtr<SkillCardWidget> held(widget);
  // Marks this preview's callback. If it gets number 5 and the preview ends before the screen is
  // dark, the number moves on to 6 and the callback for 5 builds nothing.
  const int generation = ++mPreviewGeneration;
  runPreviewFade([this, held, simulated, generation] {
    if (generation == mPreviewGeneration && mPreviewing) buildPreview(held.get(), simulated);
  });
  if (mTutorialWiring->mTutorial) mTutorialWiring->mTutorial->dialog().onPreviewBegin();
}

// Runs in each frame of a started battle. With a deadline of 10000 and a buffer of 1000, a preview
// may still run at 9000 and is closed at 9001.
void cBattleScene::checkPreviewCutOff() {
  if (mEndRouting->mGameOverShown || !mTurnFlow->mTimers.enabled() || (!mPreviewAllowed && !mPreviewing)) return;
  const int64_t cutOff =
      mTurnFlow->mTimers.getDecisionDeadline() - static_cast<int64_t>(tunable("PREVIEW_AUTO_CLOSE_BUFFER_TIME"));
  if (cutOff >= mTurnFlow->gameNow()) return;
  // Refuses new previews through canDoCardPreview as well, and lets this check return early on
  // later frames.
  mPreviewAllowed = false;
  if (mPreviewing) engine::log("[Scene] Preview closed: the decision's time is nearly up.");
  endCardPreview();
}

// Darkens the screen, swaps the picture while it is black and brightens it again. Without a cover
// or a fade time the swap runs at once inside this call, so callers must have their state ready
// before it.
void cBattleScene::runPreviewFade(std::function<void()> swap) {
  const float fade = tunable("PREVIEW_FADE_DURATION");
  engine::Node* cover = tryGetNode("black-cover");
  if (fade <= 0 || !cover) {
    swap();
    return;
  }
  // Also drops an earlier fade whose swap hasn't run yet; buildPreview and takeDownPreview allow
  // for that.
  cover->stopAllActions();
  cover->setVisible(true);
  cover->setOpacity(0);
  cover->runAction(engine::Sequence::create(engine::FadeTo::create(fade / 2, 255),
                                            engine::CallFunc::create(std::move(swap)),
                                            engine::FadeTo::create(fade / 2, 0), engine::Hide::create()));
}

void cBattleScene::buildPreview(SkillCardWidget* widget, bool simulated) {
  // If this preview cut short the fade of the one before, that one's takedown never ran, and it is
  // made up for here.
  takeDownPreview();
  SkillCard* card = widget->getCard();
  setLabelText("preview-desc", engine::stringFormat("(%s)", getSkillName(card->getCardId()).c_str()));
  if (engine::Node* cards = tryGetNode("preview-cards")) {
    // The hand position is noted before the widget moves, and the stored reference keeps it alive
    // between its two parents.
    mPreviewCards.push_back({engine::RefPtr<SkillCardWidget>(widget), widget->getPosition()});
    widget->removeFromParent();
    cards->addChild(widget);
    widget->setPosition({-SkillCardWidget::kWidth / 2, -SkillCardWidget::kHeight / 2});
    widget->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1.0f))));
  }
  engine::Node* layer = tryGetNode("preview-layer");
  const int turn = mLogic->getCurrentTurn();
  std::vector<float> xs;
  for (BattlePlayer* player : mLogic->getPlayers()) {
    std::vector<FormationUnit> units;
    std::vector<PreviewHeroWidget*> widgets;
    for (BattleHero* unit : player->getHeroArray()) {
      // A hero who dies in the current turn is still shown, so that the preview can display the
      // death. Heroes who died in earlier turns and other dead units are left out.
      const bool diedNow = unit->isUnitType(UnitType::Hero) && unit->getDeathTurn() == turn;
      if (unit->isDead() && !diedNow) continue;
      HeroWidget* live = mStage->findHeroWidget(unit);
      if (live && !live->isShowingHP()) continue;
      HeroWidgetSettings settings = mStage->mHeroSettings;
      PreviewHeroWidget* shown = PreviewHeroWidget::create(*unit, live, simulated, settings);
      shown->setFacingLeft(player->getIndex() == 1);
      widgets.push_back(shown);
      units.push_back({unit->getStandingLocation(), unit->getStandingLocationValue()});
    }
    // Units and widgets were added in pairs, so one index fits both lists and the points computed
    // from them.
    const std::vector<engine::Vec2> points = computeFormation(units, player->getIndex(), mStage->mFormation);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
      PreviewHeroWidget* shown = widgets[i];
      shown->setPosition(points[i]);
      shown->update(0);
      // Units lower on the screen are drawn in front: a height of 100 gives -100, which lies above
      // the -200 of a height of 200.
      shown->setLocalZOrder(static_cast<int>(-points[i].y));
      engine::log("[Scene] Preview Hero Widget: Position(%.0f,%.0f) ", points[i].x, points[i].y);
      if (layer) layer->addChild(shown);
      mPreviewWidgets.emplace_back(shown);
      xs.push_back(points[i].x);
    }
  }
  engine::log("[Scene] Preview Construct Completed ");
  if (mCamera && getData_Bool("common.dynamic-camera", false) && !xs.empty()) {
    const CameraView view =
        computeCamera(xs, engine::Director::getInstance()->getVisibleSize().width, tunable("CANVAS_ZOOM"));
    // The home position is taken once, before the first shift, and shared with updateCamera.
    // Offsets are added to it and not to the present position, so they don't pile up.
    if (!mStage->mCameraHomeSet) {
      mStage->mCameraHome = mCamera->getPosition();
      mStage->mCameraHomeSet = true;
    }
    mCamera->stopAllActions();
    mCamera->setPosition(mStage->mCameraHome + view.position);
    mCamera->setScale(view.scale);
  }
  // From here on the live battle is hidden, greyed or paused. takeDownPreview undoes each of
  // these, so a change here needs its counterpart there.
  if (mPauseButton) mPauseButton->setVisible(false);
  setNodeVisible("enemy-layer", false);
  if (mHeroContainer) mHeroContainer->setVisible(false);
  if (mLowerPanel) {
    mLowerPanel->setColor({128, 128, 128});
    cShaderProgram::applyGrayScale(mLowerPanel, true);
  }
  for (const std::string& name : splitList(getData("Background.ANIMATION_LIST")))
    if (engine::Node* node = tryGetNode(name)) node->pause();
  for (const char* name : {"preview-ui-layer", "preview-layer", "bgDarkenForPreview"}) setNodeVisible(name, true);
}

// Puts the borrowed card back and undoes what buildPreview changed. Called with nothing built, it
// only clears the lists and the layer and leaves the live stage as it is.
void cBattleScene::takeDownPreview() {
  for (PreviewCard& shown : mPreviewCards) {
    SkillCardWidget* widget = shown.widget.get();
    // The endless pulse must stop here; it could leave the scale anywhere between 1 and 1.05,
    // which is why the scale is reset too.
    widget->stopAllActions();
    widget->removeFromParent();
    widget->setScale(1.0f);
    widget->setPosition(shown.handPosition);
    // endCardPreview has put the battle back before its fade leads here, so the location is the
    // real one. A card that is no longer in the hand isn't added again.
    if (mHandCards && widget->getCard()->getLocation() == CardLocation::Hand)
      mHandCards->addChild(widget, widget->handIndex);
  }
  // Must be read before the two lists are cleared.
  const bool built = !mPreviewCards.empty() || !mPreviewWidgets.empty();
  mPreviewCards.clear();
  mPreviewWidgets.clear();
  if (engine::Node* layer = tryGetNode("preview-layer")) layer->removeAllChildren();
  if (!built) return;
  if (mPauseButton && pauseButtonAllowed()) mPauseButton->setVisible(true);
  setNodeVisible("enemy-layer", true);
  if (mHeroContainer) mHeroContainer->setVisible(true);
  for (const char* name : {"preview-ui-layer", "preview-layer", "bgDarkenForPreview"}) setNodeVisible(name, false);
  for (const std::string& name : splitList(getData("Background.ANIMATION_LIST")))
    if (engine::Node* node = tryGetNode(name)) node->resume();
  if (mLowerPanel) {
    mLowerPanel->setColor({255, 255, 255});
    cShaderProgram::applyDefault(mLowerPanel, true);
  }
  // A duration of 0 sets the camera back without a visible pan.
  mStage->updateCamera(0, 0);
}

// The rules are put back before the fade, and the picture follows when the screen is dark. Without
// a running preview the call does nothing, so it may be made at any time.
void cBattleScene::endCardPreview() {
  if (!mPreviewing) return;
  mForcePreview = false;
  mPreview.reset();  // puts the battle back
  mPreviewing = false;
  mTurnFlow->mEndTurnPressed = mEndTurnPressedBeforePreview;
  // Makes a build that is still waiting for the dark screen void.
  const int generation = ++mPreviewGeneration;
  runPreviewFade([this, generation] {
    if (generation == mPreviewGeneration) takeDownPreview();
  });
  if (mTutorialWiring->mTutorial) {
    mTutorialWiring->mTutorial->dialog().onPreviewEnd();
    mTutorialWiring->mTutorial->onDetailOrPreviewClosed(static_cast<int>(DialogCloseCondition::Preview));
  }
}
