/*
 * Turns the state of the rules into the view's next step and keeps the decision apart from its
 * execution. nextMove reads the phase, the resolve queue, the selection and the task counts
 * without changing them, and apply then makes the matching call on BattleLogic. The scene state is
 * kept in BattleLogic as an int, so the BattleSceneState values are cast on the way in and for
 * comparison.
 */
#include "battle/rules/ViewProtocol.h"

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "model/ModelEnums.h"

namespace ViewProtocol {

void confirmLocalPlayersReady(BattleLogic& logic) {
  for (BattlePlayer* player : logic.getPlayers())
    if (player->getType() != PlayerType::OnlineRemote && !player->getStartGameReady())
      logic.confirmStartGameReady(player);
}

bool hasDrawsLeft(const BattleLogic& logic, const BattlePlayer* player) {
  return player && (player->getDrawCardPending() > 0 || logic.countTasks(BattleLogicTaskId::DrawCard) > 0);
}

void beginSceneTurn(BattleLogic& logic) {
  logic.setSceneState(static_cast<int>(BattleSceneState::TurnBegin));
  logic.setSkipTaskHandling(false);
}

int openingState(const BattleLogic& logic) {
  const BattleSceneState state =
      hasDrawsLeft(logic, logic.getActivePlayer()) ? BattleSceneState::DrawCardReady : BattleSceneState::UseCardReady;
  return static_cast<int>(state);
}

bool drawPhaseOver(const BattleLogic& logic) {
  const BattlePlayer* active = logic.getActivePlayer();
  return logic.getSceneState() == static_cast<int>(BattleSceneState::DrawCardReady) && active &&
         !hasDrawsLeft(logic, active);
}

bool mayUseNextCard(const BattleLogic& logic) {
  return !logic.selectedCards().empty() && logic.getResolveQueue().empty() && !BattleRecorder::Singleton().available();
}

NextMove nextMove(const BattleLogic& logic, bool sceneTurnBegun) {
  const BattlePhase phase = logic.getCurrentPhase();
  // Queued draws hold the turn back even when the banner is over: with one DrawCard task left the
  // answer is Wait, and BeginTurn follows once the count is 0.
  if (phase == BattlePhase::PreTurnBegin)
    return sceneTurnBegun && logic.countTasks(BattleLogicTaskId::DrawCard) == 0 ? NextMove::BeginTurn : NextMove::Wait;
  if (phase != BattlePhase::ActionTime && phase != BattlePhase::ActionComplete) return NextMove::Wait;
  // Asked before the end of the turn, so a card still selected in ActionComplete is played first.
  if (mayUseNextCard(logic)) return NextMove::UseNextCard;
  // Also when the last selected card was refused and nothing resolved: the rules then run
  // the pre-end-turn from here.
  const bool calm = logic.getResolveQueue().empty() && !BattleRecorder::Singleton().available();
  if (phase == BattlePhase::ActionComplete && calm && logic.selectedCards().empty() && logic.getTaskCount() == 0)
    return NextMove::EndTurn;
  return NextMove::Wait;
}

int apply(BattleLogic& logic, NextMove move) {
  switch (move) {
    case NextMove::BeginTurn:
      logic.turnBeginReady();
      return 0;
    case NextMove::UseNextCard:
      // The one move with a result to pass on.
      return logic.useNextCard();
    case NextMove::EndTurn:
      logic.endTurn();
      return 0;
    case NextMove::Wait:
      break;
  }
  return 0;
}

}  // namespace ViewProtocol
