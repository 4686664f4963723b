/*
 * Runs a battle as a phase machine. Each update runs the queued tasks, then either checks for a
 * card to resolve or, once the turn has been handed over, starts the other side's. The driver
 * opens the action phase with turnBeginReady, closes it with endTurn when everything queued has
 * drained, and hands over with nextTurnReady. Simulated turns take the same paths but leave the
 * phase alone at their end and keep out of the log and the replay. One mutex, with its owner's
 * thread id beside it, serves the three lock classes, so a nested call can tell that its own
 * thread already holds it.
 */
#include "battle/rules/BattleLogic.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "battle/cards/SkillCard.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleEventListener.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleSnapshot.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/SmallCopy.h"

namespace {
constexpr int kPoolSize = 100;
constexpr int kMaxMana = 10;
constexpr int kMaxHandAfterDraws = 8;
constexpr int kDrawsPerTurn = 3;
}  // namespace

const char* BattlePhase_ToString(BattlePhase phase) {
  switch (phase) {
    case BattlePhase::Uninitialized:
      return "Uninitialized";
    case BattlePhase::Initializing:
      return "Initializing";
    case BattlePhase::PreTurnBegin:
      return "PreTurnBegin";
    case BattlePhase::ActionTime:
      return "ActionTime";
    case BattlePhase::ActionComplete:
      return "ActionComplete";
    case BattlePhase::TurnEnd:
      return "TurnEnd";
    case BattlePhase::NextTurnReady:
      return "NextTurnReady";
    case BattlePhase::SystemBusy:
      return "SystemBusy";
    case BattlePhase::GameOver:
      return "GameOver";
  }
  return "not_set";
}

BattleLogic& BattleLogic::Singleton() {
  static BattleLogic* logic = new BattleLogic();  // never destroyed: workers may outlive statics
  return *logic;
}

BattleLogic::BattleLogic() : mDefaultClock(std::make_unique<RealBattleClock>()) {
  mClock = mDefaultClock.get();
  mRandomPool.setGenerator(&mRandom);
}

BattleLogic::~BattleLogic() = default;

// Null brings back the built-in real clock. A clock passed in is not owned here, so it must
// outlive its use by the rules.
void BattleLogic::setClock(BattleClock* clock) { mClock = clock ? clock : mDefaultClock.get(); }
BattleClock& BattleLogic::clock() { return *mClock; }
void BattleLogic::seedRandom(std::uint64_t seed) { mRandom.seed48(seed); }

void BattleLogic::log(const std::string& text) {
  if (mOptionalLog && !getSimulationEnabled()) mOptionalLog(text);
}

// ---- Mutex

BattleLogic::Lock::Lock(BattleLogic& logic) : mLogic(logic) {
  // Only this thread ever stores its own id as owner, so a match proves that it holds the mutex
  // already, and locking a std::mutex twice is undefined. Any other value, even one just out of
  // date, leads to the ordinary lock below.
  if (logic.mMutexOwner.load() == std::this_thread::get_id()) {
    if (logic.mHeldForMove) return;  // inside a player's move (MoveLock)
    // A listener called back into the rules from inside a task run.
    assert(!"battle rules mutex re-entered from a listener callback");
    BLOG("[Battle] Error: rules mutex re-entered; a listener must defer its moves.");
    // mOwns stays false, so the outer holder alone releases the mutex.
    return;
  }
  logic.mMutex.lock();
  logic.mMutexOwner.store(std::this_thread::get_id());
  mOwns = true;
}

BattleLogic::Lock::~Lock() {
  if (!mOwns) return;
  // Cleared before the unlock: afterwards another thread may have stored its own id already, and
  // this would wipe it out.
  mLogic.mMutexOwner.store(std::thread::id());
  mLogic.mMutex.unlock();
}

BattleLogic::MoveLock::MoveLock(BattleLogic& logic) : mLogic(logic), mLock(logic) {
  // The mLock member is built before this body runs, so the flag is touched under the mutex.
  // Keeping the earlier value lets nested moves leave the flag up until the outermost one ends.
  mWasMove = logic.mHeldForMove;
  logic.mHeldForMove = true;
}

BattleLogic::MoveLock::~MoveLock() {
  // Put back while the mutex is still held: the lock member is released after this body.
  mLogic.mHeldForMove = mWasMove;
}

BattleLogic::FrameLock::FrameLock(BattleLogic& logic) : mLogic(logic) {
  if (logic.mMutexOwner.load() == std::this_thread::get_id()) {
    // This thread has the mutex already, so there is nothing to take or to release; the frame
    // holds unless a simulation is running.
    mHeld = !logic.getSimulationEnabled();
    return;
  }
  if (!logic.mMutex.try_lock()) return;  // a worker's move or simulation: skip, never wait
  logic.mMutexOwner.store(std::this_thread::get_id());
  // Set before the simulation check below: when that returns early the frame does not hold, yet
  // the destructor must still unlock.
  mOwns = true;
  // Simulation mode is switched under the lock, so this reading holds for the frame.
  if (logic.getSimulationEnabled()) return;
  mHeld = true;
  // The frame's own calls back into the rules are part of it, not a re-entry.
  mWasMove = logic.mHeldForMove;
  logic.mHeldForMove = true;
}

BattleLogic::FrameLock::~FrameLock() {
  if (!mOwns) return;
  if (mHeld) mLogic.mHeldForMove = mWasMove;
  mLogic.mMutexOwner.store(std::thread::id());
  mLogic.mMutex.unlock();
}

// ---- Workers

void BattleLogic::startWorker(std::function<void()> body) {
  // Reaps threads that have already finished, so the list does not grow with each turn; running
  // ones are left alone.
  joinWorkers(false);
  // The clock gets the first chance: a true result means it has taken the body over, and no thread
  // is made.
  if (mClock->runWorker(body)) return;
  // Shared by the thread and the worker list, so it lives as long as either needs it. It is raised
  // after the body returns, so a join made on seeing it has next to nothing to wait for.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([body = std::move(body), done] {
    body();
    done->store(true);
  });
  mWorkers.push_back({std::move(thread), done});
}

// With all set this blocks until each worker has ended; otherwise it joins just those whose flag
// is up.
void BattleLogic::joinWorkers(bool all) {
  for (auto it = mWorkers.begin(); it != mWorkers.end();) {
    if (all || it->done->load()) {
      if (it->thread.joinable()) it->thread.join();
      it = mWorkers.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Set-up

void BattleLogic::clearBattle() {
  BLOG("[Battle] clearing battle logic.");
  mPhase = BattlePhase::Uninitialized;
  mListeners.clear();
  mPlayers.clear();
  mTasks.clear();
  mStartingPlayer = mActivePlayer = mLocalPlayer = nullptr;
  mCurrentMana = 5;
  mCurrentTurn = 0;
  mResolveStep = 0;
  mElapsed = 0.0;
  mSimulationEnabled = false;
  mSelectedCards.clear();
  mResolvedCards.clear();
  mResolveQueue.clear();
  mAdhocTasks.clear();
  mRememberedTargets.clear();
  mCounterDepth = 0;
}

bool BattleLogic::initialize(const std::vector<BattlePlayer*>& players, bool isStartingPlayer) {
  clearBattle();
  // stopWorkers leaves this set, and a new battle's workers would take it as the order to quit.
  mCancelled = false;
  mClock->reset();
  mPhase = BattlePhase::Initializing;
  mWinner = nullptr;
  mIsStartingPlayer = isStartingPlayer;
  // Decided from this battle's players: a flag left over from an earlier online match
  // must not keep an offline battle on an old, possibly used-up pool.
  bool online = false;
  for (BattlePlayer* player : players)
    if (player->getType() == PlayerType::OnlineLocal || player->getType() == PlayerType::OnlineRemote) online = true;
  // In an online match only the starting side fills the pool; the other keeps what the pool holds
  // already or takes the override below.
  if (isStartingPlayer || !online) {
    mNeedManageRandom = true;
    mRandomPool.populate(kPoolSize, true, mRandom);
  }
  // An override serves one battle: left in place, it would replace the next battle's pool too.
  if (!mPoolOverride.empty()) {
    mRandomPool.import(mPoolOverride);
    mPoolOverride.clear();
  }
  // Recorded as text and adopted as read back, so playback holds the very same numbers.
  mReplayPoolText = mRandomPool.exportPool();
  for (BattlePlayer* player : players) {
    mPlayers.push_back(player);
    // Registration order matters, because sortListeners keeps it between listeners of equal
    // priority.
    addEventListener(player);
  }
  return true;
}

void BattleLogic::addEventListener(BattleEventListener* listener) { mListeners.push_back(listener); }

void BattleLogic::setSimulationEnabled(bool on) {
  BLOG("[Battle] >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
  BLOG("[Battle] >>> Simulation Enabled: %s", on ? "Yes" : "No");
  BLOG("[Battle] >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
  // Copied before the flag goes up, since from then on random() hands out this copy.
  if (on) mSimulationRandom = mRandom;
  mSimulationEnabled = on;
}

void BattleLogic::setAllowNewAiThread(bool on) {
  BLOG("[Battle] Allow new A.I. Thread : %s", on ? "Yes" : "No");
  mAllowNewAiThread = on;
}

void BattleLogic::confirmStartGameReady(BattlePlayer* player) {
  // Repeats are dropped: once all sides are ready, another confirmation would run startGame again
  // in the middle of the battle.
  if (!player || player->getStartGameReady()) return;
  BLOG("[Battle] %s # Start-Game Ready~!", player->toString().c_str());
  player->setStartGameReady(true);
  notify([&](BattleEventListener* l) { l->onStartGameReady(player); });
  for (BattlePlayer* other : mPlayers) {
    if (!other->getStartGameReady()) {
      BLOG("[Battle] Waiting for another player ...");
      return;
    }
  }
  startGame();
}

void BattleLogic::startGame() {
  mTotalUnitDown = 0;
  mResolveSeqNum = 0;
  mResolveStep = 0;
  ++mBattleIndex;
  mSkipResolveCheck = false;
  mSkipTaskHandling = false;
  mElapsed = 0.0;
  mAllowNewAiThread = true;
  mResolveQueue.clear();
  // The last battle's steps lend their lists' room to this one's.
  for (ReplayStep& step : mReplaySteps) mSpareReplaySteps.push_back(std::move(step));
  mReplaySteps.clear();
  mHasCurrentReplayStep = false;
  {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[96];
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d_%02d_%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // A battle started within the same second as the last one must not overwrite its replay.
    mReplayFileName = name;
    // Tries the plain name, then _2, _3 and so on until no such file exists. With saving off or no
    // directory set, the loop ends at once and the plain name stays.
    for (int n = 2; mSaveReplayData && !mReplayDirectory.empty() &&
                    std::filesystem::exists(mReplayDirectory + "/" + mReplayFileName + ".replay.xml");
         ++n)
      mReplayFileName = std::string(name) + "_" + std::to_string(n);
  }
  BLOG("[Scene] Game Starting...");
  mActivePlayer = nullptr;
  // The flag speaks for the first player in the list: when it is false, the last one begins.
  mStartingPlayer = mIsStartingPlayer ? mPlayers.front() : mPlayers.back();
  mLocalPlayer = nullptr;
  for (BattlePlayer* player : mPlayers) {
    // The first match is kept, so with two local sides the earlier one in the list is reported as
    // the local player.
    if (!mLocalPlayer && player->isLocalPlayer()) mLocalPlayer = player;
    if (player->getType() == PlayerType::OnlineLocal || player->getType() == PlayerType::OnlineRemote)
      mOnlineBattle = true;
  }
  notify([](BattleEventListener* l) { l->onStartGame(); });
  preTurnBegin(mStartingPlayer);
}

// Gives 0 for the starting side, 1 for the other and 2 for null, so in ascending order whatever
// has no side comes last.
int BattleLogic::sideRank(const BattlePlayer* player) const {
  if (!player) return 2;
  return player == mStartingPlayer ? 0 : 1;
}

void BattleLogic::sortListeners() {
  // Ties keep their registration order, so a battle's notification order does not
  // depend on where its objects happen to live in memory.
  std::stable_sort(mListeners.begin(), mListeners.end(), [](BattleEventListener* a, BattleEventListener* b) {
    return a->getListenPriority() < b->getListenPriority();
  });
}

// Resets the turn's counters, works out its mana and pending draws, then resolves the PreTurnBegin
// cards of the side's living summoned units. The action phase does not open until turnBeginReady
// is called.
void BattleLogic::preTurnBegin(BattlePlayer* player) {
  mEndTurnConfirmed = mEndTurnComplete = mEndTurnReviveChecked = false;
  mUsedCardCount = 0;
  mSelectedCardCount = 0;
  mPhase = BattlePhase::PreTurnBegin;
  mNextResolveNum = 0;
  mResolveSeqNum = 0;
  mSelectedCards.clear();
  mResolvedCards.clear();
  mSelectMoments.clear();
  // Lower priorities are notified first. The outgoing side goes back to 0 and the new one gets 1
  // before the list is sorted by them.
  if (mActivePlayer) mActivePlayer->setLogicListenPriority(0);
  mActivePlayer = player;
  player->setLogicListenPriority(1);
  sortListeners();
  mSkipTaskHandling = true;
  player->setManaUsed(0);
  ++mCurrentTurn;
  // The integer division adds one mana every second turn. With a first-turn mana of 5, turn 1 has
  // 5, turns 2 and 3 have 6, turn 4 has 7, and the cap of 10 is reached on turn 10.
  mCurrentMana = std::min(kMaxMana, m1stTurnMana + mCurrentTurn / 2);
  BLOG("[Battle] PreTurn-%02d Begin... ", mCurrentTurn);
  if (wantsLog())
    log("Battle Turn-" + std::to_string(mCurrentTurn) + " Start (" + std::to_string(mCurrentMana.get()) + " Mana)");
  if (!getSimulationEnabled()) {
    startReplayStep();
  }
  int draws;
  // With two players, turns 1 and 2 are the opening turns and use the player's own first-turn
  // count. Later draws only fill the hand up to 8: holding 6 cards gives min(3, 8 - 6) = 2, and
  // holding 9 gives -1, raised to 0.
  if (mCurrentTurn > getPlayerCount()) {
    draws = std::max(0, std::min(kDrawsPerTurn, kMaxHandAfterDraws - player->getHandCardCount()));
  } else {
    draws = std::max(0, player->getFirstTurnTotalDraw());
  }
  // Limited once more by the cards still available, so the pending count never promises more draws
  // than there are cards.
  draws = std::min(draws, player->getAvailableHeroCardCount());
  player->setDrawCardPending(draws);
  mCurrentDrawCount = draws;
  BLOG("[Battle] %s # Hand-Card count : %d", player->toString().c_str(), player->getHandCardCount());
  BLOG("[Battle] %s # Draw-Card Pending = %d", player->toString().c_str(), draws);
  notify([](BattleEventListener* l) { l->onPreTurnBegin(); });
  std::vector<BattleHero*> summoned;
  player->getSummonedHero(summoned);
  for (BattleHero* unit : summoned) {
    if (unit->isDead()) continue;
    // Walks a copy, so a card that changes the unit's list while it resolves cannot invalidate the
    // loop.
    for (SkillCard* card : SmallCopy<SkillCard*>(unit->getAvailableCardArray())) {
      if (card->getCardDef()->getShowTime() != UseCardMoment::PreTurnBegin) continue;
      resolveCard(mResolveSeqNum, card, !getSimulationEnabled());
      ++mResolveSeqNum;
      checkGameOver();  // a trap may take the other side's last hero before its turn
      if (isGameOver()) return;
    }
  }
}

void BattleLogic::turnBeginReady() {
  if (isGameOver() || !mActivePlayer) return;
  BattlePlayer* active = mActivePlayer;
  // A side with nothing to draw and an empty hand loses here, before its action phase opens.
  if (active->isRunningOutOfCard()) {
    BLOG("[Battle] %-30s have no card to draw.", active->toString().c_str());
    BLOG("[Battle] %-30s have no hand card.", active->toString().c_str());
    declareWinner(getInactivePlayer());
    return;
  }
  BLOG("[Battle] Turn-%02d Begin. Current MANA=%d", mCurrentTurn, getCurrentMana());
  BLOG("[Battle]  Active Player: %s", active->toString().c_str());
  mPhase = BattlePhase::ActionTime;
  // Lowered before the listeners are called, so that a worker started below can raise it without
  // having it overwritten.
  mThinkReady = false;
  // Done by hand rather than through notify, because each listener chooses between a worker thread
  // and a direct call.
  for (BattleEventListener* listener : std::vector<BattleEventListener*>(mListeners)) {
    if (listener->requireThreadedCallback()) {
      BLOG("[Battle] onTurnBegin() [MT]");
      // The worker is handed the side whose turn began: the main thread may move the
      // active side on before the worker first runs.
      startWorker([listener, active] { listener->onTurnBegin(active); });
    } else {
      BLOG("[Battle] onTurnBegin()");
      listener->onTurnBegin(active);
    }
  }
  // With no draws pending the side may play at once; otherwise this notice is not sent from here.
  if (active->getDrawCardPending() == 0) notify([active](BattleEventListener* l) { l->onUseCardReady(active); });
  for (BattleHero* unit : active->getHeroArray()) unit->setLastTurnHpDelta(0);
}

bool BattleLogic::update(float dt) {
  // The phase is atomic, so this early exit needs no lock.
  if (mPhase == BattlePhase::Uninitialized) return false;
  FrameLock frame(*this);
  if (!frame) return false;
  mElapsed += dt;
  doTask();
  // Read after the tasks, so a phase change they make counts in this same frame, and read once, so
  // the tests below agree on it.
  const BattlePhase phase = mPhase;
  if (phase == BattlePhase::ActionTime || phase == BattlePhase::ActionComplete) {
    if (!mSkipResolveCheck && checkResolveTask()) {
      BLOG("[Battle] Resolved a task, paused resolve check.");
      // Stays up until something lowers it, so no further card resolves in the meantime and a view
      // can finish showing this one.
      mSkipResolveCheck = true;
      // Reached only in a frame whose check reported a resolved task; a turn that never passes
      // here gets its pre-end step from endTurn. mEndTurnComplete keeps the step from running
      // twice.
      if (mSelectedCards.empty() && mResolveQueue.empty() && mEndTurnConfirmed && !mEndTurnComplete && !isGameOver())
        preEndTurn();
    }
  } else if (phase == BattlePhase::NextTurnReady) {
    // The active player is still the side that just ended its turn, so the inactive one is next.
    preTurnBegin(getInactivePlayer());
  }
  return true;
}

void BattleLogic::preEndTurn() {
  BattlePlayer* active = mActivePlayer;
  BLOG("[Battle]: [%6.2f] %s # Pre-End-Turn! ", mElapsed, active->toString().c_str());
  // Set before the auto cards run, so whatever they set off finds the pre-end step already under
  // way.
  mEndTurnComplete = true;
  checkSummonAutoCards(static_cast<int>(UseCardMoment::TurnEnd), nullptr);
  // Frames skip the rules during a simulation, so no later update would resolve the cards queued
  // just now.
  if (getSimulationEnabled()) resolveQueueInSimulation();
  // A side that used no card this turn loses one from its hand, the one getPeneltyHandCard picks.
  // An empty hand costs nothing.
  if (mUsedCardCount.get() == 0) {
    if (active->getHandCardCount() == 0) {
      // Nothing to lose.
    } else if (SkillCard* card = active->getPeneltyHandCard()) {
      BLOG("Use zero-card Penalty: %s", card->toString().c_str());
      if (active->removeHandCard(card)) {
        BLOG("[Battle] Remove %s from %s", card->toString().c_str(), active->toString().c_str());
        // prepareUnitSkillTest looks for location 0 to bring such cards back into their hero's
        // deck.
        card->setLocation(0);
        if (!getSimulationEnabled() && mHasCurrentReplayStep) mCurrentReplayStep.penaltyCardId = card->getCardId();
        notify([&](BattleEventListener* l) { l->onUseNoCardPenelty(active, card); });
      } else {
        BLOG("[Battle] Remove hand card failed.");
      }
    } else {
      BLOG("Error: getPenaltyHandCard() return NULL.");
      BLOG("    Hand card count: %d", active->getHandCardCount());
    }
  }
  notify([active](BattleEventListener* l) { l->onUseCardComplete(active); });
  if (!getSimulationEnabled() && mHasCurrentReplayStep) {
    // The step joins the list before the replay is saved, so that this turn is part of it.
    // Lowering the flag afterwards keeps the step from being appended twice.
    appendCurrentReplayStep();
    saveReplayData();
    mHasCurrentReplayStep = false;
  }
  // Emptied last, so listeners told above can still read what the side used.
  active->usedCardList().clear();
}

// May be called again and again: it does nothing while tasks, selections or queued cards remain. A
// live turn can need several calls to get through the pre-end step, the revive check and the final
// notices.
void BattleLogic::endTurn() {
  if (isGameOver() || !mActivePlayer) return;
  if (!mTasks.empty() || !mSelectedCards.empty() || !mResolveQueue.empty()) return;
  if (!mEndTurnComplete) {
    BLOG("Warning : onPreTurnEnd() not called!");
    // The pre-end step may queue cards of its own, so the turn is not closed until a later call
    // finds the queue empty.
    preEndTurn();
    return;
  }
  if (!mEndTurnReviveChecked) {
    // Marked before the check, so a later call in the same turn goes on instead of checking again.
    // When units revive, a live turn returns and lets coming frames resolve what was queued, while
    // a simulation resolves it on the spot.
    mEndTurnReviveChecked = true;
    if (checkRevive() > 0) {
      if (getSimulationEnabled())
        resolveQueueInSimulation();
      else
        return;
    }
  }
  if (!mResolveQueue.empty()) return;
  if (isGameOver()) return;
  // Comes after the revive check, so a hero brought back by it no longer counts as dead and keeps
  // its cards.
  removeDeadUnitsHandCards();
  // A simulated turn stops here with the phase unchanged, so no later frame takes it for a
  // finished turn and starts the next one.
  if (getSimulationEnabled()) {
    notify([](BattleEventListener* l) { l->onPostTurnEnd(); });
    BLOG("[Battle]- Simulation End-Turn -");
    return;
  }
  BattlePlayer* active = mActivePlayer;
  BLOG("[Battle] %s # Turn End...", active->toString().c_str());
  if (wantsLog()) log(active->toString() + " END-TURN");
  // Changed before the notices: a listener that answers them with nextTurnReady would otherwise
  // have its phase overwritten.
  mPhase = BattlePhase::TurnEnd;
  notify([active](BattleEventListener* l) { l->onTurnEnd(active); });
  notify([](BattleEventListener* l) { l->onPostTurnEnd(); });
}

// Covers both sides. A dead hero whose revive is still pending keeps its cards, and so does the
// hand with any card that has no owner.
void BattleLogic::removeDeadUnitsHandCards() {
  for (BattlePlayer* player : mPlayers) {
    int removed = 0;
    for (auto it = player->handList().begin(); it != player->handList().end();) {
      BattleHero* owner = (*it)->getOwner();
      if (owner && owner->isDead() && !owner->getRevivePending()) {
        (*it)->setLocation(0);
        it = player->handList().erase(it);
        ++removed;
      } else {
        ++it;
      }
    }
    if (removed > 0) BLOG("[Battle] Removed %d cards from Dead Hero", removed);
  }
}

// Only marks the phase; update starts the other side's turn at its next step.
void BattleLogic::nextTurnReady() {
  if (isGameOver()) return;
  mPhase = BattlePhase::NextTurnReady;
}

void BattleLogic::checkGameOver() {
  BLOG("[Battle] Checking game-over: ");
  std::vector<BattlePlayer*> beaten;
  for (BattlePlayer* player : mPlayers) {
    if (!player->hasAliveHeroOrVardin())
      beaten.push_back(player);
    else
      BLOG("[Battle]     %-25s remain Hero count: %d", player->toString().c_str(), player->getAliveHeroCount());
  }
  if (beaten.empty()) return;
  BattlePlayer* winner;
  if (beaten.size() == 1) {
    winner = getAlternatePlayer(beaten.front());
  } else {
    // Both sides fell to the same card: the side that played it takes the battle, which
    // both devices of an online match agree on whatever their player order.
    winner = mActivePlayer;
  }
  // Whatever units a beaten side still has fall before the listeners hear the result.
  for (BattlePlayer* player : beaten) player->killAllUnits();
  declareWinner(winner);
}

void BattleLogic::declareWinner(BattlePlayer* winner) {
  // The first winner stands: a surrender that comes after the last hero fell changes nothing.
  if (mWinner) return;
  BLOG("[Battle] GameOver! Winner: %s ", winner ? winner->toString().c_str() : "none");
  // From here isGameOver() is true for any non-null winner, but the phase follows only after the
  // notices. A listener inside onGameOver therefore still reads the old phase.
  mWinner = winner;
  settleUnplayedMoves();
  notify([winner](BattleEventListener* l) { l->onGameOver(winner); });
  mPhase = BattlePhase::GameOver;
}

void BattleLogic::settleUnplayedMoves() {
  // Moves still waiting when the battle is decided are never played: selected cards go
  // back to the hand and queued draws reach it, so every card ends in one place and a
  // replay, which records only what was played, ends in the very same state.
  for (const BattleLogicTask& task : mTasks) {
    // A queued draw is completed without a draw notice: its card simply joins the hand.
    if (task.kind == BattleLogicTaskId::DrawCard && task.card && task.player) {
      task.card->setLocation(CardLocation::Hand);
      task.player->addHandCard(task.card);
    } else if (task.kind == BattleLogicTaskId::SelectCard && task.card) {
      // A selection that is still queued gives back only its hero's count. Mana and the used-card
      // entry are undone below, for cards that reached the selected list.
      task.card->setLocation(CardLocation::Hand);
      forgetSelection(task.card);
    }
  }
  mTasks.clear();
  for (SkillCard* card : mSelectedCards) {
    BattlePlayer* player = card->getOwner() ? card->getOwner()->getOwner() : nullptr;
    // Cards without a side, or no longer marked Selected, are passed over, and their mana stays
    // spent.
    if (!player || card->getLocation() != CardLocation::Selected) continue;
    // Gives the cost back without going below zero: 6 mana used and a card of cost 2 leave 4.
    player->setManaUsed(std::max(0, player->getManaUsed() - card->getManaCost()));
    player->usedCardList().remove(card);
    card->setLocation(CardLocation::Hand);
    card->setSelectOrder(-1);
    forgetSelection(card);
    mSelectedCardCount = std::max(0, mSelectedCardCount - 1);
    player->returnHandCard(card);
  }
  mSelectedCards.clear();
}

void BattleLogic::forgetSelection(SkillCard* card) {
  if (BattleHero* owner = card->getOwner())
    owner->setCurrentTurnUsedCardCount(std::max(0, owner->getCurrentTurnUsedCardCount() - 1));
}

void BattleLogic::surrender(BattlePlayer* player) {
  BLOG("%s surrender!", player->toString().c_str());
  declareWinner(getAlternatePlayer(player));
}

// Leaving decides nothing by itself: the listeners are told, and no winner is declared here.
void BattleLogic::leave(BattlePlayer* player) {
  BLOG(player->getType() == PlayerType::OnlineRemote ? "[Battle] Remote player Leave game!"
                                                     : "[Battle] Local player Leave game!");
  notify([player](BattleEventListener* l) { l->onLeave(player); });
}

// Like the three connection notices after it, this goes straight to the listeners and changes
// nothing in the battle.
void BattleLogic::chat(BattlePlayer* player, int lineId) {
  notify([=](BattleEventListener* l) { l->onChat(player, lineId); });
}
void BattleLogic::disconnected(BattlePlayer* player) {
  notify([=](BattleEventListener* l) { l->onDisconnceted(player); });
}
void BattleLogic::reconnect(BattlePlayer* player) {
  notify([=](BattleEventListener* l) { l->onReconncet(player); });
}
void BattleLogic::reconnected(BattlePlayer* player) {
  notify([=](BattleEventListener* l) { l->onReconnceted(player); });
}

void BattleLogic::release() {
  BLOG("[Battle] Releasing battle core...");
  // Worker threads first: they may be waiting in a poll and would touch freed players.
  stopWorkers();
  mPhase = BattlePhase::Uninitialized;
  // Listeners, snapshots and card lists hold plain pointers or refer to the battle's objects, so
  // they are dropped before the factories below free the players and cards.
  mListeners.clear();
  BLOG("[Battle] Releasing battle snapshot (Total=%d)...", static_cast<int>(mSnapshots.size()));
  mSnapshots.clear();
  mSavedStates.clear();
  mPlayers.clear();
  mActivePlayer = mStartingPlayer = mLocalPlayer = mWinner = nullptr;
  mTasks.clear();
  mSelectedCards.clear();
  mResolvedCards.clear();
  mResolveQueue.clear();
  mAdhocTasks.clear();
  mRememberedTargets.clear();
  BattlePlayerFactory::Singleton().clear(true);
  SkillCardFactory::Singleton().clear(true);
  BattleHero::emptyRecycleBin();
  BattleRecorder::Singleton().clear();
  BattleStep::ReleaseAllocations();
  BattleImpact::ReleaseAllocations();
  mSimulationEnabled = false;
  mPreviewEnabled = false;
  mThinkReady = false;
  mSceneState = 0;
  mClock->reset();
}

void BattleLogic::stopWorkers() {
  if (mMutexOwner.load() == std::this_thread::get_id() && !mWorkers.empty())
    BLOG("[Battle] Error: workers stopped under the rules' lock; one waiting for it would hang.");
  // The order matters: the flag and the clock's cancel wake waiting workers first, then the clock
  // finishes the bodies it took over, and the threads are joined last. A join made earlier could
  // wait for a worker that was never told to stop.
  mCancelled = true;
  mClock->cancel();
  mClock->finishWorkers();
  joinWorkers(true);
}

// ---- Queries

int BattleLogic::getCurrentMana() const {
  // The boost comes on top of the capped base, so the result can exceed kMaxMana. With no active
  // player it is the base alone.
  return mCurrentMana.get() + (mActivePlayer ? mActivePlayer->getManaBoost() : 0);
}

BattlePlayer* BattleLogic::getPlayer(int position) const {
  return position >= 0 && position < getPlayerCount() ? mPlayers[position] : nullptr;
}

// Before the first turn, when no side is active, this gives the first player in the list.
BattlePlayer* BattleLogic::getInactivePlayer() const {
  for (BattlePlayer* player : mPlayers)
    if (player != mActivePlayer) return player;
  return nullptr;
}

BattlePlayer* BattleLogic::getAlternatePlayer(const BattlePlayer* player) const {
  for (BattlePlayer* other : mPlayers)
    if (other != player) return other;
  return nullptr;
}

int BattleLogic::countTasks(int kind) const {
  return static_cast<int>(
      std::count_if(mTasks.begin(), mTasks.end(), [kind](const BattleLogicTask& t) { return t.kind == kind; }));
}

int BattleLogic::getTaskCount() const { return static_cast<int>(mTasks.size()); }

int BattleLogic::getSelectedCardsTotalMana() const {
  int total = 0;
  for (SkillCard* card : mSelectedCards) total += card->getManaCost();
  return total;
}

// The Selecting location covers a card whose selection is still on its way and not yet in the
// list.
bool BattleLogic::isSelectedCard(const SkillCard* card) const {
  return card->getLocation() == CardLocation::Selecting ||
         std::find(mSelectedCards.begin(), mSelectedCards.end(), card) != mSelectedCards.end();
}

// ---- Debug operations

void BattleLogic::setHeroLife(BattleHero* unit, int life) {
  // The maximum goes first, so that it already matches when the HP is set.
  unit->setMaxHP(life);
  unit->setHP(life);
}

// The amount is never below the unit's HP: one with 300 HP takes 9999, one with 12000 takes 12000.
void BattleLogic::killUnit(BattleHero* unit) { unit->takeDamage(std::max(9999, unit->getHP()), DamageType::True); }

void BattleLogic::applyStatusEffectToUnit(BattleHero* unit, int turns, StatusEffectType type, int parameter) {
  // The parameter travels as text, and each call uses up one resolve step number.
  unit->takeStatusEffect(type, turns, {std::to_string(parameter)}, popResolveStep());
}

void BattleLogic::clearHandCards() {
  if (!mActivePlayer) return;
  // Walks a copy, because removeHandCard takes cards out of the hand itself.
  for (SkillCard* card : CardList(mActivePlayer->getHandCards())) {
    BLOG("[Battle] Returning %s...", card->toString().c_str());
    mActivePlayer->removeHandCard(card);
    card->setLocation(CardLocation::Deck);
    if (BattleHero* owner = card->getOwner()) owner->getAvailableCardArray().push_back(card);
  }
}

void BattleLogic::prepareUnitSkillTest(BattleHero* hero) {
  BattlePlayer* side = hero ? hero->getOwner() : nullptr;
  if (!side) return;
  // The whole side is recovered, not just the given hero: each spent or removed card goes back to
  // its own hero's deck. This comes before the draws, which go through the deck as it then stands.
  for (SkillCard* card : side->getCards()) {
    if (card->getLocation() != 0 && card->getLocation() != CardLocation::Used) continue;
    BattleHero* owner = card->getOwner();
    if (!owner) continue;
    BLOG("[Battle] Recovering %s...", card->toString().c_str());
    card->setLocation(CardLocation::Deck);
    owner->getAvailableCardArray().push_back(card);
  }
  for (SkillCard* card : SmallCopy<SkillCard*>(hero->getAvailableCardArray())) {
    if (card->getLocation() == CardLocation::Hand) continue;
    BLOG("Don't have  %s in hand.", card->toString().c_str());
    side->setDrawCardPending(std::max(1, side->getDrawCardPending()));
    // The first refused draw ends the loop and leaves the remaining cards where they are.
    if (drawCardEx(side, hero->getIndex(), card->getCardId(), true, true) != DrawResult::Ok) break;
  }
}

void BattleLogic::setHeroDeckOrder(BattleHero* unit, const std::vector<int>& cardIds) {
  std::vector<SkillCard*>& deck = unit->getAvailableCardArray();
  // Marks the deck slots already claimed, so a repeated id needs another copy: with two cards of
  // id 7 in the deck, the ids 7, 7, 7 place both and log the third as missing.
  std::vector<bool> taken(deck.size(), false);
  std::vector<SkillCard*> order;
  for (int id : cardIds) {
    bool found = false;
    for (std::size_t i = 0; i < deck.size(); ++i) {
      if (!taken[i] && deck[i]->getCardId() == id) {
        taken[i] = true;
        order.push_back(deck[i]);
        found = true;
        break;
      }
    }
    if (!found) {
      BLOG("Warning: no more card(%d) to put to deck of %s", id, unit->toString().c_str());
      BLOG("Error: Inconsistency Data between deck order and hero deck.");
    }
  }
  // Cards the list does not name follow the named ones, so none drops out of the deck.
  for (std::size_t i = 0; i < deck.size(); ++i)
    if (!taken[i]) order.push_back(deck[i]);
  // Stored back to front, so the first id listed ends up at the back of the deck: ids 1, 2, 3 with
  // a card 9 left over give 9, 3, 2, 1.
  deck.assign(order.rbegin(), order.rend());
}
