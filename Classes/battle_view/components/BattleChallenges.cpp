/*
 * Follows battle events and commits the local player's achievements. Damage gathers from a turn's
 * begin to its end, where it is committed if the turn was the local player's; defeats are
 * committed at once and win counts at game over. Simulated events are ignored, or a trial run
 * would count as real play.
 */
#include "battle_view/components/BattleChallenges.h"

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "engine/core/Log.h"

namespace {

BattleLogic& rules() { return BattleLogic::Singleton(); }
bool simulating() { return rules().getSimulationEnabled(); }
bool isHeroOrVardin(const BattleUnit* unit) {
  return unit->isUnitType(UnitType::Hero) || unit->isUnitType(UnitType::Vardin);
}

}  // namespace

BattlePlayer* BattleChallenges::local() const {
  return mSink.localPlayer ? mSink.localPlayer() : rules().getLocalPlayer();
}

void BattleChallenges::commit(ChallengeType type, int value) {
  // Offline only the commit is dropped; the callers still log.
  if (mSink.offline && mSink.offline()) return;
  if (mSink.commit) mSink.commit(type, value);
}

void BattleChallenges::onTurnBegin(BattlePlayer*) {
  if (simulating()) return;
  // Reset at either side's turn, so damage from the opponent's turn never enters the own total.
  mTurnDamage = 0;
}

void BattleChallenges::onUnitTakeDamage(BattleUnit* unit, int, int beforeReductions) {
  // Counts damage to units the local player does not own, before reductions rather than as dealt.
  if (simulating() || !unit || unit->getOwner() == local()) return;
  // Wraps as the counter it stands for would, without undefined overflow.
  mTurnDamage =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(mTurnDamage) + static_cast<std::uint32_t>(beforeReductions));
}

void BattleChallenges::onTurnEnd(BattlePlayer* active) {
  if (simulating() || !active || active != local()) return;
  commit(ChallengeType::DamageInOneTurn, mTurnDamage);
  engine::log("[Challenge] Current Turn Total Damage: %d", mTurnDamage);
}

void BattleChallenges::onUnitDown(BattleUnit* unit) {
  if (simulating() || !unit || unit->getOwner() == local() || !isHeroOrVardin(unit)) return;
  commit(ChallengeType::DefeatEnemyHeroes, 1);
  engine::log("[Challenge] Defeated Vardin: %d", 1);
}

void BattleChallenges::onGameOver(BattlePlayer* winner) {
  BattlePlayer* own = local();
  // A loss, or an end without a winner, commits nothing.
  if (simulating() || !winner || winner != own) return;
  int alive = 0;
  for (BattleHero* unit : own->getHeroArray())
    if (!unit->isDead() && isHeroOrVardin(unit)) ++alive;
  const int turn = rules().getCurrentTurn();
  commit(ChallengeType::WinWithinTurns, turn);
  commit(ChallengeType::WinWithHeroesAlive, alive);
  engine::log("[Challenge] Win game in turns: %d", turn);
  engine::log("[Challenge] Win game with Vardin alive: %d", alive);
}
