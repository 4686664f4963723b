#pragma once
// The protocol between the rules and whatever shows them, the battle screen or the headless
// driver: when the players are confirmed ready, which view state opens a turn, when the
// draws are over, and what the view asks of the rules once its stage is calm. Both callers
// take these decisions here, so a battle runs the same on screen and headless; each adds
// only its own waiting (animations, banners, card flights) before asking.

class BattleLogic;
class BattlePlayer;

namespace ViewProtocol {

// Confirms every player this machine answers for (all but the remote side) as ready to start.
void confirmLocalPlayersReady(BattleLogic& logic);

// The player still has draws to take: pending draws, or draw tasks the rules queued (a
// computer side queues its opening draws).
bool hasDrawsLeft(const BattleLogic& logic, const BattlePlayer* player);

// Marks the turn begun on the view's side: the view state TurnBegin, and the rules may run
// their tasks again.
void beginSceneTurn(BattleLogic& logic);

// The state that follows TurnBegin when the view shows no draw of its own: DrawCardReady
// while the active player has draws left, else UseCardReady.
int openingState(const BattleLogic& logic);

// The view is in DrawCardReady and the active player's draws are over: UseCardReady follows.
bool drawPhaseOver(const BattleLogic& logic);

// A selected card waits and nothing is resolving or waiting to be played.
bool mayUseNextCard(const BattleLogic& logic);

enum class NextMove { Wait, BeginTurn, UseNextCard, EndTurn };
// What the view asks of the rules next, once its own stage is calm. `sceneTurnBegun`: the
// view has begun the pending turn (its banner or coin is over).
NextMove nextMove(const BattleLogic& logic, bool sceneTurnBegun);

// Carries out a move: turnBeginReady, useNextCard (its result) or endTurn; 0 otherwise.
int apply(BattleLogic& logic, NextMove move);

}  // namespace ViewProtocol
