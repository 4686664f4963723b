/*
 * Keeps one match in step on two devices: the local player sends its draws, selections and
 * decisions through the context's protocol, and the remote player reads the opponent's and replays
 * them through BattleLogic. Protocol events drive the turn: when both have decided, the active
 * side's cards are confirmed; when both animations are done, a hero hp snapshot is sent and the
 * turn ended; when both have ended, the next turn is readied. Both players subscribe to these
 * events as the match starts and take their context at that moment. The comparisons of snapshots
 * and decisions only report differences, they change nothing in the match.
 */
#include "game/pvp/BattlePlayerOnline.h"

#include <algorithm>
#include <cstdio>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLogic.h"
#include "engine/core/Log.h"
#include "framework/core/cEventDispatcher.h"
#include "framework/services/CrashlyticsUtils.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/PVPOnlineContext.h"
#include "game/pvp/PVPReport.h"
#include "game/pvp/PVPTurnProtocol.h"
#include "model/HeroDef.h"

namespace Event = GameLogicEvent;

namespace {

BattleLogic& rules() { return BattleLogic::Singleton(); }

// Ids 12 and 7 give "[12][7]" when the context offers no card names; an empty list gives an empty
// text.
std::string bracketed(PVPOnlineContext* context, const std::vector<int>& cardIds) {
  std::string text;
  for (int id : cardIds)
    text += "[" + (context && context->cardName ? context->cardName(id) : std::to_string(id)) + "]";
  return text;
}

// A null card gives "-", as a penalty may be logged without one.
std::string cardText(SkillCard* card) { return card ? card->getCardDef()->getName() : std::string("-"); }

// Drops the text without a context or protocol, which is why the remote player's handlers call it
// unchecked.
void logTo(PVPOnlineContext* context, const std::string& text) {
  if (context && context->protocol) context->protocol->optionalLogging(text);
}

// ids and hps run in parallel: entry i of both belongs to the same hero.
struct LivingHeroes {
  std::vector<int> ids, hps;
  std::string text;
};

// Dead heroes are left out, so heroes 101 with 30 hp and 102 with 0 hp give ids {101}, hps {30}
// and the text "[101,30]".
LivingHeroes livingHeroes(const BattlePlayer& player) {
  LivingHeroes heroes;
  for (BattleHero* hero : player.getHeroArray()) {
    if (hero->getHP() <= 0) continue;
    heroes.ids.push_back(hero->getDefId());
    heroes.hps.push_back(hero->getHP());
    // Two ints take at most 11 characters each; with the brackets, the comma and the final zero
    // that is 26.
    char entry[32];
    std::snprintf(entry, sizeof entry, "[%d,%d]", hero->getDefId(), hero->getHP());
    heroes.text += entry;
  }
  return heroes;
}

std::string heroName(int heroId, const BattlePlayer& player) {
  for (BattleHero* hero : player.getHeroArray())
    if (hero->getDefId() == heroId && hero->getHeroDef()) return hero->getHeroDef()->getName();
  return std::to_string(heroId);
}

// Each of `own`'s living heroes against the first living entry of the remote lists with its id.
void compareHeroes(const BattlePlayer& own, const std::vector<int>& remoteIds, const std::vector<int>& remoteHps,
                   const char* whose) {
  for (BattleHero* hero : own.getHeroArray()) {
    if (hero->getHP() <= 0) continue;
    int found = -1;
    // The two lists come from the other device and may differ in length, so the index is held
    // inside both.
    for (std::size_t i = 0; i < remoteIds.size() && i < remoteHps.size(); ++i)
      if (remoteIds[i] == hero->getDefId() && remoteHps[i] > 0) {
        found = static_cast<int>(i);
        break;
      }
    const std::string name = heroName(hero->getDefId(), own);
    // An entry with 0 hp was skipped above, so a hero alive here but dead on the other device is
    // reported as not found, not as an hp difference.
    if (found < 0) {
      pvpReport("[PVP]   - Compare %s Unit Not Found in Remote!! [%s]", whose, name.c_str());
    } else if (remoteHps[static_cast<std::size_t>(found)] != hero->getHP()) {
      pvpReport("[PVP]   - Compare %s Unit's Hp False!! [%s] Local:%d <!=> Remote:%d", whose, name.c_str(),
                hero->getHP(), remoteHps[static_cast<std::size_t>(found)]);
    }
  }
}

}  // namespace

// ---- event subscriptions ----

PVPEventSubscriptions::~PVPEventSubscriptions() = default;

// Without a context or its event dispatcher the reaction is dropped and no hook is stored. The
// reference kept in _hooks makes the hook live as long as these subscriptions.
void PVPEventSubscriptions::add(int eventId, std::function<void()> reaction) {
  PVPOnlineContext* context = PVPOnlineContext::current();
  if (!context || !context->events) return;
  engine::RefPtr<PVPEventHook> hook(engine::makeRef<PVPEventHook>(std::move(reaction)));
  context->events->addEvent(eventId, hook.get(), event_handler(PVPEventHook::fire), true);
  _hooks.push_back(hook);
}

// ---- the local player ----

std::string BattlePlayerOnlineLocal::toString() const { return BattlePlayer::toString() + "(Me)"; }

// Null when no other player is in the rules yet; callers check for it.
BattlePlayer* BattlePlayerOnlineLocal::opponent() const {
  for (BattlePlayer* player : rules().getPlayers())
    if (player != this) return player;
  return nullptr;
}

// Reached from both onStartGameReady and onStartGame, so it returns when events are already held;
// otherwise each reaction would run twice. Copies do not subscribe, since these reactions act on
// the one shared BattleLogic. Without a context nothing is stored, and a later call may still
// succeed.
void BattlePlayerOnlineLocal::subscribe() {
  if (mIsCopy || !mEvents.empty()) return;
  mContext = PVPOnlineContext::current();
  if (!mContext) return;
  auto markSelf = [this](bool connected) {
    return [this, connected] { connected ? rules().reconnected(this) : rules().disconnected(this); };
  };
  // Looks for the side that is not this one: the active player if it is someone else, otherwise
  // the inactive one. If that turns out to be this player, as can happen while no player is
  // active, opponent() searches the whole list.
  auto markOpponent = [this](bool connected) {
    return [this, connected] {
      BattlePlayer* active = rules().getActivePlayer();
      BattlePlayer* other = active && active != this ? active : rules().getInactivePlayer();
      if (other == this) other = opponent();
      if (!other) return;
      connected ? rules().reconnected(other) : rules().disconnected(other);
    };
  };
  mEvents.add(Event::PVPReconnectingError, markSelf(false));
  mEvents.add(Event::PVPSelfDisconnected, markSelf(false));
  mEvents.add(Event::PVPSelfReconnected, markSelf(true));
  mEvents.add(Event::PVPOpponentDisconnected, markOpponent(false));
  mEvents.add(Event::PVPOpponentReconnected, markOpponent(true));
  // The base version is named on purpose: the override in this class sends a decision, and calling
  // it here would send a second one.
  mEvents.add(Event::PVPBothDecisionMade, [this] {
    if (rules().getActivePlayer() == this && !rules().isGameOver()) BattlePlayer::confirmUseCard();
  });
  mEvents.add(Event::PVPBothAnimationCompleted, [this] { snapshotAndEndTurn(); });
  // Only the local player answers this event with nextTurnReady; the remote player merely resets
  // its replay. Doing it in both would ready the next turn twice.
  mEvents.add(Event::PVPBothTurnEnded, [] { rules().nextTurnReady(); });
  mEvents.add(Event::PVPOpponentOptionalResolvedDrawAndThrowCard, [this] { compareResolvedDecision(); });
  mEvents.add(Event::PVPOpponentOptionalUnitHpSnapShot, [this] { compareSnapshot(); });
}

// A missing isRealtimeConnected counts as not connected, while a missing isOpponentConnected
// counts as connected. When this device itself is offline only this side is marked, and the
// opponent's state is not asked for.
void BattlePlayerOnlineLocal::disconnectCheck() {
  if (!mContext) return;
  const bool connected = mContext->isRealtimeConnected && mContext->isRealtimeConnected();
  if (!connected) {
    rules().disconnected(this);
  } else if (mContext->isOpponentConnected && !mContext->isOpponentConnected()) {
    if (BattlePlayer* other = opponent()) rules().disconnected(other);
  }
}

// Subscribes whichever player the call is about, so that PVPBothReady finds its listeners, but
// sends ready only for this one. The random pool goes along with it; at PVPBothReady the remote
// player imports the pool the protocol then holds.
void BattlePlayerOnlineLocal::onStartGameReady(BattlePlayer* player) {
  subscribe();
  if (player != this || !mContext) return;
  mContext->protocol->ready(rules().randomPool().exportPool());
  disconnectCheck();
}

void BattlePlayerOnlineLocal::onStartGame() {
  subscribe();
  mDrawn.clear();
  mSelectedThisTurn.clear();
  BattlePlayer::onStartGame();
}

// Sent only in the opponent's turn: this side has nothing to decide and waits.
void BattlePlayerOnlineLocal::onTurnBegin(BattlePlayer* active) {
  if (!mContext || active == this) return;
  mContext->protocol->decisionWaiting();
  disconnectCheck();
}

// The whole list is sent each time, not just the new card: drawing 5 and then 9 sends {5} and then
// {5, 9}. The receiver remembers how far it has replayed and goes on from there. Draws made in
// simulation are kept out, or the opponent would replay moves that were never played.
void BattlePlayerOnlineLocal::onDrawCard(BattlePlayer* player, SkillCard* card) {
  if (player != this || !mContext || rules().getSimulationEnabled()) return;
  mDrawn.push_back(card->getCardId());
  mContext->protocol->optionalDrawAndThrowCard(mDrawn, {});
  logTo(mContext, "DRAW [" + cardText(card) + "]");
}

void BattlePlayerOnlineLocal::onSelectCard(BattlePlayer* active, SkillCard* card) {
  if (active != this || !mContext || rules().getSimulationEnabled()) return;
  mSelectedThisTurn.push_back(card->getCardId());
  mContext->protocol->optionalDrawAndThrowCard(mDrawn, mSelectedThisTurn);
  logTo(mContext, "SELECT [" + cardText(card) + "]");
}

void BattlePlayerOnlineLocal::onUseNoCardPenelty(BattlePlayer* player, SkillCard* card) {
  if (player == this) engine::log("[PVP] %s uses no card: penalty [%s]", toString().c_str(), cardText(card).c_str());
  BattlePlayer::onUseNoCardPenelty(player, card);
}

// Runs after either side's turn, so each device reports its animations done every turn;
// PVPBothAnimationCompleted then leads to snapshotAndEndTurn.
void BattlePlayerOnlineLocal::onTurnEnd(BattlePlayer*) {
  if (!mContext) return;
  mContext->protocol->animationCompleted();
  disconnectCheck();
}

void BattlePlayerOnlineLocal::onChat(BattlePlayer* player, int lineId) {
  if (player == this && mContext) mContext->protocol->optionalEmotion(lineId);
}

// Only this player's own leaving is sent. The opponent's reaches the rules from the remote
// player's surrender event and must not be echoed as a surrender of this side.
void BattlePlayerOnlineLocal::onLeave(BattlePlayer* player) {
  if (player != this || !mContext) return;
  mContext->protocol->optionalSurrender();
  if (mContext->quit) mContext->quit();
}

void BattlePlayerOnlineLocal::onGameOver(BattlePlayer*) {
  // A turn cut short by the end still tells the other device what was drawn.
  if (rules().getActivePlayer() == this && !mDrawn.empty()) confirmUseCard();
}

void BattlePlayerOnlineLocal::onReconncet(BattlePlayer* player) {
  if (player == this && mContext && mContext->reconnect) mContext->reconnect();
}

// Sends this turn's decision instead of resolving it; the cards are resolved by the base version
// once PVPBothDecisionMade arrives. With nothing selected, a random hand card is thrown as a
// penalty. Draws {5, 9} with no selection and a random pick of 9 send drawn {5, 9}, thrown {9} and
// the penalty flag.
void BattlePlayerOnlineLocal::confirmUseCard() {
  if (!mContext) return;
  const std::string drawnText = bracketed(mContext, mDrawn);
  std::vector<int> thrown = mSelectedThisTurn;
  mPenaltyCard = nullptr;
  if (thrown.empty()) {
    mPenaltyCard = getRandomHandCard();
    if (!mPenaltyCard) return;  // nothing to throw: the turn stays open
    thrown.push_back(mPenaltyCard->getCardId());
  }
  // Kept apart from the lists cleared below, because compareResolvedDecision needs it when the
  // opponent's result comes back later.
  mLastDecision.drawn = mDrawn;
  mLastDecision.selectedCount = static_cast<int>(mSelectedThisTurn.size());
  mLastDecision.thrown = thrown;
  // The flag is what tells the other device a penalty from a choice: one selected card and one
  // penalty card give the same thrown list.
  mContext->protocol->decisionDrawAndThrowCard(mDrawn, thrown, mPenaltyCard != nullptr);
  logTo(mContext, "END TURN DRAW " + drawnText);
  if (mPenaltyCard)
    logTo(mContext, "END TURN PENELTY [" + cardText(mPenaltyCard) + "]");
  else
    logTo(mContext, "END TURN SELECT " + bracketed(mContext, mSelectedThisTurn));
  // Besides preparing the next turn, the empty mDrawn keeps onGameOver from sending the same
  // decision again.
  mDrawn.clear();
  mSelectedThisTurn.clear();
  disconnectCheck();
}

// Describes the field while the turn number is still the current one: the rules move on only at
// PVPBothTurnEnded, which needs the endTurn sent at the end. The snapshot is written from this
// side's view, own heroes first, so the receiver has to read it crosswise. The state hash is
// recorded under the same turn number that was sent.
void BattlePlayerOnlineLocal::snapshotAndEndTurn() {
  if (!mContext) return;
  BattlePlayer* other = opponent();
  const LivingHeroes own = livingHeroes(*this);
  const LivingHeroes theirs = other ? livingHeroes(*other) : LivingHeroes{};
  logTo(mContext, "Self Units:" + own.text);
  logTo(mContext, "Opp Units:" + theirs.text);
  PVPUnitHpSnapShot snapshot{own.ids, own.hps, theirs.ids, theirs.hps, rules().getCurrentTurn(), matchStateHash()};
  mContext->protocol->optionalUnitHpSnapShot(snapshot);
  mContext->protocol->recordOwnStateHash(snapshot.turn, snapshot.stateHash);
  mSentHashes.emplace_back(snapshot.turn, snapshot.stateHash);
  mContext->protocol->endTurn();
  disconnectCheck();
}

void BattlePlayerOnlineLocal::compareSnapshot() {
  BattlePlayer* other = opponent();
  if (!mContext || !other) return;
  pvpReport("Self Units:%s", livingHeroes(*this).text.c_str());
  pvpReport("Opp Units:%s", livingHeroes(*other).text.c_str());
  // Written by the opponent: its "opp" lists are this side's heroes.
  const PVPUnitHpSnapShot remote = mContext->protocol->getLastPVPUnitHpSnapShot();
  if (remote.selfUnitIds.empty() && remote.oppUnitIds.empty()) return;  // none in the room
  compareHeroes(*this, remote.oppUnitIds, remote.oppUnitHps, "Self");
  compareHeroes(*other, remote.selfUnitIds, remote.selfUnitHps, "Opp");
}

// Checks what the opponent's device resolved for this side against the decision sent last. Lists
// are compared in order, so {5, 9} against {9, 5} is reported as a difference.
void BattlePlayerOnlineLocal::compareResolvedDecision() {
  if (!mContext) return;
  const PVPDecision resolved = mContext->protocol->getLastPVPResolvedDecision();
  auto ids = [](const std::vector<int>& list) {
    std::string text;
    for (int id : list) text += "[" + std::to_string(id) + "]";
    return text;
  };
  if (resolved.drawnCardIds != mLastDecision.drawn)
    pvpReport("[PVP]   - Compare Draw Card False!! Local:%s <!=> Remote:%s", ids(mLastDecision.drawn).c_str(),
              ids(resolved.drawnCardIds).c_str());
  // A penalty card is not compared by id here; for a turn without selections the next check only
  // asks that the other device also saw a penalty.
  if (mLastDecision.selectedCount > 0 && resolved.threwCardIds != mLastDecision.thrown)
    pvpReport("[PVP]   - Compare Select Card False!!");
  if (mLastDecision.selectedCount == 0 && !mLastDecision.thrown.empty() && !resolved.isPenelty)
    pvpReport("[PVP]   - Compare Penelty False!!");
}

// ---- the remote player ----

std::string BattlePlayerOnlineRemote::toString() const { return "Player-" + std::to_string(mId) + "(Op)"; }

void BattlePlayerOnlineRemote::subscribe() {
  if (mIsCopy || !mEvents.empty()) return;
  mContext = PVPOnlineContext::current();
  if (!mContext) return;
  // The pool is imported before confirmStartGameReady, as the start of the match must already use
  // the random values shared by both devices.
  mEvents.add(Event::PVPBothReady, [this] {
    rules().randomPool().import(mContext->protocol->getRandomPool());
    resetReplay();
    rules().confirmStartGameReady(this);
  });
  // The flag is set before replay() because selectCardLoop confirms the turn only when it finds it
  // set.
  mEvents.add(Event::PVPBothDecisionMade, [this] {
    if (rules().getActivePlayer() != this) return;
    mBothDecided = true;
    replay();
  });
  // Moves shown before the decision is final are replayed at once; mBothDecided stays false, so
  // they cannot end the turn.
  mEvents.add(Event::PVPOpponentOptionalDrawnAndThrewCard, [this] {
    if (rules().getActivePlayer() == this) replay();
  });
  // The next turn's lists start from their first card again, so the positions reached in this turn
  // must not carry over.
  mEvents.add(Event::PVPBothTurnEnded, [this] {
    engine::log("[PVP] %s turn ended", toString().c_str());
    resetReplay();
  });
  mEvents.add(Event::PVPOpponentOptionalEmotion,
              [this] { rules().chat(this, mContext->protocol->getPVPEmotionContentId()); });
  mEvents.add(Event::PVPOpponentOptionalSurrender, [this] { rules().leave(this); });
}

// An index of -1 means nothing replayed yet, so index + 1 is always the next entry to handle.
// mGaveUp is left as it is: a new turn does not bring back an opponent whose moves were given up
// on.
void BattlePlayerOnlineRemote::resetReplay() {
  mLastDrawIndex = -1;
  mLastSelectedIndex = -1;
  mBothDecided = false;
  mRefusedReplays = 0;
}

void BattlePlayerOnlineRemote::onStartGameReady(BattlePlayer*) { subscribe(); }

void BattlePlayerOnlineRemote::onStartGame() {
  subscribe();
  mDrawn.clear();
  BattlePlayer::onStartGame();
}

// A move that arrived while this device still opened the turn waited for it: it plays now.
void BattlePlayerOnlineRemote::onTurnBegin(BattlePlayer* active) {
  if (active == this) replay();
}

void BattlePlayerOnlineRemote::onDrawCard(BattlePlayer* player, SkillCard* card) {
  if (player != this || rules().getSimulationEnabled()) return;
  mDrawn.push_back(card->getCardId());
  logTo(mContext, "DRAW [" + cardText(card) + "]");
}

void BattlePlayerOnlineRemote::onSelectCard(BattlePlayer* active, SkillCard* card) {
  if (active != this || rules().getSimulationEnabled()) return;
  logTo(mContext, "SELECT [" + cardText(card) + "]");
}

void BattlePlayerOnlineRemote::onUseNoCardPenelty(BattlePlayer* player, SkillCard* card) {
  if (player == this) engine::log("[PVP] %s uses no card: penalty [%s]", toString().c_str(), cardText(card).c_str());
  BattlePlayer::onUseNoCardPenelty(player, card);
}

// Returns the card the opponent's device picked at random instead of picking one here, since two
// separate picks could throw different cards.
SkillCard* BattlePlayerOnlineRemote::getPeneltyHandCard() {
  if (!mContext) return nullptr;
  // Only a decision that was a penalty names the penalty card: a turn whose selected cards
  // were all refused in resolution has none on the opponent's device either.
  if (!mContext->protocol->getLastPVPIsPenelty()) return nullptr;
  const std::vector<int> thrown = mContext->protocol->getLastPVPThrewCard();
  return thrown.empty() ? nullptr : findHandCardById(thrown.front(), false);
}

// Safe to call again at any event or retry: it goes on after the last draw and selection the rules
// accepted. Draws come first, because a selected card may be one drawn in this same turn.
void BattlePlayerOnlineRemote::replay() {
  if (!mContext || rules().isGameOver() || mGaveUp) return;
  // Only in its own turn, until that turn's end is confirmed: a retry or a late optional
  // move would otherwise pick from the other side's hand (the rules select for the active
  // player) or select a card after the end, which no list then holds.
  if (rules().getActivePlayer() != this || rules().getEndTurnConfirmed()) return;
  // Out of the room (the connection lost, not yet back in) its properties read empty: the
  // opponent's decision would look like no cards at all and end its turn short, and the two
  // devices would play on from different fields. The replay waits until the room is back.
  if (mContext->isOpponentConnected && !mContext->isOpponentConnected()) {
    scheduleRetry();
    return;
  }
  const std::vector<int> drawn = mContext->protocol->getLastPVPDrawnCard();
  // With {5, 9, 7} received and mLastDrawIndex 0, card 5 is done and the loop starts at 9.
  for (int i = mLastDrawIndex + 1; i < static_cast<int>(drawn.size()); ++i) {
    const int cardId = drawn[static_cast<std::size_t>(i)];
    int heroIndex = -1;
    // The message carries card ids only, while drawCardEx needs a hero, so the first hero with the
    // card in one of its slots is taken.
    for (int h = 0; h < getHeroCount() && heroIndex < 0; ++h) {
      const HeroDef* definition = getHero(h)->getHeroDef();
      for (int slot = 0; definition && slot < kHeroCardSlotCount; ++slot)
        if (definition->getCard(slot) && definition->getCard(slot)->getCardId() == cardId) heroIndex = h;
    }
    // Stops at the first draw refused, so later cards are not drawn out of order; the index stays
    // put and the next replay tries the same card again.
    if (heroIndex < 0 || rules().drawCardEx(this, heroIndex, cardId, false, true) != DrawResult::Ok) break;
    mLastDrawIndex = i;
  }
  selectCardLoop();
}

// Selects at most one card per call and relies on scheduleRetry to come back for the rest. For
// thrown {4, 8} the first call selects 4 and, still behind, schedules a retry; a later one selects
// 8 once the rules are calm, and then nothing is left to catch up on.
void BattlePlayerOnlineRemote::selectCardLoop() {
  if (!mContext || rules().isGameOver() || mGaveUp) return;
  // A penalty turn has no selections to replay; confirmUseCard finds the card through
  // getPeneltyHandCard.
  if (mContext->protocol->getLastPVPIsPenelty()) {
    if (mBothDecided) {
      mBothDecided = false;
      confirmUseCard();
    }
    return;
  }
  const std::vector<int> thrown = mContext->protocol->getLastPVPThrewCard();
  // One card at a time, each once the one before has resolved, as its player chose them: a
  // card chosen while another is still resolving could see a different field.
  bool refused = false;
  const int next = mLastSelectedIndex + 1;
  // Only once the turn has begun here: a fast opponent's choice can arrive while this device
  // still opens the turn, and a card taken from the hand then would make the rules find, at
  // the turn's begin, an opponent without cards and end the match on this device alone.
  const bool turnBegun = rules().getCurrentPhase() == BattlePhase::ActionTime;
  if (next < static_cast<int>(thrown.size()) && turnBegun && rulesAreCalm()) {
    if (rules().selectCard(thrown[static_cast<std::size_t>(next)]) == SelectResult::Ok)
      mLastSelectedIndex = next;
    else
      refused = true;
  }
  const std::vector<int> drawn = mContext->protocol->getLastPVPDrawnCard();
  // Missing selections count at once, missing draws only after both have decided: before that, the
  // next optional move triggers a replay anyway.
  const bool behind = mLastSelectedIndex + 1 < static_cast<int>(thrown.size()) ||
                      (mBothDecided && mLastDrawIndex + 1 < static_cast<int>(drawn.size()));
  if (behind) {
    // Counts selections refused in a row. A pass that only waited, for the turn to begin or for a
    // card to resolve, sets it back to 0, so slow animations do not add up to a disconnect.
    mRefusedReplays = refused ? mRefusedReplays + 1 : 0;
    if (mRefusedReplays >= kMaxRefusedReplays) {
      // The local rules keep refusing what the opponent says it did.
      pvpReport("[PVP] %s: the opponent's move was refused %d times, disconnected", toString().c_str(),
                mRefusedReplays);
      // Stops all further replays, so the opponent's later messages cannot move a side the rules
      // now treat as disconnected.
      mGaveUp = true;
      rules().disconnected(this);
      return;
    }
    scheduleRetry();
    return;
  }
  if (!mBothDecided) return;
  if (!rulesAreCalm()) {
    scheduleRetry();  // the turn is confirmed once its last card has resolved
    return;
  }
  // Cleared before the call, so a replay set off from inside confirmUseCard cannot confirm the
  // turn a second time.
  mBothDecided = false;
  confirmUseCard();
}

// True when no task is queued, no card is selected and nothing waits to resolve; the next card
// then sees the field its player saw.
bool BattlePlayerOnlineRemote::rulesAreCalm() const {
  const BattleLogic& r = rules();
  return r.getTaskCount() == 0 && r.selectedCards().empty() && r.getResolveQueue().empty();
}

// Keeps at most one retry pending, however many events ask for one. Callers have checked mContext.
// Without a runLater no retry is made, and the replay goes on at the next event.
void BattlePlayerOnlineRemote::scheduleRetry() {
  if (mRetryScheduled || !mContext->runLater) return;
  mRetryScheduled = true;
  // The callback may run after this player is gone, so it tests this weak reference before
  // touching any member.
  std::weak_ptr<bool> alive = mAlive;
  mContext->runLater(kReplayRetrySeconds, [this, alive] {
    if (alive.expired()) return;
    // Reset before replay(), which may need to schedule the next retry itself.
    mRetryScheduled = false;
    replay();  // draws refused earlier are tried again with the selections
  });
}

// Applies the turn first, then tells the opponent what was accepted here, which its own
// compareResolvedDecision checks against what it sent.
void BattlePlayerOnlineRemote::confirmUseCard() {
  BattlePlayer::confirmUseCard();
  if (rules().isGameOver() || !mContext) return;
  // The draws the rules accepted for the opponent's decision (their tasks may still be queued).
  const std::vector<int> decided = mContext->protocol->getLastPVPDrawnCard();
  // Takes the draws up to the last accepted one: with {5, 9, 7} and index 1 that is {5, 9}, with
  // index -1 nothing. The minimum keeps the end inside the list should it now be shorter than what
  // was replayed.
  const std::vector<int> drawn(decided.begin(),
                               decided.begin() + std::min<std::ptrdiff_t>(mLastDrawIndex + 1, std::ssize(decided)));
  logTo(mContext, "END TURN DRAW " + bracketed(mContext, drawn));
  const std::vector<int> thrown = mContext->protocol->getLastPVPThrewCard();
  std::vector<int> resolved;
  SkillCard* penalty = nullptr;
  if (mLastSelectedIndex < 0 || thrown.empty()) {
    penalty = getPeneltyHandCard();
    if (penalty) {
      resolved.push_back(penalty->getCardId());
      logTo(mContext, "END TURN PENELTY [" + cardText(penalty) + "]");
    }
  } else {
    // selectCardLoop confirms a turn with selections only after each thrown card was accepted, so
    // the full list is what was resolved.
    resolved = thrown;
    logTo(mContext, "END TURN SELECT " + bracketed(mContext, thrown));
  }
  mContext->protocol->optionalResolvedDrawAndThrow(drawn, resolved, penalty != nullptr);
  mDrawn.clear();
}

// ---- registration and the match hash ----

void registerOnlineBattlePlayers() {
  // The factory can build the two online players only after this has run, so it must come before
  // the first online match is set up.
  BattlePlayerFactory::registerType(PlayerType::OnlineLocal,
                                    [] { return std::unique_ptr<BattlePlayer>(new BattlePlayerOnlineLocal()); });
  BattlePlayerFactory::registerType(PlayerType::OnlineRemote,
                                    [] { return std::unique_ptr<BattlePlayer>(new BattlePlayerOnlineRemote()); });
}

// Condenses the match into a text that is equal on both devices while their fields agree. Each
// value is xored in and the result multiplied, so the order counts as well as the values: adding,
// dropping or moving a field changes the hash, and both devices must run the same sequence.
std::string matchStateHash() {
  BattleLogic& logic = rules();
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint64_t>(logic.getCurrentTurn()));
  mix(static_cast<std::uint64_t>(logic.getBaseMana()));
  std::vector<BattlePlayer*> sides = logic.getPlayers();
  BattlePlayer* starting = logic.getStartingPlayer();
  // Each device may list the players in its own order, so the starting player is put first on
  // both. The list is a copy; the order in the rules stays untouched.
  std::stable_partition(sides.begin(), sides.end(), [starting](BattlePlayer* p) { return p == starting; });
  for (BattlePlayer* side : sides) {
    mix(static_cast<std::uint64_t>(side->getManaUsed()));
    mix(static_cast<std::uint64_t>(side->getManaBoost()));
    mix(static_cast<std::uint64_t>(side->getDeadHeroCount()));
    mix(static_cast<std::uint64_t>(side->getHandCardCount()));
    mix(static_cast<std::uint64_t>(side->getUsedCardCount()));
    // Cards are mixed in hand order, so the same cards held in a different order give another
    // hash.
    for (SkillCard* card : side->getHandCards()) mix(static_cast<std::uint64_t>(card->getCardId()));
    for (BattleHero* unit : side->getHeroArray()) {
      mix(static_cast<std::uint64_t>(unit->getDefId()));
      mix(static_cast<std::uint64_t>(unit->getHP()));
      mix(static_cast<std::uint64_t>(unit->getMaxHP()));
      mix(static_cast<std::uint64_t>(unit->getAvailableCardCount()));
    }
  }
  char text[20];
  // Padding with zeros to 16 digits keeps the length fixed; with the final zero that takes 17 of
  // the 20 characters.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
