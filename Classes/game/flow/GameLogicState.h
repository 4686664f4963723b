#pragma once
// The records the game controller keeps besides the player model: the backend's card
// overrides, the resource packages of a patching, the three battle result records, the
// match state and the realtime room access the frame step needs.

#include <string>
#include <vector>

#include "model/ConfigDefs.h"
#include "model/RecordField.h"

// One "DEF_Card" row: what the backend says of one card of one hero.
struct CardDefOverride {
  int heroId = 0;
  int cardNum = 0;  // 1-based within the hero's cards
  bool isDefault = false;
  bool isDustShop = false;
  bool isFake = false;
  bool isGoldDraw = false;
  bool isGemDraw = false;
  int dustBuy = 0;
  int dustSell = 0;
  int unlockLevel = 0;
};

// One package of a patching, in the order it is downloaded (versions ascending).
struct ResourcePackage {
  std::string url;
  int version = 0;
  int progress = 0;  // percent
  bool completed = false;
  bool refused = false;  // the download or its content was refused: left out for good
};

class EndLeagueInfo {
  QUELLMOOR_FIELD(bool, Win, false)
  QUELLMOOR_FIELD(bool, GetSteakBonus, false)
  QUELLMOOR_FIELD(bool, Casual, false)
  QUELLMOOR_FIELD(LeagueDef, OldLeagueDef, {})
  QUELLMOOR_FIELD(LeagueDef, NewLeagueDef, {})
  QUELLMOOR_FIELD(bool, FirstTimeRaiseLeague, false)
  QUELLMOOR_FIELD(int, OldGem, 0)
  QUELLMOOR_FIELD(int, NewGem, 0)
  QUELLMOOR_FIELD(bool, MissionPlayBattleGem, false)
};

class EndPVEInfo {
  QUELLMOOR_FIELD(bool, Win, false)
  QUELLMOOR_FIELD(bool, FirstClear, false)
  QUELLMOOR_FIELD(PVEBattleDef, PVEBattleDef, {})
  QUELLMOOR_FIELD(int, OldGem, 0)
  QUELLMOOR_FIELD(int, NewGem, 0)
};

class EndPVEMapInfo {
  QUELLMOOR_FIELD(bool, Win, false)
  QUELLMOOR_FIELD(bool, FirstClear, false)
  QUELLMOOR_FIELD(PVEMapBattleDef, PVEMapBattleDef, {})
  QUELLMOOR_FIELD(int, OldGem, 0)
  QUELLMOOR_FIELD(int, NewGem, 0)
};

enum class PVPGameState : int {
  NoGame = 0,
  ConfirmingOpponent = 1,
  WaitingOpponentInfo = 2,
  WaitingStartGame = 3,
  MakingDecision = 4,
  PlayingAnimation = 5,
  WaitingNextTurn = 6,
};
const char* getPVPGameStateStr(int state);

// The per-side match action codes; 50 is none.
enum class PVPAction : int {
  None = 50,
  Ready = 51,
  DecisionDrawAndThrow = 52,
  DecisionWaiting = 53,
  AnimationCompleted = 54,
  TurnEndReset = 55,
  OptionalDrawAndThrow = 56,
  OptionalResolvedDrawAndThrow = 57,
  UnitHpSnapShot = 58,
  OptionalEmotion = 59,
  OptionalSurrender = 60,
  OptionalLogging = 61,
};
const char* getPVPActionStr(int action);

// What the frame step needs of the realtime room and friend lookup. The realtime
// wrapper provides it; until one is installed the controller is never in a room and
// cannot ask for friends' status.
class cRealtimeAccess {
 public:
  virtual ~cRealtimeAccess() = default;
  virtual bool isInRoom() const { return false; }
  virtual bool isOpponentInRoom() const { return false; }
  virtual bool isOpponentConnected() const { return false; }
  virtual void closeRoom() {}
  virtual void leaveRoom() {}
  // Asks for the online state of these players; false when it cannot be asked.
  virtual bool queryFriendStatus(const std::vector<std::string>&) { return false; }
};
