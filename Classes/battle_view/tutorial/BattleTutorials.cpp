/*
 * Defines the four tutorial battles as lists of dialog items plus the rules for what the player
 * may do meanwhile. Each init() adds the items with their turn, show time, closing condition and
 * layout node; the other methods answer the director from the current turn, the number of selected
 * cards and the items already done. Turn and selection are read from BattleLogic at each call, not
 * stored. Items are looked up by text id, by dialog index and once by list position, so renaming
 * or reordering them means adjusting the rules too.
 */
#include "battle_view/tutorial/BattleTutorials.h"

#include <cstdio>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "engine/core/Log.h"
#include "model/HeroDef.h"

namespace {
using Show = DialogShowTime;
using Close = DialogCloseCondition;
// Names for the blocking argument of add(). Each item that closes on a tap uses kBlocking, because
// the tap is taken by the block button, which closes blocking items only. The others use kOpen, so
// the player can reach the cards they ask for.
constexpr bool kBlocking = true;
constexpr bool kOpen = false;
}  // namespace

std::unique_ptr<BattleTutorial> createBattleTutorial(int tutorialIndex, bool forceTouchAvailable) {
  std::unique_ptr<BattleTutorial> tutorial;
  switch (tutorialIndex) {
    case 0:
      tutorial = std::make_unique<BattleTutorial01>();
      break;
    case 1:
      tutorial = std::make_unique<BattleTutorial02>();
      break;
    case 2:
      tutorial = std::make_unique<BattleTutorial03>(forceTouchAvailable);
      break;
    case 3:
      tutorial = std::make_unique<BattleTutorial04>();
      break;
    default:
      return nullptr;
  }
  // The item list is filled here, after construction. The director adds the guided turns to the
  // script afterwards.
  tutorial->init();
  return tutorial;
}

std::string tutorialStageFile(int tutorialIndex) {
  char name[32];
  // Index 0 gives "stages/Tutorial_01.xml", 22 characters and the terminator, well within the
  // buffer; snprintf would cut a longer name.
  std::snprintf(name, sizeof name, "stages/Tutorial_%02d.xml", tutorialIndex + 1);
  return name;
}

// ---- Shared

bool BattleTutorialScript::isDone(const std::string& textId) const {
  // An unknown text id counts as not done, so a mistyped id in a rule would keep its lock closed
  // for good.
  const DialogItem* item = findDialogItemByTextId(textId);
  return item && item->done;
}

// Asks about the item last entered in the dialog, not the one the dialog index names, which is
// already a step further.
bool BattleTutorialScript::isCurrent(const std::string& textId) {
  const DialogItem* item = getCurrDialogItem();
  return item && item->textId == textId;
}

// Returns the stored item, so a field the constructor does not take can be set on the same line,
// as with selectionsNeeded.
DialogItem& BattleTutorialScript::add(int index, int turnNumber, const char* textId, DialogShowTime show,
                                      DialogCloseCondition close, bool blocking, const char* node) {
  return addDialogItem(
      DialogItem(index, turnNumber, textId, static_cast<int>(show), static_cast<int>(close), blocking, node));
}

// Items tied to no turn: with turn -1 the director shows them without advancing the dialog index.
// They are added after the numbered ones, which so keep a list position equal to their index.
void BattleTutorialScript::addGeneralItems() {
  add(-1, -1, "BATTLE_GENERAL_USE_MORE_CARD", Show::UseMoreCards, Close::Tap, kBlocking, "narrator");
  add(-1, -1, "BATTLE_GENERAL_DIALOG_LOSE", Show::Defeat, Close::Tap, kBlocking, "narrator");
}

int BattleTutorialScript::turn() { return BattleLogic::Singleton().getCurrentTurn(); }
int BattleTutorialScript::selected() { return BattleLogic::Singleton().getSelectedCardCount(); }

// Looks in the local player's hand, whoever's turn it is; without a local player the answer is
// false.
bool BattleTutorialScript::handHolds(int cardId) {
  const BattlePlayer* own = BattleLogic::Singleton().getLocalPlayer();
  if (!own) return false;
  for (const SkillCard* card : own->getHandCards())
    if (card->getCardId() == cardId) return true;
  return false;
}

// ---- Tutorial 1: drawing, selecting two cards, ending the turn; then choosing whose
// cards to draw.

void BattleTutorial01::init() {
  add(0, 1, "BATTLE_1_DIALOG_1", Show::BeforeTurnBanner, Close::Tap, kBlocking, "enemy");
  add(1, 1, "BATTLE_1_DIALOG_1B", Show::UsePhase, Close::Tap, kBlocking, "lightbringer");
  add(2, 1, "BATTLE_1_DIALOG_2", Show::UsePhase, Close::CardSelections, kOpen, "step2");
  // Showing this item moves the dialog index to 4, the value canUseCard and canEndTurn test. An
  // item inserted before it would shift that number.
  add(3, 1, "BATTLE_1_DIALOG_3", Show::UsePhase, Close::CardSelections, kOpen, "step3");
  add(4, 1, "BATTLE_1_DIALOG_4", Show::NoCardAffordable, Close::EndTurn, kOpen, "step4");
  add(5, 3, "BATTLE_1_DIALOG_6A", Show::DrawPhase, Close::Tap, kBlocking, "step6a");
  add(6, 3, "BATTLE_1_DIALOG_6B", Show::DrawPhase, Close::Tap, kBlocking, "step6b");
  add(7, 3, "BATTLE_1_DIALOG_6C", Show::DrawPhase, Close::Tap, kBlocking, "step6c");
  add(8, 3, "BATTLE_1_DIALOG_6D", Show::DrawPhase, Close::Draws, kOpen, "step6d");
  add(9, 3, "BATTLE_1_DIALOG_7A", Show::UsePhase, Close::CardDetail, kOpen, "narrator");
  // Three selections close the item, in step with canEndTurn, which in turn 3 asks for more than
  // two.
  add(10, 3, "BATTLE_1_DIALOG_7B", Show::UsePhase, Close::CardSelections, kOpen, "step7").selectionsNeeded = 3;
  add(11, 4, "BATTLE_1_DIALOG_8", Show::BeforeTurnBanner, Close::Tap, kBlocking, "enemy");
  add(12, 5, "BATTLE_1_DIALOG_9", Show::BeforeTurnBanner, Close::Tap, kBlocking, "step9");
  addGeneralItems();
}

int BattleTutorial01::getExpectedDrawHeroId() { return turn() == 3 ? 1001 : -1; }

// In turn 1 the order is fixed: 100301 with nothing selected, then 100101, then -1 for no
// particular card. In turn 3 no card is usable until item 7A is done, that is, until the player
// has opened a card's detail.
int BattleTutorial01::getExpectedUseCardId() {
  if (turn() == 1) {
    if (selected() == 0) return 100301;
    return selected() == 1 ? 100101 : -1;
  }
  if (turn() == 3) return isDone("BATTLE_1_DIALOG_7A") ? 100101 : kNoCardUsable;
  return -1;
}

bool BattleTutorial01::canUseCard(const SkillCard* card) {
  // The second card of turn 1 waits until item 3 is on show. The first selection closes item 2,
  // item 3 follows and the index becomes 4; a quicker tap is refused, so the words are not
  // skipped.
  if (turn() == 1 && selected() == 1) {
    engine::log("NextDialog Index: %d", getDialogIndex());
    if (getDialogIndex() != 4) return false;
  }
  return BattleTutorial::canUseCard(card);
}

bool BattleTutorial01::canEndTurn() {
  // Turn 1 can end only after item 3 has been shown and both cards are selected.
  if (turn() == 1) return getDialogIndex() >= 4 && selected() > 1;
  if (turn() == 3) return selected() > 2;
  return true;
}

void BattleTutorial01::getHighlightHeroes(std::vector<int>& out) {
  if (turn() != 3) return;
  if (isCurrent("BATTLE_1_DIALOG_6B")) out.push_back(1001);
  if (isCurrent("BATTLE_1_DIALOG_6C")) out.push_back(1003);
}

void BattleTutorial01::onUseCard(SkillCard* card) {
  if (turn() == 1 && card && card->getCardId() == 100301) setAnalysitcData("tutorial_3");
}

void BattleTutorial01::onDrawCard(SkillCard*) {
  BattlePlayer* active = BattleLogic::Singleton().getActivePlayer();
  // Reported when no draw is pending any more, not for each card drawn.
  if (turn() == 3 && active && active->getDrawCardPending() == 0) setAnalysitcData("tutorial_5");
}

void BattleTutorial01::onEndTurn() {
  switch (turn()) {
    case 1:
      setAnalysitcData("tutorial_4");
      break;
    case 3:
      setAnalysitcData("tutorial_6");
      break;
    case 5:
      setAnalysitcData("tutorial_7");
      break;
    case 7:
      setAnalysitcData("tutorial_8");
      break;
    default:
      break;
  }
}

void BattleTutorial01::onEndGame(bool won) { setAnalysitcData(won ? "tutorial_9" : "tutorial_10"); }

// Hero 9006 loses its counter action as soon as it is summoned in this tutorial.
void BattleTutorial01::onSummon(BattleHero* unit) {
  if (unit && unit->getHeroDef() && unit->getHeroDef()->getId() == 9006)
    BattleLogic::Singleton().removeCounterActionFromHero(unit);
}

// ---- Tutorial 2: rows, traps and totems, and the card detail.

void BattleTutorial02::init() {
  add(0, 1, "BATTLE_2_DIALOG_1", Show::BeforeTurnBanner, Close::Tap, kBlocking, "enemy");
  add(1, 1, "BATTLE_2_DIALOG_1B", Show::BeforeTurnBanner, Close::Tap, kBlocking, "lightbringer");
  add(2, 1, "BATTLE_2_DIALOG_2", Show::BeforeTurnBanner, Close::Tap, kBlocking, "step2");
  add(3, 1, "BATTLE_2_DIALOG_3", Show::BeforeTurnBanner, Close::Tap, kBlocking, "step3");
  add(4, 1, "BATTLE_2_DIALOG_4", Show::BeforeTurnBanner, Close::Tap, kBlocking, "step4");
  add(5, 1, "BATTLE_2_DIALOG_4B", Show::UsePhase, Close::CardSelections, kOpen, "step4b");
  add(6, 3, "BATTLE_2_DIALOG_5", Show::DrawPhase, Close::Draws, kOpen, "step5").secondCount = 3;
  add(7, 3, "BATTLE_2_DIALOG_6", Show::UsePhase, Close::CardDetail, kOpen, "step6");
  add(8, 3, "BATTLE_2_DIALOG_7", Show::UsePhase, Close::CardSelections, kOpen, "step7");
  add(9, 5, "BATTLE_2_DIALOG_8", Show::DrawPhase, Close::Tap, kBlocking, "step8");
  addGeneralItems();
}

int BattleTutorial02::getExpectedDrawHeroId() { return turn() == 3 ? 1001 : -1; }

// In turn 3 cards are locked until item 6 is done. After that 100103 is asked for just while
// nothing is selected and the hand really holds it; otherwise -1, so the player is never sent
// after a card that is not there.
int BattleTutorial02::getExpectedUseCardId() {
  if (turn() == 1) return selected() == 0 ? 100301 : -1;
  if (turn() == 3) {
    if (!isDone("BATTLE_2_DIALOG_6")) return kNoCardUsable;
    return selected() == 0 && handHolds(100103) ? 100103 : -1;
  }
  return -1;
}

// Turns 1 and 3 need at least one selected card; other turns can end freely.
bool BattleTutorial02::canEndTurn() { return (turn() == 1 || turn() == 3) ? selected() > 0 : true; }

void BattleTutorial02::getHighlightHeroes(std::vector<int>& out) {
  // The units the words on show name. (The dialog index has already moved on to the next
  // item while one is shown, so it would light the heroes of the words to come.)
  if (turn() != 1) return;
  if (isCurrent("BATTLE_2_DIALOG_3")) out.insert(out.end(), {1005, 9004});
  if (isCurrent("BATTLE_2_DIALOG_4")) out.push_back(1002);
  if (isCurrent("BATTLE_2_DIALOG_4B")) out.push_back(9005);
}

void BattleTutorial02::onEndGame(bool won) { setAnalysitcData(won ? "tutorial_18" : "tutorial_19"); }

// ---- Tutorial 3: a healer's card, then the preview of a card's outcome.

void BattleTutorial03::init() {
  add(0, 1, "BATTLE_3_DIALOG_1", Show::BeforeTurnBanner, Close::Tap, kBlocking, "enemy");
  add(1, 1, "BATTLE_3_DIALOG_2", Show::UsePhase, Close::CardSelections, kOpen, "narrator");
  add(2, 3, "BATTLE_3_DIALOG_3", Show::BeforeTurnBanner, Close::CardDetail, kOpen, "step3");
  add(3, 3, "BATTLE_3_DIALOG_4", Show::BeforeTurnBanner, Close::Tap, kBlocking, "narrator");
  // The text id depends on whether force touch is available, so the rules below find this item by
  // its position, 4, and not by its id. It has to stay the fifth item added.
  add(4, 5, mForceTouch ? "BATTLE_3_DIALOG_5A" : "BATTLE_3_DIALOG_5B", Show::UsePhase, Close::Preview, kOpen, "step5");
  add(5, 5, "BATTLE_3_DIALOG_6", Show::UsePhase, Close::Tap, kBlocking, "step6");
  addGeneralItems();
}

// False as well when the list is too short, so a missing item locks nothing.
bool BattleTutorial03::previewItemPending() const {
  const auto& items = getDialogItems();
  return items.size() > 4 && !items[4]->textId.empty() && !items[4]->done;
}

int BattleTutorial03::getExpectedUseCardId() {
  if (turn() == 1 && selected() == 0) return 100403;
  // Together with canEndTurn this leaves the preview as the way on in turn 5: no card can be used
  // and the turn cannot end until the item is done.
  if (turn() == 5 && previewItemPending()) return kNoCardUsable;
  return -1;
}

bool BattleTutorial03::canEndTurn() {
  if (turn() == 1) return selected() > 0;
  if (turn() == 5) return !previewItemPending();
  return true;
}

// Names the first card in the active player's hand while the preview is still to be made.
// Afterwards, or with an empty hand, the list stays as it was passed in.
void BattleTutorial03::getPreviewTargets(std::vector<SkillCard*>& out) {
  if (turn() != 5 || !previewItemPending()) return;
  BattlePlayer* active = BattleLogic::Singleton().getActivePlayer();
  if (active && active->getHandCardCount() > 0) out.push_back(active->getHandCard(0));
}

void BattleTutorial03::onEndGame(bool won) { setAnalysitcData(won ? "tutorial_25" : "tutorial_26"); }

// ---- Tutorial 4: a whole battle on one's own.

void BattleTutorial04::init() {
  add(0, 1, "BATTLE_4_DIALOG_1", Show::BeforeTurnBanner, Close::Tap, kBlocking, "lightbringer");
  // Added directly rather than through addGeneralItems, so this battle has the defeat words but no
  // reminder to use more cards. Turn -1 keeps it out of the sequence although its index is 1.
  add(1, -1, "BATTLE_GENERAL_DIALOG_LOSE", Show::Defeat, Close::Tap, kBlocking, "narrator");
}

void BattleTutorial04::onEndGame(bool won) { setAnalysitcData(won ? "tutorial_30" : "tutorial_31"); }
