#include "battle/rules/BattleClock.h"

#include <chrono>
#include <thread>

#include "battle/rules/WorkerFiber.h"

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

// ---- Lockstep clock

struct LockstepBattleClock::Worker {
  enum class State { Starting, Sleeping, Waiting, Running };
  explicit Worker(std::function<void()> body) : fiber(std::move(body)) {}
  WorkerFiber fiber;
  State state = State::Starting;
  const std::function<bool()>* ready = nullptr;
  const std::function<bool()>* stop = nullptr;
  int pollMs = 0;
  bool woken = false;
};

LockstepBattleClock::LockstepBattleClock() = default;

LockstepBattleClock::~LockstepBattleClock() {
  cancel();
  finishWorkers();
}

int LockstepBattleClock::getWorkerCount() const { return static_cast<int>(mWorkers.size()); }

bool LockstepBattleClock::runWorker(std::function<void()>& body) {
  // Held until the frame that started it is over, so it never runs inside that frame.
  mWorkers.push_back(std::make_unique<Worker>(std::move(body)));
  return true;
}

void LockstepBattleClock::run(Worker& worker) {
  Worker* outer = mCurrent;
  mCurrent = &worker;
  worker.state = Worker::State::Running;
  worker.fiber.resume();
  mCurrent = outer;
}

void LockstepBattleClock::dropFinished() {
  std::erase_if(mWorkers, [](const std::unique_ptr<Worker>& worker) { return worker->fiber.finished(); });
}

void LockstepBattleClock::sleepMs(int ms) {
  mNow += ms / 1000.0;
  Worker* worker = currentWorker();
  if (!worker || mCancelled) return;
  worker->state = Worker::State::Sleeping;
  worker->fiber.suspend();
}

bool LockstepBattleClock::waitUntil(const std::function<bool()>& ready, const std::function<bool()>& stop, int pollMs) {
  // Between frames the worker is the only one running, so it may look first.
  if (ready()) return !stop();
  if (stop()) return false;
  Worker* worker = currentWorker();
  if (!worker) return BattleClock::waitUntil(ready, stop, pollMs);
  if (mCancelled) return false;
  worker->state = Worker::State::Waiting;
  worker->ready = &ready;
  worker->stop = &stop;
  worker->pollMs = pollMs;
  worker->woken = false;
  mNow += pollMs / 1000.0;
  worker->fiber.suspend();
  worker->ready = worker->stop = nullptr;
  if (!worker->woken) return false;  // cancelled
  return ready() && !stop();
}

void LockstepBattleClock::afterFrame() {
  if (mCancelled) return;
  // Which workers go on is decided for all of them before any runs, as when each
  // looked for itself at the end of the frame; workers started meanwhile wait a frame.
  // The list's room is kept for the next frame (taken out while the workers run).
  std::vector<Worker*> going = std::move(mGoing);
  going.clear();
  for (const auto& worker : mWorkers) {
    switch (worker->state) {
      case Worker::State::Starting:
      case Worker::State::Sleeping:
        going.push_back(worker.get());
        break;
      case Worker::State::Waiting:
        if ((*worker->ready)() || (*worker->stop)()) {
          worker->woken = true;
          going.push_back(worker.get());
        } else {
          mNow += worker->pollMs / 1000.0;
        }
        break;
      case Worker::State::Running:
        break;
    }
  }
  for (Worker* worker : going) run(*worker);
  mGoing = std::move(going);
  dropFinished();
}

void LockstepBattleClock::cancel() { mCancelled = true; }

void LockstepBattleClock::finishWorkers() {
  // Cancelled sleeps and waits return at once, so every worker soon runs off its end;
  // the bound only keeps a worker that ignores cancellation from hanging the release.
  for (int round = 0; round < 10000 && !mWorkers.empty(); ++round) {
    std::vector<Worker*> all;
    for (const auto& worker : mWorkers) all.push_back(worker.get());
    for (Worker* worker : all) run(*worker);
    dropFinished();
  }
}

void LockstepBattleClock::reset() {
  if (!mWorkers.empty()) {
    mCancelled = true;
    finishWorkers();
  }
  mWorkers.clear();
  mCancelled = false;
  mNow = 0.0;
}
