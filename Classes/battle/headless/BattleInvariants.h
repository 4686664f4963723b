#pragma once
// Checks of a running battle that must hold after every resolution: every card in exactly
// one place, the hand cap, the mana of the turn, HP within bounds, and the order of the
// turn notifications. Used by the tests and by the command-line tool.

#include <string>

#include "battle/rules/BattleEventListener.h"

class BattleLogic;

class BattleInvariants : public BattleEventListener {
 public:
  explicit BattleInvariants(BattleLogic& logic) : mLogic(logic) {}

  // The first broken rule, or an empty text.
  std::string check() const;
  // The first notification that came out of order, or an empty text.
  const std::string& getOrderError() const { return mOrderError; }

  void onStartGame() override;
  void onPreTurnBegin() override;
  void onTurnBegin(BattlePlayer* active) override;
  void onTurnEnd(BattlePlayer* active) override;
  void onPostTurnEnd() override;
  void onGameOver(BattlePlayer* winner) override;
  bool followsSimulations() override { return false; }

 private:
  enum class Expect { Start, PreTurnBegin, TurnBegin, TurnEnd, PostTurnEnd, Over };
  void step(Expect seen, Expect next, const char* name);

  BattleLogic& mLogic;
  Expect mExpect = Expect::Start;
  std::string mOrderError;
};
