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

std::uint64_t LockstepBattleClock::workerStarted() {
    std::lock_guard lock(mMutex);
    // A new worker counts as parked until the frame that started it is over, so it never
    // runs alongside the rest of that frame.
    ++mActiveWorkers;
    ++mParkedWorkers;
    return mFrame;
}

void LockstepBattleClock::workerEntry(std::uint64_t token) {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mFrame != token || mCancelled; });
}

void LockstepBattleClock::workerFinished() {
    std::lock_guard lock(mMutex);
    if (mActiveWorkers > 0) --mActiveWorkers;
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
    mActiveWorkers = 0;
    mNow = 0.0;
}
