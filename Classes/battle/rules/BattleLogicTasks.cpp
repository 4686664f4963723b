// Draws, selections, uses and the end-turn confirmation: the players' moves and the task
// queue through which they reach the rules.

#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleViewCallBacks.h"
#include "battle/units/StatusEffect.h"

namespace {
constexpr int kDrawCardReadyState = 3;
constexpr int kUseCardReadyState = 4;

// A change of the side's selection, told to the cards whose rules follow it (most ignore it).
void tellSelectionChanged(const BattlePlayer& side) {
  for (SkillCard* card : side.getCards())
    if (card->watchesSelection()) card->onSelectionChanged();
}
}  // namespace

// With lock false no guard is taken, so the caller must already have made the push safe.
void BattleLogic::appendTask(const BattleLogicTask& task, bool lock) {
  if (lock) {
    Lock guard(*this);
    mTasks.push_back(task);
  } else {
    mTasks.push_back(task);
  }
}

// Takes the card from the hero's deck at once and leaves the move into the hand to runDrawTask,
// now or through the queue. The refusals come before the pending count changes. On turn 0 either
// player may draw.
int BattleLogic::drawCard(BattlePlayer* player, int unitIndex, bool queued, bool lock) {
  if (!player) return DrawResult::NoHero;
  if (mCurrentTurn > 0 && player != mActivePlayer) {
    BLOG("Error: Attempt to draw card on opponent turn!");
    return DrawResult::NotYourTurn;
  }
  if (player->getDrawCardPending() <= 0) {
    BLOG("Warning: Attempt to draw too much card.");
    return DrawResult::NoDrawPending;
  }
  BattleHero* hero = player->getHero(unitIndex);
  if (!hero || hero->isDead()) {
    BLOG("Error: Attempt to draw card from Dead hero.");
    return DrawResult::NoHero;
  }
  SkillCard* card = hero->drawCard();
  if (!card) {
    BLOG("Warning: No more card to draw.");
    return DrawResult::DeckEmpty;
  }
  BLOG("[Battle] %s DRAW card %20s from %s", player->toString().c_str(), card->toString().c_str(),
       hero->toString().c_str());
  // Lowered when the draw is accepted, not when its task runs. With 2 draws pending, a third quick
  // call gets NoDrawPending even while the first two still wait in the queue.
  player->setDrawCardPending(player->getDrawCardPending() - 1);
  const BattleLogicTask task{BattleLogicTaskId::DrawCard, card, player, unitIndex};
  if (queued)
    appendTask(task, lock);
  else
    runDrawTask(task);
  return DrawResult::Ok;
}

// Draws a particular card by id. skipChecks lifts the turn and pending tests, but a missing
// player, a missing or dead hero and an unavailable card are still refused.
int BattleLogic::drawCardEx(BattlePlayer* player, int unitIndex, int cardId, bool skipChecks, bool queued) {
  if (!player) return DrawResult::NoHero;
  if (!skipChecks) {
    // Only a warning; the draw goes ahead.
    if (player->getType() != PlayerType::OnlineRemote && cardId >= 0)
      BLOG("[Battle] Warning: only Remote Player should specify which card to draw!");
    // Looser than the test in drawCard: with two players, the side not on turn is refused from
    // turn 3 on, not from turn 1.
    if (mCurrentTurn > getPlayerCount() && player != mActivePlayer) {
      BLOG("[Battle] Error: Draw-card failed. Not-Your-Turn!");
      return DrawResult::NotYourTurn;
    }
    if (player->getDrawCardPending() <= 0) {
      BLOG("[Battle] Note: Draw-card skipped. Draw too much.");
      return DrawResult::NoDrawPending;
    }
  }
  BattleHero* hero = player->getHero(unitIndex);
  if (!hero || hero->isDead()) {
    BLOG("[Battle] Error: Draw-card(%d) failed. Hero is dead or non-exist.", cardId);
    return DrawResult::NoHero;
  }
  SkillCard* card = hero->drawCard(cardId);
  if (!card) {
    BLOG("[Battle] Error: Draw-card(%d) failed. No such card in deck.", cardId);
    return DrawResult::DeckEmpty;
  }
  // Held at 0 because skipChecks allows a draw with none pending; a count of -1 would fail the
  // test for 0 in runDrawTask that announces the player is ready.
  player->setDrawCardPending(std::max(0, player->getDrawCardPending() - 1));
  const BattleLogicTask task{BattleLogicTaskId::DrawCard, card, player, unitIndex};
  if (queued)
    appendTask(task, true);
  else
    runDrawTask(task);
  return DrawResult::Ok;
}

void BattleLogic::runDrawTask(const BattleLogicTask& task) {
  BLOG("\n[Battle] Task : Draw Card");
  SkillCard* card = task.card;
  BattlePlayer* player = task.player;
  card->setLocation(CardLocation::Hand);
  card->setBirthTurn(mCurrentTurn);
  card->onLocationChanged();
  card->evaluateStat();
  player->addHandCard(card);
  notify([&](BattleEventListener* l) { l->onDrawCard(player, card); });
  // Draws made in a simulation, or before startReplayStep has opened a step, stay out of the
  // replay.
  if (!getSimulationEnabled() && mHasCurrentReplayStep) mCurrentReplayStep.draws.push_back(card->getCardId());
  // The opening turns, one per player, make no announcement: with two players the first can come
  // on turn 3.
  if (player->getDrawCardPending() == 0 && player == mActivePlayer && mCurrentTurn > getPlayerCount())
    notify([player](BattleEventListener* l) { l->onUseCardReady(player); });
}

int BattleLogic::selectCard(int cardId) {
  if (!mActivePlayer) return SelectResult::NotActive;
  return mActivePlayer->selectCard(cardId);
}

// Checks whether the active player may play the card now and returns the first reason against it.
// On success the card is only marked as Selecting; runSelectTask spends the mana and takes it out
// of the hand.
int BattleLogic::selectCard(SkillCard* card) {
  if (!card) return SelectResult::NotInHand;
  // Such a card may be chosen only when nothing is resolving, selected or waiting as a task and
  // the scene is idle.
  if (card->getCardDef()->getRequireSafeSelect() &&
      (!mResolveQueue.empty() || !mSelectedCards.empty() || !mTasks.empty() ||
       !BattleViewCallBacks::Singleton().sceneIsIdle()))
    return SelectResult::Busy;
  BattleHero* owner = card->getOwner();
  // The active player is tested as well, because two null pointers would compare equal and let the
  // card through.
  if (!owner || owner->getOwner() != mActivePlayer || !mActivePlayer) return SelectResult::NotActive;
  if (owner->isDead()) return SelectResult::OwnerDead;
  if (mActivePlayer->getDrawCardPending() > 0) return SelectResult::DrawPending;
  if (card->getLocation() != CardLocation::Hand) return SelectResult::NotHandCard;
  if (card->isDisabled()) return SelectResult::Disabled;
  if (!mPreviewEnabled) {
    // Mana reserved by selections whose task has not run yet counts as spent, so two
    // quick selections cannot overspend.
    int reserved = 0;
    for (SkillCard* held : mActivePlayer->getHandCards())
      if (held->getLocation() == CardLocation::Selecting) reserved += held->getManaCost();
    // With 5 mana, none used and a 3-cost card still Selecting, 2 remain, so a second 3-cost card
    // is refused. Preview mode skips this check.
    const int remaining = getCurrentMana() - mActivePlayer->getManaUsed() - reserved;
    if (remaining < card->getManaCost()) return SelectResult::NoMana;
    BLOG("[Battle]    Mana before select = %d, Mana-Cost = %d ", remaining, card->getManaCost());
  }
  if (owner->hasStatus(StatusEffectType::SingleCardPerTurn) && owner->getCurrentTurnUsedCardCount() >= 1)
    return SelectResult::OneCardPerTurn;
  // This mark does two jobs: the card no longer passes the Hand test, so it cannot be selected
  // twice, and its cost counts as reserved until the task runs.
  card->setLocation(CardLocation::Selecting);
  card->beforeSelection();
  // Counted at selection rather than at use, so a second quick choice already meets the one-card
  // limit above.
  owner->setCurrentTurnUsedCardCount(owner->getCurrentTurnUsedCardCount() + 1);
  if (!getSimulationEnabled()) {
    appendTask({BattleLogicTaskId::SelectCard, card, mActivePlayer, -1}, true);
  } else {
    Lock lock(*this);
    // In a simulation this call also uses the card and, unless a drain is already under way,
    // resolves it before selectCard returns.
    runSelectTask(card);
  }
  return SelectResult::Ok;
}

void BattleLogic::runSelectTask(SkillCard* card) {
  BattlePlayer* active = mActivePlayer;
  BLOG("\n[Battle] Task: %s # Select Card - %s", active->toString().c_str(), card->toString().c_str());
  notify([&](BattleEventListener* l) { l->onPreSelectCard(active, card); });
  card->setSelectOrder(mSelectedCardCount++);
  mSelectedCards.push_back(card);
  // The reserved cost becomes spent mana here. For a hand card the location then changes from
  // Selecting to Selected, so the cost is not counted twice.
  active->setManaUsed(active->getManaUsed() + card->getManaCost());
  if (card->getLocation() != CardLocation::AutoCast) {
    // Remembers how many cards had been resolved and used when this one was selected;
    // recordReplayUse looks the pair up by card when it is used.
    if (!getSimulationEnabled()) mSelectMoments.push_back({card, {getResolvedCardCount(), mUsedCardCount.get()}});
    card->setLocation(CardLocation::Selected);
    card->onLocationChanged();
    active->removeHandCard(card);
    active->usedCardList().push_back(card);
  }
  notify([&](BattleEventListener* l) { l->onSelectCard(active, card); });
  // useNextCard takes the oldest selection, which is this card only if no other was waiting.
  if (getSimulationEnabled()) useNextCard();
}

// Takes a selected card back into the hand. Returns 0 on success, 1 if the card is not the active
// player's, 3 if it is not selected and 4 while draws are pending.
int BattleLogic::unselectCard(SkillCard* card) {
  BattlePlayer* active = mActivePlayer;
  if (!card || !active || !card->getOwner() || card->getOwner()->getOwner() != active) return 1;
  if (active->getDrawCardPending() > 0) return 4;
  // A card still marked Selecting is refused as well: its task has not run, so there is no spent
  // mana or list entry to undo yet.
  if (card->getLocation() != CardLocation::Selected) return 3;
  BLOG("[Battle]: %s Un-SELECT %s", active->toString().c_str(), card->toString().c_str());
  mSelectedCards.remove(card);
  active->setManaUsed(active->getManaUsed() - card->getManaCost());
  card->setLocation(CardLocation::Hand);
  card->onLocationChanged();
  active->usedCardList().remove(card);
  active->addHandCard(card);
  tellSelectionChanged(*active);
  notify([&](BattleEventListener* l) { l->onUnselectCard(active, card); });
  return 0;
}

// Moves a selected or auto-cast card into the resolve queue. Live play resolves it later through
// checkResolveTask; a simulation starts on the queue at once.
int BattleLogic::useCard(SkillCard* card) {
  BattlePlayer* active = mActivePlayer;
  if (!card || !active) return UseResult::NotSelected;
  const bool autoCast = card->getLocation() == CardLocation::AutoCast;
  auto refuse = [&](int code) {
    mSelectedCards.remove(card);
    if (autoCast) {
      card->setLocation(CardLocation::Deck);
      return code;
    }
    // Back into the hand, list included, with its mana and its selection given back:
    // a refused card must not vanish, and it was never played.
    active->setManaUsed(std::max(0, active->getManaUsed() - card->getManaCost()));
    active->usedCardList().remove(card);
    card->setSelectOrder(-1);
    forgetSelection(card);
    mSelectedCardCount = std::max(0, mSelectedCardCount - 1);
    card->setLocation(CardLocation::Hand);
    card->onLocationChanged();
    active->returnHandCard(card);
    return code;
  };
  if (card->isDisabled()) {
    BLOG("Warning: disabled card!");
    return refuse(UseResult::Disabled);
  }
  if (!card->getOwner() || card->getOwner()->isDead()) {
    BLOG("Warning: Card owner is dead!");
    return refuse(UseResult::OwnerDead);
  }
  // Unlike the refusals above, this return and the next change nothing. The card stays selected,
  // which useNextCard relies on to try it again after the draws.
  if (active->getDrawCardPending() > 0) {
    BLOG("Error: need draw card!");
    return UseResult::DrawPending;
  }
  if (card->getLocation() != CardLocation::Selected && !autoCast) {
    BLOG("Error: not hand card!");
    return UseResult::NotSelected;
  }
  BLOG("[Battle][%6.2f] %s # USE %s", mElapsed, active->toString().c_str(), card->toString().c_str());
  mSelectedCards.remove(card);
  // Auto-cast cards are neither counted as used nor written to the replay.
  if (!autoCast) {
    ++mUsedCardCount;
    recordReplayUse(card);
  }
  tellSelectionChanged(*active);
  notify([&](BattleEventListener* l) { l->onUseCard(active, card); });
  mResolveQueue.push_back(card);
  if (getSimulationEnabled()) resolveQueueInSimulation();
  return UseResult::Ok;
}

int BattleLogic::useNextCard() {
  if (mSelectedCards.empty()) return UseResult::NothingSelected;
  SkillCard* card = mSelectedCards.front();
  const int result = useCard(card);
  if (result == UseResult::DrawPending) return result;  // stays first; used once the draws are made
  // useCard has already removed the card on success or refusal, and removing it again does no
  // harm. After NotSelected it is still in the list and would block the selections behind it.
  mSelectedCards.remove(card);
  return result;
}

// Confirms the end of the turn once: later calls return at the first test. Refused while draws are
// pending, and the player may then confirm again.
void BattleLogic::useCardComplete() {
  if (mEndTurnConfirmed) return;
  if (mActivePlayer && mActivePlayer->getDrawCardPending() > 0) {
    BLOG("Warning: useCardComplete() called while DrawCardPending > 0");
    return;
  }
  // Set before the task is queued, so a second call cannot queue another confirmation while the
  // first one waits.
  mEndTurnConfirmed = true;
  mPhase = BattlePhase::ActionComplete;
  BLOG("[Battle] %s # Confirm End-Turn! ", mActivePlayer ? mActivePlayer->toString().c_str() : "-");
  if (getSimulationEnabled()) {
    Lock lock(*this);
    runConfirmEndTurn();
  } else {
    appendTask({BattleLogicTaskId::ConfirmEndTurn, nullptr, mActivePlayer, -1}, true);
  }
}

void BattleLogic::runConfirmEndTurn() {
  BLOG("[Battle] Task : End-Turn");
  BLOG("[Battle]:     Selected=%d, ResolveQueue=%d", static_cast<int>(mSelectedCards.size()),
       static_cast<int>(mResolveQueue.size()));
  BattlePlayer* active = mActivePlayer;
  // Asked first so that the text is not built when no one wants it.
  if (wantsLog()) log(active->toString() + " CONFIRM END TURN");
  // The turn is wound up here only if no card is selected or waiting to resolve. Listeners are
  // told of the confirmation either way.
  if (mSelectedCards.empty() && mResolveQueue.empty() && !mEndTurnComplete) preEndTurn();
  notify([active](BattleEventListener* l) { l->onConfirmEndTurn(active); });
}

// Runs waiting tasks strictly in order. A task the scene is not ready for stops the loop and holds
// back those behind it, so a selection cannot overtake a draw.
void BattleLogic::doTask() {
  while (!mTasks.empty() && !mSkipTaskHandling) {
    const BattleLogicTask task = mTasks.front();
    if (!getSimulationEnabled()) {
      const int state = getSceneState();
      // In state 4 a selection or an end-turn confirmation may run, but a draw at the front waits
      // for state 3. The state is read again for each task, as the one before may have changed it.
      // Simulations skip the test.
      const bool allowed = task.kind == BattleLogicTaskId::DrawCard     ? state == kDrawCardReadyState
                           : task.kind == BattleLogicTaskId::SelectCard ? state == kUseCardReadyState
                                                                        : state != kDrawCardReadyState;
      if (!allowed) break;
    }
    // Removed before it runs, so code reached from the task that looks at the queue does not find
    // it still there. That is why the loop works on a copy.
    mTasks.pop_front();
    runTask(task);
  }
}

void BattleLogic::runTask(const BattleLogicTask& task) {
  switch (task.kind) {
    case BattleLogicTaskId::DrawCard:
      runDrawTask(task);
      break;
    case BattleLogicTaskId::SelectCard:
      runSelectTask(task.card);
      break;
    case BattleLogicTaskId::ConfirmEndTurn:
      runConfirmEndTurn();
      break;
    default:
      BLOG("[Battle] Unexpected Task Id(%d).", task.kind);
      break;
  }
}

// Adds a used card to the turn's replay step and saves at once, so the stored replay is current
// after each use.
void BattleLogic::recordReplayUse(SkillCard* card) {
  if (getSimulationEnabled() || !mHasCurrentReplayStep) return;
  ReplayStep::Moment moment;
  for (auto it = mSelectMoments.begin(); it != mSelectMoments.end(); ++it) {
    if (it->first != card) continue;
    moment = it->second;
    // Dropped once used, so that if the same card is selected again later its new moment is found
    // and not this one.
    mSelectMoments.erase(it);
    break;
  }
  mCurrentReplayStep.uses.push_back(card->getCardId());
  // Pushed even if no moment was found, with the default one, so that uses and useMoments keep the
  // same length and match by index.
  mCurrentReplayStep.useMoments.push_back(moment);
  appendCurrentReplayStep();
  saveReplayData();
}

void BattleLogic::startReplayStep() {
  // A fresh step whose lists keep the room of the last turn's.
  mCurrentReplayStep.turnId = mCurrentTurn;
  mCurrentReplayStep.draws.clear();
  mCurrentReplayStep.uses.clear();
  mCurrentReplayStep.useMoments.clear();
  // Read from a default-built step, so the starting value is defined only in ReplayStep.
  mCurrentReplayStep.penaltyCardId = ReplayStep{}.penaltyCardId;
  mHasCurrentReplayStep = true;
}

// Keeps one entry per turn: the first use in a turn adds an entry and later uses overwrite it. Two
// uses in turn 5 leave a single step for that turn.
void BattleLogic::appendCurrentReplayStep() {
  if (mReplaySteps.empty() || mReplaySteps.back().turnId != mCurrentReplayStep.turnId) {
    if (!mSpareReplaySteps.empty()) {
      // A spare may still hold an old turn's data. The assignment at the end replaces all of it
      // and can reuse the room in its lists.
      mReplaySteps.push_back(std::move(mSpareReplaySteps.back()));
      mSpareReplaySteps.pop_back();
    } else {
      // Room for a turn's usual draws and uses, so copying the step again after each use
      // of the turn seldom allocates.
      constexpr std::size_t kRoom = 8;
      ReplayStep& step = mReplaySteps.emplace_back();
      // Room for at least 8, or more if the step already has more: 3 draws reserve 8, 11 draws
      // reserve 11.
      step.draws.reserve(std::max(kRoom, mCurrentReplayStep.draws.size()));
      step.uses.reserve(std::max(kRoom, mCurrentReplayStep.uses.size()));
      step.useMoments.reserve(std::max(kRoom, mCurrentReplayStep.useMoments.size()));
    }
  }
  // Copied, not moved, because mCurrentReplayStep goes on collecting for the rest of the turn.
  mReplaySteps.back() = mCurrentReplayStep;
}
