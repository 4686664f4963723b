// The one-level player picks the orders it simulates while it lists them: over whole
// battles, every decision must simulate the orders (and in the same sequence) that listing
// every order first and picking after gives; and the pick keeps only the first sequences
// of a set of cards.

#include <cstdint>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/ai/PromisingOrders.h"

using namespace battletest;

namespace {

// What a decision simulated: per order its draws, cards, mana left and score.
struct Decision {
  int listed = 0;
  std::vector<std::vector<int>> orders;
  bool operator==(const Decision&) const = default;
};

struct Played {
  HeadlessBattleResult result;
  std::vector<Decision> decisions;
};

Played play(const CustomBattleFile& file, std::uint64_t seed, bool keepWhileListing) {
  BattlePlayerAI_1LevelScoring::sKeepWhileListing = keepWhileListing;
  Played run;
  Decision current;
  HeadlessBattleOptions options;
  options.seed = seed;
  options.afterResolution = [&] {
    for (BattlePlayer* player : BattleLogic::Singleton().getPlayers()) {
      auto* thinker = dynamic_cast<BattlePlayerAI_1LevelScoring*>(player);
      if (!thinker || thinker->onScored) continue;
      thinker->onScored = [&current](const cAIHandCards& order) {
        std::vector<int> text = order.drawSequence;
        text.push_back(-1);
        text.insert(text.end(), order.uses.begin(), order.uses.end());
        text.push_back(order.manaLeft);
        text.push_back(static_cast<int>(order.score * 1000.0f));
        current.orders.push_back(std::move(text));
      };
      thinker->onThinkEnd = [&run, &current, thinker] {
        current.listed = thinker->getLastOrderCount();
        run.decisions.push_back(std::move(current));
        current = Decision{};
      };
    }
  };
  run.result = runHeadlessBattle(file, options);
  BattlePlayerAI_1LevelScoring::sKeepWhileListing = true;
  return run;
}

}  // namespace

TEST(PromisingOrders, PickingWhileListingSimulatesTheOrdersPickingAfterListingDoes) {
  loadContent();
  struct Case {
    const char* stage;
    std::uint64_t firstSeed, lastSeed;
  };
  const Case cases[] = {
      {"scoring_duel_a.xml", 1, 5},
      {"scoring_duel_b.xml", 1, 5},
      {"scoring_duel_c.xml", 1, 5},
      // One-level players on stages made for others: other hands, other ways of drawing.
      {"random_duel_a.xml", 1, 3},
      {"random_duel_b.xml", 1, 3},
      {"novice_duel_b.xml", 1, 3},
  };
  int busy = 0;  // decisions that listed more orders than they simulate
  int decisions = 0;
  for (const Case& c : cases) {
    CustomBattleFile file = loadStage(c.stage);
    for (CustomBattlePlayer& player : file.players) player.type = "ai_1lv";
    for (std::uint64_t seed = c.firstSeed; seed <= c.lastSeed; ++seed) {
      const std::string name = std::string(c.stage) + " seed " + std::to_string(seed);
      const Played picked = play(file, seed, true);
      const Played plain = play(file, seed, false);
      ASSERT_TRUE(picked.result.ok && plain.result.ok) << name;
      ASSERT_EQ(picked.decisions.size(), plain.decisions.size()) << name;
      for (std::size_t d = 0; d < plain.decisions.size(); ++d) {
        EXPECT_EQ(picked.decisions[d].listed, plain.decisions[d].listed) << name << ", decision " << d;
        EXPECT_TRUE(picked.decisions[d].orders == plain.decisions[d].orders) << name << ", decision " << d;
        if (plain.decisions[d].listed > BattlePlayerAI_1LevelScoring::kMaxSimulations) ++busy;
      }
      decisions += static_cast<int>(plain.decisions.size());
      EXPECT_TRUE(picked.result.replay == plain.result.replay) << name << ": other moves";
    }
  }
  EXPECT_GT(busy, decisions / 10) << "decisions with more orders than are simulated";
}

TEST(PromisingOrders, ASetKeepsItsFirstSequencesAndALaterOneOnlyAsTheBestOfItsWayOfDrawing) {
  // The pick only holds the cards' addresses: three stand-ins, never read.
  SkillCard* const a = reinterpret_cast<SkillCard*>(0x100);
  SkillCard* const b = reinterpret_cast<SkillCard*>(0x200);
  SkillCard* const c = reinterpret_cast<SkillCard*>(0x300);
  struct Listed {
    std::vector<SkillCard*> cards;
    int manaLeft;
  };
  // One way of drawing, in listing order. The third and later sequences of {a, b, c} are
  // left out, but for the fourth: the first order that leaves the least mana.
  const std::vector<Listed> listed = {
      {{a}, 4},    {{a, b}, 2},    {{a, b, c}, 1}, {{a, c, b}, 1},
      {{b, a}, 2}, {{b, a, c}, 1}, {{b, c, a}, 0}, {{c, a, b}, 0},
  };
  struct Case {
    std::size_t keep;
    std::vector<std::size_t> kept;  // positions in `listed`
  };
  const Case cases[] = {
      {150, {0, 1, 2, 3, 4, 6}},
      // The way's best, then the first sequences that leave the least mana.
      {3, {1, 2, 6}},
  };
  PromisingOrders pick;
  for (const Case& c : cases) {
    pick.begin(1, 3, c.keep, 2);
    for (const Listed& order : listed) {
      // A set key of the stand-ins, whatever their sequence.
      std::uint64_t key = order.cards.size();
      for (SkillCard* card : order.cards) key += reinterpret_cast<std::uintptr_t>(card) * 0x9E3779B97F4A7C15ull;
      pick.add(order.cards.data(), order.cards.size(), 0, 0, order.manaLeft, key);
    }
    pick.finish();
    std::vector<std::vector<SkillCard*>> got, want;
    for (const PromisingOrders::Kept& kept : pick.kept()) got.emplace_back(kept.cards, kept.cards + kept.length);
    for (std::size_t position : c.kept) want.push_back(listed[position].cards);
    EXPECT_EQ(got, want) << "keep " << c.keep;
  }
}
