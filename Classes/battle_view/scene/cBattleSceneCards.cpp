// Hand cards, draws, card use and the end of the turn on the battle screen.
#include <algorithm>
#include <cmath>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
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
  // The feet are the local origin, so the box is 140 wide and ends 30 above the life bar. With
  // lifeBarY at 200, a touch at (70, 230) still hits and one at (71, 100) misses.
  const engine::Vec2 local = widget.convertToNodeSpace(world);
  return std::abs(local.x) <= 70.0f && local.y >= 0.0f && local.y <= lifeBarY + 30.0f;
}

// A Replay player fails this test even when it is mOwnPlayer, which is why onTapCard ignores taps
// then. Null gives false.
bool isOwnType(const BattlePlayer* player) {
  return player && (player->getType() == PlayerType::Local || player->getType() == PlayerType::OnlineLocal);
}

}  // namespace

// Null means that no widget has been made for the card yet. Callers that must have one use
// cardWidget instead.
SkillCardWidget* cBattleScene::findCardWidget(const SkillCard* card) const {
  for (const auto& widget : mCardWidgets)
    if (widget->getCard() == card) return widget.get();
  return nullptr;
}

// Makes the widget on first demand and keeps it in mCardWidgets, so later calls for the same card
// return the same one. A new widget starts hidden, and the caller has to place and show it. A card
// without an owner counts as the enemy's.
SkillCardWidget* cBattleScene::cardWidget(SkillCard* card) {
  if (SkillCardWidget* widget = findCardWidget(card)) return widget;
  const bool own = card->getOwner() && card->getOwner()->getOwner() == mOwnPlayer;
  auto* widget = SkillCardWidget::create(card, !own);
  widget->setVisible(false);
  if (engine::Node* parent = own ? mHeroCardSet : mEnemyCards) parent->addChild(widget);
  mCardWidgets.emplace_back(widget);
  return widget;
}

void cBattleScene::refreshCardWidgets(bool handOnly) {
  for (const auto& widget : mCardWidgets) {
    const int location = widget->getCard()->getLocation();
    if (!handOnly || location == CardLocation::Hand) widget->refresh();
  }
}

// Rebuilds mHandRow from the rules' hand during the own turn. The old widgets first go back,
// hidden, to the hero card set, so a card that has left the hand does not linger in the row.
void cBattleScene::prepareHandCardUI(bool keepVisible) {
  if (!mHandCards || !mOwnPlayer || mLogic->getActivePlayer() != mOwnPlayer) {
    engine::log("[Scene] Preparing Hand-Card skipped. (other player's turn)");
    return;
  }
  engine::log("  Updating hand-cards widgets.");
  mHandRow.clear();
  // Loops over a copy, because removeFromParent changes the child list while the loop runs.
  for (engine::Node* child : std::vector<engine::Node*>(mHandCards->getChildren())) {
    if (auto* widget = dynamic_cast<SkillCardWidget*>(child)) {
      // Holds a reference across the move, since leaving the parent drops the parent's reference
      // to the node.
      engine::RefPtr<engine::Node> keep(widget);
      widget->removeFromParent();
      widget->setVisible(false);
      if (mHeroCardSet) mHeroCardSet->addChild(widget);
    }
  }
  engine::log("[Scene] Hand Card Count: %d", mOwnPlayer->getHandCardCount());
  // True until each player has had one turn: with two players, turns 1 and 2. The hand then stays
  // hidden unless keepVisible is set.
  const bool firstRound = mLogic->getCurrentTurn() <= mLogic->getPlayerCount();
  for (SkillCard* card : mOwnPlayer->getHandCards()) {
    // Cards of a hero who is gone get no place in the row, while those of a hero awaiting revival
    // stay in it, dimmed.
    if (cardOwnerGone(card)) continue;
    SkillCardWidget* widget = cardWidget(card);
    engine::RefPtr<engine::Node> keep(widget);
    widget->stopAllActions();
    widget->removeFromParent();
    mHandCards->addChild(widget);
    widget->setVisibleSide(true);
    widget->setDim(cardOwnerAwaitsRevive(card));
    widget->setScale(1.0f);
    widget->setRotation(0);
    widget->setOpacity(255);
    widget->setVisible(keepVisible || !firstRound);
    widget->refresh();
    mHandRow.push_back(widget);
  }
  layoutHandRow(0.0f);
}

// Derives index, depth and place from the order of mHandRow, so callers change the row first and
// then call this. A duration of zero or less places the cards at once.
void cBattleScene::layoutHandRow(float duration) {
  const float distance = tunable("HAND_CARD_DISTANCE");
  for (std::size_t i = 0; i < mHandRow.size(); ++i) {
    SkillCardWidget* widget = mHandRow[i];
    widget->handIndex = static_cast<int>(i);
    // Later cards lie over earlier ones; onTapAt walks the row backwards to match.
    widget->setLocalZOrder(static_cast<int>(i));
    // With a distance of 100, the third card goes to x 200.
    const engine::Vec2 to(static_cast<float>(i) * distance, 0);
    if (duration <= 0) {
      widget->setPosition(to);
    } else {
      widget->runAction(engine::MoveTo::create(duration, to));
    }
  }
}

// Works from the rules' hand instead of mHandRow, so it serves either player. The opponent's row
// grows to the left: at a distance of 50 its third card goes to x -100.
void cBattleScene::rearrangeHandCards(BattlePlayer* player, float distance, float duration) {
  if (!player) return;
  const float direction = player == mOwnPlayer ? 1.0f : -1.0f;
  int index = 0;
  int placed = 0;
  for (SkillCard* card : player->getHandCards()) {
    SkillCardWidget* widget = findCardWidget(card);
    if (!widget || cardOwnerGone(card)) continue;
    widget->setLocalZOrder(index);
    // A card listed in the hand but located elsewhere takes no slot. The index stays put, so the
    // next card closes the gap.
    if (card->getLocation() != CardLocation::Hand) continue;
    const engine::Vec2 to(static_cast<float>(index) * distance * direction, 0);
    if (duration <= 0) {
      widget->setPosition(to);
    } else {
      // Ends an earlier move first, or two moves would pull the card at the same time.
      widget->stopAllActions();
      widget->runAction(engine::MoveTo::create(duration, to));
    }
    ++index;
    ++placed;
  }
  engine::log("[Scene] Re-arranged Hand-Cards... Affected : %d / %d", placed, player->getHandCardCount());
}

// Opens the draw phase: slots beside the hand, one stack for each living hero, then the panel
// whose callback starts the draws. With nothing to draw it goes straight on to card use.
void cBattleScene::prepareDrawCardUI() {
  const int pending = mOwnPlayer->getDrawCardPending();
  if (pending <= 0) {
    onSceneUseCardReady();
    return;
  }
  engine::log("[Scene] Prepare draw %d card(s)", pending);
  const float handDistance = tunable("HAND_CARD_DISTANCE");
  if (mDrawSlots) {
    mDrawSlots->setVisible(true);
    for (int i = 0; i < 3; ++i) {
      // The slots continue the hand row. With 4 cards in hand and a distance of 100, slot1 sits at
      // x 400, the place layoutHandRow gives to a fifth card.
      const float x = static_cast<float>(i + static_cast<int>(mHandRow.size())) * handDistance;
      if (engine::Node* slot = tryGetNode("slot" + std::to_string(i + 1), mDrawSlots)) {
        slot->setPositionX(x);
        // Shows one slot for each pending draw, up to the three that exist.
        slot->setVisible(i < pending);
      }
      if (engine::Node* lit = tryGetNode("slot" + std::to_string(i + 1) + "on", mDrawSlots)) {
        lit->setPositionX(x);
        lit->setVisible(i == 0);
      }
    }
  }
  // Counts the draws made in this phase; onTapCard_InDeck advances it and uses it to find the slot
  // to clear.
  mDrawIndex = 0;
  // Only the alive heroes' stacks show; a fallen hero's deck is gone from the table.
  for (engine::Node* child : mHeroCardSet->getChildren()) child->setVisible(false);
  int column = 0;
  const float heroDistance = tunable("HERO_CARD_DISTANCE");
  for (BattleHero* unit : mOwnPlayer->getHeroArray()) {
    if (unit->isDead() || !unit->isUnitType(UnitType::Hero)) continue;
    int depth = 0;
    for (SkillCard* card : unit->getAvailableCardArray()) {
      SkillCardWidget* widget = cardWidget(card);
      engine::RefPtr<engine::Node> keep(widget);
      widget->stopAllActions();
      widget->removeFromParent();
      // Depth is both the z order and a rise of 2 per card, so the last card of a stack lies on
      // top: the third has z 2 and y 4. onTapAt relies on this z order to pick the upper card.
      mHeroCardSet->addChild(widget, depth);
      widget->setVisibleSide(false);
      widget->setVisible(true);
      // The stopped actions may have left the widget half faded or scaled, so its look is set
      // afresh.
      widget->setOpacity(255);
      widget->setScale(1.0f);
      widget->setPosition({static_cast<float>(column) * heroDistance, static_cast<float>(depth) * 2.0f});
      ++depth;
    }
    // Counts living heroes only, so a fallen hero leaves no empty column.
    // updateHeroCardRemainCount has to count the same way to keep its numbers on the right stacks.
    ++column;
  }
  engine::log("[Scene] Hero Card Count: %d", column);
  updateHeroCardRemainCount();
  // Dims the hand while drawing goes on; onUseCardReady lifts this again.
  for (SkillCardWidget* widget : mHandRow) widget->setDim(true);
  // The draws begin once the panel with the draw stacks is up.
  setLowerPanelVisible(true, [this] { onSceneDrawCardReady(); });
}

// Puts a number on each draw stack, using the same column rule and distance as prepareDrawCardUI.
void cBattleScene::updateHeroCardRemainCount() {
  engine::Node* counts = tryGetNode("hero-card-set-count");
  if (!counts || !mOwnPlayer) return;
  const float heroDistance = tunable("HERO_CARD_DISTANCE");
  int column = 0;
  for (BattleHero* unit : mOwnPlayer->getHeroArray()) {
    if (unit->isDead() || !unit->isUnitType(UnitType::Hero) || column >= 10) continue;
    if (engine::Node* label = tryGetNode("txtRemainCardCount-" + std::to_string(column + 1), counts)) {
      label->setPosition({static_cast<float>(column) * heroDistance, 22});
      setLabelInt("txtRemainCardCount-" + std::to_string(column + 1), unit->getAvailableCardCount(), counts);
      // An emptied stack loses its number but keeps its column, so the other stacks do not shift.
      label->setVisible(unit->getAvailableCardCount() > 0);
    }
    ++column;
  }
  // Hides the labels left over from a time when more heroes were alive.
  for (int c = column; c < 10; ++c) setNodeVisible("txtRemainCardCount-" + std::to_string(c + 1), false, counts);
}

void cBattleScene::updateManaPool() {
  if (!mLogic || !mOwnPlayer) return;
  // Follows the active player, so the opponent's mana shows during the opponent's turn. The own
  // mana stands in while nobody is active.
  BattlePlayer* shown = mLogic->getActivePlayer() ? mLogic->getActivePlayer() : mOwnPlayer;
  const int mana = std::max(0, shown->getRemainMana());
  setLabelInt("current-mana", mana);
  if (engine::Node* liquid = tryGetNode("manaLiquid")) {
    const float top = tunable("MANA_MAX_Y");
    const float bottom = tunable("MANA_MIN_Y");
    // At least 1, so that the division below cannot be by zero.
    const int full = std::max(1, mLogic->getCurrentMana());
    // The level follows the share of mana left and stops at the top when more remains than the
    // pool holds. With 3 of 4 mana and limits of 0 and 80, the liquid stands at 60.
    liquid->setPositionY(bottom + (top - bottom) * std::min(1.0f, static_cast<float>(mana) / static_cast<float>(full)));
  }
}

// ---- Touches

bool cBattleScene::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchBegan(touch, event);
  mTouchedCard = nullptr;
  // Cleared for each touch, as onTouchEnded drops the tap when this is set.
  mDetailThisTouch = false;
  mTouchStart = mElapsedTime;
  mTouchBlocked = mTutorial && mTutorial->blocksInput();
  // A blocked touch is still claimed, so onTouchEnded is called for it and can close the hero
  // popup.
  if (mTouchBlocked) return mInitialized;
  // A touch anywhere but on its lines puts the chat panel away.
  setNodeVisible("chat-panel", false);
  if (mLogic && !mLogic->isGameOver()) mTouchedCard = touchedCardAt(touch->getLocation());
  // The hero popup needs a touch that hit no card, and stays away in the two opening states of a
  // turn. The first fitting unit wins.
  if (!mTouchedCard && mViewState != BattleSceneState::PreTurnBegin && mViewState != BattleSceneState::TurnBegin)
    for (const auto& widget : mStageWidgets)
      if (widget->isVisible() && widget->isShowingHP() &&
          unitBoxContains(*widget, touch->getLocation(), mHeroSettings.lifeBarY)) {
        showHeroPopup(widget.get());
        break;
      }
  return mInitialized;  // claim the touch to hear its end
}

void cBattleScene::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchEnded(touch, event);
  if (!mLogic || mReleased) return;
  // Comes before the check for a blocked touch, so an open popup closes in either case.
  hideHeroPopup();
  if (mTouchBlocked) return;
  endCardPreview();
  const bool held = mDetailThisTouch;
  mTouchedCard = nullptr;
  hideCardDetail();
  if (held) return;  // the hold showed the detail: no tap
  const engine::Vec2 at = touch->getLocation();
  // The tap runs later from the queue and therefore carries a copy of the point, not the touch
  // object.
  mPendingMoves.push_back([this, at] { onTapAt(at); });
}

void cBattleScene::onTapAt(const engine::Vec2& at) {
  // The top-most card under the finger: hand row first, then the draw stacks; while the
  // person draws, a drawn card flying over the stacks does not take the tap.
  if (mViewState != BattleSceneState::DrawCardReady)
    for (auto it = mHandRow.rbegin(); it != mHandRow.rend(); ++it)
      if ((*it)->hitTest(at)) return onTapCard(*it);
  if (mHeroCardSet) {
    const auto& children = mHeroCardSet->getChildren();
    // Sorts a copy, which leaves the node's own child order alone. The highest z order comes
    // first, so the top card of a stack is tried before those beneath it.
    std::vector<engine::Node*> ordered(children.begin(), children.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](engine::Node* a, engine::Node* b) { return a->getLocalZOrder() > b->getLocalZOrder(); });
    for (engine::Node* child : ordered)
      if (auto* widget = dynamic_cast<SkillCardWidget*>(child); widget && widget->hitTest(at)) return onTapCard(widget);
  }
}

// The card's location in the rules decides between drawing and using, not the row in which the
// widget was hit. Taps count only for a person at this device, during the own turn of a running
// game.
void cBattleScene::onTapCard(SkillCardWidget* widget) {
  if (!isOwnType(mOwnPlayer) || mLogic->getActivePlayer() != mOwnPlayer || mLogic->isGameOver() || mQuitting) return;
  switch (widget->getCard()->getLocation()) {
    case CardLocation::Deck:
      return onTapCard_InDeck(widget);
    case CardLocation::Hand:
      return onTapCard_InHand(widget);
    default:
      return;
  }
}

// Asks the rules for the draw and then updates the counts and slots. The card's own flight is left
// to onDrawCard.
void cBattleScene::onTapCard_InDeck(SkillCardWidget* widget) {
  if (mEndTurnPressed) return;
  BattleHero* unit = widget->getCard()->getOwner();
  // A unit without a hero definition is passed to the tutorial as -1.
  if (mTutorial && !mTutorial->allowDraw(unit->getHeroDef() ? unit->getHeroDef()->getId() : -1)) return;
  const int result = mOwnPlayer->drawCard(unit->getIndex(), true, false);
  // Any result but 0 is a refusal; it returns before the slots or mDrawIndex change, so the same
  // slot waits for the next try.
  if (result != 0) {
    engine::log("[Scene] Failed to draw card! Error Code=%d", result);
    return;
  }
  updateHeroCardRemainCount();
  if (mDrawIndex <= 2 && mDrawSlots) {
    // The slot names count from 1 and mDrawIndex from 0: on the second draw it is 1, so slot2 and
    // slot2on fade out.
    for (const std::string& name :
         {"slot" + std::to_string(mDrawIndex + 1), "slot" + std::to_string(mDrawIndex + 1) + "on"})
      if (engine::Node* slot = tryGetNode(name, mDrawSlots))
        slot->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create()));
    if (mDrawIndex <= 1 && mOwnPlayer->getDrawCardPending() > 1)
      if (engine::Node* next = tryGetNode("slot" + std::to_string(mDrawIndex + 2) + "on", mDrawSlots)) {
        next->setVisible(true);
        next->setOpacity(255);
      }
  }
  ++mDrawIndex;
  playSound("battle/CardTap.mp3", false);
}

// Selecting and using are two steps. Here the rules accept the card and its widget starts to fly
// up; tryQueuedCard uses it once the flight is over.
void cBattleScene::onTapCard_InHand(SkillCardWidget* widget) {
  if (mEndTurnPressed) return;
  if (mTimers.isTimeUp()) {
    engine::log("[scene] Tap hand-card skipped due to TimesUp.");
    return;
  }
  if (mViewState != BattleSceneState::UseCardReady && mViewState != BattleSceneState::EndTurnReady) return;
  if (mTutorial && !mTutorial->allowUse(widget->getCard())) return;
  // Set by onSelectCard after a card that requires a safe select, to hold back further choices.
  if (mSelectBlocked) return;
  SkillCard* card = widget->getCard();
  // Such a card may be chosen only while mIsIdle holds, and onSelectCard clears that flag with
  // each selection.
  if (card->getCardDef()->getRequireSafeSelect() && !mIsIdle) {
    engine::log("[Scene] Select card ignored: still resolving, animating, ...");
    return;
  }
  const int result = mLogic->selectCard(card);
  switch (result) {
    case SelectResult::Ok: {
      reparentKeepingPosition(widget, mUsedCards);
      // Leaves the row before layoutHandRow runs below, so the remaining cards close the gap.
      std::erase(mHandRow, widget);
      mFlyingCards.push_back(widget);
      // The end of the flight moves the widget from mFlyingCards to mQueuedCards, and
      // tryQueuedCard waits for that.
      widget->playFlyUpAnimation([this, widget] {
        std::erase(mFlyingCards, widget);
        mQueuedCards.push_back(widget);
      });
      engine::log("[Scene] refresh card visual with ResolveStep(%d)", mResolveStep);
      refreshCardWidgets(true);
      layoutHandRow(0.2f);
      playSound("battle/CardTap.mp3", false);
      if (mTutorial) {
        mTutorial->script().onUseCard(card);
        mTutorial->dialog().onSelectCard();
      }
      break;
    }
    case SelectResult::NoMana:
      widget->shakeManaWidget();
      if (engine::Node* mana = tryGetNode("current-mana")) {
        mana->setColor({255, 64, 64});
        mana->runAction(engine::TintTo::create(0.3f, 255, 255, 255));
      }
      break;
    case SelectResult::Disabled:
    case SelectResult::OneCardPerTurn:
      widget->playDisabledAnimation();
      break;
    case SelectResult::Busy:
      engine::log("[Scene] Card require Safe-Select! (Select Card)");
      break;
    case SelectResult::OwnerDead:
      engine::log("[Scene] Warning: Card owner is already dead! (Select Card)");
      break;
    case SelectResult::DrawPending:
      engine::log("[Scene] Warning: Draw card 1st! (Select Card)");
      break;
    case SelectResult::NotActive:
      break;
    default:
      engine::log("[Scene] Select Card Failed: ErrorNum=%d", result);
      break;
  }
}

// ---- Rules' card notifications

void cBattleScene::onDrawCard(BattlePlayer* player, SkillCard* card) {
  // Draws made in a simulation must not show, so nothing is queued for the screen.
  if (mLogic->getSimulationEnabled()) return;
  // Read here, where the rules are held; a crash report then tells what each side held.
  std::vector<std::pair<std::string, std::string>> hands;
  for (BattlePlayer* each : mLogic->getPlayers()) {
    std::string ids;
    for (const SkillCard* held : each->getHandCards())
      ids += (ids.empty() ? "" : ",") + std::to_string(held->getCardId());
    hands.emplace_back(engine::stringFormat("Player-%d Hand Cards", each->getIndex()), ids);
  }
  runOnMainThread([this, player, card, hands = std::move(hands)] {
    for (const auto& [key, ids] : hands) CrashlyticsUtils::sharedCrashlytics()->setStringValue(key, ids);
    // Checked on the main thread, as the scene may have been released between queueing and
    // running.
    if (mReleased || !mLogic) return;
    if (player != mOwnPlayer) return onDrawCard_Opponent(player, card);
    // Comes before the return for the first round, so the widget exists and is up to date even
    // when its draw is not played here.
    SkillCardWidget* widget = cardWidget(card);
    const bool firstRound = mLogic->getCurrentTurn() <= mLogic->getPlayerCount();
    widget->refresh();
    if (firstRound && player->getType() != PlayerType::Replay) return;  // shown by the first-draw animation
    engine::log("DRAW CARD: Old Hand-Card Count = %d", static_cast<int>(mHandRow.size()));
    mHandRow.push_back(widget);
    playOwnDrawAnimation(widget);
    if (isOwnType(player)) updateHeroCardRemainCount();
    if (mTutorial) {
      mTutorial->script().onDrawCard(card);
      mTutorial->onDrawCard(player->getDrawCardPending());
    }
  });
}

// Puts the card into the opponent's hand face down and holds the rules' task handling until the
// draws under way have been shown.
void cBattleScene::onDrawCard_Opponent(BattlePlayer* player, SkillCard* card) {
  SkillCardWidget* widget = cardWidget(card);
  widget->refresh();
  engine::RefPtr<engine::Node> keep(widget);
  widget->stopAllActions();
  widget->removeFromParent();
  if (mEnemyHandCards) mEnemyHandCards->addChild(widget);
  widget->setScale(tunable("HISTORY_CARD_SCALE"));
  widget->setVisibleSide(false);
  widget->setRotation(tunable("OPP_HAND_CARD_ROTATE"));
  rearrangeHandCards(player, tunable("OPP_HAND_CARD_DIST"), 0.0f);
  // Stays hidden through the delay before the draw animation, which is 0.3 s in the first round.
  widget->setVisible(false);
  if (!mLogic->getSkipTaskHandling()) {
    engine::log("[Scene] Pausing LOGIC's task handling...");
    mLogic->setSkipTaskHandling(true);
  }
  mDrawnCardAnimations.push_back(widget);
  const float delay = mLogic->getCurrentTurn() <= mLogic->getPlayerCount() ? 0.3f : 0.0f;
  runDelayedAction(delay, engine::CallFunc::create([widget] { widget->playAnimation_DrawCard({0, 40}, 0.25f); }));
  runDelayedAction(delay + 0.1f, engine::CallFunc::create([this, widget, player] {
                     // Several draws can overlap, and the last one to finish resumes the rules.
                     // With three under way, the first two callbacks find the list not yet empty
                     // and return.
                     std::erase(mDrawnCardAnimations, widget);
                     if (!mDrawnCardAnimations.empty() || !mLogic) return;
                     engine::log("[Scene] Resuming LOGIC's task handling...");
                     mLogic->setSkipTaskHandling(false);
                   }));
}

// Does for the opponent, and for a replay, what an accepted tap does in onTapCard_InHand: turns
// the card face up and sends it through mFlyingCards to mQueuedCards.
void cBattleScene::onPreSelectCard(BattlePlayer* active, SkillCard* card) {
  if (mLogic->getSimulationEnabled()) return;
  runOnMainThread([this, active, card] {
    if (mReleased || !mLogic) return;
    if (isOwnType(active)) return;  // the own taps fly their cards themselves
    engine::log("[Scene] Opponent pre-select card.");
    SkillCardWidget* widget = cardWidget(card);
    widget->setVisible(true);
    widget->setVisibleSide(true);
    widget->setRotation(0);
    reparentKeepingPosition(widget, mEnemyResolveLayer ? mEnemyResolveLayer : mUsedCards);
    // In a replay the active player can be mOwnPlayer, whose cards stand in mHandRow, so that row
    // has to close up too.
    if (std::find(mHandRow.begin(), mHandRow.end(), widget) != mHandRow.end()) {
      std::erase(mHandRow, widget);
      layoutHandRow(0.2f);
    }
    mFlyingCards.push_back(widget);
    widget->playFlyUpAnimation([this, widget] {
      std::erase(mFlyingCards, widget);
      mQueuedCards.push_back(widget);
    });
  });
}

void cBattleScene::onSelectCard(BattlePlayer* active, SkillCard* card) {
  if (mLogic->getSimulationEnabled()) return;
  // Cleared at once instead of in the queued part, so a tap that comes before the main thread
  // catches up already sees it.
  mIsIdle = false;
  runOnMainThread([this, active, card] {
    if (mReleased || !mLogic) return;
    if (active != mOwnPlayer) {
      // For the opponent there is only the gap in the hand to close; the mana and the block below
      // concern the own side.
      rearrangeHandCards(active, tunable("OPP_HAND_CARD_DIST"), 0.25f);
      return;
    }
    updateManaPool();
    if (card->getCardDef()->getRequireSafeSelect()) {
      engine::log("[Scene] block select card (self-slow card used)");
      mSelectBlocked = true;
    }
  });
}

void cBattleScene::onUnselectCard(BattlePlayer* active, SkillCard* /*card*/) {
  if (active == mOwnPlayer) runOnMainThread([this] { updateManaPool(); });
}

void cBattleScene::onUseCardReady(BattlePlayer* active) {
  if (active != mOwnPlayer || !isOwnType(active)) return;
  runOnMainThread([this] {
    engine::log("[Scene] Event: %s Use card Ready! ", mOwnPlayer ? mOwnPlayer->toString().c_str() : "");
    setLowerPanelVisible(false);
    // Undoes the dimming from prepareDrawCardUI, except for cards whose hero awaits revival.
    for (SkillCardWidget* widget : mHandRow) widget->setDim(cardOwnerAwaitsRevive(widget->getCard()));
  });
}

void cBattleScene::onUseCard(BattlePlayer* active, SkillCard* /*card*/) {
  if (mLogic->getSimulationEnabled()) return;
  runOnMainThread([this, active] {
    if (!mLogic) return;
    if (active == mOwnPlayer) updateManaPool();
    // Stays at -1 when no card is left in the hand, which counts below as nothing affordable.
    int cheapest = -1;
    for (SkillCard* held : active->getHandCards())
      if (held->getLocation() == CardLocation::Hand && (cheapest < 0 || held->getManaCost() < cheapest))
        cheapest = held->getManaCost();
    // With costs of 3 and 5 in hand and 2 mana left, the cheapest is 3, so no card can be paid for
    // and the reminder to end the turn starts.
    if (cheapest < 0 || active->getRemainMana() < cheapest) {
      mNoAffordableCard = true;
      if (active == mOwnPlayer) remindEndTurn(true);
      // confirmEndTurn accepts only UseCardReady and EndTurnReady, so a TurnEnded state is put
      // back while the action phase is not complete.
      if (mLogic->getCurrentPhase() != BattlePhase::ActionComplete && mViewState == BattleSceneState::TurnEnded)
        mViewState = BattleSceneState::EndTurnReady;
    }
  });
}

void cBattleScene::onUseNoCardPenelty(BattlePlayer* active, SkillCard* card) {
  if (mLogic->getSimulationEnabled()) return;
  runOnMainThread([this, active, card] {
    // Looks the widget up without making one: a card that never had a widget needs no exit
    // animation.
    SkillCardWidget* widget = findCardWidget(card);
    if (active == mOwnPlayer) {
      showNotification(cLocalization::sharedLocalization()->getText("userInterface", "BATTLE_CARD_PENALTY_DESC"));
      // A point on the mElapsedTime clock, not a length of time.
      mInputHoldUntil = mElapsedTime + tunable("USE_NO_CARD_PENALTY_DELAY");
      std::erase(mHandRow, widget);
      layoutHandRow(0.3f);
    }
    if (widget)
      widget->runAction(engine::Sequence::create(
          engine::Spawn::create(engine::MoveBy::create(0.4f, {0, active == mOwnPlayer ? 200.0f : -150.0f}),
                                engine::FadeOut::create(0.4f)),
          engine::Hide::create()));
  });
}

// Returns true once a use was tried, even if the rules refused it, and false while the next card
// has to wait.
bool cBattleScene::tryQueuedCard() {
  if (!ViewProtocol::mayUseNextCard(*mLogic)) return false;
  // The check above must vouch for a selected card, because front() on an empty list is undefined.
  SkillCard* card = mLogic->selectedCards().front();
  SkillCardWidget* widget = findCardWidget(card);
  if (widget) {
    auto it = std::find(mQueuedCards.begin(), mQueuedCards.end(), widget);
    // Waits only for a card that has a widget; one without goes straight to the rules.
    if (it == mQueuedCards.end()) return false;  // still flying up
    // Taken off before the rules are asked, so the widget does not stay queued whatever the
    // result.
    mQueuedCards.erase(it);
  }
  const int result = ViewProtocol::apply(*mLogic, ViewProtocol::NextMove::UseNextCard);
  if (result == UseResult::Ok) {
    engine::log("Use %s Success!", card->toString().c_str());
    refreshCardWidgets(false);
  } else {
    engine::log("Use %s Failed! Error Code: %d", card->toString().c_str(), result);
    if (widget) onUseCardFailed(widget);
  }
  return true;
}

// An own card still in the hand of a living hero goes back to the row, at its end and not at its
// former place. Any other card drops, turns and fades out.
void cBattleScene::onUseCardFailed(SkillCardWidget* widget) {
  BattleHero* owner = widget->getCard()->getOwner();
  if (owner && !owner->isDead() && widget->getCard()->getLocation() == CardLocation::Hand &&
      widget->getCard()->getOwner()->getOwner() == mOwnPlayer) {
    reparentKeepingPosition(widget, mHandCards);
    mHandRow.push_back(widget);
    layoutHandRow(0.1f);
  } else {
    widget->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::JumpTo::create(0.5f, {widget->getPositionX(), 0}, 20, 1),
                              engine::RotateBy::create(0.5f, 45), engine::FadeOut::create(0.5f)),
        engine::Hide::create()));
  }
}

void cBattleScene::showBattleStepCardWidget(SkillCard* card) {
  // Noted before the lookup, so the step's card is known even when it has no widget.
  mShownStepCard = card;
  SkillCardWidget* widget = findCardWidget(card);
  if (!widget) return;
  // The card may be at either stage of its way, and erase does nothing where it is missing, so
  // both lists are cleared.
  std::erase(mFlyingCards, widget);
  std::erase(mQueuedCards, widget);
  widget->usedThisTurn = true;
  const bool opponent = card->getOwner() && card->getOwner()->getOwner() != mOwnPlayer;
  widget->stopAllActions();
  widget->setVisibleSide(true);
  widget->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.0f),
                                                     engine::RotateBy::create(0.3f, 540)),
                               engine::CallFunc::create([this, widget, opponent] {
                                 // Hides the widget first and then restores its normal look, so
                                 // that it can be shown again later without traces of the spin.
                                 widget->setVisible(false);
                                 widget->setRotation(0);
                                 widget->setScale(1.0f);
                                 widget->setOpacity(255);
                                 // Only cards from the other side go to the history row.
                                 if (opponent) addHistoryCard(widget);
                               })));
}

void cBattleScene::addHistoryCard(SkillCardWidget* widget) {
  if (!mHistoryRow || mReleased) return;
  engine::RefPtr<engine::Node> keep(widget);
  widget->removeFromParent();
  mHistoryRow->addChild(widget);
  widget->setHistoryView(true);
  widget->setScale(tunable("HISTORY_CARD_SCALE"));
  widget->setVisible(true);
  const auto& children = mHistoryRow->getChildren();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // The whole row is laid out anew, with place and depth taken from the child index: index 2
    // gets z -2 and lies beneath index 1.
    children[i]->setPosition({static_cast<float>(i) * tunable("HISTORY_CARD_DIST"), 0});
    children[i]->setLocalZOrder(-static_cast<int>(i));
  }
}

// Closes the own turn, for the button as well as for onDecisionTimesUp. The checks come first, so
// a refused call leaves the button, the timer and the state as they were.
void cBattleScene::confirmEndTurn() {
  if (!mLogic || mLogic->isGameOver() || mLogic->getCurrentPhase() == BattlePhase::Uninitialized) return;
  if (mViewState != BattleSceneState::UseCardReady && mViewState != BattleSceneState::EndTurnReady) {
    engine::log("[Scene] Confirm End-Turn skipped. Not Ready!");
    return;
  }
  if (mQuitting || !mOwnPlayer || mLogic->getActivePlayer() != mOwnPlayer) return;
  // Pending draws must be made first; when time runs out, onDecisionTimesUp makes them itself.
  if (mOwnPlayer->getDrawCardPending() > 0) {
    engine::log("Need draw cards before end turn!");
    return;
  }
  if (tutorialHoldsEndTurn()) return;
  runCommand("hide-time-watch");
  mPreviewAllowed = false;
  // From here a second call fails the state check above, so the turn is not confirmed twice in a
  // row.
  mViewState = BattleSceneState::TurnEnded;
  mLogic->setSceneState(static_cast<int>(mViewState));
  if (BattleSceneOptions::shared().onState) BattleSceneOptions::shared().onState(mViewState);
  playSound("battle/EndTurn.mp3", false);
  if (mEndTurnButton) {
    if (auto* button = dynamic_cast<cButton*>(mEndTurnButton)) button->setEnabled(false);
    mEndTurnButton->stopAllActions();
    // The last step takes back the rise of 200 after the button is hidden, so it returns to its
    // starting place unseen.
    mEndTurnButton->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(0.5f, {0, 200})),
        engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.0f),
                              engine::RotateBy::create(0.3f, 540)),
        engine::Hide::create(), engine::MoveBy::create(0.0f, {0, -200})));
  }
  // Needed beside the state, because taps on the draw stacks test this flag and not mViewState.
  mEndTurnPressed = true;
  remindEndTurn(false);
  if (engine::Node* arrow = tryGetNode("endTurnRemainderArrow")) {
    arrow->stopAllActions();
    arrow->setVisible(false);
  }
  if (mTutorial) {
    mTutorial->script().onEndTurn();
    mTutorial->dialog().onEndTurn();
  }
  mTimers.stopDecisionTimer();
  layoutHandRow(0.2f);
  // Comes last, so whatever the rules report in answer finds the timer stopped and the turn marked
  // as ended.
  mOwnPlayer->confirmUseCard();
}

void cBattleScene::remindEndTurn(bool on) {
  constexpr int kReminderTag = 5150;
  // Stops the running reminder in either case, so repeated calls with true do not stack up and a
  // call with false ends it.
  stopActionByTag(kReminderTag);
  const float interval = tunable("REMIND_END_TURN_INTERVAL");
  if (!on || interval <= 0) return;
  auto* reminder = engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(interval), engine::CallFunc::create([this] {
        // Tested at each tick, so the button keeps still once the action phase is complete even if
        // the reminder was not stopped.
        if (!mEndTurnButton || !mLogic || mLogic->getCurrentPhase() == BattlePhase::ActionComplete) return;
        // A jump with no distance, so the button lands where it started.
        mEndTurnButton->runAction(engine::EaseBounceOut::create(engine::JumpBy::create(1.0f, {0, 0}, 20, 1)));
      })));
  reminder->setTag(kReminderTag);
  runAction(reminder);
}

// Acts for a person whose time is up. With no draws pending it ends the turn; otherwise it makes
// the missing draws and leaves the turn open in this call.
void cBattleScene::onDecisionTimesUp() {
  if (mQuitting || !mLogic || mLogic->isGameOver() || !mOwnPlayer) return;
  if (mOwnPlayer->getDrawCardPending() <= 0) {
    confirmEndTurn();
    return;
  }
  if (mDrawSlots) mDrawSlots->setVisible(false);
  int tried = 0;
  for (BattleHero* unit : mOwnPlayer->getHeroArray()) {
    // Looks at five units at most, and fallen ones count towards the five.
    if (tried++ >= 5 || mOwnPlayer->getDrawCardPending() <= 0) break;
    // Empties one living hero's stack before going on to the next. If each draw lowers the pending
    // count by one, 3 pending draws with stacks of 2 and 4 take 2 cards from the first and 1 from
    // the second. A refused draw also moves on, which keeps the loop from running forever.
    while (mOwnPlayer->getDrawCardPending() > 0 && !unit->isDead() && unit->getAvailableCardCount() > 0)
      if (mLogic->drawCard(mOwnPlayer, unit->getIndex(), false, false) != 0) break;
  }
}
