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

namespace {

bool isOwnType(const BattlePlayer* player) {
  return player && (player->getType() == PlayerType::Local || player->getType() == PlayerType::OnlineLocal);
}

std::string uiText(const std::string& key) {
  return cLocalization::sharedLocalization()->getText("userInterface", key);
}

}  // namespace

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
    animateStage(dt);
    updateComponents(dt);
    checkPreviewCutOff();
    if (mTutorial) mTutorial->refreshArrows();
  }
  // Outside the frame's lock: the lockstep clock runs the computer players' steps here.
  if (mClock) mClock->afterFrame();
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
      checkBattleAnimation();
      break;
    case BattlePhase::PreTurnBegin:
      // A tutorial may ask for the card detail before the turn's banner.
      if (mTutorial && mTutorial->isDialogOpen()) checkShowCardDetail();
      checkBattleAnimation();
      break;
    case BattlePhase::GameOver:
      if (!mGameOverShown) checkBattleAnimation();
      break;
    default:
      break;
  }
  if (mLogic && mLogic->getCurrentPhase() != BattlePhase::GameOver && !mQuitting) checkTimeoutEvents();
}

void cBattleScene::animateStage(float dt) {
  for (HeroWidget* widget : mRemovalList) {
    std::erase(mActingWidgets, widget);
    std::erase(mReformWidgets, widget);
    widget->removeFromParent();
    std::erase_if(mStageWidgets, [widget](const auto& held) { return held.get() == widget; });
  }
  mRemovalList.clear();
  for (const auto& widget : std::vector<engine::RefPtr<HeroWidget>>(mStageWidgets)) widget->update(dt);
  for (const auto& projectile : std::vector<engine::RefPtr<ProjectileWidget>>(mProjectiles)) projectile->update(dt);
  if (!mDamageTextLayer) return;
  for (engine::Node* child : std::vector<engine::Node*>(mDamageTextLayer->getChildren())) {
    auto* text = dynamic_cast<DamageTextWidget*>(child);
    if (!text) continue;
    text->update(dt);
    if (text->getType() == DamageTextAnimationType::Bounce && text->getStarted() && !text->isExpiring() &&
        text->getRemainingDisplayTime() <= 0) {
      text->setExpiring();
      text->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    }
  }
}

void cBattleScene::checkBattleAnimation() {
  if (mLogic->getSimulationEnabled()) {
    mBusyReason = 3;
    return;
  }
  if (!mActingWidgets.empty()) {
    mBusyReason = 1;
    return;
  }
  if (!mDrawnCardAnimations.empty()) {
    mBusyReason = 2;
    return;
  }
  mBusyReason = 0;
  mLogic->setSkipResolveCheck(false);
  BattleRecorder& recorder = BattleRecorder::Singleton();
  if (mQuitting) {
    while (BattleStep* step = recorder.pop()) step->setResolved(true);
  }
  if (recorder.available()) {
    if (mViewState == BattleSceneState::PreTurnBegin) return;
    while (BattleStep* step = recorder.peek()) {
      if (step->getResolved() || step->getManualTrigger()) {
        recorder.pop();
        continue;
      }
      playBattleStep(step, false);
      return;
    }
  }
  if (!mProjectiles.empty()) return;
  if (mSelectBlocked && mFlyingCards.empty()) {
    engine::log("[Scene] unblock select card (all animation done.)");
    mSelectBlocked = false;
  }
  if (!mIsIdle && mFlyingCards.empty()) {
    engine::log("[Scene] Idle ! (not resolving / animating)");
    mIsIdle = true;
  }
  if (mLogic->getCurrentPhase() == BattlePhase::GameOver) {
    showGameOver();
    return;
  }
  if (tryQueuedCard()) return;
  if (!mLogic->isGameOver()) {
    for (HeroWidget* widget : mReformWidgets) widget->restorePosition();
    mReformWidgets.clear();
    mLastPlayedStep = nullptr;
  }
  checkDrawPhaseDone();
  const BattlePhase phase = mLogic->getCurrentPhase();
  if (phase == BattlePhase::PreTurnBegin || phase == BattlePhase::ActionComplete) checkEndTurnReady();
}

void cBattleScene::playBattleStep(BattleStep* step, bool trigger) {
  BattleRecorder& recorder = BattleRecorder::Singleton();
  if (step->getDummy()) {
    if (recorder.peek() == step) recorder.pop();
    step->setResolved(true);
    if (step->getCard()) showBattleStepCardWidget(step->getCard());
    return;
  }
  SkillCard* card = step->getCard();
  if (card) {
    HeroWidget* widget = findHeroWidget(card->getOwner());
    if (!widget) {
      engine::log("Error: failed to find HeroWidget for %s",
                  card->getOwner() ? card->getOwner()->toString().c_str() : "?");
      if (recorder.peek() == step) recorder.pop();
      step->setResolved(true);
      for (BattleImpact* impact : step->getImpacts()) onUnitImpact(impact);
      return;
    }
    if (!trigger) {
      for (HeroWidget* other : std::vector<HeroWidget*>(mActingWidgets)) {
        if (other == widget) continue;
        other->restorePosition();
        std::erase(mActingWidgets, other);
      }
    }
    if (widget->isWalking() && !trigger) return;  // played on a later frame
    if (recorder.peek() == step) recorder.pop();
    step->setResolved(true);
    engine::log("[Scene] ## Play Battle Step: Resolve-Num(%d) %s", step->getResolveSeq(), card->toString().c_str());
    const bool killingBlow = step->isKillingBlow();
    if (killingBlow && card->getOwner()) {
      const int id = card->getOwner()->getDefId();
      const std::string sound = engine::stringFormat("battle/%d/%d_KillingBlow.mp3", id, id);
      if (engine::FileUtils::getInstance()->isFileExist("audio/sfx/" + sound)) playSound(sound, false);
    }
    if (card != mShownStepCard) showBattleStepCardWidget(card);
    const bool chained = mLastPlayedStep && !killingBlow &&
                         (mLastPlayedStep->getResolveSeq() == step->getResolveSeq() ||
                          (mLastPlayedStep->getCard() && mLastPlayedStep->getCard()->getCardId() == card->getCardId()));
    const float delay = chained ? 0.0f : tunable("battleStepDelay");
    if (std::find(mActingWidgets.begin(), mActingWidgets.end(), widget) == mActingWidgets.end())
      mActingWidgets.push_back(widget);
    mLastPlayedStep = step;
    engine::RefPtr<HeroWidget> keep(widget);
    auto play = [this, keep, step, killingBlow] {
      if (mReleased) return;
      if (killingBlow) keep->playKillingBlowEffect();
      keep->playBattleStep(step);
    };
    if (delay <= 0)
      play();
    else
      runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(play)));
    return;
  }
  if (recorder.peek() == step) recorder.pop();
  step->setResolved(true);
  for (BattleImpact* impact : step->getImpacts()) onUnitImpact(impact);
  if (recorder.available()) mLogic->setSkipResolveCheck(true);
}

void cBattleScene::onUnitSkillActionEnd(HeroWidget* widget, BattleStep* /*step*/) {
  if (std::find(mReformWidgets.begin(), mReformWidgets.end(), widget) == mReformWidgets.end())
    mReformWidgets.push_back(widget);
  if (!widget->isAnimating()) {
    std::erase(mActingWidgets, widget);
    engine::log("[Scene] Remain animating heros: %d", static_cast<int>(mActingWidgets.size()));
  }
  if (!mLogic) return;
  if (BattleRecorder::Singleton().available()) {
    engine::log("[Scene] Animation task(s) pending. Pausing resolve check.");
    mLogic->setSkipResolveCheck(true);
  } else {
    engine::log("[Scene] All animation task done. Resuming resolve check.");
    mLogic->setSkipResolveCheck(false);
    onSceneSkillEnded();
  }
}

void cBattleScene::checkDrawPhaseDone() {
  if (mViewState != BattleSceneState::DrawCardReady || !ViewProtocol::drawPhaseOver(*mLogic)) return;
  if (mOwnDrawFlights > 0 || !mDrawnCardAnimations.empty()) return;
  if (mLogic->getCurrentPhase() == BattlePhase::PreTurnBegin) return;  // the turn begins first
  onSceneUseCardReady();
}

void cBattleScene::checkEndTurnReady() {
  for (const auto& widget : mStageWidgets)
    if (widget->isAnimating() || widget->isWalking() || widget->getVisualState() == HeroVisualState::SkillAction)
      return;
  if (!mProjectiles.empty() || !mLogic->selectedCards().empty()) return;
  // The turn begins once the banner is over and the opening draws were taken and shown.
  if (mLogic->getCurrentPhase() == BattlePhase::PreTurnBegin && (mOwnDrawFlights > 0 || !mDrawnCardAnimations.empty()))
    return;
  const ViewProtocol::NextMove move = ViewProtocol::nextMove(*mLogic, mSceneTurnBegun);
  if (move != ViewProtocol::NextMove::BeginTurn && move != ViewProtocol::NextMove::EndTurn) return;
  if (mUnitDownPending) {
    engine::log("[Scene] delay re-formation due to unit down.");
    mUnitDownPending = false;
    mInputHoldUntil = mElapsedTime + tunable("unitDownReformationDelay");
    return;
  }
  if (maintainUnitPosition(nullptr, 1.0f, 0.75f)) {
    engine::log("[Scene] maintaining units formation...");
    return;
  }
  onBattleStepAnimationDone(move);
}

void cBattleScene::onBattleStepAnimationDone(ViewProtocol::NextMove move) {
  if (move == ViewProtocol::NextMove::BeginTurn) mSceneTurnBegun = false;
  ViewProtocol::apply(*mLogic, move);
  if (move == ViewProtocol::NextMove::BeginTurn) checkDrawPhaseDone();
}

// ---- Notifications

void cBattleScene::onStartGame() {
  engine::log("[Scene] onStartGame()");
  initHeroWidgets();
  setNodeVisible("waiting-ready-panel", false);
  mIsIdle = true;
  playMusic("battle.mp3", true);
  playSound("battle/BattleIntro.mp3", false);
}

void cBattleScene::onPreTurnBegin() {
  mInputHoldUntil = mElapsedTime + tunable("TURN_BEGIN_INPUT_DELAY");
  if (mLogic->getSimulationEnabled()) return;
  mIsIdle = true;
  mTurnDrawCount = mLogic->getCurrentDrawCount();
  mSceneTurnBegun = false;
  mTurnEndChecked = false;
  resetChatsOfTurn();
  setState(BattleSceneState::PreTurnBegin);
  engine::log("[Scene] onPreTurnBegin()");
  engine::log("[Scene]   ResolveStep(%d)", mLogic->getResolveStep());
  mResolveStep = mLogic->getResolveStep();
  setLabelText("current-turn", std::to_string((mLogic->getCurrentTurn() + 1) / 2));
  BattlePlayer* active = mLogic->getActivePlayer();
  if (isOwnType(active)) mOwnPlayer = active;
  mNoAffordableCard = false;
  remindEndTurn(false);
  mFlyingCards.clear();
  updateManaPool();
  prepareHandCardUI(false);
  const int turn = mLogic->getCurrentTurn();
  if (turn == 1) {
    mInputHoldUntil = mElapsedTime + 2.0f;
    runDelayedAction(2.0f, engine::CallFunc::create([this] { showTurnBanner(); }));
  } else {
    showTurnBanner();
  }
}

void cBattleScene::showTurnBanner() {
  if (mReleased || !mLogic) return;
  if (tutorialPopUp(static_cast<int>(DialogShowTime::BeforeTurnBanner))) {
    mBannerPending = true;  // shown when the dialog closes
    return;
  }
  if (mLogic->getCurrentTurn() == 1) {
    throwCoin();
    return;
  }
  engine::Node* notice = tryGetNode("your-turn-notice");
  if (!notice) {
    onSceneTurnBegin();
    return;
  }
  const bool own = mLogic->getActivePlayer() == mOwnPlayer && isOwnType(mOwnPlayer);
  setLabelText("txtYourTurn", uiText(own ? "BATTLE_YOUR_TURN" : "BATTLE_ENEMY_TURN"), notice);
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

void cBattleScene::throwCoin() {
  engine::Node* layer = tryGetNode("coin-drop-layer");
  const AnimationDef* coin = AnimationDefInventory::Singleton()->findByName("coin-drop");
  AnimationItem* item = coin && layer ? AnimationItem::create(coin, true) : nullptr;
  const bool ownFirst = mLogic->getStartingPlayer() == mOwnPlayer && isOwnType(mOwnPlayer);
  setLabelText("txtWhoFirst", uiText(ownFirst ? "BATTLE_PLAYER_1ST" : "BATTLE_ENEMY_1ST"));
  bool hasResult = false;
  if (coin)
    for (const AnimationEvent& event : coin->events) hasResult |= event.name == "showResult";
  if (!item || !hasResult) {
    // Without the coin the first turn must still begin.
    engine::log("[Scene] No playable \"coin-drop\" animation with \"showResult\": the first turn begins after 1 s.");
    runDelayedAction(1.0f, engine::CallFunc::create([this] {
                       setNodeVisible("txtWhoFirst", true);
                       onSceneTurnBegin();
                     }));
    return;
  }
  layer->addChild(item->getNode());
  item->listener = [this](AnimationItem* played, const std::string& name, const std::vector<std::string>* args) {
    if (name == "play-sound" && args && !args->empty()) {
      playSound(args->front(), false);
    } else if (name == "showGlow") {
      if (engine::Node* glow = tryGetNode("coin-glow")) {
        glow->setVisible(true);
        glow->setOpacity(0);
        const float in = args && !args->empty() ? std::strtof((*args)[0].c_str(), nullptr) : 0.2f;
        const float hold = args && args->size() > 1 ? std::strtof((*args)[1].c_str(), nullptr) : 0.5f;
        const float out = args && args->size() > 2 ? std::strtof((*args)[2].c_str(), nullptr) : 0.3f;
        glow->runAction(engine::Sequence::create(engine::FadeIn::create(in), engine::DelayTime::create(hold),
                                                 engine::FadeOut::create(out)));
      }
    } else if (name == "showResult") {
      setNodeVisible("txtWhoFirst", true);
      onSceneTurnBegin();
    } else if (name == "end") {
      played->hide();
    }
  };
  item->play(false);
}

void cBattleScene::onSceneTurnBegin() {
  engine::log("[Scene] Turn Begin");
  if (mQuitting || mReleased || !mLogic) return;
  const int turn = mLogic->getCurrentTurn();
  if (turn == 2) {
    if (engine::Node* coins = tryGetNode("coin-drop-layer")) coins->removeAllChildren();
    setNodeVisible("txtWhoFirst", false);
  }
  setState(BattleSceneState::TurnBegin);
  ViewProtocol::beginSceneTurn(*mLogic);
  mSceneTurnBegun = true;
  BattlePlayer* active = mLogic->getActivePlayer();
  const bool ownTurn = active == mOwnPlayer && isOwnType(mOwnPlayer);
  if (ownTurn) {
    if (mLogic->isActivePlayer1stTurn()) {
      const std::vector<SkillCardWidget*> hand = mHandRow;
      for (std::size_t i = 0; i < hand.size(); ++i)
        playFirstTurnDraw(hand[i], static_cast<int>(i), static_cast<int>(hand.size()));
      onSceneDrawCardReady();
    } else {
      prepareDrawCardUI();
    }
    refreshCardWidgets(true);
  } else {
    if (mHistoryRow) mHistoryRow->removeAllChildren();
    onSceneDrawCardReady();
  }
  playBackgroundBirds();
}

void cBattleScene::onSceneDrawCardReady() {
  engine::log("[Scene] Draw-Card Ready!");
  setState(BattleSceneState::DrawCardReady);
  if (mOwnPlayer && mLogic->getActivePlayer() == mOwnPlayer && mOwnPlayer->getDrawCardPending() > 0)
    tutorialPopUp(static_cast<int>(DialogShowTime::DrawPhase));
}

void cBattleScene::onSceneUseCardReady() {
  if (mQuitting) return;
  setState(BattleSceneState::UseCardReady);
  BattlePlayer* active = mLogic->getActivePlayer();
  if (active != mOwnPlayer || !isOwnType(mOwnPlayer)) return;
  if (mPauseButton && !isTutorialBattle()) mPauseButton->setVisible(true);
  mPreviewAllowed = true;
  if (mTimers.isTimeUp()) {
    confirmEndTurn();
    return;
  }
  if (mEndTurnButton && !mLogic->isGameOver()) {
    mEndTurnButton->stopAllActions();
    mEndTurnButton->setVisible(true);
    mEndTurnButton->setScale(1.0f);
    mEndTurnButton->setRotation(0);
    mEndTurnButton->setOpacity(255);
    if (auto* button = dynamic_cast<cButton*>(mEndTurnButton)) button->setEnabled(true);
  }
  tutorialPopUp(static_cast<int>(DialogShowTime::UsePhase));
}

void cBattleScene::onTurnBegin(BattlePlayer* active) {
  runOnMainThread([this, active] {
    if (!mLogic) return;
    mTimers.onTurnBegin(gameNow(), active == mOwnPlayer && isOwnType(active));
    forComponents([active](BattleSceneComponent& component) { component.onTurnBegin(active); });
    mUnitDownPending = false;
    for (const auto& widget : mStageWidgets) widget->onTurnBegin();
    const int round = (mLogic->getCurrentTurn() + 1) / 2;
    setLabelText("current-turn", std::to_string(round));
    if (isOwnType(active)) {
      engine::log("[Scene] onTurnBegin()");
      mEndTurnPressed = false;
      updateManaPool();
    }
  });
  mLogic->setThinkReady(true);
  engine::log("[Scene] set AI think ready!");
}

void cBattleScene::onConfirmEndTurn(BattlePlayer* active) {
  if (mLogic->getSimulationEnabled()) return;
  runOnMainThread([this, active] {
    mTimers.onConfirmEndTurn(gameNow());
    forComponents([active](BattleSceneComponent& component) { component.onConfirmEndTurn(active); });
  });
}

void cBattleScene::onTurnEnd(BattlePlayer* active) {
  runOnMainThread([this, active] {
    if (!mLogic) return;
    mTimers.onTurnEnd(gameNow());
    forComponents([active](BattleSceneComponent& component) { component.onTurnEnd(active); });
    const int wrong = mQuitting ? 0 : correctViewModelConsistency();
    if (BattleSceneOptions::shared().onTurnEndChecked)
      BattleSceneOptions::shared().onTurnEndChecked(wrong,
                                                    static_cast<std::size_t>(BattleRecorder::Singleton().size()));
    for (const auto& widget : mCardWidgets)
      if (widget->getCard()->getLocation() == CardLocation::Hand)
        widget->setDim(cardOwnerAwaitsRevive(widget->getCard()));
    if (active == mOwnPlayer) {
      for (BattlePlayer* player : mLogic->getPlayers())
        if (player != mOwnPlayer) rearrangeHandCards(player, tunable("OPP_HAND_CARD_DIST"), 0.25f);
    }
  });
}

void cBattleScene::showNotification(const std::string& text) {
  engine::Node* node = tryGetNode("notification-node");
  if (!node) return;
  setLabelText("txtNotification", text, node);
  node->stopAllActions();
  node->setVisible(true);
  node->setOpacity(255);
  node->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeOut::create(0.4f), engine::Hide::create()));
}
