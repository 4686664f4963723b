#include "battle/headless/BattleDriver.h"

#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"

namespace {
namespace ViewState {
constexpr int PreTurnBegin = 1;
constexpr int TurnBegin = 2;
constexpr int DrawCardReady = 3;
constexpr int UseCardReady = 4;
}  // namespace ViewState
}  // namespace

BattleDriver::BattleDriver(BattleLogic& logic, BattleClock& clock, Options options)
    : mLogic(logic), mClock(clock), mOptions(options) {}

void BattleDriver::attach() { mLogic.addEventListener(this); }

void BattleDriver::setState(int state) { mLogic.setSceneState(state); }

void BattleDriver::onPreTurnBegin() {
    if (mLogic.getSimulationEnabled()) return;
    setState(ViewState::PreTurnBegin);
    mPreTurnPending = true;
    mSceneTurnBegun = false;
}

void BattleDriver::onTurnBegin(BattlePlayer* /*active*/) { mLogic.setThinkReady(true); }

void BattleDriver::drainRecorder() {
    BattleRecorder& recorder = BattleRecorder::Singleton();
    while (BattleStep* step = recorder.pop()) step->setResolved(true);
}

std::uint64_t BattleDriver::progressSignature() const {
    std::uint64_t h = kHashSeed;
    h = hashMix(h, static_cast<std::uint64_t>(mLogic.getCurrentPhase()));
    h = hashMix(h, static_cast<std::uint64_t>(mLogic.getCurrentTurn()));
    h = hashMix(h, static_cast<std::uint64_t>(mLogic.getTaskCount()));
    h = hashMix(h, mLogic.selectedCards().size());
    h = hashMix(h, mLogic.getResolveQueue().size());
    h = hashMix(h, static_cast<std::uint64_t>(mLogic.getResolveStep()));
    h = hashMix(h, static_cast<std::uint64_t>(mLogic.getSceneState()));
    for (BattlePlayer* player : mLogic.getPlayers()) {
        h = hashMix(h, static_cast<std::uint64_t>(player->getHandCardCount()));
        h = hashMix(h, static_cast<std::uint64_t>(player->getDrawCardPending()));
        h = hashMix(h, static_cast<std::uint64_t>(player->getManaUsed()));
    }
    return h;
}

void BattleDriver::fail(Outcome outcome, const std::string& why) {
    mOutcome = outcome;
    mFailure = why;
}

bool BattleDriver::viewStep() {
    const bool wasPaused = mLogic.getSkipResolveCheck();
    mLogic.update(mOptions.frameSeconds);
    // The rules pause after each resolution until the view has played it.
    const bool resolved = !wasPaused && mLogic.getSkipResolveCheck();

    const BattlePhase phase = mLogic.getCurrentPhase();
    BattlePlayer* active = mLogic.getActivePlayer();
    switch (phase) {
        case BattlePhase::Initializing:
            if (!mReadySent) {
                mReadySent = true;
                for (BattlePlayer* player : mLogic.getPlayers())
                    if (player->getType() != PlayerType::OnlineRemote) mLogic.confirmStartGameReady(player);
            }
            break;
        case BattlePhase::PreTurnBegin:
            if (mPreTurnPending && !mSceneTurnBegun) {
                drainRecorder();
                setState(ViewState::TurnBegin);
                mLogic.setSkipTaskHandling(false);
                mLogic.setSkipResolveCheck(false);
                const bool drawing = active && (active->getDrawCardPending() > 0 ||
                                                mLogic.countTasks(BattleLogicTaskId::DrawCard) > 0);
                setState(drawing ? ViewState::DrawCardReady : ViewState::UseCardReady);
                mSceneTurnBegun = true;
            } else if (mSceneTurnBegun && mLogic.countTasks(BattleLogicTaskId::DrawCard) == 0) {
                if (mLogic.getSceneState() == ViewState::DrawCardReady && active && active->getDrawCardPending() == 0)
                    setState(ViewState::UseCardReady);
                drainRecorder();
                mPreTurnPending = mSceneTurnBegun = false;
                mLogic.turnBeginReady();
            }
            break;
        case BattlePhase::ActionTime:
        case BattlePhase::ActionComplete: {
            drainRecorder();
            mLogic.setSkipResolveCheck(false);
            if (mLogic.getSceneState() == ViewState::DrawCardReady && active && active->getDrawCardPending() == 0 &&
                mLogic.countTasks(BattleLogicTaskId::DrawCard) == 0)
                setState(ViewState::UseCardReady);
            const bool calm = mLogic.getResolveQueue().empty() && !BattleRecorder::Singleton().available();
            if (!mLogic.selectedCards().empty() && calm) {
                mLogic.useNextCard();
            } else if (phase == BattlePhase::ActionComplete && calm && mLogic.selectedCards().empty() &&
                       mLogic.getTaskCount() == 0) {
                // Also when the last selected card was refused and nothing resolved: the
                // rules then run the pre-end-turn from here.
                mLogic.endTurn();
            }
            break;
        }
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
    if (resolved && afterResolution) afterResolution();

    if (mOutcome != Outcome::Running) return mOutcome;
    // Read under the rules' lock, without waiting: a worker busy with the rules is progress.
    BattleLogic::FrameLock frame(mLogic);
    if (!frame) {
        mIdleFrames = 0;
        return mOutcome;
    }
    if (mLogic.getCurrentTurn() > mOptions.maxTurns) {
        fail(Outcome::TurnCapReached, "turn cap of " + std::to_string(mOptions.maxTurns) + " reached");
        return mOutcome;
    }
    const std::uint64_t signature = progressSignature();
    if (signature == mLastSignature) {
        if (mIdleFrames == 0 && mOptions.maxIdleSeconds > 0.0) mIdleSince = mClock.nowSeconds();
        const bool idleLongEnough =
            mOptions.maxIdleSeconds <= 0.0 || mClock.nowSeconds() - mIdleSince > mOptions.maxIdleSeconds;
        if (++mIdleFrames > mOptions.maxIdleFrames && idleLongEnough)
            fail(Outcome::Stalled, std::string("no progress in phase ") + BattlePhase_ToString(mLogic.getCurrentPhase()) + ", turn " +
                                       std::to_string(mLogic.getCurrentTurn()) + ", view state " +
                                       std::to_string(mLogic.getSceneState()));
    } else {
        mLastSignature = signature;
        mIdleFrames = 0;
    }
    return mOutcome;
}

BattleDriver::Outcome BattleDriver::run() {
    while (frame() == Outcome::Running) {
    }
    return mOutcome;
}
