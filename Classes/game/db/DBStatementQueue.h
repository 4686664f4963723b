#pragma once
// Statements run off the main thread, one after the other, each on its own connection
// to its encrypted file. The queue holds at most 128 waiting statements; a push beyond
// that is refused, so a stalled disk cannot grow it without bound. Nothing in the game
// queues statements yet: the tables write synchronously.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class cDBStatementQueue {
 public:
  static constexpr std::size_t kCapacity = 128;

  cDBStatementQueue();
  // Runs what is queued, then stops.
  ~cDBStatementQueue();
  cDBStatementQueue(const cDBStatementQueue&) = delete;
  cDBStatementQueue& operator=(const cDBStatementQueue&) = delete;

  // False when the queue is full. The passphrase is held only until the statement ran.
  bool push(std::string file, std::string passphrase, std::string statement);
  // Blocks until every queued statement has run.
  void waitUntilEmpty();
  std::size_t failedCount() const;

 private:
  struct Entry {
    std::string file;
    std::string passphrase;
    std::string statement;
  };
  void work();

  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Entry> _entries;
  bool _busy = false;
  bool _stopping = false;
  std::size_t _failed = 0;
  std::thread _worker;
};
