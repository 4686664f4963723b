#pragma once
// The two players of an online match (battle modes 1 and 6), both ordinary players of the
// local battle rules. The local one plays like the local player but publishes its start,
// draws, selections and turn decision through the turn protocol and lets the rules go on only
// when both devices are in step; it checks the opponent's reports against its own battle.
// The remote one has no input: it feeds the opponent's published draws and selections to the
// local rules as if they were its own, and reports back what it resolved.
//
// Snapshot copies (simulations) subscribe to nothing: the players subscribe to the
// controller's events on their first battle notification, which copies never get.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/players/BattlePlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cEventDispatcher.h"

struct PVPOnlineContext;

// One controller event's reaction, registered on the controller's dispatcher.
class PVPEventHook : public engine::Ref, public cEventListener {
 public:
  explicit PVPEventHook(std::function<void()> reaction) : mReaction(std::move(reaction)) {}
  void fire(engine::Ref*) { mReaction(); }

 private:
  std::function<void()> mReaction;
};

// Subscriptions to the controller's events that end with their owner.
class PVPEventSubscriptions {
 public:
  ~PVPEventSubscriptions();
  void add(int eventId, std::function<void()> reaction);
  bool empty() const { return _hooks.empty(); }

 private:
  std::vector<engine::RefPtr<PVPEventHook>> _hooks;
};

class BattlePlayerOnlineLocal : public BattlePlayer {
 public:
  BattlePlayerOnlineLocal() : BattlePlayer(PlayerType::OnlineLocal) {}
  std::string toString() const override;

  void onStartGameReady(BattlePlayer* player) override;
  void onStartGame() override;
  void onTurnBegin(BattlePlayer* active) override;
  void onDrawCard(BattlePlayer* player, SkillCard* card) override;
  void onSelectCard(BattlePlayer* active, SkillCard* card) override;
  void onUseNoCardPenelty(BattlePlayer* player, SkillCard* card) override;
  void onTurnEnd(BattlePlayer* active) override;
  void onChat(BattlePlayer* player, int lineId) override;
  void onLeave(BattlePlayer* player) override;
  void onGameOver(BattlePlayer* winner) override;
  void onReconncet(BattlePlayer* player) override;

  SkillCard* getPeneltyHandCard() override { return mPenaltyCard; }
  // The player ends its turn: its decision is published; the rules resolve the turn when
  // both decisions are in.
  void confirmUseCard() override;

  // The state hashes this side sent, by turn (tests and tools).
  const std::vector<std::pair<int, std::string>>& sentStateHashes() const { return mSentHashes; }

 private:
  void subscribe();
  void disconnectCheck();
  void snapshotAndEndTurn();
  void compareSnapshot();
  void compareResolvedDecision();
  BattlePlayer* opponent() const;

  PVPOnlineContext* mContext = nullptr;
  PVPEventSubscriptions mEvents;
  std::vector<int> mDrawn;
  std::vector<int> mSelectedThisTurn;
  struct {
    std::vector<int> drawn;
    int selectedCount = 0;
    std::vector<int> thrown;
  } mLastDecision;
  SkillCard* mPenaltyCard = nullptr;
  std::vector<std::pair<int, std::string>> mSentHashes;
};

class BattlePlayerOnlineRemote : public BattlePlayer {
 public:
  // Replays that find the opponent's next move refused, in a row, before the match treats
  // the opponent as disconnected (a desynchronised or hostile peer cannot stall it).
  static constexpr int kMaxRefusedReplays = 30;
  static constexpr double kReplayRetrySeconds = 1.0;

  BattlePlayerOnlineRemote() : BattlePlayer(PlayerType::OnlineRemote) {}
  std::string toString() const override;

  void onStartGameReady(BattlePlayer* player) override;
  void onStartGame() override;
  void onTurnBegin(BattlePlayer* active) override;
  void onDrawCard(BattlePlayer* player, SkillCard* card) override;
  void onSelectCard(BattlePlayer* active, SkillCard* card) override;
  void onUseNoCardPenelty(BattlePlayer* player, SkillCard* card) override;

  SkillCard* getPeneltyHandCard() override;
  void confirmUseCard() override;

  bool gaveUpOnOpponent() const { return mGaveUp; }

 private:
  void subscribe();
  void resetReplay();
  void replay();
  void selectCardLoop();
  void scheduleRetry();
  bool rulesAreCalm() const;

  PVPOnlineContext* mContext = nullptr;
  PVPEventSubscriptions mEvents;
  std::vector<int> mDrawn;
  int mLastDrawIndex = -1;
  int mLastSelectedIndex = -1;
  bool mBothDecided = false;
  bool mRetryScheduled = false;
  int mRefusedReplays = 0;
  bool mGaveUp = false;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

 public:
  ~BattlePlayerOnlineRemote() override { *mAlive = false; }
};

// Registers both with the battle rules' player factory.
void registerOnlineBattlePlayers();

// A hash of the battle as both devices see it: the starting side first, then the other, so
// it does not depend on which side is this device's.
std::string matchStateHash();
