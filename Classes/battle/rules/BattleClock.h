#pragma once
// Time and waiting for the players that think on worker threads (computer and replay
// players). The rules never read the wall clock themselves: whoever drives a battle
// hands one of these to BattleLogic, so tests and tools can play at full speed.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class BattleClock {
public:
    virtual ~BattleClock() = default;

    // Seconds on a monotonic scale; only differences matter.
    virtual double nowSeconds() = 0;
    // A worker thread waits (poll intervals, the computer's human-like pauses).
    virtual void sleepMs(int ms) = 0;
    // A worker polls every pollMs until ready (true) or stop (false) holds.
    virtual bool waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs);

    // Bookkeeping of worker threads, called by BattleLogic around each worker's life:
    // workerStarted on the starting thread (its token goes to the worker), workerEntry
    // first thing on the worker, workerFinished last.
    virtual std::uint64_t workerStarted() { return 0; }
    virtual void workerEntry(std::uint64_t /*token*/) {}
    virtual void workerFinished() {}
    // The driver brackets every frame step with these two.
    virtual void beforeFrame() {}
    virtual void afterFrame() {}
    // Wakes every waiting worker for good; used when a battle is torn down.
    virtual void cancel() {}
    virtual void reset() {}
};

// The wall clock and real sleeps: what the battle screen uses. A cancel cuts every sleep
// short, so releasing a battle never waits out a computer player's pause.
class RealBattleClock : public BattleClock {
public:
    double nowSeconds() override;
    void sleepMs(int ms) override;
    void cancel() override;
    void reset() override;

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mCancelled = false;
};

// Manual time that only moves when a worker sleeps. A sleeping worker is parked until
// the driver has finished one frame, and the driver starts a frame only when every
// worker is parked or done: worker steps and frames never overlap, so a battle plays
// out identically at any machine speed and thinking costs no wall time.
class LockstepBattleClock : public BattleClock {
public:
    double nowSeconds() override;
    void sleepMs(int ms) override;
    // The conditions are checked after every frame by the driving thread, so a waiting
    // worker costs no thread switch per frame; time moves one poll per frame as if it
    // polled itself.
    bool waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs) override;
    std::uint64_t workerStarted() override;
    void workerEntry(std::uint64_t token) override;
    void workerFinished() override;
    void beforeFrame() override;
    void afterFrame() override;
    void cancel() override;
    void reset() override;

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    double mNow = 0.0;
    int mActiveWorkers = 0;
    int mParkedWorkers = 0;   // sleeping or waiting
    int mSleepingWorkers = 0;  // released by the next frame whatever happens
    struct Waiter {
        const std::function<bool()>* ready;
        const std::function<bool()>* stop;
        int pollMs;
        bool woken;
    };
    std::vector<Waiter*> mWaiters;
    std::uint64_t mFrame = 0;
    bool mCancelled = false;
};
