#pragma once
// Plays a side back from a replay file: draws and uses exactly the recorded cards.

#include <string>

#include "battle/ai/BattlePlayerAI.h"

class BattlePlayer_Replay : public BattlePlayerAI {
 public:
  BattlePlayer_Replay() : BattlePlayerAI(PlayerType::Replay) {}
  std::string toString() const override { return BattlePlayer::toString(); }
  void onStartGame() override;
  void onPreTurnBegin() override;
  void onTurnBegin(BattlePlayer* active) override;
  // The recorded penalty card when the file names one; the generator is still drawn
  // from as in the recorded battle, so everything after stays in step.
  SkillCard* getPeneltyHandCard() override;
  void doFirstTurnAutoDraw() override {}

 private:
  void giveUp(const std::string& why);
};
