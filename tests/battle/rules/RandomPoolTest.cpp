// The shared random pool: picks, its text form, and numbers that would index past a
// candidate list (a value that rounded to 1.0, or whatever a peer's text holds).

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "BattleTestSupport.h"
#include "battle/rules/BattleRandomProvider.h"
#include "battle/rules/PoolNumberText.h"
#include "battle/rules/Rand48.h"

using namespace battletest;

TEST(RandomPool, PicksStayInsideTheirRangeWhateverThePoolHolds) {
  struct Case {
    const char* pool;
    int range;
    int pick;
  };
  const Case cases[] = {
      {"0.74", 4, 2}, {"0", 4, 0},    {"0.999999", 4, 3}, {"1", 4, 3},  // 0.9999999 exports as "1"
      {"1e30", 4, 3}, {"-0.5", 4, 0}, {"nan", 4, 0},      {"garbage", 4, 0},
      {"0.5", 0, 0},  {"", 4, 0},  // an empty pool picks the first candidate on both sides
  };
  for (const Case& c : cases) {
    BattleRandomProvider pool;
    pool.import(c.pool);
    const int size = pool.getPoolSize();
    EXPECT_EQ(pool.peekInt(0, c.range), c.pick) << c.pool;
    EXPECT_EQ(pool.getPoolSize(), size) << "peeking takes nothing";
    EXPECT_EQ(pool.getInt(10, c.range), 10 + c.pick) << c.pool;
    EXPECT_EQ(pool.getPoolSize(), size > 0 ? size - 1 : 0);
  }
}

TEST(RandomPool, TextFormRoundTripsAndTheExporterKeepsWhatItSent) {
  BattleRandomProvider pool;
  pool.populate({0.5f, 0.25f, 0.1234567f, 1.5e-05f, 0.99999994f});
  const std::string text = pool.exportPool();
  EXPECT_EQ(text, "0.5 0.25 0.123457 1.5e-05 1");
  BattleRandomProvider peer;
  EXPECT_EQ(peer.import("  " + text + "   "), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pool.getFloat(), peer.getFloat()) << i;
  EXPECT_EQ(pool.getFloat(), 0.0f);  // empty
}

TEST(RandomPool, BattleOnAPoolOfOnesRunsToGameOver) {
  // Every random pick gets the largest number there is: the last candidate, never past it.
  loadContent();
  std::string ones;
  for (int i = 0; i < 100; ++i) ones += i ? " 1" : "1";
  for (const char* stage : {"random_duel_a.xml", "scoring_duel_a.xml"}) {
    BattleLogic::Singleton().setPoolOverride(ones);
    HeadlessBattleOptions options;
    options.seed = 2;
    const HeadlessBattleResult result = runHeadlessBattle(loadStage(stage), options);
    EXPECT_TRUE(result.ok) << stage << ": " << result.failure;
  }
}

TEST(RandomPool, NumbersAreWrittenAndReadBackAsTheLibraryDoes) {
  auto agree = [](float value) {
    char fast[32], plain[32];
    float fastBack = -1.0f, plainBack = -2.0f;
    const std::size_t fastLength = poolNumberText(value, fast, fastBack);
    const std::size_t plainLength = poolNumberTextByLibrary(value, plain, plainBack);
    const std::string fastText(fast, fastLength), plainText(plain, plainLength);
    EXPECT_EQ(fastText, plainText) << std::hexfloat << value;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fastBack), std::bit_cast<std::uint32_t>(plainBack))
        << std::hexfloat << value << " as " << plainText;
    return fastText == plainText && fastBack == plainBack;
  };
  // Ties at the sixth digit (0.001953125 is exact), the decades' edges, rounding up into
  // the next decade or to 1, and numbers outside the pool's range.
  const float edges[] = {
      0.001953125f, 0.0009765625f, 0.00390625f,    0.5f, 0.1f,  0.01f, 0.001f, 0.0001f, 0.00001f, 1e-06f, 0.9999995f,
      0.99999994f,  0.09999995f,   0.00009999995f, 0.0f, -0.0f, 1.0f,  1.5f,   -0.25f,  1e30f,    1e-30f, 0.123456789f};
  for (float edge : edges)
    for (float value : {std::nextafter(edge, -1.0f), edge, std::nextafter(edge, 2.0f)}) agree(value);
  for (int power = 1; power <= 40; ++power) agree(std::ldexp(1.0f, -power));
  // The pool's own numbers, and every kind of float between 0 and 1.
  Rand48 generator;
  generator.seed48(7);
  int disagreements = 0;
  for (int i = 0; i < 200000 && disagreements < 5; ++i) {
    const auto fromPool = static_cast<float>(generator.nextInt31() * (1.0 / 2147483648.0));
    const float anyBits = std::bit_cast<float>(static_cast<std::uint32_t>(generator.nextInt31()) % 0x3F800000u);
    disagreements += agree(fromPool) ? 0 : 1;
    disagreements += agree(anyBits) ? 0 : 1;
  }
}
