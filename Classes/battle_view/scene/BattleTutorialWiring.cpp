/*
 * Connects a tutorial's director to the battle screen in both directions. createTutorial() gives
 * the director callbacks that read the scene, and the scene's events come back through the other
 * methods, which ask the director for a dialog or for leave to end the turn. A turn banner marked
 * in mBannerPending is shown when a dialog closes and onExitDialog() answers false. In a battle
 * without a director the event methods do nothing and hold nothing back.
 */
#include "battle_view/scene/BattleTutorialWiring.h"

#include <algorithm>
#include <cmath>

#include "battle/cards/SkillCard.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/HeroDef.h"

namespace {

// A card counts only while its location is Hand, even if it is still in the hand list, and a cost
// equal to the remaining mana is affordable: cost 3 with 3 mana left passes.
bool anyAffordable(const BattlePlayer& player) {
  for (SkillCard* card : player.getHandCards())
    if (card->getLocation() == CardLocation::Hand && card->getManaCost() <= player.getRemainMana()) return true;
  return false;
}

// The node's content rectangle in the world (no rotation).
engine::Rect worldRect(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  // A node under a mirrored parent has its corners swapped, so the smaller coordinate and the
  // absolute difference are taken to keep the width and height positive.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Widens the box to the union of both rectangles. An empty box takes the first rectangle as it is,
// so the origin is not drawn into the result.
void grow(std::optional<engine::Rect>& box, const engine::Rect& more) {
  if (!box) {
    box = more;
    return;
  }
  const float x0 = std::min(box->getMinX(), more.getMinX()), y0 = std::min(box->getMinY(), more.getMinY());
  const float x1 = std::max(box->getMaxX(), more.getMaxX()), y1 = std::max(box->getMaxY(), more.getMaxY());
  box = engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// A node's own flag stays true under a hidden parent, so the whole chain up to the root is
// checked. A null node passes the loop and answers true, which is why callers check optional nodes
// first.
bool shownInWorld(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Gives -1 for a missing unit or definition, which matches no hero unless the list itself holds
// -1.
int heroIdOf(const BattleHero* unit) { return unit && unit->getHeroDef() ? unit->getHeroDef()->getId() : -1; }

bool named(const std::vector<int>& heroes, int id) {
  return std::find(heroes.begin(), heroes.end(), id) != heroes.end();
}

}  // namespace

// Collects the visible widgets that fit the target and returns the one world rectangle around
// them. The result is empty when nothing fits or the target name is none of those handled here.
// The hero list narrows the "deck" and stage targets only if at least one candidate matches it;
// otherwise all candidates count.
std::optional<engine::Rect> BattleTutorialWiring::locate(const std::string& target,
                                                         const std::vector<int>& heroes) const {
  std::optional<engine::Rect> box;
  if (target == "hand") {
    for (SkillCardWidget* widget : mScene.mHand->mHandRow)
      if (shownInWorld(widget)) grow(box, worldRect(widget));
  } else if (target == "end-turn") {
    if (mScene.mEndTurnButton && shownInWorld(mScene.mEndTurnButton)) box = worldRect(mScene.mEndTurnButton);
  } else if (target == "deck") {
    // The stacks of the named heroes when any of them has one, else every stack.
    std::vector<SkillCardWidget*> stacks;
    if (mScene.mHeroCardSet)
      for (engine::Node* child : mScene.mHeroCardSet->getChildren())
        if (auto* widget = dynamic_cast<SkillCardWidget*>(child))
          if (widget->getCard() && widget->getCard()->getLocation() == CardLocation::Deck && shownInWorld(widget))
            stacks.push_back(widget);
    const bool narrowed = std::any_of(stacks.begin(), stacks.end(), [&heroes](SkillCardWidget* widget) {
      return named(heroes, heroIdOf(widget->getCard()->getOwner()));
    });
    for (SkillCardWidget* widget : stacks)
      if (!narrowed || named(heroes, heroIdOf(widget->getCard()->getOwner()))) grow(box, worldRect(widget));
  } else if (target == "stage" || target == "enemy-stage") {
    // From the units' feet to the tops of their life badges.
    const bool own = target == "stage";
    std::vector<HeroWidget*> side;
    for (const auto& widget : mScene.mStage->mStageWidgets) {
      BattleHero* unit = widget->getUnit();
      if (unit && (unit->getOwner() == mScene.mOwnPlayer) == own && !unit->isDead() && shownInWorld(widget.get()))
        side.push_back(widget.get());
    }
    const bool narrowed = std::any_of(
        side.begin(), side.end(), [&heroes](HeroWidget* widget) { return named(heroes, heroIdOf(widget->getUnit())); });
    for (HeroWidget* widget : side) {
      if (narrowed && !named(heroes, heroIdOf(widget->getUnit()))) continue;
      constexpr float kHalfWidth = 45;
      // The unit's origin adds a strip 90 wide and 1 high: feet at x 200 cover 155 to 245. The
      // badge, when there is one, then stretches the box upwards, so the size of the hero picture
      // plays no part.
      const engine::Vec2 feet = widget->convertToWorldSpace(engine::Vec2::ZERO);
      grow(box, {feet.x - kHalfWidth, feet.y, 2 * kHalfWidth, 1});
      if (engine::Node* badge = widget->getHpFrame()) grow(box, worldRect(badge));
    }
  }
  return box;
}

// Called while the players are being built, before the scene has chosen mOwnPlayer. The callbacks
// therefore read the scene each time they run instead of copying its state now, and ownTurn
// answers false until both the rules and the own player are set. They capture this object, so the
// director must not outlive it.
void BattleTutorialWiring::createTutorial(const CustomBattleFile& file, const std::vector<BattlePlayer*>& players) {
  std::vector<GuidedTurn> guided;
  // The guided turns of all sides go into one list, in the order of the file.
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
  stage.locate = [this](const std::string& target, const std::vector<int>& heroes) { return locate(target, heroes); };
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
    // Cleared before the banner is shown, so one waiting banner is shown once.
    mBannerPending = false;
    mScene.mTurnFlow->showTurnBanner();
  }
}

// Runs only in the own turn and when the screen is ready for input. The dialog asked for depends
// on whether a hand card can still be paid; the arrow at the end-turn button appears only when
// none can, and only in the action phase.
void BattleTutorialWiring::onSceneSkillEnded() {
  if (!mTutorial || !mScene.mOwnPlayer || mScene.mLogic->getActivePlayer() != mScene.mOwnPlayer) return;
  if (mScene.mViewState != BattleSceneState::UseCardReady && mScene.mViewState != BattleSceneState::EndTurnReady)
    return;
  const bool affordable = anyAffordable(*mScene.mOwnPlayer);
  tutorialPopUp(static_cast<int>(affordable ? DialogShowTime::UsePhase : DialogShowTime::NoCardAffordable));
  if (affordable || mScene.mLogic->getCurrentPhase() != BattlePhase::ActionTime) return;
  if (engine::Node* arrow = mScene.tryGetNode("endTurnRemainderArrow")) {
    // An arrow already showing keeps its bounce.
    if (arrow->isVisible()) return;
    arrow->stopAllActions();
    // MoveBy is relative, so an arrow hidden halfway through a bounce would start from the wrong
    // height without this reset.
    arrow->setPositionY(mScene.tunable("END_TURN_ARROW_Y"));
    arrow->setVisible(true);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30}))));
  }
}

// True means the turn must not end yet. The script's own gate is asked first and can hold the turn
// any number of times.
bool BattleTutorialWiring::tutorialHoldsEndTurn() {
  if (!mTutorial) return false;
  if (!mTutorial->allowEndTurn()) return true;
  // The reminder comes once a turn: cards the rules refuse (a stunned or silenced hero's)
  // must not keep the turn from ending.
  const int turn = mScene.mLogic->getCurrentTurn();
  if (mUseMoreCardsTurn == turn || !anyAffordable(*mScene.mOwnPlayer)) return false;
  if (!tutorialPopUp(static_cast<int>(DialogShowTime::UseMoreCards))) return false;
  // Marked only after the dialog was accepted; a refused pop-up neither holds the turn nor uses up
  // its reminder.
  mUseMoreCardsTurn = turn;
  return true;
}
