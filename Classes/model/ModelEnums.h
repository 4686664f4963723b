#pragma once
// The game model's enumerations. They travel as small integers through the data files,
// backend replies and the battle rules; the text forms below are the ones the files use.

#include <string>

enum class CardActionType : int {
  Any = 0,     // only as a query: matches every kind
  Direct = 1,  // direct damage or heal
  StatusEffect = 2,
  Summon = 3,
  Transform = 4,
  Revive = 5,
};

enum class DamageType : int {
  Physical = 0,  // reduced by physical defence; stopped by a divine shield
  Magical = 1,   // reduced by magical defence
  Poison = 2,
  Heal = 3,    // clamped to max HP
  LifeUp = 4,  // raises max HP by the amount, then heals it
  None = 5,
  True = 6,  // ignores armor, barrier and divine shield
};

// Where a skill card is during a battle; bit values.
namespace CardLocation {
constexpr int Deck = 1;
constexpr int Hand = 2;
constexpr int Selecting = 4;  // a select task is queued
constexpr int Selected = 8;
constexpr int Used = 16;
constexpr int AutoCast = 32;
}  // namespace CardLocation

enum class UnitType : int {
  Unknown = -1,
  Hero = 0,
  Creature = 1,  // a summoned creature
  Vardin = 2,    // counts as a hero for game over
  Trap = 3,
  Totem = 4,
  Corpse = 5,  // stands for a dead unit until it is revived
};

enum class HeroClassType : int { Unknown = 0, Basic = 1, Rare = 2, Dust = 3 };

enum class SkillType : int {
  Unknown = 0,
  Physical = 1,
  Magical = 2,
  Poison = 3,
  Spell = 4,
  Summon = 5,
  Special = 7,
};

enum class CardDamagePresent : int { Fixed = 0, None = 1, Variable = 2 };

enum class UseCardMoment : int {
  Normal = 0,
  TurnBegin = 1,
  TurnEnd = 2,
  PreTurnBegin = 3,
  Manual = 4,
  OnSummon = 5,  // the moment of summoning: fires every card whatever its show time
};

enum class TargetingTeam : int { Own = 0, Opposing = 1, Both = 2 };

enum class StageRegion : int { All = 0, Front = 1, Middle = 2, Back = 3, RandomRow = 4 };

enum class PlayerType : int {
  Unknown = 0,
  Local = 1,
  OnlineLocal = 2,
  OnlineRemote = 3,
  AI = 4,
  AINoob = 5,
  AI1Level = 6,
  AIRandom = 7,
  Replay = 8,
};

enum class BattleSceneState : int {
  Initializing = 0,
  PreTurnBegin = 1,
  TurnBegin = 2,
  DrawCardReady = 3,
  UseCardReady = 4,
  EndTurnReady = 5,
  TurnEnded = 6,
  Error = 7,
};

// How a card action's targets are picked (the battle rules implement each rule).
enum class TargetingRule : int {
  Any = 0,
  Random = 1,
  LeastLife = 2,
  MostLife = 3,
  Nearest = 4,
  Farest = 5,
  Spread = 6,
  SummonType = 7,
  Self = 8,
  CasterRow = 9,
  SummonedCreature = 10,
  LeastLifeRow = 11,
  MostLifeRow = 12,
  MostLifeLost = 13,
  None = 14,
  LastDamageDealer = 15,
  PreviousTargets = 16,
  FewestUnitsRow = 17,
  MostUnitsRow = 18,
};

// Status effect types carried by cards and units. Types without a name of their own
// (3, 10) are unused; the battle rules give each type its behaviour and classification.
enum class StatusEffectType : int {
  None = 0,
  Stuned = 1,
  Silenced = 2,
  Armored = 4,
  Weaken = 5,
  PhyAtkUp = 6,
  MagAtkUp = 7,
  Haste = 8,
  Poisoned = 9,
  DivineShield = 11,
  Invincible = 12,
  ClearStatus = 13,
  IncreaseManaPool = 14,
  Counter = 15,
  Interrupted = 16,
  ArmorBreak = 17,
  ExtendDebuffs = 18,
  Slow = 19,
  NoCardsLeft = 20,
  RemoveDebuffs = 21,
  RemoveBuffs = 22,
  ArmorOnHit = 23,
  HasteOnHit = 24,
  Barrier = 25,
  ReviveOnDeath = 26,
  SingleCardPerTurn = 27,
  BarrierOnHeavyHit = 28,
};

// Text conversions; every comparison is case-sensitive and a null text reads as unknown.
SkillType SkillType_FromString(const char* text);
HeroClassType HeroClassType_FromString(const char* text);
CardDamagePresent CardDamagePresent_FromString(const char* text);
PlayerType PlayerType_FromString(const char* text);
// "turn-begin", "turn-end", "pre-turn-begin", "manual"; anything else is Normal.
UseCardMoment UseCardMoment_FromString(const char* text);
std::string StageRegion_ToString(int region);
std::string BattleSceneState_ToString(int state);
