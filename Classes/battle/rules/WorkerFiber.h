#pragma once
// A body that runs on its own stack but on the thread that resumes it, and hands control
// back whenever it suspends: how the lockstep clock runs a computer player's worker between
// two frames of the driving thread without waking another thread for every step.
//
// On x86-64 the switch is a few instructions of our own (the callee-saved registers and
// the floating-point control words, nothing else): ucontext's switch also saves and sets
// the signal mask, a system call on every suspend and resume. Under the sanitizers, which
// follow ucontext's switches, and on other machines, ucontext does it.

#include <cstddef>
#include <functional>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUELLMOOR_FIBER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUELLMOOR_FIBER_SANITIZED 1
#endif
#if defined(__x86_64__) && !defined(QUELLMOOR_FIBER_SANITIZED)
#define QUELLMOOR_FIBER_SWITCH 1
#endif

#ifndef QUELLMOOR_FIBER_SWITCH
#include <ucontext.h>
#endif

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
  // Runs the body, notes the end and hands control back for good.
  void runToEnd();

  std::function<void()> mBody;
#ifdef QUELLMOOR_FIBER_SWITCH
  static void entry(WorkerFiber* fiber);
  void* mStackPointer = nullptr;   // the body's, while it is suspended
  void* mCallerPointer = nullptr;  // the resumer's, while the body runs
#else
  static void entry(unsigned low, unsigned high);
  ucontext_t mContext{};
  ucontext_t mCaller{};
  void* mSanitizerFiber = nullptr;
  void* mSanitizerCaller = nullptr;
#endif
  void* mStack = nullptr;
  bool mFinished = false;
  bool mRunning = false;
};
