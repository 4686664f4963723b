/*
 * Moves the card widgets between deck, hand, flight, queue and history as the rules and the
 * player's taps demand. A card's widget is found again through its SkillCard, and mHandRow holds
 * the own hand in screen order. A tap only selects a card: its widget goes through mFlyingCards
 * into mQueuedCards, and tryQueuedCard has the rules use it once it has landed there.
 * Notifications such as onDrawCard and onUseCard return early during simulation and post their
 * scene work to the main thread. mOwnDrawFlights counts own draw animations still running.
 */
#include "battle_view/scene/BattleHandCards.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/BattleViewCallBacks.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/preload/BattleAssetPreload.h"
#include "battle_view/preview/CardDetail.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattlePlayerBuilders.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "battle_view/scene/ReparentKeepingPosition.h"
#include "battle_view/scene/ReplayCleanup.h"
#include "battle_view/stage/ManaGauge.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/ActionHelper.h"
#include "battle_view/widgets/AnimatedEffectWidget.h"
#include "battle_view/widgets/BattleLabels.h"
#include "battle_view/widgets/CardAnimationObject.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/HeroWidgetFactory.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/ProjectileWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/Touch.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/cAudio.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cActions.h"
#include "framework/widgets/cButton.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/ProjectileDef.h"
#include "model/ProjectileDefInventory.h"
#include "model/cGamePlayer.h"

namespace {

// The large card of an own draw greys to this level as it folds back.
constexpr std::uint8_t kGrey = 64;
// Marks the liquid's move so that updateManaPool replaces an unfinished one without stopping other
// actions on the node.
constexpr int kManaLiquidMoveTag = 3301;
constexpr float kHold = 1.5f;

// Sets the flags on the whole subtree, since one node without them would stop a fade or tint from
// reaching its children. Nodes added later are not covered, so makeLargeCard loads the contents
// first.
void cascadeBelow(engine::Node* node) {
  node->setCascadeOpacityEnabled(true);
  node->setCascadeColorEnabled(true);
  for (engine::Node* child : node->getChildren()) cascadeBelow(child);
}

// The lower panel and the stage's tilt slide together; the field itself stays where it is
// (lifted with the panel, its top row's life bars ran into the round's label).
constexpr float kPanelSlideTime = 0.5f;
constexpr float kPanelEaseRate = 0.5f;
constexpr float kHistorySlideTime = 0.3f;
// The large cards are the detail card's face (layout CardDetail.xml), kept this far inside
// the screen's edges.
constexpr float kLargeCardWidth = 240.0f;
constexpr float kLargeCardMargin = 10.0f;

engine::FiniteTimeAction* slide(const engine::Vec2& to) {
  return engine::EaseOut::create(engine::MoveTo::create(kPanelSlideTime, to), kPanelEaseRate);
}

}  // namespace

// Makes a hidden widget for each available card of the living units, own cards under the hero card
// set and the rest under the enemy cards. It does not look for existing widgets, so it is meant
// for one call before play; cards that turn up later get theirs from cardWidget.
void BattleHandCards::preallocateCardWidgets() {
  int count = 0;
  for (BattlePlayer* player : mScene.mLogic->getPlayers()) {
    const bool own = player == mScene.mOwnPlayer;
    for (BattleHero* unit : player->getHeroArray()) {
      if (unit->isDead()) continue;
      for (SkillCard* card : unit->getAvailableCardArray()) {
        auto* widget = SkillCardWidget::create(card, !own);
        widget->setVisible(false);
        if (engine::Node* parent = own ? mScene.mHeroCardSet : mScene.mEnemyCards) parent->addChild(widget);
        mCardWidgets.emplace_back(widget);
        ++count;
      }
    }
  }
  engine::log("[Scene] %d SkillCardWidget pre-allocated.", count);
}

// Compares card pointers, not card ids, so two copies of the same card keep separate widgets. Null
// means the card has none yet; callers that must not create one use this instead of cardWidget.
SkillCardWidget* BattleHandCards::findCardWidget(const SkillCard* card) const {
  for (const auto& widget : mCardWidgets)
    if (widget->getCard() == card) return widget.get();
  return nullptr;
}

// Returns the card's widget or makes a hidden one on the spot. `card` must not be null. A card
// whose unit is not the own player's goes under the enemy cards, as does a card without a unit.
SkillCardWidget* BattleHandCards::cardWidget(SkillCard* card) {
  if (SkillCardWidget* widget = findCardWidget(card)) return widget;
  const bool own = card->getOwner() && card->getOwner()->getOwner() == mScene.mOwnPlayer;
  auto* widget = SkillCardWidget::create(card, !own);
  widget->setVisible(false);
  if (engine::Node* parent = own ? mScene.mHeroCardSet : mScene.mEnemyCards) parent->addChild(widget);
  mCardWidgets.emplace_back(widget);
  return widget;
}

void BattleHandCards::refreshCardWidgets(bool handOnly) {
  for (const auto& widget : mCardWidgets) {
    const int location = widget->getCard()->getLocation();
    if (!handOnly || location == CardLocation::Hand) widget->refresh();
  }
}

void BattleHandCards::prepareHandCardUI(bool keepVisible) {
  if (!mScene.mHandCards || !mScene.mOwnPlayer || mScene.mLogic->getActivePlayer() != mScene.mOwnPlayer) {
    engine::log("[Scene] Preparing Hand-Card skipped. (other player's turn)");
    return;
  }
  engine::log("  Updating hand-cards widgets.");
  mHandRow.clear();
  // Iterates over a copy, because taking a widget out of its parent changes the child list.
  for (engine::Node* child : std::vector<engine::Node*>(mScene.mHandCards->getChildren())) {
    if (auto* widget = dynamic_cast<SkillCardWidget*>(child)) {
      engine::RefPtr<engine::Node> keep(widget);
      widget->removeFromParent();
      widget->setVisible(false);
      if (mScene.mHeroCardSet) mScene.mHeroCardSet->addChild(widget);
    }
  }
  engine::log("[Scene] Hand Card Count: %d", mScene.mOwnPlayer->getHandCardCount());
  // With two players, turns 1 and 2 are the first round; its cards stay hidden until the
  // first-draw flight shows them, unless keepVisible is set.
  const bool firstRound = mScene.mLogic->getCurrentTurn() <= mScene.mLogic->getPlayerCount();
  for (SkillCard* card : mScene.mOwnPlayer->getHandCards()) {
    // A card of a hero gone for good gets no place in the row, while one whose hero awaits a
    // revive stays in it, dimmed.
    if (cardOwnerGone(card)) continue;
    SkillCardWidget* widget = cardWidget(card);
    engine::RefPtr<engine::Node> keep(widget);
    widget->stopAllActions();
    widget->removeFromParent();
    mScene.mHandCards->addChild(widget);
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

void BattleHandCards::flashLitSlot(engine::Node* lit) {
  // The slot the next draw fills pulses.
  lit->stopAllActions();
  lit->setOpacity(255);
  ActionHelper::Flash(lit, 0.5f, 0.2f, 255, 128);
}

// Writes the row's order into the widgets: at a distance of 100 the third card gets handIndex 2,
// draw order 2 and x 200, so later cards cover earlier ones. A duration of 0 or less places them
// at once, otherwise they glide there. Call it after mHandRow was changed.
void BattleHandCards::layoutHandRow(float duration) {
  const float distance = mScene.tunable("HAND_CARD_DISTANCE");
  for (std::size_t i = 0; i < mHandRow.size(); ++i) {
    SkillCardWidget* widget = mHandRow[i];
    widget->handIndex = static_cast<int>(i);
    widget->setLocalZOrder(static_cast<int>(i));
    const engine::Vec2 to(static_cast<float>(i) * distance, 0);
    if (duration <= 0) {
      widget->setPosition(to);
    } else {
      widget->runAction(engine::MoveTo::create(duration, to));
    }
  }
}

// Lays a player's hand out from the rules' own list instead of mHandRow. The other side grows to
// the left: at a distance of 50 its third card lies at x -100.
void BattleHandCards::rearrangeHandCards(BattlePlayer* player, float distance, float duration) {
  if (!player) return;
  const float direction = player == mScene.mOwnPlayer ? 1.0f : -1.0f;
  int index = 0;
  int placed = 0;
  for (SkillCard* card : player->getHandCards()) {
    SkillCardWidget* widget = findCardWidget(card);
    if (!widget || cardOwnerGone(card)) continue;
    widget->setLocalZOrder(index);
    // A listed card whose location is no longer the hand takes no index, so the rest close the
    // gap.
    if (card->getLocation() != CardLocation::Hand) continue;
    const engine::Vec2 to(static_cast<float>(index) * distance * direction, 0);
    if (duration <= 0) {
      widget->setPosition(to);
    } else {
      widget->stopAllActions();
      widget->runAction(engine::MoveTo::create(duration, to));
    }
    ++index;
    ++placed;
  }
  engine::log("[Scene] Re-arranged Hand-Cards... Affected : %d / %d", placed, player->getHandCardCount());
}

// Shows the draw slots and the decks before the own draws. With nothing to draw it goes straight
// to the use-card step and leaves the panel alone.
void BattleHandCards::prepareDrawCardUI() {
  const int pending = mScene.mOwnPlayer->getDrawCardPending();
  if (pending <= 0) {
    mScene.mTurnFlow->onSceneUseCardReady();
    return;
  }
  engine::log("[Scene] Prepare draw %d card(s)", pending);
  const float handDistance = mScene.tunable("HAND_CARD_DISTANCE");
  if (mScene.mDrawSlots) {
    mScene.mDrawSlots->setVisible(true);
    for (int i = 0; i < 3; ++i) {
      // The slots continue the hand row: with 4 cards at a distance of 100 they stand at 400, 500
      // and 600. Two pending draws show the first two, and only the first is lit.
      const float x = static_cast<float>(i + static_cast<int>(mHandRow.size())) * handDistance;
      if (engine::Node* slot = mScene.tryGetNode("slot" + std::to_string(i + 1), mScene.mDrawSlots)) {
        slot->stopAllActions();
        slot->setPositionX(x);
        slot->setVisible(i < pending);
        if (i < pending) {
          slot->setOpacity(0);
          slot->runAction(engine::FadeIn::create(0.3f));
        }
      }
      if (engine::Node* lit = mScene.tryGetNode("slot" + std::to_string(i + 1) + "on", mScene.mDrawSlots)) {
        lit->stopAllActions();
        lit->setPositionX(x);
        lit->setVisible(i == 0);
        if (i == 0) flashLitSlot(lit);
      }
    }
  }
  mDrawIndex = 0;
  // Only the alive heroes' stacks show; a fallen hero's deck is gone from the table.
  for (engine::Node* child : mScene.mHeroCardSet->getChildren()) child->setVisible(false);
  int column = 0;
  const DeckRow row = deckRow();
  const float heroDistance = row.distance;
  mScene.mHeroCardSet->setPositionX(row.firstX);
  if (engine::Node* counts = mScene.tryGetNode("hero-card-set-count")) counts->setPositionX(row.firstX);
  for (BattleHero* unit : mScene.mOwnPlayer->getHeroArray()) {
    if (unit->isDead() || !unit->isUnitType(UnitType::Hero)) continue;
    int depth = 0;
    // Each card lies 2 units above the last and in front of it. onTapAt tests the highest draw
    // order first, so a tap on the deck takes its top card.
    for (SkillCard* card : unit->getAvailableCardArray()) {
      SkillCardWidget* widget = cardWidget(card);
      engine::RefPtr<engine::Node> keep(widget);
      widget->stopAllActions();
      widget->removeFromParent();
      mScene.mHeroCardSet->addChild(widget, depth);
      widget->setVisibleSide(false);
      widget->setVisible(true);
      widget->setOpacity(255);
      widget->setScale(1.0f);
      widget->setPosition({static_cast<float>(column) * heroDistance, static_cast<float>(depth) * 2.0f});
      ++depth;
    }
    ++column;
  }
  engine::log("[Scene] Hero Card Count: %d", column);
  updateHeroCardRemainCount();
  // The hand stays dim while drawing; onUseCardReady lights it again.
  for (SkillCardWidget* widget : mHandRow) widget->setDim(true);
  // The draws begin once the panel with the draw stacks is up.
  setLowerPanelVisible(true, [this] { mScene.mTurnFlow->onSceneDrawCardReady(); });
}

// Finds where the first deck stands and how far apart the decks are. It first keeps the layout's
// distance and moves the row left from its home, and squeezes the distance only when the leftmost
// start is reached.
BattleHandCards::DeckRow BattleHandCards::deckRow() {
  DeckRow row{0, mScene.tunable("HERO_CARD_DISTANCE")};
  if (!mScene.mHeroCardSet || !mScene.mOwnPlayer) return row;
  // Read once, before prepareDrawCardUI moves the set; a later reading would take the shifted
  // place for home. A negative value means not read yet.
  if (mDeckHomeX < 0) mDeckHomeX = mScene.mHeroCardSet->getPositionX();
  row.firstX = mDeckHomeX;
  int columns = 0;
  for (BattleHero* unit : mScene.mOwnPlayer->getHeroArray())
    if (!unit->isDead() && unit->isUnitType(UnitType::Hero)) ++columns;
  // A single deck stays at home; returning here also keeps `span` from being 0 in the division
  // below.
  if (columns < 2) return row;
  // The panel spans the screen from x 0; the draw slots end before kDecksLeftmostX.
  constexpr float kHalfCard = 60, kEdgeMargin = 10, kDecksLeftmostX = 700;
  const float lastX = engine::Director::getInstance()->getVisibleSize().width - kEdgeMargin - kHalfCard;
  const float span = static_cast<float>(columns - 1);
  // Example with home 900, distance 150 and a screen 1334 wide, so lastX is 1264: four decks start
  // at 1264 - 450 = 814 and keep 150. Five would start at 664, are held at 700 and get (1264 -
  // 700) / 4 = 141. The inner min keeps the lower bound from exceeding the upper one when home
  // lies left of 700, as std::clamp requires.
  row.firstX = std::clamp(lastX - span * row.distance, std::min(kDecksLeftmostX, mDeckHomeX), mDeckHomeX);
  row.distance = std::min(row.distance, (lastX - row.firstX) / span);
  return row;
}

// Puts a count at each deck, using the same filter and column order as prepareDrawCardUI; if the
// two differed, counts would stand at the wrong hero. Labels are numbered from 1 to 10, so column
// 0 uses txtRemainCardCount-1, and those past the last deck are hidden.
void BattleHandCards::updateHeroCardRemainCount() {
  engine::Node* counts = mScene.tryGetNode("hero-card-set-count");
  if (!counts || !mScene.mOwnPlayer) return;
  const float heroDistance = deckRow().distance;
  int column = 0;
  for (BattleHero* unit : mScene.mOwnPlayer->getHeroArray()) {
    if (unit->isDead() || !unit->isUnitType(UnitType::Hero) || column >= 10) continue;
    if (engine::Node* label = mScene.tryGetNode("txtRemainCardCount-" + std::to_string(column + 1), counts)) {
      label->setPosition({static_cast<float>(column) * heroDistance, 22});
      mScene.setLabelInt("txtRemainCardCount-" + std::to_string(column + 1), unit->getAvailableCardCount(), counts);
      label->setVisible(unit->getAvailableCardCount() > 0);
    }
    ++column;
  }
  for (int c = column; c < 10; ++c) mScene.setNodeVisible("txtRemainCardCount-" + std::to_string(c + 1), false, counts);
}

void BattleHandCards::updateManaPool() {
  // The own player's gauge; at the turn's end (its mana spent or lapsed) it keeps what it showed.
  if (!mScene.mLogic || !mScene.mOwnPlayer || mScene.mLogic->getCurrentPhase() == BattlePhase::ActionComplete) return;
  const int mana = std::max(0, mScene.mOwnPlayer->getRemainMana());
  const int turnMana = mScene.mLogic->getCurrentMana();
  const ManaGaugeLevel level = manaGaugeLevel(mana, turnMana, mScene.tunable("MANA_MAX_X"),
                                              mScene.tunable("MANA_MIN_Y"), mScene.tunable("MANA_MAX_Y"));
  engine::log("[Scene] Mana: %d/%d = %d %%", mana, turnMana, static_cast<int>(level.ratio * 100));
  mScene.setLabelInt("current-mana", mana);
  if (engine::Node* liquid = mScene.tryGetNode("manaLiquid")) {
    liquid->stopActionByTag(kManaLiquidMoveTag);
    auto* move = engine::MoveTo::create(0.2f, level.liquid);
    move->setTag(kManaLiquidMoveTag);
    liquid->runAction(move);
  }
}

// Hangs the fill below the liquid's surface. It reads the liquid's position of this moment, so it
// has to run again while updateManaPool's move is under way, or the fill no longer matches the
// surface.
void BattleHandCards::fitManaFill() {
  engine::Node* liquid = mScene.tryGetNode("manaLiquid");
  engine::Node* fill = liquid ? mScene.tryGetNode("manaLiquid-fill", liquid) : nullptr;
  if (!fill) return;
  const float height = manaFillHeight(liquid->getPositionY(), mScene.tunable("MANA_MIN_Y"));
  fill->setContentSize({fill->getContentSize().width, height});
  fill->setPositionY(-height);
}

void BattleHandCards::onTapAt(const engine::Vec2& at) {
  // The top-most card under the finger: hand row first, then the draw stacks; while the
  // person draws, a drawn card flying over the stacks does not take the tap.
  if (mScene.mViewState != BattleSceneState::DrawCardReady)
    for (auto it = mHandRow.rbegin(); it != mHandRow.rend(); ++it)
      if ((*it)->hitTest(at)) return onTapCard(*it);
  if (mScene.mHeroCardSet) {
    const auto& children = mScene.mHeroCardSet->getChildren();
    std::vector<engine::Node*> ordered(children.begin(), children.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](engine::Node* a, engine::Node* b) { return a->getLocalZOrder() > b->getLocalZOrder(); });
    for (engine::Node* child : ordered)
      if (auto* widget = dynamic_cast<SkillCardWidget*>(child); widget && widget->hitTest(at)) return onTapCard(widget);
  }
}

// Lets a tap through only in the own local player's active turn and while the battle runs. What
// the tap means then follows from the card's location in the rules, not from where its widget
// hangs; a card in neither deck nor hand does nothing.
void BattleHandCards::onTapCard(SkillCardWidget* widget) {
  if (!(mScene.mOwnPlayer && mScene.mOwnPlayer->isLocalPlayer()) ||
      mScene.mLogic->getActivePlayer() != mScene.mOwnPlayer || mScene.mLogic->isGameOver() ||
      mScene.mEndRouting->mQuitting)
    return;
  switch (widget->getCard()->getLocation()) {
    case CardLocation::Deck:
      return onTapCard_InDeck(widget);
    case CardLocation::Hand:
      return onTapCard_InHand(widget);
    default:
      return;
  }
}

// Draws from the deck of the tapped card's hero. The widget itself is not moved here: the rules
// pick the card and report it through onDrawCard, which starts the flight.
void BattleHandCards::onTapCard_InDeck(SkillCardWidget* widget) {
  if (mScene.mTurnFlow->mEndTurnPressed) return;
  BattleHero* unit = widget->getCard()->getOwner();
  if (mScene.mTutorialWiring->mTutorial &&
      !mScene.mTutorialWiring->mTutorial->allowDraw(unit->getHeroDef() ? unit->getHeroDef()->getId() : -1))
    return;
  const int result = mScene.mOwnPlayer->drawCard(unit->getIndex(), true, false);
  if (result != 0) {
    engine::log("[Scene] Failed to draw card! Error Code=%d", result);
    return;
  }
  updateHeroCardRemainCount();
  // The first tap fades slot1 and slot1on and, while more than one draw is pending, lights
  // slot2on. The third lights nothing, as there are only three slots, and later taps skip the
  // block.
  if (mDrawIndex <= 2 && mScene.mDrawSlots) {
    for (const std::string& name :
         {"slot" + std::to_string(mDrawIndex + 1), "slot" + std::to_string(mDrawIndex + 1) + "on"})
      if (engine::Node* slot = mScene.tryGetNode(name, mScene.mDrawSlots))
        slot->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create()));
    if (mDrawIndex <= 1 && mScene.mOwnPlayer->getDrawCardPending() > 1)
      if (engine::Node* next = mScene.tryGetNode("slot" + std::to_string(mDrawIndex + 2) + "on", mScene.mDrawSlots)) {
        next->setVisible(true);
        flashLitSlot(next);
      }
  }
  ++mDrawIndex;
  mScene.playSound("battle/CardTap.mp3", false);
}

// Selects a hand card if turn, timer, view state and tutorial allow it. The rules decide in
// selectCard; the screen follows its result, so a refused card stays in the row.
void BattleHandCards::onTapCard_InHand(SkillCardWidget* widget) {
  if (mScene.mTurnFlow->mEndTurnPressed) return;
  if (mScene.mTurnFlow->mTimers.isTimeUp()) {
    engine::log("[scene] Tap hand-card skipped due to TimesUp.");
    return;
  }
  if (mScene.mViewState != BattleSceneState::UseCardReady && mScene.mViewState != BattleSceneState::EndTurnReady)
    return;
  if (mScene.mTutorialWiring->mTutorial && !mScene.mTutorialWiring->mTutorial->allowUse(widget->getCard())) return;
  if (mScene.mSelectBlocked) return;
  SkillCard* card = widget->getCard();
  // Such a card has to wait until the stage is idle; onSelectCard clears mIsIdle whenever a card
  // is selected, so it cannot follow one directly.
  if (card->getCardDef()->getRequireSafeSelect() && !mScene.mIsIdle) {
    engine::log("[Scene] Select card ignored: still resolving, animating, ...");
    return;
  }
  const int result = mScene.mLogic->selectCard(card);
  switch (result) {
    case SelectResult::Ok: {
      // Moves the card out of the hand's node but keeps its place on the screen. It must leave
      // mHandRow before layoutHandRow runs, or the row would pull it back and keep a gap. The
      // landing callback moves it from mFlyingCards to mQueuedCards, which is what tryQueuedCard
      // waits for.
      reparentKeepingPosition(widget, mScene.mUsedCards);
      std::erase(mHandRow, widget);
      mFlyingCards.push_back(widget);
      widget->playFlyUpAnimation([this, widget] {
        std::erase(mFlyingCards, widget);
        mQueuedCards.push_back(widget);
      });
      engine::log("[Scene] refresh card visual with ResolveStep(%d)", mScene.mResolveStep);
      refreshCardWidgets(true);
      layoutHandRow(0.2f);
      mScene.playSound("battle/CardTap.mp3", false);
      if (mScene.mTutorialWiring->mTutorial) {
        mScene.mTutorialWiring->mTutorial->script().onUseCard(card);
        mScene.mTutorialWiring->mTutorial->dialog().onSelectCard();
      }
      break;
    }
    case SelectResult::NoMana:
      widget->shakeManaWidget();
      if (engine::Node* mana = mScene.tryGetNode("current-mana")) {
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

void BattleHandCards::onDrawCard(BattlePlayer* player, SkillCard* card) {
  // Look-ahead on the live rules sends the same notifications; without this a simulated draw would
  // appear on the screen.
  if (mScene.mLogic->getSimulationEnabled()) return;
  // Read here, where the rules are held; a crash report then tells what each side held.
  std::vector<std::pair<std::string, std::string>> hands;
  for (BattlePlayer* each : mScene.mLogic->getPlayers()) {
    std::string ids;
    for (const SkillCard* held : each->getHandCards())
      ids += (ids.empty() ? "" : ",") + std::to_string(held->getCardId());
    hands.emplace_back(engine::stringFormat("Player-%d Hand Cards", each->getIndex()), ids);
  }
  mScene.runOnMainThread([this, player, card, hands = std::move(hands)] {
    for (const auto& [key, ids] : hands) CrashlyticsUtils::sharedCrashlytics()->setStringValue(key, ids);
    if (mScene.mReleased || !mScene.mLogic) return;
    if (player != mScene.mOwnPlayer) return onDrawCard_Opponent(player, card);
    SkillCardWidget* widget = cardWidget(card);
    const bool firstRound = mScene.mLogic->getCurrentTurn() <= mScene.mLogic->getPlayerCount();
    widget->refresh();
    // Such a draw is not added to mHandRow here; prepareHandCardUI builds the row from the rules'
    // hand.
    if (firstRound && player->getType() != PlayerType::Replay) return;  // shown by the first-draw animation
    engine::log("DRAW CARD: Old Hand-Card Count = %d", static_cast<int>(mHandRow.size()));
    // Appended before the animation, which takes the last place of mHandRow as the card's slot.
    mHandRow.push_back(widget);
    playOwnDrawAnimation(widget);
    if (player && player->isLocalPlayer()) updateHeroCardRemainCount();
    if (mScene.mTutorialWiring->mTutorial) {
      mScene.mTutorialWiring->mTutorial->script().onDrawCard(card);
      mScene.mTutorialWiring->mTutorial->onDrawCard(player->getDrawCardPending());
    }
  });
}

// Adds the other side's card face down, already in its final place, and hides it until its
// animation starts. The rules' task handling is held meanwhile, so their tasks wait for the card
// to appear.
void BattleHandCards::onDrawCard_Opponent(BattlePlayer* player, SkillCard* card) {
  SkillCardWidget* widget = cardWidget(card);
  widget->refresh();
  engine::RefPtr<engine::Node> keep(widget);
  widget->stopAllActions();
  widget->removeFromParent();
  if (mScene.mEnemyHandCards) mScene.mEnemyHandCards->addChild(widget);
  widget->setScale(mScene.tunable("HISTORY_CARD_SCALE"));
  widget->setVisibleSide(false);
  widget->setRotation(mScene.tunable("OPP_HAND_CARD_ROTATE"));
  rearrangeHandCards(player, mScene.tunable("OPP_HAND_CARD_DIST"), 0.0f);
  widget->setVisible(false);
  if (!mScene.mLogic->getSkipTaskHandling()) {
    engine::log("[Scene] Pausing LOGIC's task handling...");
    mScene.mLogic->setSkipTaskHandling(true);
  }
  mDrawnCardAnimations.push_back(widget);
  // In the first round the card comes 0.3 seconds later. The hold ends 0.1 seconds after the
  // animation has started, not at the end of its 0.25 seconds.
  const float delay = mScene.mLogic->getCurrentTurn() <= mScene.mLogic->getPlayerCount() ? 0.3f : 0.0f;
  mScene.runDelayedAction(delay, engine::CallFunc::create([widget] {
                            widget->playAnimation_DrawCard({0, 40}, 0.25f);
                          }));
  mScene.runDelayedAction(delay + 0.1f, engine::CallFunc::create([this, widget, player] {
                            std::erase(mDrawnCardAnimations, widget);
                            // With two draws under way, the first to finish finds the other still
                            // listed and leaves the rules held; the last one releases them.
                            if (!mDrawnCardAnimations.empty() || !mScene.mLogic) return;
                            engine::log("[Scene] Resuming LOGIC's task handling...");
                            mScene.mLogic->setSkipTaskHandling(false);
                          }));
}

// Reveals a card chosen by a player who is not local and flies it up as onTapCard_InHand does for
// own taps, so tryQueuedCard finds it in mQueuedCards in the same way.
void BattleHandCards::onPreSelectCard(BattlePlayer* active, SkillCard* card) {
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.runOnMainThread([this, active, card] {
    if (mScene.mReleased || !mScene.mLogic) return;
    if (active && active->isLocalPlayer()) return;  // the own taps fly their cards themselves
    engine::log("[Scene] Opponent pre-select card.");
    SkillCardWidget* widget = cardWidget(card);
    widget->setVisible(true);
    widget->setVisibleSide(true);
    widget->setRotation(0);
    reparentKeepingPosition(widget, mScene.mEnemyResolveLayer ? mScene.mEnemyResolveLayer : mScene.mUsedCards);
    // This happens when the own side is not played locally, as in a replay: its cards lie in
    // mHandRow and the row must close up.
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

void BattleHandCards::onSelectCard(BattlePlayer* active, SkillCard* card) {
  if (mScene.mLogic->getSimulationEnabled()) return;
  // Set at once and not in the posted work, so a tap handled before that work runs already sees
  // the stage as busy.
  mScene.mIsIdle = false;
  mScene.runOnMainThread([this, active, card] {
    if (mScene.mReleased || !mScene.mLogic) return;
    if (active != mScene.mOwnPlayer) {
      rearrangeHandCards(active, mScene.tunable("OPP_HAND_CARD_DIST"), 0.25f);
      return;
    }
    updateManaPool();
    if (card->getCardDef()->getRequireSafeSelect()) {
      engine::log("[Scene] block select card (self-slow card used)");
      mScene.mSelectBlocked = true;
    }
  });
}

void BattleHandCards::onUnselectCard(BattlePlayer* active, SkillCard* /*card*/) {
  if (active == mScene.mOwnPlayer) mScene.runOnMainThread([this] { updateManaPool(); });
}

void BattleHandCards::onUseCardReady(BattlePlayer* active) {
  if (active != mScene.mOwnPlayer || !(active && active->isLocalPlayer())) return;
  mScene.runOnMainThread([this] {
    engine::log("[Scene] Event: %s Use card Ready! ", mScene.mOwnPlayer ? mScene.mOwnPlayer->toString().c_str() : "");
    // Ends the draw view: the panel goes down and the dimming from prepareDrawCardUI is lifted,
    // except on cards whose hero awaits a revive.
    setLowerPanelVisible(false);
    for (SkillCardWidget* widget : mHandRow) widget->setDim(cardOwnerAwaitsRevive(widget->getCard()));
  });
}

void BattleHandCards::onUseCard(BattlePlayer* active, SkillCard* /*card*/) {
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.runOnMainThread([this, active] {
    if (!mScene.mLogic) return;
    if (active == mScene.mOwnPlayer) updateManaPool();
    // -1 stands for no card in hand. With costs 3 and 5 the cheapest is 3; at 2 mana nothing can
    // be paid and the end of the turn is suggested. An empty hand leads to the same result, while
    // 3 mana is just enough to go on.
    int cheapest = -1;
    for (SkillCard* held : active->getHandCards())
      if (held->getLocation() == CardLocation::Hand && (cheapest < 0 || held->getManaCost() < cheapest))
        cheapest = held->getManaCost();
    if (cheapest < 0 || active->getRemainMana() < cheapest) {
      mScene.mNoAffordableCard = true;
      if (active == mScene.mOwnPlayer) mScene.mTurnFlow->remindEndTurn(true);
      // onTapCard_InHand accepts EndTurnReady but not TurnEnded, so the state goes back as long as
      // the rules have not completed the turn's actions.
      if (mScene.mLogic->getCurrentPhase() != BattlePhase::ActionComplete &&
          mScene.mViewState == BattleSceneState::TurnEnded)
        mScene.mViewState = BattleSceneState::EndTurnReady;
    }
  });
}

void BattleHandCards::onUseNoCardPenelty(BattlePlayer* active, SkillCard* card) {
  if (mScene.mLogic->getSimulationEnabled()) return;
  mScene.runOnMainThread([this, active, card] {
    SkillCardWidget* widget = findCardWidget(card);
    if (active != mScene.mOwnPlayer) {
      if (!widget) return;
      if (engine::Node* layer = mScene.tryGetNode("enemy-resolve-layer")) reparentKeepingPosition(widget, layer);
      widget->setVisible(true);
      widget->removeByPenelty({0, -150});
      return;
    }
    mScene.mTurnFlow->showNotification(
        cLocalization::sharedLocalization()->getText("userInterface", "BATTLE_CARD_PENALTY_DESC"));
    mScene.mInputHoldUntil = mScene.mElapsedTime + mScene.tunable("USE_NO_CARD_PENALTY_DELAY");
    std::erase(mHandRow, widget);
    if (widget) widget->removeByPenelty({0, 200});
    sortHandRow(mHandRow);
    // The row closes up once the discarded card has gone.
    constexpr int kCloseUpTag = 7302;
    // Several discards in a row cancel the earlier timer, so the row closes up once, one second
    // after the last.
    mScene.stopActionByTag(kCloseUpTag);
    auto* closeUp = engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             engine::CallFunc::create([this] { layoutHandRow(0.3f); }));
    closeUp->setTag(kCloseUpTag);
    mScene.runAction(closeUp);
  });
}

// Orders the row by where the cards are seen now, left to right; cards at the same x go by mana
// cost, then by card id. Two cards at x 200 costing 4 and 2 end with the 2 first. It moves
// nothing: layoutHandRow gives the cards their places.
void sortHandRow(std::vector<SkillCardWidget*>& row) {
  std::stable_sort(row.begin(), row.end(), [](const SkillCardWidget* a, const SkillCardWidget* b) {
    if (a->getPositionX() != b->getPositionX()) return a->getPositionX() < b->getPositionX();
    if (a->getCard()->getManaCost() != b->getCard()->getManaCost())
      return a->getCard()->getManaCost() < b->getCard()->getManaCost();
    return a->getCard()->getCardId() < b->getCard()->getCardId();
  });
}

// Has the rules use the first selected card. True means a card was tried, even if the rules
// refused it; false means nothing happened, because the rules are not ready or the card is still
// in the air.
bool BattleHandCards::tryQueuedCard() {
  if (!ViewProtocol::mayUseNextCard(*mScene.mLogic)) return false;
  SkillCard* card = mScene.mLogic->selectedCards().front();
  SkillCardWidget* widget = findCardWidget(card);
  // A card without a widget has no flight to wait for and is used right away.
  if (widget) {
    auto it = std::find(mQueuedCards.begin(), mQueuedCards.end(), widget);
    if (it == mQueuedCards.end()) return false;  // still flying up
    mQueuedCards.erase(it);
  }
  const int result = ViewProtocol::apply(*mScene.mLogic, ViewProtocol::NextMove::UseNextCard);
  if (result == UseResult::Ok) {
    engine::log("Use %s Success!", card->toString().c_str());
    refreshCardWidgets(false);
  } else {
    engine::log("Use %s Failed! Error Code: %d", card->toString().c_str(), result);
    if (widget) onUseCardFailed(widget);
  }
  return true;
}

// Puts an own card that still belongs to the hand back at the end of the row, whatever place it
// had before. If its hero died, or it is the other side's or no longer in the hand, it tumbles
// away and is hidden.
void BattleHandCards::onUseCardFailed(SkillCardWidget* widget) {
  BattleHero* owner = widget->getCard()->getOwner();
  if (owner && !owner->isDead() && widget->getCard()->getLocation() == CardLocation::Hand &&
      widget->getCard()->getOwner()->getOwner() == mScene.mOwnPlayer) {
    reparentKeepingPosition(widget, mScene.mHandCards);
    mHandRow.push_back(widget);
    layoutHandRow(0.1f);
  } else {
    widget->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::JumpTo::create(0.5f, {widget->getPositionX(), 0}, 20, 1),
                              engine::RotateBy::create(0.5f, 45), engine::FadeOut::create(0.5f)),
        engine::Hide::create()));
  }
}

// Takes the card off the waiting lists when the stage plays its step. An own card spins away; the
// other side's goes to showUseCardWidget. mShownStepCard is set even if the card has no widget.
void BattleHandCards::showBattleStepCardWidget(SkillCard* card) {
  mShownStepCard = card;
  SkillCardWidget* widget = findCardWidget(card);
  if (!widget) return;
  const bool opponent = card->getOwner() && card->getOwner()->getOwner() != mScene.mOwnPlayer;
  // The other side's card was never seen flying: it is shown resolving over its owner.
  if (opponent && mScene.mResolveCardLayer) return showUseCardWidget(widget);
  std::erase(mFlyingCards, widget);
  std::erase(mQueuedCards, widget);
  widget->usedThisTurn = true;
  widget->stopAllActions();
  widget->setFloatAnimationEnabled(false);
  widget->setVisibleSide(true);
  widget->runAction(
      engine::Sequence::create(engine::Spawn::create(engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0.0f),
                                                     engine::RotateBy::create(0.3f, 540)),
                               engine::CallFunc::create([this, widget, opponent] {
                                 // The same widget is used again if the card comes back, so the
                                 // spin, size and fade are undone once it is hidden.
                                 widget->setVisible(false);
                                 widget->setRotation(0);
                                 widget->setScale(1.0f);
                                 widget->setOpacity(255);
                                 if (opponent) addHistoryCard(widget);
                               })));
}

namespace {
// History cards on their way out, still fading above the row.
constexpr int kLeavingHistoryTag = 7301;
}  // namespace

// Shows the other side's card over its hero inside a holder with glows, then hands it to the
// history. Cards still on show are completed first; each completion takes its holder out of
// mResolvingHolders, which ends that loop.
void BattleHandCards::showUseCardWidget(SkillCardWidget* widget) {
  engine::log("[Scene] Showing resolving card...");
  std::erase(mFlyingCards, widget);
  std::erase(mQueuedCards, widget);
  // A card still on show goes on to the history first.
  while (!mResolvingHolders.empty()) onShowUseCardComplete(mResolvingHolders.front().get());
  widget->usedThisTurn = true;
  auto* holder = engine::Node::create();
  holder->setName("resolving-card");
  holder->setCascadeOpacityEnabled(true);
  holder->setOpacity(0);
  holder->setScale(0.75f);
  // Two glows turning against each other over a still one.
  struct Glow {
    const char* file;
    float turn;
    std::uint8_t opacity;
    int z;
  };
  for (const Glow& glow : {Glow{"Battle/glow_effect2.png", 0, 128, -3}, Glow{"Battle/glow_effect1.png", 360, 255, -2},
                           Glow{"Battle/glow_effect.png", -360, 255, -1}}) {
    engine::Node* sprite = makeBattleSprite(glow.file);
    if (!sprite) continue;
    sprite->setName("resolving-glow");
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setOpacity(glow.opacity);
    if (glow.turn != 0) sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(8.0f, glow.turn)));
    holder->addChild(sprite, glow.z);
  }
  engine::RefPtr<SkillCardWidget> keep(widget);
  widget->stopAllActions();
  widget->removeFromParent();
  widget->setFloatAnimationEnabled(false);
  widget->setPosition({0, 0});
  widget->setScale(1.0f);
  widget->setRotation(0);
  widget->setOpacity(255);
  widget->setVisible(true);
  widget->setVisibleSide(true);
  holder->addChild(widget);
  // Over its owner, then up and away from the owner's side of the field.
  const BattleHero* owner = widget->getCard()->getOwner();
  HeroWidget* figure = owner ? mScene.mStage->findHeroWidget(owner) : nullptr;
  // A figure drawn at scale 0.8 puts the card 96 above its origin; without a figure the card
  // starts at a fixed point of the screen.
  const float depth = figure ? figure->getScale() : 1.0f;
  const engine::Vec2 over =
      figure ? figure->convertToWorldSpace({0, 0}) + engine::Vec2(0, 120 * depth) : engine::Vec2(667, 450);
  const bool facesLeft = owner && owner->getOwner() != mScene.mOwnPlayer;
  holder->setPosition(mScene.mResolveCardLayer->convertToNodeSpace(over));
  mScene.mResolveCardLayer->addChild(holder);
  mResolvingHolders.emplace_back(holder);
  holder->runAction(engine::Sequence::create(
      engine::Spawn::create(
          engine::FadeIn::create(0.4f),
          engine::EaseBackOut::create(engine::MoveBy::create(0.4f, {facesLeft ? -40.0f : 40.0f, 120})),
          engine::ScaleTo::create(0.4f, 1.0f)),
      engine::DelayTime::create(0.6f), engine::CallFunc::create([this, holder] { onShowUseCardComplete(holder); })));
  mScene.playSound("battle/CardDisplay.mp3", false);
}

void BattleHandCards::onShowUseCardComplete(engine::Node* holder) {
  for (engine::Node* child : holder->getChildren())
    if (auto* widget = dynamic_cast<SkillCardWidget*>(child)) {
      // Takes the widget out of the holder, so it does not fade with it. The loop must end here,
      // as the child list has just changed.
      addHistoryCard(widget);
      break;
    }
  hideUseCardWidget(holder);
}

void BattleHandCards::hideUseCardWidget(engine::Node* holder) {
  const auto held = std::find_if(mResolvingHolders.begin(), mResolvingHolders.end(),
                                 [holder](const auto& node) { return node.get() == holder; });
  if (held == mResolvingHolders.end()) {
    engine::log("[Scene] WARNING: floating Node hide failed. Not in watch list. (released?)");
    return;
  }
  engine::log("[Scene] hiding resolving node...");
  engine::RefPtr<engine::Node> keep(holder);
  mResolvingHolders.erase(held);
  // Stops a completion still waiting when the next card came early, which would otherwise run a
  // second time.
  holder->stopAllActions();
  holder->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeOut::create(0.2f), engine::MoveBy::create(0.2f, {0, 60}),
                            engine::ScaleTo::create(0.2f, 0.0f, 1.1f)),
      engine::RemoveSelf::create()));
}

// Adds a played card to the history row and gives the cards there their places again: place 0 at x
// 0, place 1 one distance further and behind it. A card that is fading out is skipped and takes no
// place.
void BattleHandCards::addHistoryCard(SkillCardWidget* widget) {
  if (!mScene.mHistoryRow || mScene.mReleased) return;
  engine::RefPtr<engine::Node> keep(widget);
  widget->stopAllActions();
  widget->removeFromParent();
  mScene.mHistoryRow->addChild(widget);
  widget->setHistoryView(true);
  widget->setScale(mScene.tunable("HISTORY_CARD_SCALE"));
  widget->setRotation(0);
  widget->setVisible(true);
  widget->setVisibleSide(true);
  // The widget may carry the leaving mark from an earlier clearHistory and would then be passed
  // over below.
  widget->setTag(engine::Node::INVALID_TAG);
  int place = 0;
  for (engine::Node* card : mScene.mHistoryRow->getChildren()) {
    if (card->getTag() == kLeavingHistoryTag) continue;
    card->setPosition({static_cast<float>(place) * mScene.tunable("HISTORY_CARD_DIST"), 0});
    card->setLocalZOrder(-place);
    ++place;
  }
  // The new one drops into its place.
  widget->setPositionY(50);
  widget->setOpacity(0);
  widget->runAction(engine::Spawn::create(engine::MoveBy::create(0.25f, {0, -50}), engine::FadeIn::create(0.25f)));
}

// Marks each card as leaving before it fades, so addHistoryCard gives its place to others at once
// and a second call does not start the fade again. RemoveSelf takes the widget out of the row;
// mCardWidgets still lists it.
void BattleHandCards::clearHistory() {
  if (!mScene.mHistoryRow) return;
  for (engine::Node* card : mScene.mHistoryRow->getChildren()) {
    if (card->getTag() == kLeavingHistoryTag) continue;
    card->stopAllActions();
    card->setTag(kLeavingHistoryTag);
    card->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(0.2f), engine::MoveBy::create(0.2f, {0, 80})),
        engine::RemoveSelf::create()));
  }
}

// Builder for the pool: clones the layout's detail card into the demo layer. Null when either node
// is missing; draws then run with the small card alone.
engine::Node* BattleHandCards::makeLargeCard() {
  engine::Node* layer = mScene.tryGetNode("demo-layer");
  engine::Node* detail = mScene.tryGetNode("detail-card");
  if (!layer || !detail) return nullptr;
  engine::Node* card = mScene.cloneNode(detail, "large-card", layer);
  if (!card) return nullptr;
  // A detail card whose contents are filled in at run time clones empty: it takes them here.
  if (!mScene.tryGetNode("detail-card-content", card) && !mScene.loadComponent("layout/CardDetail.xml", card))
    engine::log("[Scene] Large card without its contents (layout/CardDetail.xml).");
  cascadeBelow(card);
  card->setVisible(false);
  return card;
}

// Lends a filled, visible card from the pool, which is made at the first call. A returned card may
// still carry its last flight's actions, turn and fade, so these are reset; scale, colour and
// position are the caller's job. The caller hands it back through giveBack when its flight ends.
engine::Node* BattleHandCards::largeCardFor(SkillCard* card) {
  if (!mLargeCards) mLargeCards = std::make_unique<LargeCardPool>([this] { return makeLargeCard(); });
  engine::Node* large = mLargeCards->acquire();
  if (!large) return nullptr;
  if (card && card->getCardDef())
    fillCardDetail(mScene, large, describeCardDetail(*card->getCardDef(), card->getManaCost()));
  large->stopAllActions();
  large->setRotation(0);
  large->setOpacity(255);
  large->setVisible(true);
  return large;
}

// Gives the screen position of card `index` out of `count`, centred as a group. On a screen 1334
// wide with scale 1 and distance 300, five cards shrink the distance to (1334 - 20 - 240) / 4 =
// 268.5; the first stands at 667 - 537 = 130, its left edge exactly at the margin of 10. A single
// card skips the division and stands in the middle.
engine::Vec2 BattleHandCards::largeCardPosition(int index, int count) const {
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  // Side by side at the layout's distance; closer when that would run the outer cards off
  // the screen.
  const float width = kLargeCardWidth * mScene.tunable("LARGE_CARD_SCALE");
  float distance = mScene.tunable("LARGE_CARD_DISTANCE");
  if (count > 1)
    distance = std::min(distance, (screen.width - 2 * kLargeCardMargin - width) / static_cast<float>(count - 1));
  return {screen.width / 2 + static_cast<float>(index) * distance - static_cast<float>(count - 1) * distance / 2,
          mScene.tunable("DRAW_CARD_DETAIL_SCREEN_Y") * screen.height};
}

void BattleHandCards::playOwnDrawAnimation(SkillCardWidget* widget) {
  const int turn = mScene.mLogic ? mScene.mLogic->getCurrentTurn() : 0;
  if (turn != mLargeDrawTurn) {
    mLargeDrawTurn = turn;
    mLargeDrawsThisTurn = 0;
  }
  const int index = mLargeDrawsThisTurn++;
  // Draws beyond the planned number widen the fan: with 2 planned, the third draw has index 2 and
  // count 3. Cards already on show keep their place.
  const int count = std::max(mScene.mTurnFlow->mTurnDrawCount, index + 1);
  // The card is already the last in mHandRow, so with 5 cards at a distance of 100 its slot is x
  // 400.
  const engine::Vec2 slot(static_cast<float>(mHandRow.size() - 1) * mScene.tunable("HAND_CARD_DISTANCE"), 0);
  reparentKeepingPosition(widget, mScene.mHandCards);
  widget->stopAllActions();
  widget->setVisibleSide(true);
  widget->setVisible(true);
  widget->setDim(false);
  if (!mScene.mHandCards) return;
  const engine::Vec2 start = mScene.mHandCards->convertToWorldSpace(widget->getPosition());
  const engine::Vec2 shown = largeCardPosition(index, count);
  const engine::Vec2 home = mScene.mHandCards->convertToWorldSpace(slot);
  const float largeScale = mScene.tunable("LARGE_CARD_SCALE");

  ++mOwnDrawFlights;
  engine::RefPtr<SkillCardWidget> small(widget);
  // The small card narrows to nothing while the large one opens, waits unseen, then opens in the
  // hand as the large one folds; together they look like one card turning over.
  widget->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.3f, mScene.mHandCards->convertToNodeSpace(shown)),
                            engine::ScaleTo::create(0.15f, 0.0f, 1.0f),
                            engine::TintTo::create(0.15f, kGrey, kGrey, kGrey)),
      engine::DelayTime::create(kHold),
      engine::Spawn::create(
          engine::MoveTo::create(0.2f, slot),
          engine::Sequence::create(engine::DelayTime::create(0.1f), engine::ScaleTo::create(0.1f, 1.0f, 1.0f)),
          engine::TintTo::create(0.15f, 255, 255, 255)),
      engine::CallFunc::create([this, small] {
        --mOwnDrawFlights;
        small->setScale(1.0f);
        small->setColor({255, 255, 255});
      })));

  engine::Node* large = largeCardFor(widget->getCard());
  if (!large || !large->getParent()) return;
  engine::Node* layer = large->getParent();
  large->setPosition(layer->convertToNodeSpace(start));
  large->setScale(0.0f, 0.5f);
  large->setColor({kGrey, kGrey, kGrey});
  engine::RefPtr<engine::Node> keep(large);
  large->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.2f, layer->convertToNodeSpace(shown)),
                            engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                     engine::ScaleTo::create(0.1f, largeScale, largeScale)),
                            engine::TintTo::create(0.15f, 255, 255, 255)),
      engine::DelayTime::create(kHold),
      engine::Spawn::create(engine::MoveTo::create(0.3f, layer->convertToNodeSpace(home)),
                            engine::ScaleTo::create(0.15f, 0.0f, 0.5f),
                            engine::TintTo::create(0.15f, kGrey, kGrey, kGrey)),
      engine::CallFunc::create([this, keep] {
        if (mLargeCards) mLargeCards->giveBack(keep.get());
      })));
}
// The first round's draws: each hand card flies in from the left as a large card, fans out
// above the stage, then flips into its small form and settles in the hand.

void BattleHandCards::playFirstTurnDraw(SkillCardWidget* widget, int index, int count) {
  engine::Node* layer = mScene.tryGetNode("demo-layer");
  // Without the layer, or when the widget does not lie in the hand, a plain draw animation stands
  // in for the flight.
  if (!layer || !mScene.mHandCards || widget->getParent() != mScene.mHandCards) {
    widget->setVisible(true);
    widget->playAnimation_DrawCard({0, 200}, 0.3f);
    return;
  }
  const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
  const engine::Vec2 handPosition = widget->getPosition();
  const engine::Vec2 handWorld = mScene.mHandCards->convertToWorldSpace(handPosition);

  // The large card comes from the draw displays' pool; it goes back there at the end.
  engine::RefPtr<engine::Node> large(largeCardFor(widget->getCard()));
  if (large) {
    large->setColor({255, 255, 255});
    // Taken from the demo layer, because CardAnimationObject carries both faces during the flight.
    large->removeFromParent();
  }
  engine::RefPtr<SkillCardWidget> small(widget);
  widget->removeFromParent();
  widget->stopAllActions();
  widget->setVisible(true);
  widget->setOpacity(255);
  auto* object = CardAnimationObject::create(widget, large.get(), mScene.tunable("LARGE_CARD_SCALE"));
  object->setPosition(layer->convertToNodeSpace({-200, screen.height / 2}));
  object->setScale(0.75f);
  object->setRotation(70);
  // Earlier cards lie above later ones.
  layer->addChild(object, count - index);

  const engine::Vec2 fanned = layer->convertToNodeSpace(largeCardPosition(index, count));
  // The fixed seed gives the same series of tilts in every run, and the remainder less 5 keeps
  // each angle between -5 and 4 degrees.
  static std::minstd_rand tilt(20240613u);
  const float angle = static_cast<float>(static_cast<int>(tilt() % 10) - 5);
  const engine::Vec2 home = layer->convertToNodeSpace(handWorld);
  engine::RefPtr<CardAnimationObject> keep(object);
  ++mOwnDrawFlights;
  // Each card starts 0.2 seconds after the one before. The first flies 0.5 seconds, stays 2.5 and
  // needs 0.4 to flip and go home, 3.4 in all; the fourth lands at 4.0. The flip and the way home
  // run side by side, because the callback only starts the flip.
  object->runAction(engine::Sequence::create(
      engine::DelayTime::create(static_cast<float>(index) * 0.2f),
      engine::Spawn::create(engine::EaseBackOut::create(engine::RotateTo::create(0.5f, angle)),
                            engine::EaseOut::create(engine::MoveTo::create(0.5f, fanned), 0.9f),
                            engine::ScaleTo::create(0.5f, 1.0f)),
      engine::DelayTime::create(2.5f), engine::CallFunc::create([keep] { keep->flipToSkillCard(0.4f); }),
      engine::Spawn::create(engine::MoveTo::create(0.4f, home), engine::RotateTo::create(0.4f, 0)),
      engine::CallFunc::create([this, keep, small, large, layer, handPosition] {
        --mOwnDrawFlights;
        // The count is lowered first, so it is right even when the screen has gone and the rest is
        // skipped.
        if (mScene.mReleased || !mScene.mHandCards) return;
        if (large && mLargeCards) {
          // Goes back under the demo layer before the pool gets it, since playOwnDrawAnimation
          // needs it to have a parent.
          large->removeFromParent();
          layer->addChild(large.get());
          mLargeCards->giveBack(large.get());
        }
        small->removeFromParent();
        mScene.mHandCards->addChild(small.get(), small->handIndex);
        small->setScale(1.0f);
        small->setColor({255, 255, 255});
        small->setPosition(handPosition);
        keep->removeFromParent();
        mScene.mTurnFlow->checkDrawPhaseDone();
      })));
}

// Slides the panel and tilts the stage layers, then calls `arrived` after 0.5 seconds. A new call
// stops the panel's running slide together with its callback, so an interrupted call's `arrived`
// does not run. It is also dropped when the screen was released or the player is quitting.
void BattleHandCards::setLowerPanelVisible(bool shown, std::function<void()> arrived) {
  if (mScene.mCanvas) {
    if (engine::Node* fore = mScene.tryGetNode("foreLayer", mScene.mCanvas)) {
      fore->stopAllActions();
      fore->runAction(engine::Spawn::create(
          slide({0, shown ? mScene.tunable("FORE_TILT_Y") : 0.0f}),
          engine::EaseOut::create(
              engine::ScaleTo::create(kPanelSlideTime, shown ? mScene.tunable("FORE_TILT_SCALE") : 1.0f),
              kPanelEaseRate)));
    }
    if (engine::Node* back = mScene.tryGetNode("backLayer", mScene.mCanvas)) {
      back->stopAllActions();
      back->runAction(slide({0, shown ? mScene.tunable("BACK_TILT_Y") : 0.0f}));
    }
  }
  auto done = engine::CallFunc::create([this, arrived = std::move(arrived)] {
    if (!mScene.mReleased && !mScene.mEndRouting->mQuitting && arrived) arrived();
  });
  if (!mScene.mLowerPanel) {
    mScene.runDelayedAction(kPanelSlideTime, done);
    return;
  }
  const float y = mScene.tunable(shown ? "HAND_CARD_PANEL_SHOW_Y" : "HAND_CARD_PANEL_HIDE_Y");
  // A panel already in place makes no sound, though the slide still runs to time `arrived`.
  if (mScene.mLowerPanel->getPositionY() != y)
    mScene.playSound(shown ? "battle/Bottom_panel_slide_up.mp3" : "battle/Bottom_panel_slide_down.mp3", false);
  mScene.mLowerPanel->stopAllActions();
  mScene.mLowerPanel->runAction(engine::Sequence::create(slide({mScene.mLowerPanel->getPositionX(), y}), done));
}

void BattleHandCards::toggleHistory() {
  engine::Node* enemyLayer = mScene.tryGetNode("enemy-layer");
  engine::Node* content = enemyLayer ? mScene.tryGetNode("history-content", enemyLayer) : nullptr;
  if (!content) return;
  mHistoryShown = !mHistoryShown;
  content->stopAllActions();
  content->runAction(engine::MoveTo::create(
      kHistorySlideTime,
      {content->getPositionX(), mScene.tunable(mHistoryShown ? "HISTORY_SHOW_Y" : "HISTORY_HIDE_Y")}));
}

// Drops the cards a unit leaves in a hand. The rows are closed up after the loop, once per hand,
// not after each card.
void BattleHandCards::removeHandCardWidgets(BattleHero* unit) {
  bool ownRow = false;
  BattlePlayer* other = nullptr;
  for (const auto& widget : mCardWidgets) {
    SkillCard* card = widget->getCard();
    if (card->getOwner() != unit || card->getLocation() != CardLocation::Hand) continue;
    // Only cards lying in a hand: a selected card is in flight or queued for the rules.
    const bool inOwnRow = std::find(mHandRow.begin(), mHandRow.end(), widget.get()) != mHandRow.end();
    const bool inOtherHand = mScene.mEnemyHandCards && widget->getParent() == mScene.mEnemyHandCards;
    if (!inOwnRow && !inOtherHand) continue;
    if (inOwnRow) {
      std::erase(mHandRow, widget.get());
      ownRow = true;
    } else {
      other = unit->getOwner();
    }
    widget->removeByUnitDown();
  }
  if (ownRow) layoutHandRow(0.3f);
  if (other) rearrangeHandCards(other, mScene.tunable("OPP_HAND_CARD_DIST"), 0.25f);
}

// True for a dead owner with no revive pending; such cards get no place in a hand. Together with
// cardOwnerAwaitsRevive it splits the dead into two groups, and for a living or missing owner both
// answer false.
bool BattleHandCards::cardOwnerGone(const SkillCard* card) {
  const BattleHero* owner = card ? card->getOwner() : nullptr;
  return owner && owner->isDead() && !owner->getRevivePending();
}

bool BattleHandCards::cardOwnerAwaitsRevive(const SkillCard* card) {
  const BattleHero* owner = card ? card->getOwner() : nullptr;
  return owner && owner->isDead() && owner->getRevivePending();
}
