/*
 * Drives a battle without a screen by answering the rules in the view's place. frame lets the
 * clock prepare, runs viewStep under the frame lock, hands control back to the clock and then
 * compares a progress signature with that of the frame before. viewStep advances the rules and
 * reacts to the phase they are in, draining recorded steps before it lets the rules go on. Two
 * flags, set by onPreTurnBegin and cleared by viewStep, make sure a turn is opened once and begun
 * once.
 */
#include "battle/headless/BattleDriver.h"

#include <algorithm>

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/ViewProtocol.h"
#include "battle/units/BattleUnit.h"
#include "model/ModelEnums.h"

namespace {
namespace ViewState {
constexpr int PreTurnBegin = static_cast<int>(BattleSceneState::PreTurnBegin);
constexpr int UseCardReady = static_cast<int>(BattleSceneState::UseCardReady);
}  // namespace ViewState
}  // namespace

BattleDriver::BattleDriver(BattleLogic& logic, BattleClock& clock, Options options)
    : mLogic(logic), mClock(clock), mOptions(options) {}

void BattleDriver::attach() { mLogic.addEventListener(this); }

void BattleDriver::setState(int state) { mLogic.setSceneState(state); }

void BattleDriver::onPreTurnBegin() {
  // Simulated turns must not touch the view state or the flags of the live turn.
  if (mLogic.getSimulationEnabled()) return;
  setState(ViewState::PreTurnBegin);
  mPreTurnPending = true;
  mSceneTurnBegun = false;
}

void BattleDriver::onTurnBegin(BattlePlayer* /*active*/) { mLogic.setThinkReady(true); }

// Marks the steps as resolved right away, as if they had been played, since there are no
// animations to wait for.
void BattleDriver::drainRecorder() {
  BattleRecorder& recorder = BattleRecorder::Singleton();
  while (BattleStep* step = recorder.pop()) step->setResolved(true);
}

BattleDriver::Progress BattleDriver::progressSignature() const {
  Progress p;
  p.phase = static_cast<int>(mLogic.getCurrentPhase());
  p.turn = mLogic.getCurrentTurn();
  p.tasks = static_cast<int>(mLogic.getTaskCount());
  p.selected = static_cast<int>(mLogic.selectedCards().size());
  p.queued = static_cast<int>(mLogic.getResolveQueue().size());
  p.resolveStep = mLogic.getResolveStep();
  p.sceneState = mLogic.getSceneState();
  std::size_t side = 0;
  // The first two sides are stored exactly; further ones are folded into a single hash, which
  // keeps Progress a fixed size.
  for (BattlePlayer* player : mLogic.getPlayers()) {
    const int values[3] = {player->getHandCardCount(), player->getDrawCardPending(), player->getManaUsed()};
    if (side < Progress::kSides) {
      std::copy(values, values + 3, p.sides[side]);
    } else {
      for (int value : values) p.others = hashMix(p.others, static_cast<std::uint64_t>(value));
    }
    ++side;
  }
  return p;
}

void BattleDriver::fail(Outcome outcome, const std::string& why) {
  mOutcome = outcome;
  mFailure = why;
}

bool BattleDriver::viewStep() {
  // Must be read before update, which can set the pause. A resolution is reported in the frame
  // where the pause goes from off to on, and not again while it stays on.
  const bool wasPaused = mLogic.getSkipResolveCheck();
  mLogic.update(mOptions.frameSeconds);
  // The rules pause after each resolution until the view has played it.
  const bool resolved = !wasPaused && mLogic.getSkipResolveCheck();

  switch (mLogic.getCurrentPhase()) {
    case BattlePhase::Initializing:
      // The phase can last several frames, but the confirmation is sent once.
      if (!mReadySent) {
        mReadySent = true;
        ViewProtocol::confirmLocalPlayersReady(mLogic);
      }
      break;
    case BattlePhase::PreTurnBegin:
      // The first frame of the phase opens the scene turn. Later frames wait here until nextMove
      // answers BeginTurn.
      if (mPreTurnPending && !mSceneTurnBegun) {
        drainRecorder();
        ViewProtocol::beginSceneTurn(mLogic);
        mLogic.setSkipResolveCheck(false);
        setState(ViewProtocol::openingState(mLogic));
        mSceneTurnBegun = true;
      } else {
        const ViewProtocol::NextMove move = ViewProtocol::nextMove(mLogic, mSceneTurnBegun);
        if (move != ViewProtocol::NextMove::BeginTurn) break;
        if (ViewProtocol::drawPhaseOver(mLogic)) setState(ViewState::UseCardReady);
        drainRecorder();
        // Cleared after nextMove has read the flag and before the move is applied, so a
        // notification raised while applying it can set the flags anew without being overwritten.
        mPreTurnPending = mSceneTurnBegun = false;
        ViewProtocol::apply(mLogic, move);
      }
      break;
    case BattlePhase::ActionTime:
    case BattlePhase::ActionComplete:
      // Steps are drained before the pause is lifted, so the next resolution starts with an empty
      // recorder.
      drainRecorder();
      mLogic.setSkipResolveCheck(false);
      if (ViewProtocol::drawPhaseOver(mLogic)) setState(ViewState::UseCardReady);
      ViewProtocol::apply(mLogic, ViewProtocol::nextMove(mLogic, mSceneTurnBegun));
      break;
    case BattlePhase::GameOver:
      drainRecorder();
      mOutcome = Outcome::GameOver;
      break;
    default:
      break;
  }
  return resolved;
}

BattleDriver::Outcome BattleDriver::frame() {
  // A finished outcome is final: further calls change nothing and do not count as frames.
  if (mOutcome != Outcome::Running) return mOutcome;
  mClock.beforeFrame();
  ++mFrames;
  bool resolved = false;
  {
    // While a computer player moves or thinks on the live rules the frame leaves them alone.
    BattleLogic::FrameLock frame(mLogic);
    if (frame) resolved = viewStep();
  }
  // Outside the frame's lock: the lockstep clock runs the computer players' steps here.
  mClock.afterFrame();
  // Runs after the frame lock has been released, and may be left unset.
  if (resolved && afterResolution) afterResolution();

  if (mOutcome != Outcome::Running) return mOutcome;
  // Read under the rules' lock, without waiting: a worker busy with the rules is progress.
  BattleLogic::FrameLock frame(mLogic);
  if (!frame) {
    mIdleFrames = 0;
    return mOutcome;
  }
  // The cap itself is still played: with the default of 300, the battle fails in turn 301.
  if (mLogic.getCurrentTurn() > mOptions.maxTurns) {
    fail(Outcome::TurnCapReached, "turn cap of " + std::to_string(mOptions.maxTurns) + " reached");
    return mOutcome;
  }
  const Progress signature = progressSignature();
  if (signature == mLastSignature) {
    // Notes the time at the start of an idle stretch, so the seconds are measured from there.
    if (mIdleFrames == 0 && mOptions.maxIdleSeconds > 0.0) mIdleSince = mClock.nowSeconds();
    const bool idleLongEnough =
        mOptions.maxIdleSeconds <= 0.0 || mClock.nowSeconds() - mIdleSince > mOptions.maxIdleSeconds;
    // The frame count and, if set, the time limit must both be exceeded. The count is raised first
    // in the condition, so it grows even while the time limit is not yet reached.
    if (++mIdleFrames > mOptions.maxIdleFrames && idleLongEnough)
      fail(Outcome::Stalled, std::string("no progress in phase ") + BattlePhase_ToString(mLogic.getCurrentPhase()) +
                                 ", turn " + std::to_string(mLogic.getCurrentTurn()) + ", view state " +
                                 std::to_string(mLogic.getSceneState()));
  } else {
    mLastSignature = signature;
    mIdleFrames = 0;
  }
  return mOutcome;
}

BattleDriver::Outcome BattleDriver::run() {
  while (frame() == Outcome::Running) {}
  return mOutcome;
}
