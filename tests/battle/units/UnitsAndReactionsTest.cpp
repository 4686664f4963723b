// Units joining and leaving, the totems' passive skills, and the reactions after hits
// and resolutions.

#include "BattleTestSupport.h"
#include "battle/units/StatusEffect.h"
#include "model/CardDefInventory.h"

using namespace battletest;
using T = StatusEffectType;
using D = DamageType;

namespace {
// Puts a card through the queue of the rules: it is marked Selected, set as the next to resolve,
// and checkResolveTask then works on the queue. The Mystic totem and poison tests play their cards
// this way, then read what followed the resolution.
void resolveFromQueue(Arena& arena, SkillCard* card) {
  card->setLocation(CardLocation::Selected);
  arena.logic().insertNextResolveCard(card);
  arena.logic().checkResolveTask();
}
}  // namespace

TEST(UnitsAndReactions, CoffinTotemHealsTheFrontMostRowOnEveryDeath) {
  Arena arena({1001, 1005}, {1003, 1010});
  ASSERT_NE(arena.summon(arena.own, 9018), nullptr);
  BattleHero* front = arena.ownUnit(0);
  const int maxBefore = front->getMaxHP();
  arena.enemyUnit(1)->takeDamage(999, D::True);
  EXPECT_EQ(front->getMaxHP(), maxBefore + 3);
  EXPECT_EQ(arena.ownUnit(1)->getMaxHP(), arena.ownUnit(1)->getHeroDef()->getLife()) << "the middle row gets nothing";
  front->takeDamage(999, D::True);  // the front row empties: the middle row is now the front-most
  // Compared with the definition's life rather than a value saved after the first death, so a gain
  // of exactly 3 also shows that the enemy's death added nothing to this row. The front hero's own
  // death is the one that pays here.
  EXPECT_EQ(arena.ownUnit(1)->getMaxHP(), arena.ownUnit(1)->getHeroDef()->getLife() + 3);
}

TEST(UnitsAndReactions, MysticTotemHealsItsSideAfterEachCardButNotForTheCardThatRaisedIt) {
  Arena arena({1023}, {1003});
  BattleHero* summoner = arena.ownUnit(0);
  // Lowered so that a heal has room to show: HP stays 10 after the card that raises the totem,
  // then reaches 13 after the next one.
  summoner->setHP(10);
  resolveFromQueue(arena, arena.card(CardDefInventory::Singleton()->find(102303), summoner));
  ASSERT_EQ(arena.own->countHeroAlive(UnitType::Totem), 1);
  EXPECT_EQ(summoner->getHP(), 10);
  // The card's only effect is 1 damage to an enemy, so the summoner's 3 HP cannot come from the
  // card itself.
  resolveFromQueue(arena, arena.card(CardBuilder(199940).direct("enemy-nearest", 1, D::True).build(), summoner));
  EXPECT_EQ(summoner->getHP(), 13);
}

TEST(UnitsAndReactions, AHeroThatDiesUnderReviveOnDeathComesBackAtTheEndOfTheTurn) {
  Arena arena({1001, 1005, 1002}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* hero = arena.ownUnit(0);
  hero->takeStatusEffect(T::ReviveOnDeath, 2, {}, -1);
  // Looked up before the death, while the hand is as dealt. It stays null when the hero has no
  // card in hand, so the checks on it below are conditional; with several, the last one found is
  // used.
  SkillCard* handCard = nullptr;
  for (SkillCard* card : arena.own->getHandCards())
    if (card->getOwner() == hero) handCard = card;
  hero->takeDamage(999, D::True);
  ASSERT_TRUE(hero->getRevivePending());
  BattleHero* corpse = logic.getCorpseForUnit(hero);
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->getStandingGroup(), hero->getStandingGroup());
  EXPECT_EQ(logic.getTotalUnitDown(), 1) << "the corpse is no unit down";
  if (handCard) {
    EXPECT_TRUE(handCard->getRevivePending());
  }
  // The return value is the number of units revived, here the one hero. The hero's state is read
  // only after checkResolveTask has run as well.
  EXPECT_EQ(logic.checkRevive(), 1);
  logic.checkResolveTask();
  EXPECT_FALSE(hero->isDead());
  EXPECT_EQ(hero->getHP(), hero->getMaxHP());
  EXPECT_TRUE(corpse->isDead());
  if (handCard) {
    EXPECT_FALSE(handCard->getRevivePending());
  }
}

TEST(UnitsAndReactions, PoisonStrikesAfterTheUnitsOwnCards) {
  Arena arena({1001}, {1003});
  BattleHero* hero = arena.ownUnit(0);
  hero->takeStatusEffect(T::Poisoned, 3, {"2"}, -1);
  const int hp = hero->getHP();
  resolveFromQueue(arena, arena.card(CardBuilder(199941).direct("enemy-nearest", 1, D::True).build(), hero));
  EXPECT_EQ(hero->getHP(), hp - 2);
  // With the only opponent gone, the next card has to target its owner to have a target at all. A
  // second poison strike would leave hp - 4, so hp - 2 shows that none came.
  arena.enemyUnit(0)->killBySystem();
  resolveFromQueue(arena, arena.card(CardBuilder(199942).status("self", T::Armored, 1, {"1"}).build(), hero));
  EXPECT_EQ(hero->getHP(), hp - 2) << "no poison once the opponent has no hero";
}

TEST(UnitsAndReactions, HitsGrantTheStatusesTheTargetCarries) {
  // One case: the target carries a status with its parameters, takes a physical hit of the given
  // size, and is then expected to have, or not have, the granted status.
  struct Row {
    const char* what;
    T carried;
    std::vector<std::string> params;
    int hit;
    T granted;
    bool expected;
  };
  const Row rows[] = {
      {"heavy hit of 10 grants nothing", T::BarrierOnHeavyHit, {"2", "10"}, 10, T::Barrier, false},
      {"heavy hit of 11 grants a barrier", T::BarrierOnHeavyHit, {"2", "10"}, 11, T::Barrier, true},
      {"armor on hit", T::ArmorOnHit, {"3"}, 1, T::Armored, true},
      {"haste on hit", T::HasteOnHit, {"1"}, 1, T::Haste, true},
  };
  for (const Row& row : rows) {
    // A new battle for each row, so a status granted in one case cannot satisfy the next.
    Arena arena({1001}, {1003});
    BattleHero* target = arena.enemyUnit(0);
    target->takeStatusEffect(row.carried, 5, row.params, -1);
    arena.resolve(
        arena.card(CardBuilder(199943).direct("enemy-nearest", row.hit, D::Physical).build(), arena.ownUnit(0)));
    EXPECT_EQ(target->hasStatus(row.granted), row.expected) << row.what;
    if (row.expected && row.granted == T::Barrier) {
      // The barrier's strength is the first parameter of the carried status, 2; the second, 10, is
      // the threshold a hit has to exceed.
      EXPECT_EQ(target->findStatusEffect(T::Barrier)->getParamInt(0), 2);
    }
  }
}

TEST(UnitsAndReactions, OneSummonOfAKindPerRow) {
  Arena arena({1001}, {1003});
  BattleHero* first = arena.summon(arena.own, 9001, 2);
  BattleHero* other = arena.summon(arena.own, 9018, 2);  // a totem: another kind
  // Same id and same placement as the first summon, so it takes that one's place: the first dies,
  // while the totem summoned in between lives on.
  BattleHero* second = arena.summon(arena.own, 9001, 2);
  ASSERT_TRUE(first && other && second);
  EXPECT_TRUE(first->isDead());
  EXPECT_FALSE(other->isDead());
  EXPECT_FALSE(second->isDead());
}

TEST(UnitsAndReactions, AnInterruptedOwnerStopsUnlessItsCounterNamesTheCard) {
  for (bool named : {false, true}) {
    Arena arena({1001}, {1003});
    BattleHero* owner = arena.ownUnit(0);
    CardDef* card = CardBuilder(named ? 199944 : 199945).direct("enemy-nearest", 1, D::True).build();
    owner->takeStatusEffect(T::Interrupted, 1, {}, -1);
    // The third parameter is the card's id as text. With it the interrupted owner's card still
    // lands its 1 damage; in the other pass the enemy loses 0.
    if (named) owner->takeStatusEffect(T::Counter, 2, {"1", "0", std::to_string(card->getCardId())}, -1);
    arena.resolve(arena.card(card, owner));
    EXPECT_EQ(arena.enemyUnit(0)->getHpLost(), named ? 1 : 0) << (named ? "named" : "not named");
  }
}

TEST(StateHash, SkippingAValuesHighZeroBytesHashesAsEveryByte) {
  // The values sit at the edges of byte widths: 0 has no byte set, 0xFF and 0x100 lie either side
  // of one byte, and 1 << 56 sets only the top byte. The last has zero bytes between set ones,
  // which must still be hashed, since only the high zeros may be skipped.
  const std::uint64_t values[] = {0,
                                  1,
                                  0xFF,
                                  0x100,
                                  0xFFFF,
                                  0x10000,
                                  0xFFFFFFFFull,
                                  1ull << 56,
                                  1ull << 63,
                                  ~0ull,
                                  static_cast<std::uint64_t>(-5),
                                  0x00FF00FF00FF00FFull};
  std::uint64_t seed = kHashSeed;
  for (std::uint64_t v : values) {
    EXPECT_EQ(hashMix(seed, v), hashMixBytewise(seed, v)) << std::hex << v;
    seed = hashMix(seed, v);
  }
  // Values of every width, chained as the state hashes chain them.
  std::uint64_t fast = kHashSeed, plain = kHashSeed, v = 12345;
  for (int i = 0; i < 1000; ++i) {
    v = v * 6364136223846793005ull + 1442695040888963407ull;
    // The shift runs from 0 to 63 and so never reaches the type's width, which would be undefined.
    // At i = 56 at most 8 bits remain, at i = 63 at most one.
    const std::uint64_t value = v >> (i % 64);
    fast = hashMix(fast, value);
    plain = hashMixBytewise(plain, value);
  }
  EXPECT_EQ(fast, plain);
}

TEST(UnitsAndReactions, APooledStatusTakenAgainCarriesOnlyItsNewParameters) {
  using Params = std::vector<std::string>;
  struct Case {
    Params first, second;
  };
  // The second use has fewer parameters, none, or more than the first, so leftovers from a longer
  // list and growth from an empty one are both covered.
  const Case cases[] = {
      {{"1", "2", "3"}, {"7"}},
      {{"1"}, {}},
      {{}, {"4", "a parameter too long to sit inside the string itself"}},
  };
  StatusEffectInventory& pool = StatusEffectInventory::Singleton();
  for (const Case& c : cases) {
    StatusEffectInstance* first = pool.obtain(T::Poisoned, 2, c.first, 5);
    // Released before the next obtain, which is what lets the pool hand out the same instance;
    // every field read below must then come from the second call.
    first->release();
    StatusEffectInstance* again = pool.obtain(T::Weaken, 3, c.second, 6);
    EXPECT_EQ(again, first) << "the released instance is the one handed out next";
    EXPECT_EQ(again->getParams(), c.second);
    EXPECT_EQ(again->getType(), T::Weaken);
    EXPECT_EQ(again->getRemainTurn(), 3);
    EXPECT_EQ(again->getResolveStep(), 6);
    StatusEffectInstance* copy = again->clone();
    EXPECT_EQ(copy->getParams(), c.second);
    copy->release();
    again->release();
  }
}

TEST(UnitsAndReactions, EveryUnitsCountsOfItsCardsInHandAndDeckHoldThroughWholeBattlesAndTheirSimulations) {
  // The counts follow the cards as they move and come back with every snapshot restore;
  // the computer players read them after every simulated order, checked here against the
  // cards themselves, as is every unit after every resolution.
  loadContent();
  // Switches the static check on and clears the tally for this test. The destructor switches it
  // off even when an ASSERT returns early, so the flag does not leak into later tests.
  struct CheckReads {
    CheckReads() {
      BattleUnit::sCheckCardPlaces = true;
      BattleUnit::sWrongCardPlaces = 0;
    }
    ~CheckReads() { BattleUnit::sCheckCardPlaces = false; }
  } checking;
  int reads = 0;
  for (const std::string& stage : shippedStages()) {
    const CustomBattleFile file = loadStage(stage);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      HeadlessBattleOptions options;
      options.seed = seed;
      options.afterResolution = [&] {
        for (BattlePlayer* player : BattleLogic::Singleton().getPlayers())
          for (BattleHero* unit : player->getHeroArray()) {
            // The result is dropped on purpose: with the check switched on, the call is made for
            // its comparison, and a mismatch shows in sWrongCardPlaces.
            unit->countCardPlaces();
            ++reads;
          }
      };
      const HeadlessBattleResult result = runHeadlessBattle(file, options);
      ASSERT_TRUE(result.ok) << stage << " seed " << seed << ": " << result.failure;
      // The tally is not cleared between battles, so stopping at the first mismatch keeps the
      // stage and seed in the message the ones that caused it.
      ASSERT_EQ(BattleUnit::sWrongCardPlaces, 0) << stage << " seed " << seed;
    }
  }
  // Without this the test would also pass if the hook never ran or found no units.
  EXPECT_GT(reads, 1000);
}

TEST(UnitsAndReactions, AUnitsCountsOfItsCardsFollowADeathUnderReviveAndComeBackWithASnapshot) {
  Arena arena({1001, 1005}, {1003});
  BattleLogic& logic = arena.logic();
  BattleHero* hero = arena.ownUnit(0);
  // Recounts from the cards themselves, as the independent answer. Cards neither in hand nor in
  // deck are left out, and a pending card counts both in its place's total and in its pending
  // count.
  auto fromCards = [](const BattleHero& unit) {
    BattleUnit::CardPlaces places;
    for (SkillCard* card : unit.getSkillCards()) {
      const int pending = card->getRevivePending() ? 1 : 0;
      if (card->getLocation() == CardLocation::Hand) {
        ++places.hand;
        places.handRevivePending += pending;
      } else if (card->getLocation() == CardLocation::Deck) {
        ++places.deck;
        places.deckRevivePending += pending;
      }
    }
    return places;
  };
  const BattleUnit::CardPlaces alive = hero->countCardPlaces();
  ASSERT_EQ(alive, fromCards(*hero));
  // Both places need cards, or the later comparisons could hold as 0 against 0.
  ASSERT_GT(alive.hand, 0);
  ASSERT_GT(alive.deck, 0);
  EXPECT_EQ(alive.handRevivePending + alive.deckRevivePending, 0);
  // Saved before the status and the death, so the restore has to undo both the moved counts and
  // the cards' pending marks.
  logic.saveSnapShot("places");

  hero->takeStatusEffect(T::ReviveOnDeath, 2, {}, -1);
  hero->takeDamage(999, D::True);
  ASSERT_TRUE(hero->getRevivePending());
  const BattleUnit::CardPlaces dead = hero->countCardPlaces();
  EXPECT_EQ(dead, fromCards(*hero));
  EXPECT_EQ(dead.handRevivePending, alive.hand) << "the cards in hand wait for the revive";
  EXPECT_EQ(dead.deckRevivePending, 0);

  ASSERT_TRUE(logic.loadSnapShot("places"));
  EXPECT_EQ(hero->countCardPlaces(), alive) << "the restore brings the counts back with the cards";
  EXPECT_EQ(fromCards(*hero), alive);

  // After the restore the counts must still follow a move: one card goes from deck to hand, so
  // hand gains 1 and deck loses 1 against the saved figures.
  SkillCard* drawn = hero->drawCard();
  ASSERT_NE(drawn, nullptr);
  drawn->setLocation(CardLocation::Hand);
  EXPECT_EQ(hero->countCardPlaces().hand, alive.hand + 1);
  EXPECT_EQ(hero->countCardPlaces().deck, alive.deck - 1);
}
