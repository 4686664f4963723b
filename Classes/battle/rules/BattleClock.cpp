#include "battle/rules/BattleClock.h"

#include <chrono>
#include <thread>

double RealBattleClock::nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealBattleClock::sleepMs(int ms) {
    std::unique_lock lock(mMutex);
    mWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mCancelled; });
}

void RealBattleClock::cancel() {
    {
        std::lock_guard lock(mMutex);
        mCancelled = true;
    }
    mWake.notify_all();
}

void RealBattleClock::reset() {
    std::lock_guard lock(mMutex);
    mCancelled = false;
}

bool BattleClock::waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs) {
    while (!ready()) {
        if (stop()) return false;
        sleepMs(pollMs);
    }
    return !stop();
}

bool LockstepBattleClock::waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop,
                                    int pollMs) {
    // Between frames the worker is the only one running, so it may look first.
    if (ready()) return !stop();
    if (stop()) return false;
    std::unique_lock lock(mMutex);
    if (mCancelled) return false;
    Waiter waiter{&ready, &stop, pollMs, false};
    mWaiters.push_back(&waiter);
    mNow += pollMs / 1000.0;
    ++mParkedWorkers;
    mChanged.notify_all();
    mChanged.wait(lock, [&] { return waiter.woken || mCancelled; });
    if (!waiter.woken) {
        std::erase(mWaiters, &waiter);
        return false;
    }
    lock.unlock();
    return ready() && !stop();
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
    ++mSleepingWorkers;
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
    ++mSleepingWorkers;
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
    mParkedWorkers -= mSleepingWorkers;
    mSleepingWorkers = 0;
    for (auto it = mWaiters.begin(); it != mWaiters.end();) {
        Waiter* waiter = *it;
        if ((*waiter->ready)() || (*waiter->stop)()) {
            waiter->woken = true;
            --mParkedWorkers;
            it = mWaiters.erase(it);
        } else {
            mNow += waiter->pollMs / 1000.0;
            ++it;
        }
    }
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
    mSleepingWorkers = 0;
    mActiveWorkers = 0;
    mWaiters.clear();
    mNow = 0.0;
}
