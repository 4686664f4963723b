/*
 * Runs SQL statements on one worker thread, which opens a connection per statement and counts the
 * ones that fail. The mutex guards the queue, the flags and the failure count, and is released
 * while a statement runs, so callers can go on queueing. One condition variable serves both
 * directions: it wakes the worker for new entries and waitUntilEmpty() once nothing is queued or
 * running.
 */
#include "game/db/DBStatementQueue.h"

#include "engine/core/Log.h"
#include "game/db/DBConnection.h"

// The thread is the last member declared, so the mutex, queue and flags exist before work() uses
// them.
cDBStatementQueue::cDBStatementQueue() : _worker([this] { work(); }) {}

cDBStatementQueue::~cDBStatementQueue() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _changed.notify_all();
  _worker.join();
}

bool cDBStatementQueue::push(std::string file, std::string passphrase, std::string statement) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_entries.size() >= kCapacity) return false;
    _entries.push_back({std::move(file), std::move(passphrase), std::move(statement)});
  }
  _changed.notify_all();
  return true;
}

void cDBStatementQueue::waitUntilEmpty() {
  std::unique_lock<std::mutex> lock(_mutex);
  _changed.wait(lock, [this] { return _entries.empty() && !_busy; });
}

std::size_t cDBStatementQueue::failedCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _failed;
}

void cDBStatementQueue::work() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _changed.wait(lock, [this] { return _stopping || !_entries.empty(); });
    if (_entries.empty()) return;  // stopping with nothing left
    // The entry leaves the queue before it runs; _busy covers that gap for waitUntilEmpty().
    Entry entry = std::move(_entries.front());
    _entries.pop_front();
    _busy = true;
    lock.unlock();
    bool failed = false;
    try {
      cDBConnection connection(entry.file, entry.passphrase);
      connection.exec(entry.statement);
    } catch (const cDBError& error) {
      engine::log("cDBStatementQueue:: error[%d][%s]", error.code(), error.what());
      failed = true;
    }
    lock.lock();
    _busy = false;
    if (failed) ++_failed;
    _changed.notify_all();
  }
}
