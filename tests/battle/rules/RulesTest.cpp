// The rules' building blocks: the random pool, status effects, the damage pipeline,
// targeting, the step recorder, and engine rules that whole battles exercise only by chance.

#include <algorithm>

#include "BattleTestSupport.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/cards/Targeting.h"
#include "battle/players/Guided.h"
#include "battle/rules/BattleRandomProvider.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/ProtectedInt.h"
#include "battle/rules/Rand48.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDefInventory.h"

#include <tinyxml2.h>
#include <climits>
#include <cstring>
#include <functional>

using namespace battletest;

// Two generators with the same seed must fill two pools alike, and a third seed must not. Each
// pool gets a generator of its own, so numbers drawn for one cannot shift those of another. The
// pools are compared in their text form, which rounds, so a hundred numbers are used to keep a
// chance match between seeds 17 and 18 out of the question.
TEST(RandomPool, FillingFollowsTheSeed) {
  Rand48 a(17), b(17), c(18);
  BattleRandomProvider first, second, third;
  first.populate(100, true, a);
  second.populate(100, true, b);
  third.populate(100, true, c);
  EXPECT_EQ(first.exportPool(), second.exportPool());
  EXPECT_NE(first.exportPool(), third.exportPool());
}

// The sign of the first parameter can turn a status round: Armored with 0 counts as positive and
// with -2 as negative, and Haste with -1 and with 1 fall into categories 1 and 2. Negative and
// positive are separate questions, since BarrierOnHeavyHit answers no to both.
TEST(StatusEffects, ClassificationTable) {
  using T = StatusEffectType;
  struct Row {
    T type;
    // The first parameter as text, which is how the status holds it; the category function takes
    // the parsed number instead.
    const char* p0;
    bool negative, positive;
    int category;
  };
  const Row rows[] = {
      {T::Armored, "0", false, true, 1},
      {T::Armored, "-2", true, false, 1},
      {T::Haste, "-1", true, false, 1},
      {T::Haste, "1", false, true, 2},
      {T::Slow, "-1", false, true, 2},
      {T::Counter, "0", false, true, 5},
      {T::BarrierOnHeavyHit, "2", false, false, 0},
      {T::Stuned, "", true, false, 1},
      {T::Barrier, "2", false, true, 0},
  };
  for (const Row& row : rows) {
    StatusEffectInstance status(row.type, 1, {row.p0}, -1);
    EXPECT_EQ(status.isNegativeStatus(), row.negative) << static_cast<int>(row.type) << " " << row.p0;
    EXPECT_EQ(status.isPositiveStatus(), row.positive) << static_cast<int>(row.type) << " " << row.p0;
    EXPECT_EQ(qeuryStatueEffectCategory(row.type, parseDecimal(row.p0)), row.category) << static_cast<int>(row.type);
  }
  EXPECT_TRUE(IsHiddenStatusEffect(T::Counter));
  EXPECT_FALSE(IsHiddenStatusEffect(T::Barrier));

  StatusEffectInstance params(T::Counter, 1, {"1", "2"}, -1);
  // Reading past the two given parameters yields 0. Writing at index 3 stretches the list to four
  // entries, and the skipped index 2 reads as empty text.
  EXPECT_EQ(params.getParamInt(3), 0);
  params.setParam(3, 7);
  ASSERT_EQ(params.getParamCount(), 4);
  EXPECT_EQ(params.getParam(2), "");
  EXPECT_EQ(params.getParam(3), "7");

  // A released instance goes back to a pool, and the next clone hands out that same object. A
  // pointer kept after release may therefore soon describe some other status.
  StatusEffectInstance* pooled = params.clone();
  pooled->release();
  EXPECT_EQ(params.clone(), pooled);
  pooled->release();
}

// GoogleTest builds a new fixture, and so a new arena, for each test. Within one test the same
// unit serves every block, and only reset() separates the blocks.
class UnitTest : public ::testing::Test {
 protected:
  Arena arena{{1001, 1005, 1002}, {1003, 1010, 1006}};
  BattleHero* unit() { return arena.enemyUnit(0); }
  // The maximum is set first, so that the HP is set against the new limit and not the old one.
  // Statuses are then taken off from the front until none is left, because each removal changes
  // the list being read.
  void reset(int hp, int maxHp) {
    BattleHero* u = unit();
    u->setMaxHP(maxHp);
    u->setHP(hp);
    while (!u->getStatusEffects().empty()) u->removeStatusEffect(u->getStatusEffects().front());
  }
  // Two turns is the default, so two calls without a count give statuses of equal duration, which
  // matters to the stacking checks. The last argument, -1, is the resolve step that
  // getResolveStep() reads back.
  void give(StatusEffectType type, std::vector<std::string> params, int turns = 2) {
    unit()->takeStatusEffect(type, turns, params, -1);
  }
};

// Each row starts from 20 of 20 HP, runs its setup and takes a single hit. The HP left and the
// reported amount are checked apart because they can differ: a heal of 30 at 15 HP stops at 20 but
// still reports 30.
TEST_F(UnitTest, DamagePipeline) {
  using D = DamageType;
  using T = StatusEffectType;
  struct Row {
    const char* what;
    // Runs after reset(), so it may add statuses or lower the HP that the row starts from.
    std::function<void()> setup;
    int amount;
    D type;
    int hpAfter;
    int dealt;
  };
  // Armor of 3 turns a hit of 10 into 7, leaving 13. The INT_MAX rows guard the arithmetic: armor
  // of -5 would add 5 to the largest int, and healing from 15 HP would add INT_MAX to 15. Both
  // must end at a bound, 0 or 20, instead of wrapping round.
  const Row rows[] = {
      {"armor holds back", [&] { give(T::Armored, {"3"}); }, 10, D::Physical, 13, 7},
      {"armor holds back magic too", [&] { give(T::Armored, {"3"}); }, 10, D::Magical, 13, 7},
      {"barrier takes the hit", [&] { give(T::Barrier, {"2"}); }, 10, D::Physical, 20, 0},
      {"divine shield stops physical", [&] { give(T::DivineShield, {}); }, 10, D::Physical, 20, 0},
      {"divine shield lets magic through", [&] { give(T::DivineShield, {}); }, 10, D::Magical, 10, 10},
      {"true damage ignores barrier", [&] { give(T::Barrier, {"2"}); }, 10, D::True, 10, 10},
      {"invincible keeps one HP", [&] { give(T::Invincible, {}); }, 50, D::True, 1, 19},
      {"heal is clamped", [&] { unit()->setHP(15); }, 30, D::Heal, 20, 30},
      {"a huge hit through lowered armor takes all", [&] { give(T::Armored, {"-5"}); }, INT_MAX, D::Physical, 0, 20},
      {"a huge heal stops at full", [&] { unit()->setHP(15); }, INT_MAX, D::Heal, 20, INT_MAX},
  };
  for (const Row& row : rows) {
    reset(20, 20);
    row.setup();
    const ImpactResult result = unit()->takeDamage(row.amount, row.type);
    EXPECT_EQ(unit()->getHP(), row.hpAfter) << row.what;
    EXPECT_EQ(result.dealt, row.dealt) << row.what;
  }
  // With 5 HP and one that must remain, only 4 of the 50 points can land, so 46 are reported as
  // prevented.
  reset(5, 20);
  give(T::Invincible, {});
  EXPECT_EQ(unit()->takeDamage(50, D::Physical).prevented, 46);

  // The barrier's parameter is the number of hits it still takes, not an amount of damage: 2 drops
  // to 1 after the first hit, and the second hit removes the status altogether.
  reset(20, 20);
  give(T::Barrier, {"2"});
  EXPECT_TRUE(unit()->takeDamage(10, D::Physical).barrierAbsorbed);
  ASSERT_NE(unit()->findStatusEffect(T::Barrier), nullptr);
  EXPECT_EQ(unit()->findStatusEffect(T::Barrier)->getParamInt(0), 1);
  unit()->takeDamage(10, D::Physical);
  EXPECT_EQ(unit()->findStatusEffect(T::Barrier), nullptr);

  // A life gain raises the maximum and the current HP by the same amount, so 90 of 100 becomes 120
  // of 130 and the 10 missing points stay missing. When the sum would pass INT_MAX, both values
  // hold there.
  reset(90, 100);
  unit()->takeDamage(30, D::LifeUp);
  EXPECT_EQ(unit()->getMaxHP(), 130);
  EXPECT_EQ(unit()->getHP(), 120);
  unit()->takeDamage(INT_MAX, D::LifeUp);
  EXPECT_EQ(unit()->getMaxHP(), INT_MAX) << "a life gain beyond int holds at the limit";
  EXPECT_EQ(unit()->getHP(), INT_MAX);

  reset(20000, 20000);  // stage files may give a hero this much life
  // The kill must work however much life the unit has, so it cannot rest on a fixed amount of
  // damage that 20000 HP would outlast.
  arena.logic().killUnit(unit());
  EXPECT_TRUE(unit()->isDead());
}

// A status given again with the same remaining turns merges with the one in place: Weaken 3 and
// then 4 leave one status with the value 4, not 7. With a different duration, 3 turns against 2,
// it stands beside the first as a second status.
TEST_F(UnitTest, StatusesStackRefreshAndExpire) {
  using T = StatusEffectType;
  reset(20, 20);
  give(T::Weaken, {"3"});
  give(T::Weaken, {"4"});
  ASSERT_EQ(unit()->getStatusEffectCount(false), 1);
  EXPECT_EQ(unit()->findStatusEffect(T::Weaken)->getParamInt(0), 4);
  give(T::Weaken, {"5"}, 3);
  EXPECT_EQ(unit()->getStatusEffectCount(false), 2);
  give(T::Armored, {"2"});
  give(T::Armored, {"2"});
  // Armor does add up, in contrast to Weaken: two equal grants of 2 count as 4.
  EXPECT_EQ(unit()->getTotalArmor(), 4);

  reset(20, 20);
  SkillCard* card = unit()->getSkillCards().front();
  // The printed cost is taken from the definition, so the last check of this block has a baseline
  // that no status has touched.
  const int cost = card->getCardDef()->getManaCost();
  // Haste cuts a card's cost by 1 whatever its strength or number: a parameter of 2 gives 1, and a
  // second Haste with another duration still gives 1. The same holds the other way, where two
  // Haste statuses of -1 raise the cost by 1 and not by 2.
  give(T::Haste, {"2"});
  EXPECT_EQ(card->getCostReduction(), 1);
  give(T::Haste, {"1"}, 3);
  EXPECT_EQ(card->getCostReduction(), 1);
  reset(20, 20);
  give(T::Haste, {"-1"});
  give(T::Haste, {"-1"}, 3);
  EXPECT_EQ(card->getManaCost(), cost + 1);

  reset(20, 20);
  // A duration of -1 is not counted down, so Stuned outlives the end of the turn, while Silenced
  // with one turn left expires in the same call.
  give(T::Stuned, {}, -1);
  give(T::Silenced, {}, 1);
  unit()->postTurnEnd();
  EXPECT_TRUE(unit()->hasStatus(T::Stuned));
  EXPECT_FALSE(unit()->hasStatus(T::Silenced));

  give(T::Counter, {"0"}, 3);
  give(T::Poisoned, {"2"}, 3);
  // Stuned, Counter and Poisoned are on the unit at this point. The call returns 3 although
  // Counter, a hidden status, stays, so the result must not be read as the number of statuses that
  // left.
  EXPECT_EQ(unit()->removeStatusEffects(true, true), 3);
  EXPECT_TRUE(unit()->hasStatus(T::Counter));
  EXPECT_FALSE(unit()->hasStatus(T::Poisoned));
}

// The HP values are chosen so that the rules give different answers from one board. 1003 misses 30
// points and 1004 misses 29, which separates rule 13 from rule 2, where 1004 wins although 1010
// also has 5 HP.
TEST(Targeting, RulesOverRowsAndSides) {
  Arena arena({1001, 1005, 1002}, {1003, 1004, 1010, 1006});
  // Enemy: 1003 front, 1004 front, 1010 middle, 1006 back.
  // Lives: 1003 6 of 36 (30 missing), 1004 5 of 34 (29 missing, the least life), 1010 5 of 28,
  // 1006 26 of 26. Rows' lives: front 11, middle 5, back 26.
  arena.enemyUnit(0)->setHP(6);
  arena.enemyUnit(1)->setHP(5);
  arena.enemyUnit(2)->setHP(5);
  // The last one to hit the caster: 1010.
  arena.ownUnit(0)->setLastImpactSource(arena.enemyUnit(2));
  struct Row {
    // Team 0 is the caster's own side and team 1 the enemy. Region 0 takes in all rows, while 1, 2
    // and 3 stand for front, middle and back.
    int rule, team, region;
    std::vector<int> expected;  // definition ids in order
    int caster = 0;             // own unit: 1001 (front row), 1005 (middle), 1002 (back)
  };
  // Rule 9 depends on where the caster stands: from the front, middle and back row it selects the
  // enemy row of the same position. Rule 1 takes its choice from the random pool, so its expected
  // id also depends on what was drawn before; a drawing row placed above it could change the
  // answer.
  const Row rows[] = {
      {0, 1, 0, {1003, 1004, 1010, 1006}},
      {1, 1, 0, {1010}},
      {0, 1, 1, {1003, 1004}},
      {0, 1, 2, {1010}},
      {0, 1, 3, {1006}},
      {2, 1, 0, {1004}},
      {3, 1, 0, {1006}},
      {4, 1, 0, {1003}},
      {5, 1, 0, {1006}},
      {6, 1, 0, {}},  // spread: chosen by the card's own handling, none here
      {9, 1, 0, {1003, 1004}},
      {9, 1, 0, {1010}, 1},
      {9, 1, 0, {1006}, 2},
      {13, 1, 0, {1003}},
      {15, 1, 0, {1010}},
      {15, 1, 0, {}, 1},  // nobody hit 1005
      {11, 1, 0, {1010}},
      {12, 1, 0, {1006}},
      {17, 1, 0, {1010}},
      {18, 1, 0, {1003, 1004}},
      {8, 0, 0, {1001}},
      {0, 0, 3, {1002}},
      {14, 1, 0, {}},
  };
  for (const Row& row : rows) {
    // Each row gets a fresh request. The ids are compared unsorted, so the order of the selected
    // units is part of what each rule promises here.
    ResolveArgs request;
    request.init(arena.ownUnit(row.caster), row.rule, row.team, row.region);
    TargetingLogic::resolve(request);
    std::vector<int> ids;
    for (BattleHero* unit : request.selected) ids.push_back(unit->getDefId());
    EXPECT_EQ(ids, row.expected) << "rule " << row.rule << " team " << row.team << " region " << row.region
                                 << " caster " << row.caster;
  }
  // An empty front row: the front-most occupied row answers for it.
  arena.enemyUnit(0)->killBySystem();
  // With both front units dead, a request for region 1 has nobody standing in it, yet it must
  // select 1010 from the middle row and not come back empty.
  arena.enemyUnit(1)->killBySystem();
  BattleHero* caster = arena.ownUnit(0);
  ResolveArgs front;
  front.init(caster, 0, 1, 1);
  TargetingLogic::resolve(front);
  ASSERT_EQ(front.selected.size(), 1u);
  EXPECT_EQ(front.selected[0]->getDefId(), 1010);
  // Previous targets repeat the last completed request.
  ResolveArgs previous;
  // This request names region 0, where 1010 and 1006 are both alive, so an answer of 1010 alone
  // can only come from the earlier request. No other resolve may stand between the two, or it
  // would become the last completed one.
  previous.init(caster, 16, 1, 0);
  TargetingLogic::resolve(previous);
  EXPECT_EQ(previous.selected, front.selected);
}

// The rules that pick by kind: summons of every kind (7), creatures only (10), the caster itself
// (8) however many others there are.
TEST(Targeting, KindRulesTellCreaturesTrapsTotemsAndHeroesApart) {
  // 9011 is found by rule 0 but by neither rule 7 nor rule 10, so a hero-like summon counts as a
  // hero here. Rule 8 returns the caster even when the enemy team is asked for, and rule 7 finds
  // nothing on the own side because no summon stands there.
  Arena arena({1001, 1005}, {1003, 9001, 9008, 9018, 9011});
  // Enemy kinds: 1003 hero, 9001 creature, 9008 trap, 9018 totem, 9011 a hero-like summon.
  struct Row {
    int rule, team;
    std::vector<int> expected;
  };
  const Row rows[] = {
      {0, 1, {1003, 9001, 9008, 9018, 9011}}, {7, 1, {9001, 9008, 9018}}, {10, 1, {9001}}, {7, 0, {}}, {8, 1, {1001}},
  };
  for (const Row& row : rows) {
    ResolveArgs request;
    request.init(arena.ownUnit(0), row.rule, row.team, 0);
    TargetingLogic::resolve(request);
    std::vector<int> ids;
    for (BattleHero* unit : request.selected) ids.push_back(unit->getDefId());
    std::vector<int> expected = row.expected;
    // Only membership matters in this test, so both lists are sorted before they are compared.
    std::sort(ids.begin(), ids.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected) << "rule " << row.rule << " team " << row.team;
  }
}

TEST(Targeting, BothSidesTieInTheOrderBothDevicesShare) {
  // Both sides' front units stand at the same place; the side that started the battle
  // comes first whichever side asks, so random and nearest picks agree across devices.
  Arena arena({1001}, {1008});
  ResolveArgs fromOwn;
  // Team 2 covers both sides, so each caster has the same two candidates and the tie has to be
  // broken without regard to who asks.
  fromOwn.init(arena.ownUnit(0), 4, 2, 0);
  TargetingLogic::resolve(fromOwn);
  ResolveArgs fromEnemy;
  fromEnemy.init(arena.enemyUnit(0), 4, 2, 0);
  TargetingLogic::resolve(fromEnemy);
  ASSERT_EQ(fromOwn.selected.size(), 1u);
  EXPECT_EQ(fromOwn.selected, fromEnemy.selected);
  EXPECT_EQ(fromOwn.selected[0]->getOwner(), arena.logic().getStartingPlayer());
}

TEST(Targeting, RandomPicksDrawFromThePoolAndSimulationOnlyPeeks) {
  Arena arena({1001}, {1003, 1004});
  BattleLogic& logic = arena.logic();
  // With two candidates, 0.9 gives 0.9 * 2 = 1.8, cut to index 1, which is 1004, and 0.1 gives
  // 0.2, cut to index 0, which is 1003.
  logic.randomPool().import("0.9 0.1");
  ResolveArgs request;
  logic.setSimulationEnabled(true);
  request.init(arena.ownUnit(0), 1, 1, 0);
  TargetingLogic::resolve(request);
  EXPECT_EQ(request.selected.at(0)->getDefId(), 1004);
  // Both numbers are still there after the simulated pick, so the first real pick sees 0.9 again
  // and also lands on 1004. Only the second real pick reaches 0.1.
  EXPECT_EQ(logic.randomPool().getPoolSize(), 2);
  logic.setSimulationEnabled(false);
  request.init(arena.ownUnit(0), 1, 1, 0);
  TargetingLogic::resolve(request);
  EXPECT_EQ(request.selected.at(0)->getDefId(), 1004);
  // The request is reused, so init() has to drop the earlier selection; otherwise the first entry
  // would still be 1004.
  request.init(arena.ownUnit(0), 1, 1, 0);
  TargetingLogic::resolve(request);
  EXPECT_EQ(request.selected.at(0)->getDefId(), 1003);
  EXPECT_EQ(logic.randomPool().getPoolSize(), 0);
}

// One card deals 999 true damage to everyone and so takes the last hero of both sides at once. The
// win must go to the active player, and the second pass swaps the players to show that the result
// does not follow from which of them is looked at first.
TEST(Engine, MutualWipeOutGivesTheSameWinnerWhateverThePlayerOrder) {
  CardDef* doom = CardBuilder(199901).direct("everyone", 999, DamageType::True).build();
  for (bool swapped : {false, true}) {
    Arena arena({1001}, {1003}, 7, swapped);
    BattlePlayer* active = arena.logic().getActivePlayer();
    ASSERT_EQ(active, arena.own);
    SkillCard* card = arena.card(doom, active->getHeroArray().front());
    // The card is put straight into the resolve queue and worked off by the next call, so neither
    // hand nor mana plays a part.
    arena.logic().insertNextResolveCard(card);
    arena.logic().checkResolveTask();
    EXPECT_EQ(arena.logic().getWinner(), active);
  }
}

TEST(Engine, ACardRefusedAtUseStaysInTheHandAndLeavesTheSelection) {
  Arena arena({1001, 1005, 1002}, {1003});
  BattleLogic& logic = arena.logic();
  logic.setSceneState(4);
  BattlePlayer* own = arena.own;
  ASSERT_GT(own->getHandCardCount(), 0);
  SkillCard* card = own->getHandCards().front();
  // Selecting only queues a task. The card appears among the selected cards once update() has run,
  // which is why the stun comes after that: it has to hit a card that was already accepted.
  ASSERT_EQ(logic.selectCard(card), SelectResult::Ok);
  logic.update(0.0f);  // runs the select task
  ASSERT_EQ(logic.selectedCards().size(), 1u);
  card->getOwner()->takeStatusEffect(StatusEffectType::Stuned, 1, {}, -1);
  EXPECT_EQ(logic.useNextCard(), UseResult::Disabled);
  EXPECT_TRUE(logic.selectedCards().empty());
  // A refusal must leave no half-finished use behind: the card keeps its place at the front of the
  // hand and no mana is spent.
  EXPECT_EQ(card->getLocation(), CardLocation::Hand);
  EXPECT_EQ(own->getHandCards().front(), card);
  EXPECT_EQ(own->getManaUsed(), 0);
}

TEST(Engine, SelectionChecksInOrder) {
  Arena arena({1001, 1005, 1002}, {1003});
  BattleLogic& logic = arena.logic();
  SkillCard* card = arena.own->getHandCards().front();
  SkillCard* enemyCard = arena.enemyUnit(0)->getSkillCards().front();
  EXPECT_EQ(logic.selectCard(enemyCard), SelectResult::NotActive);
  // Leaves exactly one mana too few: with 3 mana and a cost of 2, the used mana becomes 2 and 1
  // remains.
  arena.own->setManaUsed(logic.getCurrentMana() - card->getManaCost() + 1);
  EXPECT_EQ(logic.selectCard(card), SelectResult::NoMana);
  // Preview lets the selection pass without the mana. After it the mana is still short, yet the
  // answer is NotHandCard, so the check that the card is in the hand comes before the one for
  // mana.
  logic.setPreviewEnabled(true);
  EXPECT_EQ(logic.selectCard(card), SelectResult::Ok);
  logic.setPreviewEnabled(false);
  EXPECT_EQ(logic.selectCard(card), SelectResult::NotHandCard);
  // The player's own selectCard goes by card id, and an id that no card in the hand carries gets a
  // different answer from a card that has already left it.
  EXPECT_EQ(arena.own->selectCard(card->getCardId() + 1000000), SelectResult::NotInHand);
}

TEST(Engine, SnapshotRestoreBringsBackWhatItSaved) {
  Arena arena({1001, 1005, 1002}, {1003, 1010});
  BattleLogic& logic = arena.logic();
  BattleHero* target = arena.enemyUnit(0);
  // Given before the save, so the restore has to keep this status while it removes the Armored one
  // added later.
  target->takeStatusEffect(StatusEffectType::Poisoned, 2, {"2"}, -1);
  const std::uint64_t before = logic.hashState();
  const int statuses = target->getStatusEffectCount(false);
  logic.saveSnapShot("test");
  logic.setSimulationEnabled(true);
  target->takeStatusEffect(StatusEffectType::Armored, 2, {"3"}, -1);
  target->takeDamage(9, DamageType::True);
  SummonUnitArgs summon;
  summon.unitId = 9001;
  summon.owner = arena.own;
  ASSERT_NE(logic.summonUnit(summon), nullptr);
  const int units = arena.own->getHeroCount();
  // The restore happens while the simulation is still on, and only then is the simulation switched
  // off; the other snapshot tests keep the same order.
  ASSERT_TRUE(logic.loadSnapShot("test"));
  logic.setSimulationEnabled(false);
  EXPECT_EQ(logic.hashState(), before);
  EXPECT_EQ(target->getStatusEffectCount(false), statuses);
  EXPECT_EQ(arena.own->getHeroCount(), units - 1);
  // The rows keep unit lists of their own beside the player's list of heroes, so a summoned unit
  // has to vanish from both.
  for (int row = 1; row <= 3; ++row)
    for (BattleHero* unit : arena.own->getRegion(row)->getUnits()) EXPECT_NE(unit->getDefId(), 9001);
  // Restoring twice holds too; an unknown name changes nothing.
  ASSERT_TRUE(logic.loadSnapShot("test"));
  EXPECT_EQ(logic.hashState(), before);
  EXPECT_FALSE(logic.loadSnapShot("missing"));
}

TEST(Engine, SavedStatesBringBackHpAndDecks) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* hero = arena.ownUnit(1);
  std::vector<int> deck;
  // Decks are compared by card id in order. The draw below shortens the deck, and loading must put
  // the card back in its old position.
  for (SkillCard* card : hero->getAvailableCardArray()) deck.push_back(card->getCardId());
  const std::string text = logic.saveState("");
  EXPECT_NE(text.find("<stage current-turn=\"1\""), std::string::npos) << text;
  hero->takeDamage(5, DamageType::True);
  hero->drawCard();
  ASSERT_TRUE(logic.loadState(""));
  // The hero was unhurt when the state was saved, so after loading its HP must equal the maximum
  // again.
  EXPECT_EQ(hero->getHP(), hero->getMaxHP());
  std::vector<int> restored;
  for (SkillCard* card : hero->getAvailableCardArray()) restored.push_back(card->getCardId());
  EXPECT_EQ(restored, deck);
}

TEST(Engine, SavedStatesBringBackStatusesHandAndUsedCards) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* hero = arena.ownUnit(0);
  hero->takeStatusEffect(StatusEffectType::Armored, 2, {"3"}, 4);
  hero->takeStatusEffect(StatusEffectType::Poisoned, 1, {"2"}, 5);
  ASSERT_GE(arena.own->getHandCardCount(), 2);
  // Playing a card is imitated by hand in three steps: out of the hand, location set to Used, and
  // onto the used list. Location and lists are stored separately, so a change to one must be
  // matched in the other.
  SkillCard* played = arena.own->getHandCards().front();
  arena.own->removeHandCard(played);
  played->setLocation(CardLocation::Used);
  arena.own->usedCardList().push_back(played);
  std::vector<int> hand;
  for (SkillCard* card : arena.own->getHandCards()) hand.push_back(card->getCardId());
  const int armour = hero->getPDefBoost();
  const std::string text = logic.saveState("");
  EXPECT_NE(text.find("<status-effects>"), std::string::npos) << text;
  EXPECT_NE(text.find("<used-cards>" + std::to_string(played->getCardId()) + " </used-cards>"), std::string::npos);

  hero->removeStatusEffects(true, true);
  // Walks over a copy of the hand, because removeHandCard() changes the list that the loop would
  // otherwise be reading.
  for (SkillCard* card : std::vector<SkillCard*>(arena.own->getHandCards().begin(), arena.own->getHandCards().end())) {
    arena.own->removeHandCard(card);
    card->setLocation(0);
  }
  arena.own->usedCardList().clear();
  ASSERT_TRUE(logic.loadState(""));
  // Exactly two statuses must come back, with type, turns, parameter and resolve step intact. A
  // load that added to what was there, or lost one, would fail here.
  ASSERT_EQ(hero->getStatusEffects().size(), 2u);
  EXPECT_EQ(hero->getStatusEffects()[0]->getType(), StatusEffectType::Armored);
  EXPECT_EQ(hero->getStatusEffects()[0]->getRemainTurn(), 2);
  EXPECT_EQ(hero->getStatusEffects()[0]->getParamInt(0), 3);
  EXPECT_EQ(hero->getStatusEffects()[1]->getResolveStep(), 5);
  EXPECT_EQ(hero->getPDefBoost(), armour) << "boosts follow the loaded statuses";
  std::vector<int> loadedHand;
  for (SkillCard* card : arena.own->getHandCards()) {
    loadedHand.push_back(card->getCardId());
    EXPECT_EQ(card->getLocation(), CardLocation::Hand);
  }
  // The hand is compared without regard to order, so only which cards are in it is checked, not
  // their positions.
  std::sort(hand.begin(), hand.end());
  std::sort(loadedHand.begin(), loadedHand.end());
  EXPECT_EQ(loadedHand, hand);
  ASSERT_EQ(arena.own->getUsedCards().size(), 1u);
  EXPECT_EQ(arena.own->getUsedCards().front()->getCardId(), played->getCardId());
  EXPECT_EQ(arena.own->getUsedCards().front()->getLocation(), CardLocation::Used);
}

TEST(Engine, SummonedUnitLeavesTheRowItStandsIn) {
  Arena arena({1001}, {1003});
  BattleLogic& logic = arena.logic();
  SummonUnitArgs summon;
  summon.unitId = 9001;
  summon.owner = arena.own;
  summon.row = 3;
  BattleHero* creature = logic.summonUnit(summon);
  ASSERT_NE(creature, nullptr);
  ASSERT_EQ(creature->getStandingGroup(), 3);
  // Removing the unit must also take it out of the row list. A pointer left in row 3 would still
  // be reached by whatever walks the rows.
  arena.own->removeHero(creature);
  for (int row = 1; row <= 3; ++row)
    for (BattleHero* unit : arena.own->getRegion(row)->getUnits()) EXPECT_NE(unit, creature);
}

TEST(Guided, DeckOrderAndGuidedTurns) {
  Arena arena({1001}, {1003});
  BattleHero* hero = arena.ownUnit(0);
  std::vector<SkillCard*>& deck = hero->getAvailableCardArray();
  ASSERT_GE(deck.size(), 4u);
  // The deck is held by reference, so cutting it to four cards changes the hero's own deck and
  // makes the full draw order predictable.
  deck.resize(4);
  const int a = deck[0]->getCardId(), b = deck[1]->getCardId(), c = deck[2]->getCardId(), d = deck[3]->getCardId();
  // The named cards come first in the given order and the rest follow in their old order: {c, a}
  // on a, b, c, d yields c, a, b, d. drawCard() returns null on an empty deck, which ends the loop
  // below.
  arena.logic().setHeroDeckOrder(hero, {c, a});
  std::vector<int> drawOrder;
  while (SkillCard* card = hero->drawCard()) drawOrder.push_back(card->getCardId());
  EXPECT_EQ(drawOrder, (std::vector<int>{c, a, b, d}));

  tinyxml2::XMLDocument document;
  // The first guide has both attributes and takes its turn from turn, so 3 and not 5. The second
  // has no turn and falls back to its id, 5. Without a limit in the XML, maxUseCount is 999.
  document.Parse("<g><guide turn='3' id='5'/><guide id='5' use='1,2' draws='3'/></g>");
  const GuidedTurn first = GuidedTurn::fromXml(*document.FirstChildElement()->FirstChildElement());
  const GuidedTurn second = GuidedTurn::fromXml(*document.FirstChildElement()->LastChildElement());
  EXPECT_EQ(first.turn, 3);
  EXPECT_EQ(first.maxUseCount, 999);
  EXPECT_EQ(second.turn, 5);
  EXPECT_EQ(second.uses, (std::vector<int>{1, 2}));
}

TEST(Engine, ATrapThatTakesTheLastHeroAtPreTurnBeginEndsTheBattleThere) {
  Arena arena({1001}, {1003});
  BattleLogic& logic = arena.logic();
  SummonUnitArgs trap;
  trap.unitId = 9022;  // deals 2 to the enemy's front at its side's pre-turn begin
  trap.owner = arena.own;
  ASSERT_NE(logic.summonUnit(trap), nullptr);
  BattleHero* last = arena.enemyUnit(0);
  // Exactly the 2 points the trap deals, so its card alone decides the battle.
  last->setHP(2);
  logic.nextTurnReady();
  logic.update(0.0f);  // the enemy's turn 2: the trap waits for its own side
  ASSERT_FALSE(logic.isGameOver());
  logic.nextTurnReady();
  logic.update(0.0f);  // the own side's turn 3 begins with the trap's card
  EXPECT_TRUE(last->isDead());
  // The battle must be over within the same update that begins turn 3, without waiting for a later
  // phase to notice that the enemy has no hero left.
  EXPECT_TRUE(logic.isGameOver());
  EXPECT_EQ(logic.getWinner(), arena.own);
  EXPECT_EQ(logic.getCurrentPhase(), BattlePhase::GameOver);
}

TEST(Engine, WhatASimulationDrawsNeverMovesTheBattlesGenerator) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  // A copy by value, which runs on its own and tells what the battle's generator should give next.
  Rand48 expected = logic.random();
  logic.saveSnapShot("sim");
  logic.setSimulationEnabled(true);
  const int first = logic.random().nextInt31();
  SummonUnitArgs summon;
  summon.unitId = 9001;  // a summon shuffles its deck
  summon.owner = arena.own;
  ASSERT_NE(logic.summonUnit(summon), nullptr);
  // The draw above and the summon's shuffle both moved the simulation's generator, and the restore
  // has to rewind it to where it stood at the save.
  ASSERT_TRUE(logic.loadSnapShot("sim"));
  EXPECT_EQ(logic.random().nextInt31(), first) << "every simulated order sees the draws the real turn would";
  logic.setSimulationEnabled(false);
  EXPECT_EQ(logic.random().nextInt31(), expected.nextInt31()) << "the battle's own generator did not move";
}

TEST(Engine, ASnapshotSavedAgainAndAPointSavedInASimulationBringBackWhatTheyFound) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* target = arena.enemyUnit(0);
  logic.saveSnapShot("sim");
  // Saved again under its name: written into the copies the first save made.
  target->takeDamage(4, DamageType::True);
  target->takeStatusEffect(StatusEffectType::Poisoned, 2, {"2"}, -1);
  // The state to return to is the one at the second save, with the damage and the poison in it,
  // not the one at the first.
  const std::uint64_t second = logic.hashState();
  logic.saveSnapShot("sim");
  logic.setSimulationEnabled(true);
  target->takeDamage(5, DamageType::True);
  target->takeStatusEffect(StatusEffectType::Armored, 2, {"3"}, -1);
  // A card a simulation gives a unit (as a spirit's) leaves its list with the restore.
  BattleHero* hero = arena.ownUnit(0);
  // A copy of the list, since the original gains a card in the next step.
  const std::vector<SkillCard*> heroCards = hero->getSkillCards();
  hero->addCard(arena.ownUnit(1)->getSkillCards().front(), false);
  // Decks changed by a draw and by the rules through the deck they are handed.
  ASSERT_NE(hero->drawCard(), nullptr);
  ASSERT_GT(arena.ownUnit(1)->getAvailableCardCount(), 1);
  // Changes the deck directly through the reference, with no draw call involved, so the snapshot
  // cannot depend on being told that a deck has changed.
  arena.ownUnit(1)->getAvailableCardArray().pop_back();
  ASSERT_TRUE(logic.loadSnapShot("sim"));
  EXPECT_EQ(logic.hashState(), second);
  EXPECT_EQ(hero->getSkillCards(), heroCards);
  // A point taken in the middle of a simulation: what follows it draws the numbers it
  // would have drawn going on from there, not the start's.
  logic.random().nextInt31();
  logic.saveSimulationPoint("point");
  const std::uint64_t atPoint = logic.hashState();
  // The first number after the point, drawn once to know it and then demanded again after the
  // restore.
  const int next = logic.random().nextInt31();
  target->takeDamage(3, DamageType::True);
  ASSERT_TRUE(logic.loadSnapShot("point"));
  EXPECT_EQ(logic.hashState(), atPoint);
  EXPECT_EQ(logic.random().nextInt31(), next);
  // The point must not replace the snapshot it was taken under: going back to "sim" still yields
  // the state of its second save.
  ASSERT_TRUE(logic.loadSnapShot("sim"));
  EXPECT_EQ(logic.hashState(), second);
  logic.setSimulationEnabled(false);
}

TEST(Engine, SnapshotRestoreBringsBackASummonedUnitsOwnCards) {
  Arena arena({1001}, {1003});
  BattleLogic& logic = arena.logic();
  SummonUnitArgs summon;
  summon.unitId = 9022;
  summon.owner = arena.own;
  BattleHero* trap = logic.summonUnit(summon);
  ASSERT_NE(trap, nullptr);
  ASSERT_FALSE(trap->getSkillCards().empty());
  SkillCard* card = trap->getSkillCards().front();
  // The card belongs to a summoned unit, so its location comes back only if the snapshot covers
  // the cards of summons as well as those of the heroes.
  const int location = card->getLocation();
  logic.saveSnapShot("sim");
  logic.setSimulationEnabled(true);
  card->setLocation(CardLocation::Used);  // as a simulated cast leaves it
  ASSERT_TRUE(logic.loadSnapShot("sim"));
  logic.setSimulationEnabled(false);
  EXPECT_EQ(card->getLocation(), location);
}

TEST(Engine, ASnapshotSavedAgainAfterAUnitsCardsChangedKeepsTheNewCardsState) {
  Arena arena({1001}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* trap = arena.summon(arena.own, 9022);
  ASSERT_NE(trap, nullptr);
  logic.saveSnapShot("sim");
  // A card of the unit's own, in no list of the side: the copies made by the first save
  // know nothing of it, so the second save must make new ones.
  SkillCard* given = arena.card(trap->getSkillCards().front()->getCardDef(), trap);
  trap->addCard(given, false);
  // Set before the second save and changed only after it, so Hand can come from that save alone.
  given->setLocation(CardLocation::Hand);
  logic.saveSnapShot("sim");
  logic.setSimulationEnabled(true);
  given->setLocation(CardLocation::Used);
  ASSERT_TRUE(logic.loadSnapShot("sim"));
  logic.setSimulationEnabled(false);
  EXPECT_EQ(given->getLocation(), CardLocation::Hand);
}

TEST(ProtectedValues, HoldEveryIntegerUnseenAndOutliveAnEditOfTheirValue) {
  for (int value : {0, 1, -1, 42, 9999, INT_MAX, INT_MIN}) {
    ProtectedInt protectedValue(value);
    EXPECT_EQ(protectedValue.get(), value);
    unsigned char bytes[sizeof protectedValue];
    std::memcpy(bytes, &protectedValue, sizeof bytes);
    // Compares each int-sized word of the object with the plain value. Zero is among the tested
    // values, so an object holding 0 may not contain a word of zeros either.
    for (std::size_t at = 0; at + sizeof value <= sizeof bytes; at += sizeof value)
      EXPECT_NE(std::memcmp(bytes + at, &value, sizeof value), 0) << "the plain value is findable";
  }
  ProtectedInt hp(30);
  hp -= 12;
  ++hp;
  EXPECT_EQ(hp.get(), 19);
  // An editor that finds the masked word and overwrites it does not change the value.
  const std::uint32_t edited = 999;
  // Only the first four bytes are overwritten, and the value is still 19 (30 - 12 + 1), so it has
  // to be recoverable from the rest of the object.
  std::memcpy(reinterpret_cast<unsigned char*>(&hp), &edited, sizeof edited);
  EXPECT_EQ(hp.get(), 19);

  Arena arena({1001}, {1003});
  BattleHero* unit = arena.ownUnit(0);
  unit->takeDamage(3, DamageType::True);
  EXPECT_EQ(unit->getHP(), unit->getMaxHP() - 3) << "units keep their HP through the accessors";
}

TEST(Recorder, StepsLeaveInTheOrderTheyCameWhetherTheReaderKeepsUpOrLags) {
  // A reader that keeps up empties the list at every catch-up; one that lags behind makes
  // the list drop the steps already taken. Either way the steps leave first in, first out,
  // and only the ones not yet taken are found or counted.
  BattleRecorder& recorder = BattleRecorder::Singleton();
  // The recorder is shared by the whole process, so steps left by an earlier test are dropped
  // before any are counted.
  recorder.clear();
  std::vector<BattleStep*> steps;
  for (int i = 0; i < 1200; ++i) steps.push_back(BattleStep::create(i));
  std::size_t added = 0;
  std::size_t taken = 0;
  // Peeks before popping, to show that peeking leaves the step in place. An ASSERT that fails in
  // here ends only this lambda, not the test around it.
  auto takeOne = [&] {
    ASSERT_EQ(recorder.peek(), steps[taken]);
    ASSERT_EQ(recorder.pop(), steps[taken]);
    ++taken;
  };
  // Keeping up: two in, two out.
  for (; added < 100; added += 2) {
    recorder.add(steps[added]);
    recorder.add(steps[added + 1]);
    takeOne();
    takeOne();
    EXPECT_FALSE(recorder.available());
  }
  // Lagging: three in, one out, far past the point where taken steps are dropped.
  for (; added + 3 <= steps.size(); added += 3) {
    for (std::size_t i = 0; i < 3; ++i) recorder.add(steps[added + i]);
    takeOne();
  }
  EXPECT_EQ(recorder.size(), static_cast<int>(added - taken));
  EXPECT_EQ(recorder.back(), steps[added - 1]);
  // Steps are looked up by the number they were created with. Step 466 is the oldest one waiting
  // and must be found, while 465 has been taken and must give null, whether or not the list has
  // dropped it yet.
  EXPECT_EQ(recorder.find(0, static_cast<int>(taken)), steps[taken]);
  EXPECT_EQ(recorder.find(0, static_cast<int>(taken - 1)), nullptr) << "a taken step is not found";
  while (recorder.available()) takeOne();
  EXPECT_EQ(taken, added);
  // An empty recorder answers null to both calls, so a reader can ask without checking first.
  EXPECT_EQ(recorder.pop(), nullptr);
  EXPECT_EQ(recorder.peek(), nullptr);
  // The recorder lets go of its steps before their storage is released, so the shared object holds
  // no pointers to freed steps. The pointers in the local list must not be used after this.
  recorder.clear();
  BattleStep::ReleaseAllocations();
}
