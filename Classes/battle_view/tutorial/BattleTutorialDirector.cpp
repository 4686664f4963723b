/*
 * Joins the tutorial script, its dialog and the battle screen. The screen passes a show time to
 * checkPopUp, which takes the matching item from the script, advances the script's index and hands
 * the item to the dialog. Entering an item sets highlights and arrows; leaving one clears them and
 * may call checkPopUp again, so items with the same show time follow one another. The screen is
 * read through the callbacks in mStage, and each is tested before use because it may be unset.
 */
#include "battle_view/tutorial/BattleTutorialDirector.h"

#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/HeroDef.h"

namespace {

constexpr const char* kArrowName = "tutorial-arrow";

// The floating arrow over a card the tutorial asks for.
void setCardArrow(SkillCardWidget* widget, bool on) {
  // Does nothing when the card is already in the wanted state, so repeated refreshes neither
  // restart the bob nor stack arrows.
  if (on == (widget->getChildByName(kArrowName) != nullptr)) return;
  widget->removeChildByName(kArrowName);
  if (!on) return;
  engine::Sprite* arrow = engine::Sprite::create("image/Tutorial/arrow.png");
  // Without the image an empty sprite still carries the name, so the check above keeps working.
  if (!arrow) arrow = engine::Sprite::create();
  arrow->setName(kArrowName);
  arrow->setPosition({SkillCardWidget::kWidth / 2, 120 + SkillCardWidget::kHeight / 2});
  arrow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::MoveBy::create(0.5f, {0, 30}), engine::MoveBy::create(0.5f, {0, -30}))));
  widget->addChild(arrow, 99);
}

// Gives -1 for a widget without a unit or definition; the scripts list no such id, so that widget
// is never lit.
int heroIdOf(const HeroWidget* widget) {
  const BattleHero* unit = widget->getUnit();
  return unit && unit->getHeroDef() ? unit->getHeroDef()->getId() : -1;
}

}  // namespace

std::unique_ptr<BattleTutorialDirector> BattleTutorialDirector::create(int tutorialIndex,
                                                                       const std::vector<GuidedTurn>& guidedTurns,
                                                                       const std::vector<BattlePlayer*>& players,
                                                                       BattleTutorialStage stage,
                                                                       bool forceTouchAvailable) {
  std::unique_ptr<BattleTutorial> script = createBattleTutorial(tutorialIndex, forceTouchAvailable);
  if (!script) return nullptr;
  for (const GuidedTurn& turn : guidedTurns) script->addGuidedTurn(turn);
  // Guided players get a plain pointer to the script the director owns, so the director has to
  // outlive their use of it. Moving the unique_ptr below does not move the script, and the pointer
  // stays good.
  for (BattlePlayer* player : players)
    if (auto* guided = dynamic_cast<BattlePlayer_Guided*>(player)) guided->setTutorial(script.get());
  return std::unique_ptr<BattleTutorialDirector>(
      new BattleTutorialDirector(std::move(script), tutorialIndex, std::move(stage)));
}

BattleTutorialDirector::BattleTutorialDirector(std::unique_ptr<BattleTutorial> script, int tutorialIndex,
                                               BattleTutorialStage stage)
    : mScript(std::move(script)),
      mDialog(std::make_unique<BattleTutorialDialog>(tutorialIndex)),
      mStage(std::move(stage)) {
  // The dialog also borrows the script. mScript is declared before mDialog, so the dialog is
  // destroyed first.
  mDialog->setTutorial(mScript.get());
}

bool BattleTutorialDirector::allowDraw(int heroId) {
  if (mScript->canDrawCard(heroId)) return true;
  engine::log("[scene] Draw-card denied! (by Tutorial)");
  refuse();
  return false;
}

bool BattleTutorialDirector::allowUse(const SkillCard* card) {
  if (mScript->canUseCard(card)) return true;
  engine::log("[scene] Use-card denied! (by Tutorial)");
  refuse();
  return false;
}

bool BattleTutorialDirector::allowEndTurn() {
  if (mScript->canEndTurn()) return true;
  engine::log("End turn denied by Tutorial!");
  refuse();
  return false;
}

void BattleTutorialDirector::refuse() {
  // The words on show shake: they say what the tutorial waits for.
  if (isDialogOpen()) mDialog->shakeDialog();
}

// The dialog keeps its last item after closing, so having an item is not enough: it must not be
// done, and the popup must be up.
bool BattleTutorialDirector::isDialogOpen() const {
  const DialogItem* item = mDialog->getCurrentItem();
  return item && !item->done && mDialog->isOpened();
}

bool BattleTutorialDirector::blocksInput() const { return isDialogOpen() && mDialog->getCurrentItem()->blocking; }

// Returns true only when an item was opened. With show false nothing opens, yet an end-turn item
// whose moment has passed is still skipped, which advances the script; that skip answers false.
bool BattleTutorialDirector::checkPopUp(DialogShowTime showTime, bool show) {
  DialogItem* item = mScript->findDialogItem(static_cast<int>(showTime));
  const bool handEmpty = mStage.ownHandCards && mStage.ownHandCards().empty();
  // A waiting item gets its turn when the script has nothing open for the use phase and the hand
  // holds cards again.
  if ((!item || item->done) && mWaitsForCards && showTime == DialogShowTime::UsePhase && !handEmpty) {
    item = mWaitsForCards;
    mWaitsForCards = nullptr;
  }
  if (!item || item->done) return false;
  // Holding a card is asked of a hand with cards: when every card was played, the item
  // waits for the draws and opens in the use phase.
  if (item->closeCondition == static_cast<int>(DialogCloseCondition::CardDetail) && handEmpty) {
    // Setting the item aside once keeps the log to one line per wait. The script's index stays put
    // until the item really opens.
    if (show && mWaitsForCards != item) {
      engine::log("[Tutorial] %s waits for cards in the hand.", item->textId.c_str());
      mWaitsForCards = item;
    }
    return false;
  }
  // An end-turn item has nothing left to say once the turn's actions are over.
  if (item->closeCondition == static_cast<int>(DialogCloseCondition::EndTurn) &&
      BattleLogic::Singleton().getCurrentPhase() == BattlePhase::ActionComplete) {
    // Marking the item done and advancing the index lets the script go on to the items behind it.
    mScript->nextDialogIndex();
    item->done = true;
    return false;
  }
  if (!show) return false;
  // Items with turn -1, such as the defeat words, stand outside the sequence and must not advance
  // it. The index moves before the item is shown, so it names the next item: while tutorial 1
  // shows item 3, getDialogIndex() is 4, which its canUseCard waits for.
  if (item->turn != -1) mScript->nextDialogIndex();
  // Swapping items leaves the previous one: that must not open a follow-up of its own.
  mOpening = true;
  if (isDialogOpen())
    mDialog->nextDialog(item);
  else
    mDialog->showDialog(item);
  mOpening = false;
  return true;
}

// Sets each widget on or off, so heroes lit for an earlier item go dark in the same pass.
void BattleTutorialDirector::onEnterDialog(const DialogItem* /*item*/) {
  std::vector<int> heroes;
  mScript->getHighlightHeroes(heroes);
  if (mStage.unitWidgets)
    for (HeroWidget* widget : mStage.unitWidgets())
      widget->setHighlighted(std::find(heroes.begin(), heroes.end(), heroIdOf(widget)) != heroes.end());
  refreshArrows();
}

// Can be called at any time: without an open dialog it returns at once, and arrows already in
// place are left alone.
void BattleTutorialDirector::refreshArrows() {
  const DialogItem* item = isDialogOpen() ? mDialog->getCurrentItem() : nullptr;
  if (!item) return;
  if (mStage.locate)
    mDialog->placePointers([this](const std::string& target) {
      std::vector<int> heroes;
      mScript->getHighlightHeroes(heroes);
      // When no heroes are lit, the arrow goes to the deck the script wants drawn from. In turn 3
      // of tutorial 1, BATTLE_1_DIALOG_6D lights nobody, so the deck of hero 1001 is used.
      if (heroes.empty() && target == "deck" && mScript->getExpectedDrawHeroId() >= 0)
        heroes.push_back(mScript->getExpectedDrawHeroId());
      return mStage.locate(target, heroes);
    });
  if (!mStage.ownHandCards) return;
  if (item->closeCondition == static_cast<int>(DialogCloseCondition::CardSelections)) {
    // The expected id changes with the selections: in turn 1 of tutorial 1 it goes from 100301 to
    // 100101 after the first card, and the next refresh moves the arrow along. Cards are matched
    // by id, so two copies both get one.
    const int expected = mScript->getExpectedUseCardId();
    for (SkillCardWidget* widget : mStage.ownHandCards())
      setCardArrow(widget, widget->getCard() && widget->getCard()->getCardId() == expected);
  } else if (item->closeCondition == static_cast<int>(DialogCloseCondition::Preview)) {
    // Preview targets are matched by pointer: another copy of the same card gets no arrow.
    std::vector<SkillCard*> targets;
    mScript->getPreviewTargets(targets);
    for (SkillCardWidget* widget : mStage.ownHandCards())
      setCardArrow(widget, std::find(targets.begin(), targets.end(), widget->getCard()) != targets.end());
  }
}

void BattleTutorialDirector::clearHighlights() {
  if (mStage.unitWidgets)
    for (HeroWidget* widget : mStage.unitWidgets()) widget->setHighlighted(false);
  if (mStage.ownHandCards)
    for (SkillCardWidget* widget : mStage.ownHandCards()) setCardArrow(widget, false);
}

// Clears the highlights in any case, then looks for a follow-up with the same show time. That is
// how 6A to 6D of tutorial 1, all for the draw phase, open one after another. While a detail or
// preview covers the screen the follow-up is left to onDetailOrPreviewClosed.
bool BattleTutorialDirector::onExitDialog(const DialogItem* item) {
  clearHighlights();
  if (mOpening || !item || item->textId.empty()) return false;
  if (!mStage.ownTurn || !mStage.ownTurn()) return false;
  if (BattleLogic::Singleton().getCurrentPhase() == BattlePhase::ActionComplete) return false;
  if (mStage.detailOrPreviewOpen && mStage.detailOrPreviewOpen()) return false;
  return checkPopUp(static_cast<DialogShowTime>(item->showTime), true);
}

// Acts just when the current item was itself closed by this kind of view; closing a detail the
// tutorial did not ask for opens nothing.
void BattleTutorialDirector::onDetailOrPreviewClosed(int closeCondition) {
  const DialogItem* item = mDialog->getCurrentItem();
  if (!item || item->closeCondition != closeCondition || !item->done) return;
  if (!mStage.ownTurn || !mStage.ownTurn()) return;
  if (BattleLogic::Singleton().getCurrentPhase() == BattlePhase::ActionComplete) return;
  checkPopUp(static_cast<DialogShowTime>(item->showTime), true);
}

void BattleTutorialDirector::onDrawCard(int drawsPending) {
  // The dialog updates its counter and arrow first, because closing may already open the next
  // item.
  mDialog->onDrawCard(drawsPending);
  // A draw item has said its part once the draws are made.
  const DialogItem* item = mDialog->getCurrentItem();
  if (drawsPending <= 0 && item && !item->done && item->closeCondition == static_cast<int>(DialogCloseCondition::Draws))
    mDialog->close();
}
