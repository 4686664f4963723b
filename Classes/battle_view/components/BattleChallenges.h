#pragma once
// Counts what the local player achieves in a league or casual online battle for the daily
// challenges: damage dealt in one turn, enemy heroes and vardins defeated, a win within a
// number of turns and with heroes alive. The game controller receives each commit.

#include <cstdint>
#include <functional>

#include "battle/rules/BattleEventListener.h"
#include "model/PlayerRecords.h"

class BattleChallenges : public BattleEventListener {
 public:
  struct Sink {
    std::function<void(ChallengeType, int)> commit;
    // The controller's offline mode: the counts are logged, not committed.
    std::function<bool()> offline;
    // Whose achievements count: the rules' local player when empty.
    std::function<BattlePlayer*()> localPlayer;
  };
  explicit BattleChallenges(Sink sink) : mSink(std::move(sink)) {}

  void onTurnBegin(BattlePlayer* active) override;
  void onTurnEnd(BattlePlayer* active) override;
  void onUnitTakeDamage(BattleUnit* unit, int dealt, int beforeReductions) override;
  void onUnitDown(BattleUnit* unit) override;
  void onGameOver(BattlePlayer* winner) override;
  bool followsSimulations() override { return false; }

  std::int32_t getTurnDamage() const { return mTurnDamage; }

 private:
  void commit(ChallengeType type, int value);
  BattlePlayer* local() const;

  Sink mSink;
  std::int32_t mTurnDamage = 0;
};
