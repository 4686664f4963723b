// The workers' fibers: what a body and its resumer hold in registers, the floating-point
// modes, the stack's alignment, fibers resumed from inside fibers, and bodies that throw.

#include <cfenv>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/rules/WorkerFiber.h"

namespace {

// Values the compiler keeps in callee-saved registers across the switches: each side
// folds six of them over every round and must find them as it left them.
__attribute__((noinline)) std::uint64_t fold(std::uint64_t value, std::uint64_t round) {
  return value * 6364136223846793005ull + round;
}

TEST(WorkerFiber, EachSideKeepsItsRegistersModesAndAlignmentAcrossSwitches) {
  constexpr int kRounds = 50;
  std::uint64_t bodyTotal = 0;
  int bodyRounding = -1;
  bool bodyAligned = true;
  WorkerFiber* self = nullptr;
  WorkerFiber fiber([&] {
    std::uint64_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    for (int round = 0; round < kRounds; ++round) {
      a = fold(a, round), b = fold(b, a), c = fold(c, b), d = fold(d, c), e = fold(e, d), f = fold(f, e);
      // Read back through a volatile, so the compiler cannot take the alignment as given.
      alignas(16) double pair[2] = {static_cast<double>(round), 0.0};
      const void* volatile seen = pair;
      bodyAligned = bodyAligned && reinterpret_cast<std::uintptr_t>(seen) % 16 == 0;
      std::fesetround(FE_UPWARD);
      self->suspend();
      bodyRounding = std::fegetround();
    }
    bodyTotal = a ^ b ^ c ^ d ^ e ^ f;
  });
  self = &fiber;

  // A third rounds differently upward than to nearest, in the SSE unit and the x87 one.
  volatile double one = 1.0, three = 3.0;
  const double nearestThird = one / three;
  std::uint64_t a = 7, b = 8, c = 9, d = 10, e = 11, f = 12;
  int rounds = 0;
  while (!fiber.finished()) {
    a = fold(a, rounds), b = fold(b, a), c = fold(c, b), d = fold(d, c), e = fold(e, d), f = fold(f, e);
    fiber.resume();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST) << "the body's rounding mode stays the body's";
    EXPECT_EQ(one / three, nearestThird);
    ++rounds;
  }
  std::fesetround(FE_TONEAREST);

  // The same folds without any fiber.
  auto expected = [](std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d, std::uint64_t e,
                     std::uint64_t f, int count) {
    for (int round = 0; round < count; ++round)
      a = fold(a, round), b = fold(b, a), c = fold(c, b), d = fold(d, c), e = fold(e, d), f = fold(f, e);
    return a ^ b ^ c ^ d ^ e ^ f;
  };
  EXPECT_EQ(rounds, kRounds + 1);
  EXPECT_EQ(bodyTotal, expected(1, 2, 3, 4, 5, 6, kRounds));
  EXPECT_EQ(a ^ b ^ c ^ d ^ e ^ f, expected(7, 8, 9, 10, 11, 12, kRounds + 1));
  EXPECT_EQ(bodyRounding, FE_UPWARD);
  EXPECT_TRUE(bodyAligned);
}

TEST(WorkerFiber, FibersResumeFibersAndThrowingBodiesEnd) {
  std::vector<int> trace;
  WorkerFiber* innerSelf = nullptr;
  WorkerFiber* outerSelf = nullptr;
  WorkerFiber inner([&] {
    trace.push_back(1);
    innerSelf->suspend();
    trace.push_back(3);
    throw std::runtime_error("a worker's fault");
  });
  innerSelf = &inner;
  WorkerFiber outer([&] {
    inner.resume();
    trace.push_back(2);
    outerSelf->suspend();
    inner.resume();
    trace.push_back(4);
  });
  outerSelf = &outer;

  outer.resume();
  EXPECT_FALSE(outer.finished());
  EXPECT_FALSE(inner.finished());
  outer.resume();
  EXPECT_TRUE(outer.finished());
  EXPECT_TRUE(inner.finished()) << "the exception ends the body";
  outer.resume();  // a finished fiber stays finished
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));

  // Fibers made one after another reuse kept stacks: each starts from its own body.
  for (int n = 0; n < 20; ++n) {
    int seen = -1;
    WorkerFiber fiber([&seen, n] { seen = n; });
    fiber.resume();
    EXPECT_TRUE(fiber.finished());
    EXPECT_EQ(seen, n);
  }
}

}  // namespace
