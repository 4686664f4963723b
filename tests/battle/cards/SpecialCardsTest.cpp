// The special card rules, one small fixture each, grouped by kind.

#include <functional>

#include "BattleTestSupport.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/cards/SpecialCards.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDefInventory.h"

using namespace battletest;
using T = StatusEffectType;
using D = DamageType;

// Each row asks the factory for a card of one id and compares the name of the class it made. Id
// 100104 stands for a card without a rule class, which must come out as the base SkillCard, while
// the others must each get their own class.
TEST(SpecialCards, FactoryPicksTheClassByCardId) {
  loadContent();
  const std::pair<int, const char*> rows[] = {
      {100105, "SkillCard_DmgUpDefeatedVardin"},
      {100104, "SkillCard"},
      {101904, "SkillCard_Tremor"},
      {102202, "SkillCard_FrostBreath"},
      {900501, "SkillCard_BlackDoll_BasicAttack"},
      {101602, "SkillCard_100Fist"},
      {101803, "SkillCard_SecondWind"},
  };
  for (const auto& [id, name] : rows) {
    CardDef* definition = CardDefInventory::Singleton()->find(id);
    // An id missing from the loaded content ends the test here, before the null definition reaches
    // the factory.
    ASSERT_NE(definition, nullptr) << id;
    EXPECT_STREQ(SkillCardFactory::make(definition)->getClassName(), name) << id;
  }
  // Instance ids are handed out in order and start again at 0 after clear(true), so the two cards
  // made below get 0 and 1. The clear before them drops whatever earlier tests left in the shared
  // factory, and the clear at the end keeps these two from shifting the ids of later tests.
  SkillCardFactory& factory = SkillCardFactory::Singleton();
  factory.clear(true);
  CardDef* plain = CardDefInventory::Singleton()->find(100104);
  EXPECT_EQ(factory.create(plain, nullptr, true)->getInstId(), 0);
  EXPECT_EQ(factory.create(plain, nullptr, true)->getInstId(), 1);
  factory.clear(true);
}

// Each boost row: a card, a set-up of its owner and side, and the boost it must add.
TEST(SpecialCards, DamageBoosts) {
  // The boost is measured on top of the owner's own attack boost. A negative expectedBoost is read
  // as 0, which lets the smite row write down the armor of -2 it sets up while still expecting no
  // boost.
  struct Row {
    const char* what;
    CardDef* card;
    std::function<void(Arena&)> setup;
    int expectedBoost;
  };
  // Odd values pin down the rounding: 7 HP halved gives 3, but half of 7 HP lost gives 4. The less
  // life row expects the flat 5 of P1 at 19 HP, not the single point missing to 20. Charged strike
  // expects 2 x 1, as only one of the three own units stands in the front row.
  const Row rows[] = {
      {"opera bolt: half the owner's HP", CardBuilder(100705).direct("enemy-nearest", 1, D::Magical).build(),
       [](Arena& a) { a.ownUnit(0)->setHP(7); }, 3},
      {"heart song: the owner's HP", CardBuilder(100706).direct("enemy-nearest", 1, D::Magical).build(),
       [](Arena& a) { a.ownUnit(0)->setHP(9); }, 9},
      {"vengeance: half the HP lost, rounded up", CardBuilder(100504).direct("enemy-nearest", 1, D::Physical).build(),
       [](Arena& a) { a.ownUnit(0)->takeDamage(7, D::True); }, 4},
      {"smite: negative armor adds nothing", CardBuilder(100505).direct("enemy-nearest", 1, D::Physical, {"2"}).build(),
       [](Arena& a) { a.ownUnit(0)->takeStatusEffect(T::Armored, 2, {"-2"}, -1); }, -2},
      {"smite: armor times Q0", CardBuilder(100505).direct("enemy-nearest", 1, D::Physical, {"2"}).build(),
       [](Arena& a) { a.ownUnit(0)->takeStatusEffect(T::Armored, 2, {"3"}, -1); }, 6},
      {"more life: HP above P0", CardBuilder(100601).direct("enemy-nearest", 1, D::Magical, {"20"}).build(),
       [](Arena& a) { a.ownUnit(0)->setHP(26); }, 6},
      {"less life: P1 below P0", CardBuilder(100801).direct("enemy-nearest", 1, D::Magical, {"20", "5"}).build(),
       [](Arena& a) { a.ownUnit(0)->setHP(19); }, 5},
      {"charged strike: Q0 per unit of the front row",
       CardBuilder(100502).direct("enemy-nearest", 1, D::Magical, {"2"}).build(), [](Arena&) {}, 2},
      {"cleave: Q0 per shown status", CardBuilder(100302).direct("enemy-nearest", 1, D::Magical, {"3"}).build(),
       [](Arena& a) {
         // Only the weaken counts, so the boost is 3 x 1 = 3; with the counter counted too it
         // would be 6.
         a.ownUnit(0)->takeStatusEffect(T::Weaken, 2, {"9"}, -1);
         a.ownUnit(0)->takeStatusEffect(T::Counter, 2, {"0"}, -1);  // hidden: not counted
       },
       3},
      {"death waltz: P0 per unit down", CardBuilder(102102).direct("enemy-nearest", 1, D::Magical, {"2"}).build(),
       [](Arena& a) { a.enemyUnit(1)->takeDamage(999, D::True); }, 2},
  };
  // Every row gets a fresh Arena, so HP and statuses set by one row cannot reach the next. The
  // card is made after the set-up and therefore already sees the changed owner.
  for (const Row& row : rows) {
    Arena arena({1001, 1005, 1002}, {1003, 1010});
    row.setup(arena);
    SkillCard* card = arena.card(row.card, arena.ownUnit(0));
    // The comparisons act as 0 or 1, so only the boost that matches the card's damage type is
    // taken off. A magical card subtracts the magical boost x 1 and the physical boost x 0,
    // leaving what the card's own rule added.
    const int baseBoost = arena.ownUnit(0)->getMagAtkBoost() * (row.card->getDamageType() == D::Magical) +
                          arena.ownUnit(0)->getPhyAtkBoost() * (row.card->getDamageType() == D::Physical);
    EXPECT_EQ(card->getBoostDamage(-1) - baseBoost, row.expectedBoost < 0 ? 0 : row.expectedBoost) << row.what;
  }
}

// Here the rule depends on the unit being hit, so the test resolves the card and reads the HP that
// remains instead of asking the card for its boost. Both enemies are checked in every row, because
// a filter must also leave the wrong target alone.
TEST(SpecialCards, PerTargetBonusesAndFilters) {
  struct Row {
    const char* what;
    CardDef* card;
    std::function<void(Arena&)> setup;
    std::vector<int> expectedEnemyHp;  // enemy units 0 and 1 after the card
  };
  // Untouched, enemy 0 has 36 HP and enemy 1 has 28, and the expected values start from there
  // unless the set-up changes them. Giant dagger deals 2 plus half of 20, so 20 - 12 = 8.
  // Withering bolt deals 1 + 4 to the weakened unit (31) and 1 to the other (27). Muse finds no
  // summons, so both lose just 1.
  const Row rows[] = {
      {"giant dagger: half the target's HP",
       CardBuilder(100106).direct("enemy-nearest", 2, D::True).build(),
       [](Arena& a) { a.enemyUnit(0)->setHP(20); },
       {8, 28}},
      {"tempest: only targets at or below A0",
       CardBuilder(101006).direct("enemy-all", 4, D::True, {"5"}).build(),
       [](Arena& a) {
         // The two HP values sit on either side of the limit: 5 is still at A0 and drops to 1,
         // while 6 is just above it and stays.
         a.enemyUnit(0)->setHP(5);
         a.enemyUnit(1)->setHP(6);
       },
       {1, 6}},
      {"odd disease: only odd HP",
       CardBuilder(102006).direct("enemy-all", 1, D::True).build(),
       [](Arena& a) {
         a.enemyUnit(0)->setHP(5);
         a.enemyUnit(1)->setHP(6);
       },
       {4, 6}},
      {"venom vex: only targets with a status other than counter",
       CardBuilder(102004).direct("enemy-all", 3, D::True).build(),
       [](Arena& a) {
         // Each enemy has one status, so the row tells a counter from any other status: the unit
         // with only a counter keeps its 36 HP, the weakened one goes from 28 to 25.
         a.enemyUnit(0)->takeStatusEffect(T::Counter, 2, {"0"}, -1);
         a.enemyUnit(1)->takeStatusEffect(T::Weaken, 2, {"9"}, -1);
       },
       {36, 25}},
      {"snake tail: every enemy with a negative status",
       CardBuilder(101204).direct("enemy-nearest", 2, D::True).build(),
       [](Arena& a) { a.enemyUnit(1)->takeStatusEffect(T::Poisoned, 2, {"1"}, -1); },
       {36, 26}},
      {"withering bolt: A0 more on the weakened",
       CardBuilder(102005).direct("enemy-all", 1, D::True, {"4"}).build(),
       [](Arena& a) { a.enemyUnit(0)->takeStatusEffect(T::Weaken, 2, {"9"}, -1); },
       {31, 27}},
      {"muse: A0 more on summons only",
       CardBuilder(100703).direct("enemy-all", 1, D::True, {"4"}).build(),
       [](Arena&) {},
       {35, 27}},
  };
  for (const Row& row : rows) {
    Arena arena({1001, 1005, 1002}, {1003, 1010});
    row.setup(arena);
    arena.resolve(arena.card(row.card, arena.ownUnit(0)));
    // The parentheses around the braced vector are needed, as the macro would otherwise split its
    // arguments at the comma inside the braces. Comparing both HP values at once shows both in a
    // failure message.
    EXPECT_EQ((std::vector<int>{arena.enemyUnit(0)->getHP(), arena.enemyUnit(1)->getHP()}), row.expectedEnemyHp)
        << row.what;
  }
}

TEST(SpecialCards, ExtraStrikesAndRepeats) {
  {
    // Maelstrom strike: one extra loop per alive unit of the enemy front row.
    Arena arena({1001}, {1003, 1004, 1008});  // three front-row units
    // Every strike deals 1, so the HP lost equals the number of strikes: the card's own one plus
    // three for the front row. The loss is summed over the whole side, so it does not matter which
    // unit each strike lands on.
    CardDef* card = CardBuilder(101005).direct("enemy-nearest", 1, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    int lost = 0;
    for (BattleHero* unit : arena.enemy->getHeroArray()) lost += unit->getHpLost();
    EXPECT_EQ(lost, 4);
  }
  {
    // Frenzy rush: the second action runs once per alive unit of the owner's row.
    Arena arena({1001, 1003}, {1010});
    // The owner's row holds two living units, so the 2 damage of the second action lands twice,
    // for 4. The self-damage action comes first, and the owner must not be left with an Invincible
    // status once the card has resolved.
    CardDef* card =
        CardBuilder(100803).direct("self", 1, D::True, {}, "self-damage").direct("enemy-nearest", 2, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 4);
    EXPECT_FALSE(arena.ownUnit(0)->hasStatus(T::Invincible));
  }
  {
    // Sequel slash: a strike again after a kill, never for ever on the dead.
    Arena arena({1001}, {1003, 1010});
    // With 1 HP the first strike kills, which earns the second one. That one finds the other
    // enemy, takes 1 HP without killing it, and so ends the chain.
    arena.enemyUnit(0)->setHP(1);
    CardDef* card = CardBuilder(101504).direct("enemy-nearest", 1, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_TRUE(arena.enemyUnit(0)->isDead());
    EXPECT_EQ(arena.enemyUnit(1)->getHpLost(), 1);
    // This card adds an action aimed at the previous target. Resolving it has to come to an end,
    // and the remaining enemy must live: strikes repeated without a kill would wear it down 1 HP
    // at a time.
    CardDef* onTheDead = CardBuilder(101504).direct("enemy-nearest", 1, D::True).direct("previous", 1, D::True).build();
    arena.resolve(arena.card(onTheDead, arena.ownUnit(0)));
    EXPECT_FALSE(arena.enemyUnit(1)->isDead());
  }
  {
    // Shadow carnage: P0 more for every direct action of the card already run.
    Arena arena({1001}, {1003});
    // The first action has nothing before it and deals its plain 1. The second follows one direct
    // action and deals 1 + 2 x 1 = 3, although the parameter is written only on the first.
    CardDef* card =
        CardBuilder(101902).direct("enemy-nearest", 1, D::True, {"2"}).direct("enemy-nearest", 1, D::True).build();
    SkillCard* skill = arena.card(card, arena.ownUnit(0));
    skill->updateAttributes();
    arena.resolve(skill);
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 1 + 3);
  }
  {
    // 100 fists: every further strike deals one less.
    Arena arena({1001}, {1003});
    // The last argument asks for three strikes of the same action, which then deal 3, 2 and 1.
    CardDef* card = CardBuilder(101602).direct("enemy-nearest", 3, D::True, {}, nullptr, 3).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 3 + 2 + 1);
  }
}

TEST(SpecialCards, SelfDamageHealsAndCleanse) {
  {
    Arena arena({1001}, {1003});
    // The 999 damage is far above any HP the owner could have, so ending at exactly 1 HP shows
    // that the rule holds the hit back. The protection must not outlast the card, hence the check
    // on Invincible.
    CardDef* card = CardBuilder(100802).direct("self", 999, D::True, {}, "self-damage").build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.ownUnit(0)->getHP(), 1);
    EXPECT_FALSE(arena.ownUnit(0)->hasStatus(T::Invincible));
  }
  {
    Arena arena({1001}, {1003});
    arena.ownUnit(0)->setHP(10);
    // The card has no heal action: the 6 HP gained match the 6 damage dealt, from 10 to 16. The
    // owner is lowered to 10 first so that the heal has room below the maximum.
    CardDef* card = CardBuilder(100807).direct("enemy-nearest", 6, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.ownUnit(0)->getHP(), 16);
  }
  {
    Arena arena({1001}, {1003});
    BattleHero* owner = arena.ownUnit(0);
    owner->setHP(10);
    owner->takeStatusEffect(T::Weaken, 2, {"9"}, -1);
    owner->takeStatusEffect(T::Poisoned, 2, {"1"}, -1);
    // The counter plays two parts here: it is one of the 3 statuses that raise the heal, yet it
    // must survive the cleansing that removes the poison.
    owner->takeStatusEffect(T::Counter, 2, {"0"}, -1);
    CardDef* card = CardBuilder(100702).status("self", T::ClearStatus, 1).direct("self", 2, D::Heal).build();
    arena.resolve(arena.card(card, owner));
    EXPECT_TRUE(owner->hasStatus(T::Counter));
    EXPECT_FALSE(owner->hasStatus(T::Poisoned));
    EXPECT_EQ(owner->getHP(), 10 + 2 + 3);  // heal 2 plus the 3 statuses it had; the poison went with them
  }
}

TEST(SpecialCards, TremorBrainwashSecondWindAndCosts) {
  {
    Arena arena({1001, 1005}, {1003});
    arena.ownUnit(1)->setHP(4);
    arena.enemyUnit(0)->setHP(10);
    // Both actions are built with 0, so the amounts come from the rule alone. The enemy falls from
    // 10 to 4, the HP of own unit 1, and the owner's maximum HP grows by the same 6.
    CardDef* card = CardBuilder(101904)
                        .direct("enemy-nearest", 0, D::Physical, {}, "attack")
                        .direct("self", 0, D::Heal, {}, "heal")
                        .build();
    const int maxBefore = arena.ownUnit(0)->getMaxHP();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.enemyUnit(0)->getHP(), 4);
    EXPECT_EQ(arena.ownUnit(0)->getMaxHP(), maxBefore + 6);
    // The definition is shared by every card made from it, so amounts worked out for one play must
    // not be written back into it. Its attack must still read 0 after the card has dealt 6.
    EXPECT_EQ(card->findAction(CardActionType::Any, "attack")->getType(), CardActionType::Direct);
    EXPECT_EQ(static_cast<CardDirectAction*>(card->findAction(CardActionType::Any, "attack"))->getDamage(), 0)
        << "the shared definition stays as read";
  }
  {
    Arena arena({1001}, {1003, 1010});
    // The enemy side holds only heroes and no creature to steal. The kill action must then spare
    // them, and the summon action must add nobody to the own side.
    CardDef* card = CardBuilder(100906).direct("enemy-all", 0, D::True, {}, "kill").summon("summon-home", 9001).build();
    const int units = arena.own->getHeroCount();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.own->getHeroCount(), units);
    EXPECT_FALSE(arena.enemyUnit(0)->isDead());
  }
  {
    Arena arena({1001, 1018}, {1003});
    SkillCard* secondWind = arena.card(CardDefInventory::Singleton()->find(101803), arena.ownUnit(1));
    EXPECT_TRUE(secondWind->isDisabled()) << "no card resolved yet this turn";
  }
  {
    Arena arena({1001}, {1003});
    // The second builder argument is the mana cost, here 4. With the owner at 9 HP, under the
    // parameter of 10, the card costs 2. The cost is evaluated again after the HP change, so that
    // it is worked out from the new value.
    CardDef* fury = CardBuilder(100805, 4).direct("enemy-nearest", 1, D::Physical, {"10"}).build();
    SkillCard* card = arena.card(fury, arena.ownUnit(0));
    arena.ownUnit(0)->setHP(9);
    card->evaluateStat();
    EXPECT_EQ(card->getManaCost(), 2);
    // The owner is still at 9 HP from the check above and now gains Haste as well, which gives a
    // card of cost 1 more than one reason to become cheaper.
    CardDef* lessLife = CardBuilder(101501, 1).direct("enemy-nearest", 1, D::Physical, {"10"}).build();
    SkillCard* cheap = arena.card(lessLife, arena.ownUnit(0));
    arena.ownUnit(0)->takeStatusEffect(T::Haste, 2, {"1"}, -1);
    cheap->updateAttributes();
    EXPECT_EQ(cheap->getManaCost(), 0) << "never below 0";
  }
  {
    // Frost breath has a class but no rule of its own: it plays as its file says.
    Arena arena({1001}, {1003});
    CardDef* card = CardBuilder(102202).direct("enemy-nearest", 5, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 5);
  }
}

TEST(SpecialCards, CountersThatDealNothingDoNotRecurseWithoutBound) {
  Arena arena({1001}, {1003});
  // The tap deals 0 and each side's counter names this same card as its answer, so every answer
  // could call up another one.
  CardDef* tap = CardBuilder(199902).direct("enemy-nearest", 0, D::Physical).build();
  const std::string answer = std::to_string(tap->getCardId());
  arena.ownUnit(0)->takeStatusEffect(T::Counter, 5, {"0", "1", answer}, -1);
  arena.enemyUnit(0)->takeStatusEffect(T::Counter, 5, {"0", "1", answer}, -1);
  // The counters know the card only by the id in their parameters, so the definition has to be in
  // the inventory before the first tap resolves. It stays in that shared inventory after the test.
  CardDefInventory::Singleton()->insert(tap->getCardId(), tap);
  arena.resolve(arena.card(tap, arena.ownUnit(0)));
  // The bounds hold both ends: at most 8 cards means the exchange stops, and at least 2 means that
  // the first tap was really answered.
  EXPECT_LE(arena.logic().getResolvedCardCount(), 8);
  EXPECT_GE(arena.logic().getResolvedCardCount(), 2);
}

namespace {
// Puts an empty card owned by the given unit into the player's hand. The location and the player's
// hand list are set together so that they agree. The owner should be one of that player's units,
// since the hand rules tested below count cards per target, not per side.
SkillCard* giveHand(Arena& arena, BattlePlayer* player, BattleHero* owner) {
  SkillCard* card = arena.card(CardBuilder(199990).build(), owner);
  card->setLocation(CardLocation::Hand);
  player->addHandCard(card);
  return card;
}
// Sums the HP lost by a whole side. Fallen units stay in the hero array and count with the HP they
// had, not with the damage thrown at them: a unit of 28 HP hit for 999 adds 28.
int totalLost(const BattlePlayer* side) {
  int lost = 0;
  for (BattleHero* unit : side->getHeroArray()) lost += unit->getHpLost();
  return lost;
}
}  // namespace

// Unlike in DamageBoosts, the card exists before the set-up runs, because some set-ups work on the
// card itself. Those that change mana, used cards or poison have the card evaluate or update
// itself again before its boost is read.
TEST(SpecialCards, MoreDamageBoosts) {
  struct Row {
    const char* what;
    CardDef* card;
    std::function<void(Arena&, SkillCard&)> setup;
    int expectedBoost;
  };
  const Row rows[] = {
      {"black doll: the owner's HP", CardBuilder(900501).direct("enemy-nearest", 1, D::True).build(),
       [](Arena& a, SkillCard&) { a.ownUnit(0)->setHP(11); }, 11},
      {"iron roar: half the owner's HP", CardBuilder(100806).direct("enemy-nearest", 1, D::True).build(),
       [](Arena& a, SkillCard&) { a.ownUnit(0)->setHP(11); }, 5},
      {"shepherd's blessing: the HP lost", CardBuilder(101007).direct("enemy-nearest", 1, D::True).build(),
       [](Arena& a, SkillCard&) { a.ownUnit(0)->takeDamage(5, D::True); }, 5},
      {"ram blast: Q0 per hit taken", CardBuilder(101008).direct("enemy-nearest", 1, D::Physical, {"3"}).build(),
       [](Arena& a, SkillCard&) {
         // The boost follows the number of hits: two hits at Q0 = 3 give 6.
         a.ownUnit(0)->takeDamage(1, D::True);
         a.ownUnit(0)->takeDamage(1, D::True);
       },
       6},
      {"howling blast: Q0 per hit taken", CardBuilder(101104).direct("enemy-nearest", 1, D::Physical, {"2"}).build(),
       [](Arena& a, SkillCard&) { a.ownUnit(0)->takeDamage(1, D::True); }, 2},
      {"defeated heroes: Q0 per fallen hero of the side",
       CardBuilder(100105).direct("enemy-nearest", 1, D::Physical, {"4"}).build(),
       [](Arena& a, SkillCard&) { a.ownUnit(1)->takeDamage(999, D::True); }, 4},
      {"ally strike: Q0 per front-row unit", CardBuilder(100808).direct("enemy-nearest", 1, D::Physical, {"3"}).build(),
       [](Arena&, SkillCard&) {}, 3},
      {"essence bolt: Q0 per own creature", CardBuilder(100905).direct("enemy-nearest", 1, D::Magical, {"3"}).build(),
       [](Arena& a, SkillCard&) { a.summon(a.own, 9001); }, 3},
      {"spectral wand: the HP of own creatures", CardBuilder(101402).direct("enemy-nearest", 1, D::Magical).build(),
       [](Arena& a, SkillCard&) { a.summon(a.own, 9001)->setHP(4); }, 4},
      {"unused mana: current mana minus cost minus used",
       CardBuilder(100602, 1).direct("enemy-nearest", 1, D::Magical).build(),
       [](Arena& a, SkillCard& c) {
         // The side starts with 5 mana: minus the cost of 1 and the 1 marked as used, 3 are left
         // over as the boost.
         a.own->setManaUsed(1);
         c.evaluateStat();
       },
       3},
      {"continued use: Q0 per earlier use of the card",
       CardBuilder(100101).direct("enemy-nearest", 1, D::Physical, {"2"}).build(),
       [](Arena& a, SkillCard& c) {
         // The two entries share the definition of the card under test and so count as earlier
         // uses of it: 2 x 2 = 4.
         for (int i = 0; i < 2; ++i) a.own->usedCardList().push_back(a.card(c.getCardDef(), a.ownUnit(0)));
         c.evaluateStat();
       },
       4},
      {"poison blast: P0 per poisoned enemy", CardBuilder(102001).direct("enemy-nearest", 1, D::Magical, {"3"}).build(),
       [](Arena& a, SkillCard& c) {
         a.enemyUnit(0)->takeStatusEffect(T::Poisoned, 2, {"1"}, -1);
         a.enemyUnit(1)->takeStatusEffect(T::Poisoned, 2, {"1"}, -1);
         c.updateAttributes();
       },
       6},
  };
  for (const Row& row : rows) {
    Arena arena({1001, 1005, 1002}, {1003, 1010});
    SkillCard* card = arena.card(row.card, arena.ownUnit(0));
    row.setup(arena, *card);
    // The owner must have no attack boost of its own here, as the expected values are compared
    // without taking one off.
    ASSERT_EQ(arena.ownUnit(0)->getPhyAtkBoost() + arena.ownUnit(0)->getMagAtkBoost(), 0);
    EXPECT_EQ(card->getBoostDamage(-1), row.expectedBoost) << row.what;
  }
}

TEST(SpecialCards, HandAndStatusBonusesAndFilters) {
  struct Row {
    const char* what;
    CardDef* card;
    std::function<void(Arena&)> setup;
    std::vector<int> expectedEnemyLost;  // HP lost by enemy units 0 and 1
  };
  // The losses are the plain damage plus the bonus: soul harvest 1 + 3 = 4 for one status, flaming
  // skulls 1 + 2 = 3, blizzard 1 + 2 x 2 = 5 for two hand cards. The enemy without the condition
  // shows the plain damage, or 0 where the rule filters targets.
  const Row rows[] = {
      {"heavy blade: one more per shown status",
       CardBuilder(101701).direct("enemy-all", 1, D::True).build(),
       [](Arena& a) { a.enemyUnit(0)->takeStatusEffect(T::Weaken, 2, {"9"}, -1); },
       {2, 1}},
      {"soul harvest: A0 per shown status",
       CardBuilder(100203).direct("enemy-all", 1, D::True, {"3"}).build(),
       [](Arena& a) { a.enemyUnit(1)->takeStatusEffect(T::Weaken, 2, {"9"}, -1); },
       {1, 4}},
      {"flaming skulls: Q0 per shown status",
       CardBuilder(100205).direct("enemy-all", 1, D::Magical, {"2"}).build(),
       [](Arena& a) { a.enemyUnit(0)->takeStatusEffect(T::Stuned, 2, {}, -1); },
       {3, 1}},
      {"blizzard: P0 per card of the target in its hand",
       CardBuilder(102304).direct("enemy-all", 1, D::True, {"2"}).build(),
       [](Arena& a) {
         giveHand(a, a.enemy, a.enemyUnit(0));
         giveHand(a, a.enemy, a.enemyUnit(0));
       },
       {5, 1}},
      {"ice spike: P0 for a target with two hand cards",
       CardBuilder(102308).direct("enemy-all", 1, D::True, {"4"}).build(),
       [](Arena& a) {
         giveHand(a, a.enemy, a.enemyUnit(1));
         giveHand(a, a.enemy, a.enemyUnit(1));
         // The other enemy holds a single card, which must not earn the bonus: it loses 1, while
         // the one with two cards loses 1 + 4.
         giveHand(a, a.enemy, a.enemyUnit(0));
       },
       {1, 5}},
      {"frost bomb: only targets with P0 hand cards",
       CardBuilder(102305).direct("enemy-all", 3, D::True, {"1"}).build(),
       [](Arena& a) { giveHand(a, a.enemy, a.enemyUnit(1)); },
       {0, 3}},
      {"chilling spirit: the target with the most hand cards",
       CardBuilder(102306).direct("enemy-all", 3, D::True).build(),
       [](Arena& a) {
         // Both enemies hold cards, so having some is not enough: two cards beat one, and only the
         // second enemy loses HP.
         giveHand(a, a.enemy, a.enemyUnit(0));
         giveHand(a, a.enemy, a.enemyUnit(1));
         giveHand(a, a.enemy, a.enemyUnit(1));
       },
       {0, 3}},
  };
  for (const Row& row : rows) {
    Arena arena({1001, 1005, 1002}, {1003, 1010});
    row.setup(arena);
    arena.resolve(arena.card(row.card, arena.ownUnit(0)));
    EXPECT_EQ((std::vector<int>{arena.enemyUnit(0)->getHpLost(), arena.enemyUnit(1)->getHpLost()}),
              row.expectedEnemyLost)
        << row.what;
  }
}

TEST(SpecialCards, OwnSideRulesAndAfterRunRules) {
  {
    // Lone wolf: every own unit alone in its row, whatever the target entry says.
    Arena arena({1001, 1003, 1005, 1002}, {1010});
    CardDef* card = CardBuilder(101106).direct("enemy-nearest", 1, D::True).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.ownUnit(0)->getHpLost() + arena.ownUnit(1)->getHpLost(), 0) << "the front row holds two";
    // Units 2 and 3 each stand alone in a row, so both take the 1 damage that the card aims at the
    // nearest enemy.
    EXPECT_EQ(arena.ownUnit(2)->getHpLost(), 1);
    EXPECT_EQ(arena.ownUnit(3)->getHpLost(), 1);
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 0);
  }
  {
    // Flying kick: A0 healed for every target the run killed.
    Arena arena({1001}, {1003, 1010});
    arena.ownUnit(0)->setHP(10);
    arena.enemyUnit(0)->setHP(2);
    arena.enemyUnit(1)->setHP(2);
    // Both enemies have exactly the 2 HP the card deals, so one run kills two: 10 + 2 x 3 = 16.
    CardDef* card = CardBuilder(101603).direct("enemy-all", 2, D::True, {"3"}).build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.ownUnit(0)->getHP(), 16);
  }
  {
    // Shocking death: the sacrificed 9007 units cannot answer with their last breath.
    Arena arena({1001}, {1003});
    BattleHero* sacrifice = arena.summon(arena.enemy, 9007);
    ASSERT_NE(sacrifice, nullptr);
    // The action hits every enemy, but only the 9007 unit may have its last-breath counter
    // switched off; the hero hit beside it keeps its own.
    CardDef* card = CardBuilder(102107).direct("enemy-all", 1, D::True, {}, "sacrifice").build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_TRUE(sacrifice->getLastBreathCounterDisabled());
    EXPECT_FALSE(arena.enemyUnit(0)->getLastBreathCounterDisabled());
  }
  // Card 100806 also appears among the boost rows above, so one card class can carry a boost and
  // the self-damage rule at once.
  for (int id : {100605, 101001, 100806}) {
    // The other self-damage cards: a self-hit cannot bring the owner below 1 HP.
    Arena arena({1001}, {1003});
    CardDef* card = CardBuilder(id).direct("self", 999, D::True, {}, "self-damage").build();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_EQ(arena.ownUnit(0)->getHP(), 1) << id;
    EXPECT_FALSE(arena.ownUnit(0)->hasStatus(T::Invincible)) << id;
  }
}

TEST(SpecialCards, CountedExtraStrikes) {
  struct Row {
    const char* what;
    int cardId;
    std::vector<std::string> params;
    std::function<void(Arena&)> setup;
    int expectedEnemyLost;
  };
  // Each strike deals 1, so the loss counts strikes. Two poisoned enemies give 1 + 2 = 3, and
  // their poison has strength 0 so that it adds nothing to the sum. Raining death strikes twice,
  // and the 28 HP of the unit felled in the set-up count too.
  const Row rows[] = {
      {"venom fangs: one more strike per poisoned enemy",
       101203,
       {},
       [](Arena& a) {
         a.enemyUnit(0)->takeStatusEffect(T::Poisoned, 2, {"0"}, -1);
         a.enemyUnit(1)->takeStatusEffect(T::Poisoned, 2, {"0"}, -1);
       },
       3},
      {"raining death: one more strike per unit down",
       102104,
       {},
       [](Arena& a) { a.enemyUnit(1)->takeDamage(999, D::True); },
       2 + 28},
      {"claw swipe: one more strike below P0 HP", 102201, {"10"}, [](Arena& a) { a.ownUnit(0)->setHP(5); }, 2},
      {"claw swipe: none at P0 HP or above", 102201, {"10"}, [](Arena&) {}, 1},
  };
  for (const Row& row : rows) {
    Arena arena({1001}, {1003, 1010});
    row.setup(arena);
    CardDef* card = CardBuilder(row.cardId).direct("enemy-nearest", 1, D::True, row.params).build();
    SkillCard* skill = arena.card(card, arena.ownUnit(0));
    skill->updateAttributes();
    arena.resolve(skill);
    EXPECT_EQ(totalLost(arena.enemy), row.expectedEnemyLost) << row.what;
  }
}

TEST(SpecialCards, BrainwashStealsASummonAndSecondWindEchoesTheLastCard) {
  {
    Arena arena({1001}, {1003});
    BattleHero* creature = arena.summon(arena.enemy, 9001);
    ASSERT_NE(creature, nullptr);
    // The card names 9003 as its summon while the stolen creature is a 9001, so the id of the new
    // unit shows that the rule replaced the one written on the card.
    CardDef* card = CardBuilder(100906).direct("enemy-all", 0, D::True, {}, "kill").summon("summon-home", 9003).build();
    const int units = arena.own->getHeroCount();
    arena.resolve(arena.card(card, arena.ownUnit(0)));
    EXPECT_TRUE(creature->isDead());
    EXPECT_FALSE(arena.enemyUnit(0)->isDead());
    ASSERT_EQ(arena.own->getHeroCount(), units + 1);
    EXPECT_EQ(arena.own->getHeroArray().back()->getDefId(), 9001) << "a copy of the stolen unit";
  }
  {
    Arena arena({1001, 1018}, {1003});
    BattleLogic& logic = arena.logic();
    CardDef* strike = CardDefInventory::Singleton()->find(100103);  // one of hero 1001's own cards
    ASSERT_NE(strike, nullptr);
    CardDef* echo = CardBuilder(101803).summon("summon-home", 0).build();
    SkillCard* first = arena.card(strike, arena.ownUnit(0));
    // The steps are driven by hand, one checkResolveTask at a time: this one plays the strike, the
    // next plays the second wind and brings in the spirit, and the last plays the echoed copy.
    // Second wind is made only after the strike has resolved, as it is disabled before that.
    logic.insertNextResolveCard(first);
    logic.checkResolveTask();
    const int lostAfterFirst = arena.enemyUnit(0)->getHpLost();
    SkillCard* secondWind = arena.card(echo, arena.ownUnit(1));
    ASSERT_FALSE(secondWind->isDisabled());
    logic.insertNextResolveCard(secondWind);
    const int units = arena.own->getHeroCount();
    logic.checkResolveTask();
    // The count is asserted before back() is used, so that the unit read there is surely the new
    // one. It must be a spirit of 1001, the hero who owned the strike, and not of 1018, who played
    // the echo.
    ASSERT_EQ(arena.own->getHeroCount(), units + 1);
    BattleHero* spirit = arena.own->getHeroArray().back();
    EXPECT_TRUE(spirit->getSpiritForm());
    EXPECT_EQ(spirit->getDefId(), 1001);
    logic.checkResolveTask();  // the echoed copy, then the spirit leaves
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), 2 * lostAfterFirst);
    EXPECT_TRUE(spirit->isDead());
    EXPECT_EQ(arena.own->getDeadHeroCount(), 0) << "a spirit leaving is no fallen hero";
  }
}

// The rules tell a selection change only to the cards that follow it: a plain card stops
// being told after its first notice, the rules that count uses or unused mana never do.
TEST(SpecialCards, OnlyTheRulesThatFollowTheSelectionAreToldOfItsChanges) {
  loadContent();
  const std::pair<int, bool> rows[] = {{100104, false}, {100101, true}, {100602, true}};
  for (const auto& [id, follows] : rows) {
    CardDef* definition = CardDefInventory::Singleton()->find(id);
    ASSERT_NE(definition, nullptr) << id;
    std::unique_ptr<SkillCard> card = SkillCardFactory::make(definition);
    // A new card reports that it watches, so it is sure to get at least one notice. What it does
    // with that notice decides whether it keeps being told, and the second call below checks that
    // the answer then stays the same.
    EXPECT_TRUE(card->watchesSelection()) << id << ": not known before the first notice";
    card->onSelectionChanged();
    card->onSelectionChanged();
    EXPECT_EQ(card->watchesSelection(), follows) << id;
  }
}
