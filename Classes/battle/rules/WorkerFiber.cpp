#include "battle/rules/WorkerFiber.h"

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "battle/rules/BattleLog.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define QUELLMOOR_TSAN_FIBERS 1
#endif

namespace {
// Simulations recurse through resolutions and reactions; a megabyte leaves room to spare,
// and pages are only touched as deep as a turn goes.
constexpr std::size_t kStackBytes = 1u << 20;
constexpr std::size_t kKeptStacks = 8;

std::size_t pageBytes() {
  static const std::size_t bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return bytes;
}

// Stacks are kept for the next turn: a battle starts a worker every computer turn.
std::mutex gStackMutex;
std::vector<void*> gFreeStacks;

void* takeStack() {
  {
    std::lock_guard lock(gStackMutex);
    if (!gFreeStacks.empty()) {
      void* stack = gFreeStacks.back();
      gFreeStacks.pop_back();
      return stack;
    }
  }
  const std::size_t guard = pageBytes();
  void* base = mmap(nullptr, kStackBytes + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  mprotect(base, guard, PROT_NONE);  // an overflow faults instead of writing over the heap
  return static_cast<char*>(base) + guard;
}

void giveBackStack(void* stack) {
  if (!stack) return;
  {
    std::lock_guard lock(gStackMutex);
    if (gFreeStacks.size() < kKeptStacks) {
      gFreeStacks.push_back(stack);
      return;
    }
  }
  munmap(static_cast<char*>(stack) - pageBytes(), kStackBytes + pageBytes());
}
}  // namespace

WorkerFiber::WorkerFiber(std::function<void()> body) : mBody(std::move(body)) {
  mStack = takeStack();
  if (!mStack || getcontext(&mContext) != 0) {
    BLOG("[Battle] Error: no stack for a worker; it runs at once instead.");
    mFinished = true;
    if (mStack) giveBackStack(mStack);
    mStack = nullptr;
    if (mBody) mBody();
    return;
  }
  mContext.uc_stack.ss_sp = mStack;
  mContext.uc_stack.ss_size = kStackBytes;
  mContext.uc_link = nullptr;
  const auto self = reinterpret_cast<std::uintptr_t>(this);
  makecontext(&mContext, reinterpret_cast<void (*)()>(&WorkerFiber::entry), 2,
              static_cast<unsigned>(self & 0xffffffffu), static_cast<unsigned>(self >> 32));
#ifdef QUELLMOOR_TSAN_FIBERS
  mSanitizerFiber = __tsan_create_fiber(0);
#endif
}

WorkerFiber::~WorkerFiber() {
  // A fiber that never finished still has frames on its stack; they are dropped unrun,
  // which the clock avoids by running cancelled workers to their end first.
  if (!mFinished) BLOG("[Battle] Error: a worker was destroyed before it ended.");
#ifdef QUELLMOOR_TSAN_FIBERS
  if (mSanitizerFiber) __tsan_destroy_fiber(mSanitizerFiber);
#endif
  giveBackStack(mStack);
}

void WorkerFiber::entry(unsigned low, unsigned high) {
  auto* fiber =
      reinterpret_cast<WorkerFiber*>(static_cast<std::uintptr_t>(low) | (static_cast<std::uintptr_t>(high) << 32));
  try {
    fiber->mBody();
  } catch (...) {
    BLOG("[Battle] Error: a worker ended with an exception.");
  }
  fiber->mFinished = true;
  fiber->suspend();
  std::abort();  // a finished fiber is never resumed
}

void WorkerFiber::resume() {
  if (mFinished || mRunning) return;
  mRunning = true;
#ifdef QUELLMOOR_TSAN_FIBERS
  mSanitizerCaller = __tsan_get_current_fiber();
  __tsan_switch_to_fiber(mSanitizerFiber, 0);
#endif
  swapcontext(&mCaller, &mContext);
  mRunning = false;
}

void WorkerFiber::suspend() {
#ifdef QUELLMOOR_TSAN_FIBERS
  __tsan_switch_to_fiber(mSanitizerCaller, 0);
#endif
  swapcontext(&mContext, &mCaller);
}
