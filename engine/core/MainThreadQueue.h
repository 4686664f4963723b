#pragma once
// Work posted from any thread to run on the main thread. The frame loop drains it once
// per frame; a task posted while draining runs in the next frame, so a task that posts
// itself again cannot stall the frame.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // Thread-safe.
  void post(Task task);
  // Runs the tasks posted before the call, in order; returns how many ran. A task that
  // throws is logged and the rest still run. Main thread only.
  std::size_t drain();
  std::size_t pending() const;
  // Drops pending tasks without running them.
  void clear();

 private:
  mutable std::mutex _mutex;
  std::deque<Task> _tasks;
};

}  // namespace engine
