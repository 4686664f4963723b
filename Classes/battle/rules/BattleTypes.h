#pragma once
// Small records shared by the parts of the battle rules.

#include <string>
#include <vector>

class BattleHero;
class BattlePlayer;
class SkillCard;

enum class BattlePhase : int {
  Uninitialized = 0,
  Initializing = 1,
  PreTurnBegin = 2,
  ActionTime = 3,
  ActionComplete = 4,
  TurnEnd = 5,
  NextTurnReady = 6,
  SystemBusy = 7,
  GameOver = 8,
};
const char* BattlePhase_ToString(BattlePhase phase);

namespace BattleLogicTaskId {
enum : int { DrawCard = 1, SelectCard = 2, ConfirmEndTurn = 3 };
}

// One queued decision of a player.
struct BattleLogicTask {
  int kind = 0;
  SkillCard* card = nullptr;
  BattlePlayer* player = nullptr;
  int unitIndex = -1;
};

// An action a skill card attaches to a resolution.
struct BattleAdhocTask {
  static constexpr int kUnSummon = 2;
  SkillCard* before = nullptr;
  SkillCard* after = nullptr;
  int kind = kUnSummon;
  BattleHero* target = nullptr;
};

struct SummonUnitArgs {
  int unitId = 0;
  int localStandingIndex = -1;    // below 0: the definition's
  int row = 0;                    // 0: the definition's position
  BattlePlayer* owner = nullptr;  // none: the active player
};

// One turn of a replay: what was drawn and used. Two extensions that readers may ignore:
// the penalty card when a penalty was taken, and for each use the turn's progress when
// its selection was taken in (cards resolved, cards used), which lets playback select at
// the same moment.
struct ReplayStep {
  struct Moment {
    int resolved = 0;
    int used = 0;
  };
  int turnId = 0;
  std::vector<int> draws;
  std::vector<int> uses;
  std::vector<Moment> useMoments;
  int penaltyCardId = -1;
};

// Result codes of the players' moves.
namespace DrawResult {
enum : int { Ok = 0, DeckEmpty = 1, NoHero = 2, NoDrawPending = 3, NotYourTurn = 4 };
}
namespace SelectResult {
enum : int {
  Ok = 0,
  NotActive = 1,
  NotInHand = 2,
  Busy = 3,
  NoMana = 5,
  Disabled = 6,
  NotHandCard = 7,
  OwnerDead = 8,
  DrawPending = 9,
  OneCardPerTurn = 10
};
}
namespace UseResult {
enum : int { Ok = 0, DrawPending = 2, Disabled = 3, OwnerDead = 4, NotSelected = 5, NothingSelected = 6 };
}
