#pragma once
// A body that runs on its own stack but on the thread that resumes it, and hands control
// back whenever it suspends: how the lockstep clock runs a computer player's worker between
// two frames of the driving thread without waking another thread for every step.

#include <ucontext.h>
#include <cstddef>
#include <functional>

class WorkerFiber {
 public:
  explicit WorkerFiber(std::function<void()> body);
  ~WorkerFiber();
  WorkerFiber(const WorkerFiber&) = delete;
  WorkerFiber& operator=(const WorkerFiber&) = delete;

  // Runs the body until it suspends or ends; only from outside the body.
  void resume();
  // Hands control back to whoever resumed; only from inside the body.
  void suspend();
  bool finished() const { return mFinished; }

 private:
  static void entry(unsigned low, unsigned high);

  std::function<void()> mBody;
  ucontext_t mContext{};
  ucontext_t mCaller{};
  void* mStack = nullptr;
  bool mFinished = false;
  bool mRunning = false;
  void* mSanitizerFiber = nullptr;
  void* mSanitizerCaller = nullptr;
};
