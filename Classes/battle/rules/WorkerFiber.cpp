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

#ifdef QUELLMOOR_FIBER_SWITCH
// Saves the callee-saved registers and the floating-point control words on the running
// stack, stores its pointer in *from and carries on from the stack at `to` (System V
// x86-64: everything else is the caller's to save). A new fiber's stack is laid out as if
// it had switched away just before starting: its first switch "returns" into the start,
// which calls entry(r12) through r13 and is where unwinders and debuggers find the stack's
// end (its return address is marked undefined).
extern "C" void quellmoor_fiber_switch(void** from, void* to);
extern "C" void quellmoor_fiber_start();
asm(R"(
  .text
  .globl quellmoor_fiber_switch
  .type quellmoor_fiber_switch, @function
quellmoor_fiber_switch:
  pushq %rbp
  pushq %rbx
  pushq %r12
  pushq %r13
  pushq %r14
  pushq %r15
  subq $16, %rsp
  stmxcsr (%rsp)
  fnstcw 4(%rsp)
  movq %rsp, (%rdi)
  movq %rsi, %rsp
  ldmxcsr (%rsp)
  fldcw 4(%rsp)
  addq $16, %rsp
  popq %r15
  popq %r14
  popq %r13
  popq %r12
  popq %rbx
  popq %rbp
  ret
  .size quellmoor_fiber_switch, .-quellmoor_fiber_switch

  .globl quellmoor_fiber_start
  .type quellmoor_fiber_start, @function
quellmoor_fiber_start:
  .cfi_startproc
  .cfi_undefined rip
  movq %r12, %rdi
  callq *%r13
  ud2
  .cfi_endproc
  .size quellmoor_fiber_start, .-quellmoor_fiber_start
)");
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

WorkerFiber::~WorkerFiber() {
  // A fiber that never finished still has frames on its stack; they are dropped unrun,
  // which the clock avoids by running cancelled workers to their end first.
  if (!mFinished) BLOG("[Battle] Error: a worker was destroyed before it ended.");
#ifdef QUELLMOOR_TSAN_FIBERS
  if (mSanitizerFiber) __tsan_destroy_fiber(mSanitizerFiber);
#endif
  giveBackStack(mStack);
}

void WorkerFiber::runToEnd() {
  try {
    mBody();
  } catch (...) {
    BLOG("[Battle] Error: a worker ended with an exception.");
  }
  mFinished = true;
  suspend();
  std::abort();  // a finished fiber is never resumed
}

#ifdef QUELLMOOR_FIBER_SWITCH

WorkerFiber::WorkerFiber(std::function<void()> body) : mBody(std::move(body)) {
  mStack = takeStack();
  if (!mStack) {
    BLOG("[Battle] Error: no stack for a worker; it runs at once instead.");
    mFinished = true;
    if (mBody) mBody();
    return;
  }
  // The frame the first switch pops, from the lowest address: the control words (the
  // caller's, so the body starts with the thread's), r15, r14, r13 (the entry), r12 (the
  // fiber), rbx, rbp, the start's address; the start then runs on a 16-byte aligned stack.
  auto top = reinterpret_cast<std::uintptr_t>(static_cast<char*>(mStack) + kStackBytes) & ~std::uintptr_t{15};
  auto* frame = reinterpret_cast<std::uint64_t*>(top - 16 - 8 - 6 * 8 - 16);
  std::uint32_t mxcsr = 0;
  std::uint16_t fpuControl = 0;
  asm volatile("stmxcsr %0" : "=m"(mxcsr));
  asm volatile("fnstcw %0" : "=m"(fpuControl));
  frame[0] = mxcsr | static_cast<std::uint64_t>(fpuControl) << 32;
  frame[1] = 0;
  frame[2] = 0;                                                     // r15
  frame[3] = 0;                                                     // r14
  frame[4] = reinterpret_cast<std::uint64_t>(&WorkerFiber::entry);  // r13
  frame[5] = reinterpret_cast<std::uint64_t>(this);                 // r12
  frame[6] = 0;                                                     // rbx
  frame[7] = 0;                                                     // rbp
  frame[8] = reinterpret_cast<std::uint64_t>(&quellmoor_fiber_start);
  mStackPointer = frame;
}

void WorkerFiber::entry(WorkerFiber* fiber) { fiber->runToEnd(); }

void WorkerFiber::resume() {
  if (mFinished || mRunning) return;
  mRunning = true;
  quellmoor_fiber_switch(&mCallerPointer, mStackPointer);
  mRunning = false;
}

void WorkerFiber::suspend() { quellmoor_fiber_switch(&mStackPointer, mCallerPointer); }

#else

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

void WorkerFiber::entry(unsigned low, unsigned high) {
  reinterpret_cast<WorkerFiber*>(static_cast<std::uintptr_t>(low) | (static_cast<std::uintptr_t>(high) << 32))
      ->runToEnd();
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

#endif
