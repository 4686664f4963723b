/*
 * Keeps posted tasks in a deque under a mutex and runs them in batches outside it.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::post(Task task) {
  // Calling an empty std::function would throw, so it is not queued.
  if (!task) return;
  std::lock_guard lock(_mutex);
  _tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::deque<Task> batch;
  {
    std::lock_guard lock(_mutex);
    // Taking the whole batch frees the lock before tasks run, so a task may call post.
    batch.swap(_tasks);
  }
  for (auto& task : batch) {
    try {
      task();
    } catch (const std::exception& error) {
      ENGINE_LOGE("main-queue", "a posted task failed: %s", error.what());
    } catch (...) {
      ENGINE_LOGE("main-queue", "a posted task failed");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(_mutex);
  return _tasks.size();
}

void MainThreadQueue::clear() {
  // Declared before the lock, so the tasks are destroyed after it is released and their
  // destructors may use the queue.
  std::deque<Task> dropped;
  std::lock_guard lock(_mutex);
  dropped.swap(_tasks);
}

}  // namespace engine
