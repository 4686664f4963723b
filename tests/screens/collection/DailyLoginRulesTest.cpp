// The daily login popup's rules: which day is today, whether the claim button works, the
// featured hero's collection totals and the day counter in another language's order.
#include <gtest/gtest.h>

#include <memory>

#include "model/CardDef.h"
#include "model/HeroDef.h"
#include "screens/collection/DailyLoginRules.h"

using namespace daily_login;

namespace {

// Builds a campaign with id "c2", the id the day table compares against. Even indices grant 50
// gems and odd ones a single copy of `card`, which may stay null where a test looks at the days
// alone.
DailyLoginRewardDef campaign(int days, CardDef* card = nullptr) {
  DailyLoginRewardDef def;
  def.setCampaignId("c2");
  std::vector<DailyLoginRewardDef::Reward> rewards(days);
  for (int i = 0; i < days; ++i)
    rewards[i] = i % 2 ? DailyLoginRewardDef::Reward{0, card, 1} : DailyLoginRewardDef::Reward{50, nullptr, 0};
  def.setRewards(rewards);
  return def;
}

// Days are zero-based and `remaining` above zero means the claim is still waiting. Another
// campaign id starts over at day 0 and ignores the stored index. In the same campaign an open
// claim moves one day on (2 becomes 3), and a waiting one stays on the claimed day. The result is
// capped at the last of the seven days, so 40 gives 6, and `tomorrow` is then -1.
TEST(DailyLoginRulesTest, DayIndexTable) {
  struct Case {
    const char* name;
    const char* lastCampaign;
    int lastIndex;
    long long remaining;
    Days expected;
  } cases[] = {
      {"another campaign, claim open", "c1", 5, 0, {0, 1, true}},
      {"another campaign, waiting", "c1", 5, 3600, {0, 1, false}},
      {"never claimed", "", 0, 0, {0, 1, true}},
      {"new day since the last claim", "c2", 2, 0, {3, 4, true}},
      {"claimed today", "c2", 2, 3600, {2, 3, false}},
      {"last day open: no tomorrow", "c2", 5, 0, {6, -1, true}},
      {"last day claimed", "c2", 6, 3600, {6, -1, false}},
      {"stored index past the table", "c2", 40, 0, {6, -1, true}},
  };
  const DailyLoginRewardDef def = campaign(7);
  for (const Case& c : cases) {
    const Days got = days(def, c.lastCampaign, c.lastIndex, c.remaining);
    EXPECT_EQ(got.today, c.expected.today) << c.name;
    EXPECT_EQ(got.tomorrow, c.expected.tomorrow) << c.name;
    EXPECT_EQ(got.canClaim, c.expected.canClaim) << c.name;
  }
}

// Tiles follow the hero's card slots, not the campaign's days: cards[2] is granted first yet comes
// second. Its two grants add up to 2 + 3 = 5, and cards[1], which no day grants, gets no tile.
TEST(DailyLoginRulesTest, FullCollectionSumsEveryDayOfACardAndSkipsCardsNoDayGrants) {
  HeroDef hero;
  hero.setId(kFeaturedHeroId);
  // The array owns the definitions, while the hero and the rewards are given plain pointers to
  // them. The tiles are therefore compared by address.
  std::unique_ptr<CardDef> cards[3];
  for (int slot = 0; slot < 3; ++slot) {
    cards[slot] = std::make_unique<CardDef>();
    cards[slot]->setCardId(101101 + slot);
    hero.setCard(slot, cards[slot].get());
  }
  DailyLoginRewardDef def;
  def.setRewards({{0, cards[2].get(), 2}, {30, nullptr, 0}, {0, cards[0].get(), 1}, {0, cards[2].get(), 3}});
  const auto tiles = fullCollection(def, hero);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].card, cards[0].get());
  EXPECT_EQ(tiles[0].total, 1);
  EXPECT_EQ(tiles[1].card, cards[2].get());
  EXPECT_EQ(tiles[1].total, 5);
}

// Copies are summed per owning hero. In "most copies" hero 1005 appears on two days but with 1 + 0
// copies, so 1007 wins with 2; counting days would pick the wrong one. A tie goes to the hero
// granted first, and a campaign without cards falls back to kFeaturedHeroId.
TEST(DailyLoginRulesTest, TheFeaturedHeroIsTheOneWhoseCardsTheCampaignGivesMost) {
  std::unique_ptr<CardDef> cards[3];
  for (int i = 0; i < 3; ++i) {
    cards[i] = std::make_unique<CardDef>();
    cards[i]->setOwnerHeroId(1005 + i);
  }
  struct Case {
    const char* name;
    std::vector<DailyLoginRewardDef::Reward> days;
    int expected;
  } cases[] = {
      {"gems only", {{5, nullptr, 0}, {10, nullptr, 0}}, kFeaturedHeroId},
      {"one copy each: the first", {{5, nullptr, 0}, {0, cards[0].get(), 1}, {0, cards[1].get(), 1}}, 1005},
      {"most copies", {{0, cards[0].get(), 1}, {0, cards[2].get(), 2}, {0, cards[0].get(), 0}}, 1007},
  };
  for (const Case& c : cases) {
    DailyLoginRewardDef def;
    def.setRewards(c.days);
    EXPECT_EQ(featuredHero(def), c.expected) << c.name;
  }
}

// The day passed in is zero-based and shown plus one, so 2 reads as day 3. The day is argument 1
// and the total argument 2, which lets the Turkish text name the total first.
TEST(DailyLoginRulesTest, DayCounterKeepsTheTranslationsArgumentOrder) {
  EXPECT_EQ(dayCounter("Day %d/%d", 2, 30), "Day 3/30");
  EXPECT_EQ(dayCounter("%2$d günün %1$d. günü", 2, 30), "30 günün 3. günü");
  // A stray conversion in a translation is copied, never read as an argument.
  EXPECT_EQ(dayCounter("Day %d of %n%d", 0, 7), "Day 1 of %n7");
}

}  // namespace
