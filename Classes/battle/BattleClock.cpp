#include "battle/BattleClock.h"

#include <chrono>
#include <thread>

double RealBattleClock::nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealBattleClock::sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double LockstepBattleClock::nowSeconds() {
    std::lock_guard lock(mMutex);
    return mNow;
}

void LockstepBattleClock::sleepMs(int ms) {
    std::unique_lock lock(mMutex);
    mNow += ms / 1000.0;
    if (mCancelled) return;
    ++mParkedWorkers;
    const std::uint64_t frame = mFrame;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return mFrame != frame || mCancelled; });
}

void LockstepBattleClock::workerStarted() {
    std::lock_guard lock(mMutex);
    ++mActiveWorkers;
}

void LockstepBattleClock::workerFinished() {
    std::lock_guard lock(mMutex);
    --mActiveWorkers;
    mChanged.notify_all();
}

void LockstepBattleClock::beforeFrame() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mParkedWorkers >= mActiveWorkers || mCancelled; });
}

void LockstepBattleClock::afterFrame() {
    std::lock_guard lock(mMutex);
    // Unparking happens here, not in the worker, so the next beforeFrame cannot mistake
    // a worker that has not woken up yet for one that is parked again.
    mParkedWorkers = 0;
    ++mFrame;
    mChanged.notify_all();
}

void LockstepBattleClock::cancel() {
    std::lock_guard lock(mMutex);
    mCancelled = true;
    mChanged.notify_all();
}

void LockstepBattleClock::reset() {
    std::lock_guard lock(mMutex);
    mCancelled = false;
    mParkedWorkers = 0;
    mNow = 0.0;
}
