// The shared random pool: picks, its text form, and numbers that would index past a
// candidate list (a value that rounded to 1.0, or whatever a peer's text holds).

#include "BattleTestSupport.h"
#include "battle/rules/BattleRandomProvider.h"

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
