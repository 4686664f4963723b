#pragma once
// The headless battle rules: one process-wide engine that plays a whole battle between
// two sides. Whoever drives it (the battle view, or BattleDriver without a screen) calls
// update every frame, pushes its view state, and signals when a turn may begin and end;
// everything else is decided here and reported through the listeners.
//
// How a view drives it, on the real clock (computer players think on worker threads):
//  - Each frame, take a FrameLock and keep it for everything the frame does with the rules:
//    update(dt), reading phases, units and hands, playing recorded steps, turnBeginReady,
//    endTurn, useNextCard, and the player's own moves (taps are kept for such a frame).
//  - The FrameLock never waits. It is not taken while a worker makes a move or while a
//    computer player simulates orders on the live rules (getSimulationEnabled); the frame
//    then leaves the rules alone and only animates, and the rules catch up on a later
//    frame. update takes one itself, so a frame that only calls update may skip it; update
//    returns false when it did not step. (Frames skip, rather than the computer simulating
//    on a private copy, because every card and unit reaches the rules through Singleton:
//    a second battle would need a second engine.)
//  - Do not call clock().afterFrame() while holding it: the lockstep clock runs computer
//    players' steps from there, on the calling thread, and they take the rules' lock.
//  - Listeners hear simulated moves too, on the worker thread, with getSimulationEnabled()
//    true; a listener that is not a player answers followsSimulations() with false and is
//    not told of them at all.
// On the lockstep clock (tests, tools) the same calls work, and computer players' steps run
// inside afterFrame instead of on a thread.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "battle/rules/BattleEventListener.h"
#include "battle/rules/BattleRandomProvider.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/CardList.h"
#include "battle/rules/ProtectedInt.h"
#include "battle/rules/Rand48.h"
#include "battle/units/BattleUnit.h"
#include "model/ModelEnums.h"

class BattleClock;
class BattleEventListener;
class BattleSnapshot;
class BattleStep;
class CardDirectAction;
class SkillCard;

class BattleLogic {
 public:
  static BattleLogic& Singleton();

  // ---- Injection: time for the worker threads, the generator, the battle log sink.
  void setClock(BattleClock* clock);
  BattleClock& clock();
  // Seeds the battle's generator; call before the sides are built (deck shuffles).
  void seedRandom(std::uint64_t seed);
  std::uint64_t getSeed() const { return mRandom.getSeed(); }
  // The battle's generator, or while simulating a private copy of it that every restore
  // puts back to the battle's state: a simulated order sees the draws the real turn would
  // see, and nothing simulated moves the battle's own (a replay simulates nothing).
  Rand48& random() { return getSimulationEnabled() ? mSimulationRandom : mRandom; }
  BattleRandomProvider& randomPool() { return mRandomPool; }
  // Replaces the pool that initialize filled (a replay brings its own).
  void setPoolOverride(const std::string& poolText) { mPoolOverride = poolText; }
  void setOptionalLog(std::function<void(const std::string&)> sink) { mOptionalLog = std::move(sink); }

  // ---- Set-up and turn loop.
  bool initialize(const std::vector<BattlePlayer*>& players, bool isStartingPlayer);
  void addEventListener(BattleEventListener* listener);
  void confirmStartGameReady(BattlePlayer* player);
  // One frame's rules step; false when the frame skipped it (see the header comment).
  bool update(float dt);
  void turnBeginReady();
  void endTurn();
  void nextTurnReady();
  void surrender(BattlePlayer* player);
  void leave(BattlePlayer* player);
  void chat(BattlePlayer* player, int lineId);
  void disconnected(BattlePlayer* player);
  void reconnect(BattlePlayer* player);
  void reconnected(BattlePlayer* player);
  // Joins every worker thread, then frees the battle's players, cards and units. Call it
  // outside a FrameLock: a worker waiting for the rules' lock could never end.
  void release();
  // Stops every worker (their waits and pauses end at once) and joins them, leaving the
  // battle as it stands; release does this first. Outside a FrameLock too.
  void stopWorkers();

  // ---- Queries.
  int getBattleIndex() const { return mBattleIndex; }
  int get1stTurnMana() const { return m1stTurnMana; }
  void set1stTurnMana(int mana) { m1stTurnMana = mana; }
  int getTotalUnitDown() const { return mTotalUnitDown; }
  BattlePhase getCurrentPhase() const { return mPhase.load(); }
  BattlePlayer* getStartingPlayer() const { return mStartingPlayer; }
  BattlePlayer* getActivePlayer() const { return mActivePlayer; }
  // The player of type local or online local fixed at game start.
  BattlePlayer* getLocalPlayer() const { return mLocalPlayer; }
  BattlePlayer* getWinner() const { return mWinner.load(); }
  int getCurrentDrawCount() const { return mCurrentDrawCount; }
  int getSelectedCardCount() const { return mSelectedCardCount; }
  std::vector<SkillCard*> getSelectedCards() const { return {mSelectedCards.begin(), mSelectedCards.end()}; }
  const CardList& selectedCards() const { return mSelectedCards; }
  std::vector<SkillCard*> getResolvedCards() const { return mResolvedCards; }
  const std::deque<SkillCard*>& getResolveQueue() const { return mResolveQueue; }
  const std::deque<BattleLogicTask>& getTasks() const { return mTasks; }
  int getResolveSeqNum() const { return mResolveSeqNum; }
  int getNextResolveNum() const { return mNextResolveNum; }
  int getResolveStep() const { return mResolveStep; }
  int getCurrentMana() const;
  int getBaseMana() const { return mCurrentMana.get(); }
  int getCurrentTurn() const { return mCurrentTurn; }
  int getUsedCardCount() const { return mUsedCardCount.get(); }
  int getPlayerCount() const { return static_cast<int>(mPlayers.size()); }
  BattlePlayer* getPlayer(int position) const;
  const std::vector<BattlePlayer*>& getPlayers() const { return mPlayers; }
  bool isActivePlayer1stTurn() const { return mCurrentTurn <= getPlayerCount(); }
  BattlePlayer* getInactivePlayer() const;
  BattlePlayer* getAlternatePlayer(const BattlePlayer* player) const;
  bool isGameOver() const { return mPhase.load() == BattlePhase::GameOver || mWinner.load() != nullptr; }
  int countTasks(int kind) const;
  int getTaskCount() const;
  int getSelectedCardsTotalMana() const;
  bool isSelectedCard(const SkillCard* card) const;
  int getResolvedCardCount() const { return static_cast<int>(mResolvedCards.size()); }
  double getElapsed() const { return mElapsed; }
  // The side order of ties between both sides: the starting side first.
  int sideRank(const BattlePlayer* player) const;

  // ---- Switches of the view and the players.
  bool getSkipTaskHandling() const { return mSkipTaskHandling; }
  void setSkipTaskHandling(bool on) { mSkipTaskHandling = on; }
  bool getSkipResolveCheck() const { return mSkipResolveCheck; }
  void setSkipResolveCheck(bool on) { mSkipResolveCheck = on; }
  bool getEndTurnConfirmed() const { return mEndTurnConfirmed; }
  bool getEndTurnComplete() const { return mEndTurnComplete; }
  bool getEndTurnReviveChecked() const { return mEndTurnReviveChecked; }
  bool getOnlineBattle() const { return mOnlineBattle; }
  void setOnlineBattle(bool on) { mOnlineBattle = on; }
  bool getNeedManageRandom() const { return mNeedManageRandom; }
  int getSceneState() const { return mSceneState.load(); }
  void setSceneState(int state) { mSceneState.store(state); }
  bool getThinkReady() const { return mThinkReady.load(); }
  void setThinkReady(bool on) { mThinkReady.store(on); }
  bool getAllowNewAiThread() const { return mAllowNewAiThread.load(); }
  void setAllowNewAiThread(bool on);
  bool getPreviewEnabled() const { return mPreviewEnabled; }
  void setPreviewEnabled(bool on) { mPreviewEnabled = on; }
  bool getSimulationEnabled() const { return mSimulationEnabled.load(); }
  void setSimulationEnabled(bool on);
  bool getIsStartingPlayer() const { return mIsStartingPlayer; }
  bool getSaveReplayData() const { return mSaveReplayData; }
  void setSaveReplayData(bool on) { mSaveReplayData = on; }
  // Where replay files go; empty keeps the replay in memory only.
  void setReplayDirectory(const std::string& directory) { mReplayDirectory = directory; }
  const std::string& getReplayFileName() const { return mReplayFileName; }
  void setReplayFileName(const std::string& name) { mReplayFileName = name; }
  const std::vector<ReplayStep>& getReplaySteps() const { return mReplaySteps; }
  bool getRestoringSnapshot() const { return mRestoringSnapshot; }
  // A debugging switch the battle screen takes from its layout ("common.dump-snapshots");
  // kept for tools that look at snapshots, the rules play the same either way.
  bool getDumpSnapShots() const { return mDumpSnapShots; }
  void setDumpSnapShots(bool on) { mDumpSnapShots = on; }
  // True once release has started: worker threads stop waiting and return.
  bool isCancelled() const { return mCancelled.load(); }

  // ---- Tasks, draws, selection and use.
  int drawCard(BattlePlayer* player, int unitIndex, bool queued, bool lock);
  int drawCardEx(BattlePlayer* player, int unitIndex, int cardId, bool skipChecks, bool queued);
  int selectCard(SkillCard* card);
  int selectCard(int cardId);
  int unselectCard(SkillCard* card);
  int useCard(SkillCard* card);
  int useNextCard();
  void useCardComplete();

  // ---- Resolution.
  bool checkResolveTask();
  BattleStep* resolveCard(int resolveNum, SkillCard* card, bool live);
  bool postResolve(BattleHero* hero, SkillCard* card);
  void insertNextResolveCard(SkillCard* card);
  void addAdhocTask(const BattleAdhocTask& task) { mAdhocTasks.push_back(task); }
  bool hasAdhocTasks() const { return !mAdhocTasks.empty(); }
  // Reactions of the target to a hit of the given (effective) damage type.
  void postDirectImpact(BattleHero* source, BattleHero* target, const CardDirectAction* action, DamageType type,
                        const ImpactResult& result);
  int popNextResolveNum() { return mNextResolveNum++; }
  void setResolveNum(int num) { mNextResolveNum = num; }
  void setResolveSeqNum(int num) { mResolveSeqNum = num; }
  int popResolveStep() { return mResolveStep++; }
  std::vector<BattleHero*>& rememberedTargets() { return mRememberedTargets; }

  // ---- Summons, transforms, revives and deaths.
  BattleHero* summonUnit(const SummonUnitArgs& args);
  BattleHero* transformUnit(BattleHero* unit, int definitionId);
  BattleHero* reviveUnit(BattleHero* corpse);
  void onUnitDown(BattleHero* unit);
  void checkSummonAutoCards(int moment, BattleHero* unit);
  // One summoned unit's cards of that moment (all of them on its summon).
  void useSummonAutoCards(int moment, BattleHero* unit);
  int checkRevive();
  BattleHero* getCorpseForUnit(const BattleHero* unit) const;
  int selectUnits(std::vector<BattleHero*>& out, int side, UnitType type, bool includeDead, bool clearFirst) const;
  void notifyUnitTakeDamage(BattleUnit* unit, int dealt, int beforeReductions);

  // ---- Snapshots and saved states.
  // A snapshot of that name is written over in place when the battle has the shape it
  // saved (the same cards and units): no allocation.
  void saveSnapShot(const std::string& name);
  // A snapshot taken in the middle of a simulation: restoring it brings back the
  // simulation's random numbers as they stood too, and the cards' attributes as they were
  // (not worked out again), so what follows plays as it would have.
  void saveSimulationPoint(const std::string& name);
  bool loadSnapShot(const std::string& name);
  // Saved states: an XML form of the battle for debugging: per unit its HP, statuses and
  // deck, per side its hand and used cards; loading brings back what it lists (into the
  // sides the set-up made).
  std::string saveState(const std::string& fileName);
  bool loadState(const std::string& fileName);
  std::uint64_t hashState() const;

  // ---- Replay.
  void saveReplayData();
  std::string replayDocument() const;

  // ---- Debug operations of the administrator panel.
  void gimmeMana() { mCurrentMana += 10; }
  void setHeroLife(BattleHero* unit, int life);
  void healUnit(BattleHero* unit, int amount) { unit->heal(amount, true); }
  void damageUnit(BattleHero* unit, int amount) { unit->takeDamage(amount, DamageType::True); }
  void removeCounterActionFromHero(BattleHero* unit) { unit->removeStatusEffect(StatusEffectType::Counter); }
  void clearHandCards();
  void prepareUnitSkillTest(BattleHero* hero);
  void setHeroDeckOrder(BattleHero* unit, const std::vector<int>& cardIds);
  void killUnit(BattleHero* unit);
  void applyStatusEffectToUnit(BattleHero* unit, int turns, StatusEffectType type, int parameter);

  // ---- For listeners with a worker thread (computer and replay players).
  void startWorker(std::function<void()> body);

  // Fans a notification out to every listener, front to back.
  template <typename Call>
  void notify(Call call) {
    // Over a copy: a listener may register another. Battles have a handful of
    // listeners, so the copy lives on the stack (simulations notify thousands of times).
    const bool simulating = getSimulationEnabled();
    constexpr std::size_t kInline = 16;
    BattleEventListener* inlineCopy[kInline];
    std::vector<BattleEventListener*> heapCopy;
    BattleEventListener* const* listeners = inlineCopy;
    const std::size_t count = mListeners.size();
    if (count <= kInline) {
      std::copy(mListeners.begin(), mListeners.end(), inlineCopy);
    } else {
      heapCopy = mListeners;
      listeners = heapCopy.data();
    }
    for (std::size_t i = 0; i < count; ++i)
      if (!simulating || listeners[i]->followsSimulations()) call(listeners[i]);
  }

  // The mutex guarding tasks, resolutions and restores. Re-entry from the owning
  // thread (a listener that calls back from inside a task run) is a programming error:
  // debug builds stop on it, release builds log it and go on without locking again.
  class Lock {
   public:
    explicit Lock(BattleLogic& logic);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    BattleLogic& mLogic;
    bool mOwns = false;
  };

  // Held by a player's worker thread around each real move it makes (a draw, a selection,
  // the end of its turn), so the move never runs alongside the main thread's task run.
  // The locks the move takes inside are part of it, not a re-entry.
  class MoveLock {
   public:
    explicit MoveLock(BattleLogic& logic);
    ~MoveLock();
    MoveLock(const MoveLock&) = delete;
    MoveLock& operator=(const MoveLock&) = delete;

   private:
    BattleLogic& mLogic;
    Lock mLock;
    bool mWasMove = false;
  };

  // Held around a whole frame by whoever drives frames; never waits (see the header
  // comment). False when the rules were busy with a worker and the frame must leave
  // them alone. Nested in a frame that holds one already, it holds too.
  class FrameLock {
   public:
    explicit FrameLock(BattleLogic& logic);
    ~FrameLock();
    FrameLock(const FrameLock&) = delete;
    FrameLock& operator=(const FrameLock&) = delete;
    explicit operator bool() const { return mHeld; }

   private:
    BattleLogic& mLogic;
    bool mHeld = false;
    bool mOwns = false;
    bool mWasMove = false;
  };

 private:
  BattleLogic();
  ~BattleLogic();
  friend class BattleSnapshot;

  void clearBattle();
  void startGame();
  void preTurnBegin(BattlePlayer* player);
  void preEndTurn();
  void checkGameOver();
  void declareWinner(BattlePlayer* winner);
  void settleUnplayedMoves();
  // A selection that will not be played no longer counts against its hero's turn.
  void forgetSelection(SkillCard* card);
  void sortListeners();
  void doTask();
  void runTask(const BattleLogicTask& task);
  void runDrawTask(const BattleLogicTask& task);
  void runSelectTask(SkillCard* card);
  void runConfirmEndTurn();
  void appendTask(const BattleLogicTask& task, bool lock);
  void removeDeadUnitsHandCards();
  void runAdhocTasks(SkillCard* card, bool before);
  void runUnSummon(BattleHero* target);
  void resolveQueueInSimulation();
  void recordReplayUse(SkillCard* card);
  void startReplayStep();
  void appendCurrentReplayStep();
  void log(const std::string& text);
  // Whether log lines go anywhere: they are built only then (never in simulations).
  bool wantsLog() const { return mOptionalLog && !getSimulationEnabled(); }
  void joinWorkers(bool all);

  std::vector<BattleEventListener*> mListeners;
  std::vector<BattlePlayer*> mPlayers;
  ProtectedInt mCurrentMana{5};
  int mCurrentTurn = 0;
  int mBattleIndex = 0;
  int m1stTurnMana = 5;
  int mTotalUnitDown = 0;
  std::atomic<BattlePhase> mPhase{BattlePhase::Uninitialized};
  BattlePlayer* mStartingPlayer = nullptr;
  BattlePlayer* mActivePlayer = nullptr;
  BattlePlayer* mLocalPlayer = nullptr;
  std::atomic<BattlePlayer*> mWinner{nullptr};
  int mCurrentDrawCount = 0;
  int mSelectedCardCount = 0;
  ProtectedInt mUsedCardCount{0};
  CardList mSelectedCards;
  std::deque<BattleLogicTask> mTasks;
  std::vector<SkillCard*> mResolvedCards;
  std::deque<SkillCard*> mResolveQueue;
  std::vector<BattleAdhocTask> mAdhocTasks;
  int mResolveSeqNum = 0;
  int mNextResolveNum = 0;
  int mResolveStep = 0;
  bool mSkipTaskHandling = false;
  bool mSkipResolveCheck = false;
  bool mEndTurnConfirmed = false;
  bool mEndTurnComplete = false;
  bool mEndTurnReviveChecked = false;
  bool mOnlineBattle = false;
  bool mNeedManageRandom = false;
  std::atomic<int> mSceneState{0};
  std::atomic<bool> mThinkReady{false};
  std::atomic<bool> mAllowNewAiThread{true};
  bool mPreviewEnabled = false;
  std::atomic<bool> mSimulationEnabled{false};
  bool mIsStartingPlayer = true;
  double mElapsed = 0.0;
  bool mSaveReplayData = true;
  bool mHasCurrentReplayStep = false;
  ReplayStep mCurrentReplayStep;
  std::vector<ReplayStep> mReplaySteps;
  std::vector<ReplayStep> mSpareReplaySteps;  // earlier battles' steps, their lists' room kept
  std::string mReplayFileName;
  std::string mReplayDirectory;
  std::vector<std::unique_ptr<BattleSnapshot>> mSnapshots;
  std::vector<std::string> mSavedStates;
  bool mRestoringSnapshot = false;
  bool mDumpSnapShots = false;
  int mCounterDepth = 0;
  bool mDrainingQueue = false;
  std::vector<BattleHero*> mRememberedTargets;

  std::mutex mMutex;
  std::atomic<std::thread::id> mMutexOwner{};
  bool mHeldForMove = false;  // read and written by the mutex's owner only

  Rand48 mRandom;
  Rand48 mSimulationRandom;
  BattleRandomProvider mRandomPool;
  std::string mPoolOverride;
  std::string mReplayPoolText;  // the battle's pool as the replay records it
  std::vector<std::pair<SkillCard*, ReplayStep::Moment>> mSelectMoments;
  BattleClock* mClock = nullptr;
  std::unique_ptr<BattleClock> mDefaultClock;
  std::function<void(const std::string&)> mOptionalLog;
  std::atomic<bool> mCancelled{false};
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Worker> mWorkers;
};
