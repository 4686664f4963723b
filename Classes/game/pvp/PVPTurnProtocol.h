#pragma once
// How the two devices of an online match move through each turn in step. Each side writes
// its turn actions into its own side's room properties and announces each with a custom
// event whose code is the action code; every event reaches both devices (the sender's own
// too), and each device feeds them through one acceptance table:
//
//   actor's last processed   accepted
//   None                     Ready
//   Ready                    DecisionDrawAndThrow, DecisionWaiting
//   DecisionDrawAndThrow     AnimationCompleted
//   DecisionWaiting          AnimationCompleted
//   AnimationCompleted       TurnEndReset
//   TurnEndReset             DecisionDrawAndThrow, DecisionWaiting
//
// and raises the "both" events (ready, decided, animations completed, turns ended) that the
// online players act on. A repeated or out-of-order code (a re-published action the other
// device already had) is dropped; optional codes are never dropped. After a reconnect each
// side re-publishes its last actions and the other accepts what it had missed.
//
// Beside the unit health snapshot each side sends the battle rules' state hash of the turn
// it ended; a mismatch is logged with the turn (there is no resynchronisation).

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/flow/GameLogicState.h"
#include "game/pvp/PVPRoomAccess.h"

struct PVPDecision {
  std::vector<int> drawnCardIds;
  std::vector<int> threwCardIds;
  bool isPenelty = false;
  bool operator==(const PVPDecision&) const = default;
};

struct PVPUnitHpSnapShot {
  std::vector<int> selfUnitIds, selfUnitHps, oppUnitIds, oppUnitHps;
  int turn = 0;
  std::string stateHash;  // hex; empty when the writer sent none
};

class PVPTurnProtocol {
 public:
  struct Hooks {
    std::function<void(int event)> raise;  // a controller event (GameLogicEvent)
    std::function<PVPGameState()> state;
    std::function<void(PVPGameState)> setState;
    std::function<bool()> isStarter;  // this side starts the match
  };

  PVPTurnProtocol(PVPRoomAccess& room, Hooks hooks);

  // ---- writers: local bookkeeping, then (when connected and the opponent is there) the
  // side's properties and the event ----
  void ready(const std::string& randomPool);
  void decisionDrawAndThrowCard(const std::vector<int>& drawn, const std::vector<int>& thrown, bool isPenelty);
  void decisionWaiting();
  void animationCompleted();
  void endTurn();
  void optionalDrawAndThrowCard(const std::vector<int>& drawn, const std::vector<int>& thrown);
  void optionalResolvedDrawAndThrow(const std::vector<int>& drawn, const std::vector<int>& thrown, bool isPenelty);
  void optionalUnitHpSnapShot(const PVPUnitHpSnapShot& snapshot);
  void optionalEmotion(int emotionId);
  void optionalSurrender();
  void optionalLogging(const std::string& text);

  // ---- readers (from a copy of the room properties) ----
  bool isSelfReady() const;
  bool isOpponentReady() const;
  std::vector<int> getLastPVPDrawnCard() const;
  std::vector<int> getLastPVPThrewCard() const;
  bool getLastPVPIsPenelty() const;
  PVPDecision getLastPVPResolvedDecision() const;
  // The opponent's latest snapshot.
  PVPUnitHpSnapShot getLastPVPUnitHpSnapShot() const;
  std::string getRandomPool() const;
  int getPVPEmotionContentId() const { return _emotionId; }
  const std::string& getLastRemoteLog() const { return _lastRemoteLog; }
  void printProperties(int actor) const;

  // Every custom event of the match room: an own echo or the opponent's message.
  void processPVPMessage(bool ownMessage, int code);
  // After this side (or the opponent) came back into the room: re-publishes the own
  // side's last actions by the match state.
  void recoverPlayingGame(bool ownRejoined);
  // The end of a match: every code back to None, the kept decision emptied.
  void reset();

  PVPAction getCurrentAction() const { return _current; }
  PVPAction getLastAction() const { return _last; }
  PVPAction getOwnLastProcessed() const { return _ownProcessed; }
  PVPAction getOpponentLastProcessed() const { return _opponentProcessed; }
  const PVPDecision& getKeptDecision() const { return _keptDecision; }

  // The state hash of each turn this side ended, and the turns whose hashes differed.
  // The opponent's hash counts only when it has the size of a state hash (16 hex digits)
  // and is for this side's last ended turn or the next one.
  static constexpr std::size_t kStateHashLength = 16;
  static bool isStateHash(const std::string& hash);
  void recordOwnStateHash(int turn, const std::string& hash);
  const std::vector<int>& getHashMismatchTurns() const { return _hashMismatches; }

  // Whether `code` may follow `lastProcessed` for one actor.
  static bool accepts(PVPAction lastProcessed, int code);
  // Room lists: {0: a, 1: b, ...}; read back by index, missing keys as -1, others ignored.
  static realtime::Hashtable toList(const std::vector<int>& values);
  static std::vector<int> fromList(const realtime::Value& table);

 private:
  bool canPublish() const;
  std::string side() const;  // "_P1" for the master client, else "_P2"
  void setCurrent(PVPAction action);
  void publish(PVPAction action, realtime::Hashtable properties, const realtime::Value& content);
  void publishOptional(PVPAction action, realtime::Hashtable properties, const realtime::Value& content);
  int actorNumber(bool ownMessage) const;
  void compareHashes(int turn);
  void acceptRemoteHash(int turn, const std::string& hash);

  PVPRoomAccess& _room;
  Hooks _hooks;
  PVPAction _current = PVPAction::None;
  PVPAction _last = PVPAction::None;
  PVPAction _ownProcessed = PVPAction::None;
  PVPAction _opponentProcessed = PVPAction::None;
  int _ownTurnEnds = 0;  // turn ends processed per side
  int _opponentTurnEnds = 0;
  std::string _keptPool;
  PVPDecision _keptDecision;
  std::string _lastRemoteLog;
  int _emotionId = 0;
  std::map<int, std::string> _ownHashes;
  std::map<int, std::string> _remoteHashes;  // at most one: the turn this side plays now
  int _ownTurn = 0;                          // the last turn this side ended
  std::vector<int> _hashMismatches;
};
