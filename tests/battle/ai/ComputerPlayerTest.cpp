// The computer players' choices on small fixtures: draw candidates, the affordable orders
// and their key, the wasteful-order filters, level thinning and the choice, the scores,
// the novice's and the random player's picks, the budgets; and their threads: a release
// while one still waits or pauses, and real moves made under the rules' mutex.

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/ai/BattlePlayerAI.h"
#include "battle/ai/BattlePlayerAIScoring.h"
#include "battle/cards/SkillCardFactory.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLog.h"
#include "engine/core/Log.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

using namespace battletest;

namespace {

// Two sides, the first of the given kind; the game has started and the first side's turn 1
// is prepared (mana 5, opening draws made) without the turn begun, so no worker thread runs
// and a test calls the players' decisions itself.
class ThinkerArena {
 public:
  ThinkerArena(PlayerType ownType, const std::vector<int>& ownHeroes, const std::vector<int>& enemyHeroes,
               std::uint64_t seed = 11) {
    loadContent();
    BattleLogic& rules = logic();
    rules.setClock(&mClock);
    rules.seedRandom(seed);
    own = build(ownType, 0, ownHeroes);
    enemy = build(PlayerType::Local, 1, enemyHeroes);
    rules.initialize({own, enemy}, true);
    rules.confirmStartGameReady(own);
    rules.confirmStartGameReady(enemy);
    rules.setSkipTaskHandling(false);
    rules.setSceneState(3);
    rules.update(0.0f);  // the queued opening draws
    rules.setSceneState(4);
  }
  ~ThinkerArena() {
    logic().release();
    logic().setClock(nullptr);
  }
  BattleLogic& logic() { return BattleLogic::Singleton(); }
  template <typename T>
  T& ownAs() {
    return *dynamic_cast<T*>(own);
  }
  BattleHero* ownUnit(int position) const { return own->getHeroArray().at(position); }

  // A card of the id from the content, owned by the unit.
  SkillCard* card(int cardId, BattleHero* owner) {
    return SkillCardFactory::Singleton().create(CardDefInventory::Singleton()->find(cardId), owner, true);
  }
  // Replaces the hand with new cards of the given costs (test definitions), owned by unit 0.
  std::vector<SkillCard*> handOfCosts(const std::vector<int>& costs) {
    for (SkillCard* card : own->getHandCards()) card->setLocation(0);
    own->handList().clear();
    std::vector<SkillCard*> cards;
    int id = 990001;
    for (int cost : costs) {
      CardDef* definition = CardBuilder(id++, cost).direct("enemy-nearest", 1, DamageType::Physical).build();
      SkillCard* card = SkillCardFactory::Singleton().create(definition, ownUnit(0), true);
      card->setLocation(CardLocation::Hand);
      own->addHandCard(card);
      cards.push_back(card);
    }
    return cards;
  }

  // Unit 0 draws each card of the ids not yet in the hand into it; false if one is not in its deck.
  bool drawIntoHand(std::initializer_list<int> ids) {
    for (int id : ids) {
      if (own->findHandCardById(id, false)) continue;
      SkillCard* card = ownUnit(0)->drawCard(id);
      if (!card) return false;
      card->setLocation(CardLocation::Hand);
      own->addHandCard(card);
    }
    return true;
  }

  BattlePlayer* own = nullptr;
  BattlePlayer* enemy = nullptr;

 private:
  static BattlePlayer* build(PlayerType type, int index, const std::vector<int>& heroes) {
    BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
    player->init(index, index == 0 ? "own" : "enemy");
    for (int id : heroes)
      player->addHero(BattleHero::create(HeroDefInventory::Singleton()->find(id), player->popNextHeroId(),
                                         std::vector<int>(kHeroCardSlotCount, 1)));
    return player;
  }
  LockstepBattleClock mClock;
};

std::vector<std::vector<int>> drawSequences(const std::vector<cAIHandCards>& candidates) {
  std::vector<std::vector<int>> sequences;
  for (const cAIHandCards& candidate : candidates) sequences.push_back(candidate.drawSequence);
  return sequences;
}

std::vector<std::string> orderCosts(const std::vector<cAIHandCards>& orders) {
  std::vector<std::string> texts;
  for (const cAIHandCards& order : orders) {
    std::string text;
    for (SkillCard* card : order.cards) text += (text.empty() ? "" : "-") + std::to_string(card->getManaCost());
    texts.push_back(text);
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

}  // namespace

TEST(ComputerPlayer, DrawCandidatesAreMultisetsOfHeroesThatStillHoldEnoughCards) {
  struct Case {
    int pending;
    int deckLeftOfSecondHero;  // -1: as built
    bool firstHeroDead;
    std::vector<std::vector<int>> sequences;
  };
  const Case cases[] = {
      {0, -1, false, {}},
      {1, -1, false, {{0}, {1}}},
      {2, -1, false, {{0, 0}, {0, 1}, {1, 1}}},
      {3, -1, false, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
      // A hero with one card left cannot be chosen twice; one with none not at all.
      {2, 1, false, {{0, 0}, {0, 1}}},
      {1, 0, false, {{0}}},
      {2, -1, true, {{1, 1}}},
  };
  for (const Case& c : cases) {
    ThinkerArena arena(PlayerType::AI1Level, {1001, 1002}, {1003});
    BattleHero* second = arena.ownUnit(1);
    if (c.deckLeftOfSecondHero >= 0)
      while (second->getAvailableCardCount() > c.deckLeftOfSecondHero) second->drawCard();
    if (c.firstHeroDead) arena.ownUnit(0)->killBySystem();
    const std::vector<cAIHandCards> candidates = arena.ownAs<BattlePlayerAI>().drawInitCardsEx(c.pending);
    EXPECT_EQ(drawSequences(candidates), c.sequences) << "pending " << c.pending;
    for (const cAIHandCards& candidate : candidates) {
      ASSERT_EQ(candidate.cards.size(), candidate.drawSequence.size());
      // The cards are those the heroes would draw next, top first.
      if (candidate.drawSequence == std::vector<int>{0, 0}) {
        BattleHero* first = arena.ownUnit(0);
        EXPECT_EQ(candidate.cards[0], first->drawCardPreview(0));
        EXPECT_EQ(candidate.cards[1], first->drawCardPreview(1));
      }
      // Every way: a hero drawing again draws the card below the one it drew before.
      for (std::size_t d = 0; d < candidate.cards.size(); ++d) {
        const int unit = candidate.drawSequence[d];
        const auto again = std::count(candidate.drawSequence.begin(), candidate.drawSequence.begin() + d, unit);
        EXPECT_EQ(candidate.cards[d], arena.ownUnit(unit)->drawCardPreview(static_cast<int>(again)))
            << "pending " << c.pending << ", draw " << d;
      }
    }
  }
}

TEST(ComputerPlayer, WaysOfDrawingTheSameCardsCountOnceWhetherKeyedOrNot) {
  // Two heroes of one kind whose decks lie alike bring the same cards by different ways
  // (or with the second's two top cards swapped: the first's top two, then the second's
  // top, are its top two); heroes of two kinds never do, and their ways go unkeyed.
  enum class Decks { Shuffled, Alike, TopTwoSwapped };
  struct Case {
    std::vector<int> heroes;
    Decks decks;
    int pending;
    std::size_t distinct;  // 0: not checked, only compared
  };
  const Case cases[] = {
      {{1001, 1002}, Decks::Shuffled, 1, 2}, {{1001, 1002}, Decks::Shuffled, 3, 4},
      {{1001, 1001}, Decks::Alike, 1, 1},    {{1001, 1001}, Decks::Alike, 2, 2},
      {{1001, 1001}, Decks::Alike, 3, 3},    {{1001, 1001}, Decks::TopTwoSwapped, 2, 2},
      {{1001, 1001}, Decks::Shuffled, 3, 0}, {{1001, 1001, 1002}, Decks::Alike, 2, 0},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
      ThinkerArena arena(PlayerType::AIRandom, c.heroes, {1003}, seed);
      if (c.decks != Decks::Shuffled) {
        // The cards both decks still hold (the opening draws took some), on top of each.
        std::vector<int> order;
        for (SkillCard* mine : arena.ownUnit(0)->getAvailableCardArray())
          for (SkillCard* theirs : arena.ownUnit(1)->getAvailableCardArray())
            if (mine->getCardId() == theirs->getCardId()) order.push_back(mine->getCardId());
        ASSERT_GE(order.size(), 3u);
        arena.logic().setHeroDeckOrder(arena.ownUnit(0), order);
        if (c.decks == Decks::TopTwoSwapped) std::swap(order[0], order[1]);
        arena.logic().setHeroDeckOrder(arena.ownUnit(1), order);
      }
      auto& ai = arena.ownAs<BattlePlayerAI_Random>();
      std::vector<std::vector<SkillCard*>> ways[2];
      for (bool keyed : {false, true}) {
        ai.mKeyEveryDrawWay = keyed;
        const std::size_t count = ai.listDistinctDrawWays(c.pending);
        for (std::size_t i = 0; i < count; ++i) {
          const std::size_t way = ai.distinctDrawWay(i);
          ways[keyed].emplace_back(ai.drawWays().cardsOf(way), ai.drawWays().cardsOf(way) + c.pending);
        }
      }
      EXPECT_EQ(ways[0], ways[1]) << c.heroes.size() << " heroes, pending " << c.pending << ", seed " << seed;
      if (c.distinct > 0) {
        EXPECT_EQ(ways[1].size(), c.distinct) << "pending " << c.pending << ", seed " << seed;
      }
    }
  }
}

TEST(ComputerPlayer, AffordableOrdersAreListedOnceEach) {
  struct Case {
    int mana;
    std::vector<int> costs;
    std::vector<std::string> orders;  // costs joined by "-", sorted
  };
  const Case cases[] = {
      {5, {2, 3, 4}, {"2", "2-3", "3", "3-2", "4"}},
      {1, {2, 3}, {}},
      {4, {2, 2}, {"2", "2", "2-2", "2-2"}},  // two different cards: both orders
      {0, {0}, {"0"}},
  };
  for (const Case& c : cases) {
    ThinkerArena arena(PlayerType::AI1Level, {1001}, {1003});
    const std::vector<SkillCard*> cards = arena.handOfCosts(c.costs);
    std::vector<cAIHandCards> orders;
    arena.ownAs<BattlePlayerAI>().getAllValidPermutationRecursive(cards, c.mana, {}, orders);
    EXPECT_EQ(orderCosts(orders), c.orders) << "mana " << c.mana;
    for (const cAIHandCards& order : orders) {
      int cost = 0;
      for (SkillCard* card : order.cards) cost += card->getManaCost();
      EXPECT_EQ(order.manaLeft, c.mana - cost);
    }
  }
}

TEST(ComputerPlayer, OrdersAreKeyedByCardIdSoNamesakesStayApartAndCopiesCollapse) {
  ThinkerArena arena(PlayerType::AI1Level, {1001}, {1003});
  BattleHero* unit = arena.ownUnit(0);
  // Two different cards that share a name.
  CardDef* a = CardBuilder(990101, 1).direct("enemy-nearest", 1, DamageType::Physical).build();
  CardDef* b = CardBuilder(990102, 1).direct("enemy-nearest", 1, DamageType::Physical).build();
  b->setName(a->getName());
  auto& factory = SkillCardFactory::Singleton();
  std::vector<cAIHandCards> namesakes;
  arena.ownAs<BattlePlayerAI>().getAllValidPermutationRecursive(
      {factory.create(a, unit, true), factory.create(b, unit, true)}, 2, {}, namesakes);
  EXPECT_EQ(namesakes.size(), 4u);  // a, b, a-b, b-a
  // Two copies of one card make the same orders.
  std::vector<cAIHandCards> copies;
  arena.ownAs<BattlePlayerAI>().getAllValidPermutationRecursive(
      {factory.create(a, unit, true), factory.create(a, unit, true)}, 2, {}, copies);
  EXPECT_EQ(copies.size(), 2u);  // a, a-a
}

TEST(ComputerPlayer, ListingCopiesOnceGivesTheSameOrdersInTheSameSequence) {
  // The listing may take copies of a card in their listed order instead of walking every
  // order through the key set, with a freshly emptied key set or with one that holds the
  // orders an earlier way of drawing listed: the orders, their cards, their mana left and
  // where a bound stops the listing must stay as the plain walk gives them.
  ThinkerArena arena(PlayerType::AIRandom, {1003, 1006}, {1001});
  BattlePlayerAI& ai = arena.ownAs<BattlePlayerAI>();
  BattleHero* first = arena.ownUnit(0);
  BattleHero* second = arena.ownUnit(1);
  CardDef* one = CardBuilder(990301, 1).direct("enemy-nearest", 1, DamageType::Physical).build();
  CardDef* two = CardBuilder(990302, 2).direct("enemy-nearest", 1, DamageType::Physical).build();
  auto make = [&](CardDef* definition, BattleHero* owner) {
    return SkillCardFactory::Singleton().create(definition, owner, true);
  };
  SkillCard* cheaperCopy = make(two, first);
  cheaperCopy->addCostReduction(1);
  struct Case {
    const char* what;
    std::vector<SkillCard*> cards;
    int mana;
    int limit;
  };
  const Case cases[] = {
      {"different cards", {make(one, first), make(two, first), make(one, second)}, 4, BattlePlayerAI::kMaxOrders},
      {"copies alike",
       {make(one, first), make(two, first), make(one, first), make(two, second), make(one, second)},
       5,
       BattlePlayerAI::kMaxOrders},
      {"copies alike, bound", {make(one, first), make(one, first), make(two, first), make(one, second)}, 4, 4},
      {"a copy that costs less", {make(two, first), cheaperCopy, make(one, first)}, 2, BattlePlayerAI::kMaxOrders},
      {"cost rule and catalyst",
       {arena.card(100308, first), arena.card(100301, first), arena.card(100605, second), make(two, second),
        arena.card(100308, first)},
       6,
       BattlePlayerAI::kMaxOrders},
  };
  using Listing = std::vector<std::pair<std::vector<SkillCard*>, int>>;
  for (const Case& c : cases) {
    // earlier: the cards an earlier way of drawing listed this turn, whose orders are
    // in the key set already (keyed listings only).
    auto list = [&](bool keysFresh, bool copiesOnce, std::size_t earlier) {
      Listing orders;
      ai.orderKeys().clear();
      ai.mListCopiesOnce = copiesOnce;
      int listed = 0;
      if (!keysFresh && earlier > 0) {
        const std::vector<SkillCard*> first(c.cards.begin(), c.cards.begin() + static_cast<std::ptrdiff_t>(earlier));
        ai.forEachValidOrder(first, c.mana, listed, [](const std::vector<SkillCard*>&, int) {});
        listed = 0;
      }
      ai.mOrderLimit = c.limit;
      ai.forEachValidOrder(
          c.cards, c.mana, listed,
          [&](const std::vector<SkillCard*>& order, int manaLeft) { orders.emplace_back(order, manaLeft); }, keysFresh);
      ai.mOrderLimit = BattlePlayerAI::kMaxOrders;
      ai.mListCopiesOnce = true;
      EXPECT_EQ(listed, static_cast<int>(orders.size())) << c.what;
      return orders;
    };
    const Listing keyed = list(false, false, 0);
    EXPECT_FALSE(keyed.empty()) << c.what;
    EXPECT_EQ(list(true, true, 0), keyed) << c.what << ", fresh keys";
    EXPECT_EQ(list(false, true, 0), keyed) << c.what << ", keyed";
    for (std::size_t earlier = 1; earlier < c.cards.size(); ++earlier)
      EXPECT_EQ(list(false, true, earlier), list(false, false, earlier)) << c.what << ", after " << earlier;
  }
}

TEST(ComputerPlayer, TheRandomPlayersPickIsThePickOfTheWholeListing) {
  // The pick counts whole branches of the listing from their summaries: it must be the
  // order a walk of every listed order would pick, the highest total card cost first and
  // then the r-th of those in listing order, bound and cost rules included.
  ThinkerArena arena(PlayerType::AIRandom, {1003, 1006}, {1001});
  BattlePlayerAI& ai = arena.ownAs<BattlePlayerAI>();
  BattleHero* first = arena.ownUnit(0);
  BattleHero* second = arena.ownUnit(1);
  std::vector<CardDef*> ofCost;
  for (int cost = 0; cost <= 3; ++cost)
    ofCost.push_back(CardBuilder(990401 + cost, cost).direct("enemy-nearest", 1, DamageType::Physical).build());
  auto make = [&](int cost, BattleHero* owner) {
    return SkillCardFactory::Singleton().create(ofCost[static_cast<std::size_t>(cost)], owner, true);
  };
  SkillCard* cheaperCopy = make(2, first);
  cheaperCopy->addCostReduction(1);
  struct Case {
    const char* what;
    std::vector<SkillCard*> cards;
    int mana;
    int limit;
  };
  std::vector<SkillCard*> freeCards;
  for (int id = 990421; id < 990421 + 16; ++id)
    freeCards.push_back(SkillCardFactory::Singleton().create(
        CardBuilder(id, 0).direct("enemy-nearest", 1, DamageType::Physical).build(), first, true));
  const std::vector<SkillCard*> wide = {make(1, first),  make(2, first),  make(3, first), make(1, second),
                                        make(2, second), make(3, second), make(1, first), make(0, second)};
  const Case cases[] = {
      {"different cards", {make(1, first), make(2, first), make(3, second)}, 4, BattlePlayerAI::kMaxOrders},
      {"copies alike",
       {make(1, first), make(2, first), make(1, first), make(2, second), make(1, second)},
       5,
       BattlePlayerAI::kMaxOrders},
      {"a wide hand", wide, 7, BattlePlayerAI::kMaxOrders},
      {"a wide hand, the bound inside a branch", wide, 7, 37},
      {"a wide hand, the bound early", wide, 9, 5},
      {"a copy that costs less (walked whole)",
       {make(2, first), cheaperCopy, make(1, first)},
       3,
       BattlePlayerAI::kMaxOrders},
      {"cost rule and catalyst",
       {arena.card(100308, first), arena.card(100301, first), arena.card(100605, second), make(2, second),
        arena.card(100308, first), make(1, second)},
       6,
       BattlePlayerAI::kMaxOrders},
      {"nothing affordable", {make(3, first), make(2, second)}, 1, BattlePlayerAI::kMaxOrders},
      // Free cards, any set of them playable: more states than are summarized, so the
      // listing is walked instead.
      {"more states than are summarized", freeCards, 0, BattlePlayerAI::kMaxOrders},
  };
  for (const Case& c : cases) {
    // Every listed order with its total, through the key set.
    std::vector<std::vector<SkillCard*>> top;
    int best = -1;
    ai.orderKeys().clear();
    ai.mOrderLimit = c.limit;
    int listed = 0;
    ai.forEachValidOrder(c.cards, c.mana, listed, [&](const std::vector<SkillCard*>& order, int) {
      int total = 0;
      for (SkillCard* card : order) total += card->getManaCost();
      if (total > best) {
        best = total;
        top.clear();
      }
      if (total == best) top.push_back(order);
    });
    for (std::uint32_t r = 0; r < 60; ++r) {
      std::vector<SkillCard*> picked;
      int pickedTotal = 0;
      const bool any = ai.pickTopOrder(c.cards, c.mana, r * 7919u, picked, pickedTotal);
      ASSERT_EQ(any, !top.empty()) << c.what;
      if (!any) break;
      EXPECT_EQ(pickedTotal, best) << c.what;
      EXPECT_EQ(picked, top[(r * 7919u) % top.size()]) << c.what << ", r " << r * 7919u;
    }
    ai.mOrderLimit = BattlePlayerAI::kMaxOrders;
  }
}

TEST(ComputerPlayer, CostRulesOfTheOrderSearch) {
  // Cards of hero 1003 cost one more per earlier 100308 in the order; 100605 brings its
  // parameter as mana for itself and the rest of the order.
  ThinkerArena arena(PlayerType::AI1Level, {1003, 1006}, {1001});
  BattlePlayerAI& ai = arena.ownAs<BattlePlayerAI>();
  SkillCard* wrath = arena.card(100308, arena.ownUnit(0));
  SkillCard* other = arena.card(100301, arena.ownUnit(0));
  const int wrathCost = wrath->getManaCost();
  const int otherCost = other->getManaCost();
  std::vector<cAIHandCards> orders;
  ai.getAllValidPermutationRecursive({wrath, other}, wrathCost + otherCost, {}, orders);
  std::vector<std::string> texts;
  for (const cAIHandCards& order : orders) {
    std::string text;
    for (SkillCard* card : order.cards) text += std::to_string(card->getCardId()) + " ";
    texts.push_back(text);
  }
  // Both orders of the pair fit without the rule; with it, the other card after Wrath
  // costs one more and no longer fits.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "100301 100308 "), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "100308 100301 "), texts.end());

  SkillCard* catalyst = arena.card(100605, arena.ownUnit(1));
  const CardEffectAction* effect = catalyst->getCardDef()->getEffectAction();
  ASSERT_NE(effect, nullptr);
  const int bonus = effect->getParamInt(0);
  ASSERT_GT(bonus, 0);
  // A card dearer than the catalyst: with only the catalyst's cost in mana it fits
  // after the catalyst, never before.
  const int dearCost = catalyst->getManaCost() + 1;
  ASSERT_LE(dearCost, bonus);
  CardDef* dear = CardBuilder(990201, dearCost).direct("enemy-nearest", 1, DamageType::Physical).build();
  SkillCard* dearCard = SkillCardFactory::Singleton().create(dear, arena.ownUnit(0), true);
  orders.clear();
  ai.getAllValidPermutationRecursive({catalyst, dearCard}, catalyst->getManaCost(), {}, orders);
  bool after = false;
  bool before = false;
  for (const cAIHandCards& order : orders) {
    if (order.cards.size() != 2) continue;
    (order.cards[0] == catalyst ? after : before) = true;
    if (order.cards[0] == catalyst) {
      EXPECT_EQ(order.manaLeft, bonus - dearCost);
    }
  }
  EXPECT_TRUE(after);
  EXPECT_FALSE(before);
}

TEST(ComputerPlayer, WastefulOrdersAreFiltered) {
  struct Case {
    std::vector<int> cards;
    int manaLeft;
    bool junk;
    const char* why;
  };
  const Case cases[] = {
      {{100306, 100301}, 0, true, "a card of the hero it stunned after Stone Slumber"},
      {{100301, 100306}, 0, false, "the stunned hero's card before it"},
      {{100306, 100101}, 0, false, "another hero's card after it"},
      {{100605}, 2, true, "the catalyst leaving 2 mana"},
      {{100605}, 1, false, "the catalyst leaving 1 mana"},
      {{100101, 100102}, 0, true, "a late-use card after another card"},
      {{100102, 100605, 100101}, 0, false, "late-use cards first"},
      {{100202, 100606}, 0, true, "two repeated-waste cards"},
      {{100202, 100101}, 0, false, "one repeated-waste card"},
  };
  ThinkerArena arena(PlayerType::AI1Level, {1001, 1002, 1003, 1006}, {1004});
  for (const Case& c : cases) {
    cAIHandCards order;
    for (int id : c.cards) {
      const int heroId = CardDefInventory::Singleton()->find(id)->getOwnerHeroId();
      BattleHero* owner = nullptr;
      for (BattleHero* unit : arena.own->getHeroArray())
        if (unit->getDefId() == heroId) owner = unit;
      ASSERT_NE(owner, nullptr) << id;
      order.cards.push_back(arena.card(id, owner));
    }
    order.manaLeft = c.manaLeft;
    EXPECT_EQ(BattlePlayerAI_1LevelScoring::isJunkOrder(order), c.junk) << c.why;
  }
}

TEST(ComputerPlayer, NovicePlaysItsCheapestCardsWhileStrictlyBelowItsMana) {
  struct Case {
    int mana;
    std::vector<int> costs;
    std::vector<int> picked;  // positions in costs
  };
  const Case cases[] = {
      {4, {3, 1, 3}, {1}},  // 1 + 3 is not below 4
      {5, {3, 1, 3}, {1, 0}},
      {4, {4}, {}},
      {10, {2, 2, 2, 2, 2}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    ThinkerArena arena(PlayerType::AINoob, {1001}, {1003});
    arena.own->setManaUsed(arena.logic().getCurrentMana() - c.mana);
    const std::vector<SkillCard*> cards = arena.handOfCosts(c.costs);
    arena.own->onTurnBegin(arena.own);
    std::vector<int> picked;
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (cards[i]->getLocation() == CardLocation::Selecting) picked.push_back(static_cast<int>(i));
    std::vector<int> expected = c.picked;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(picked, expected) << "mana " << c.mana;
    EXPECT_TRUE(arena.logic().getEndTurnConfirmed());
  }
}

TEST(ComputerPlayer, RandomPlayerSpendsTheMostManaItCan) {
  for (int seed = 1; seed <= 5; ++seed) {
    ThinkerArena arena(PlayerType::AIRandom, {1001}, {1003}, static_cast<std::uint64_t>(seed));
    const std::vector<SkillCard*> cards = arena.handOfCosts({4, 2, 3, 1});
    arena.logic().setThinkReady(true);
    arena.own->onTurnBegin(arena.own);  // queues its selections and its end of turn
    int spent = 0;
    for (SkillCard* card : cards)
      if (card->getLocation() == CardLocation::Selecting) spent += card->getManaCost();
    EXPECT_EQ(spent, 5) << "seed " << seed;
    EXPECT_TRUE(arena.logic().getEndTurnConfirmed());
  }
}

TEST(ComputerPlayer, ASidesValueCountsTheCardsItsStatusesDisableAsTheCardsDo) {
  // The value reads a unit's statuses once for all its cards; it must count as unusable
  // exactly the cards whose own isDisabled says so (a card with a rule of its own, 101803,
  // included). Without statuses only a pending revive counts, as the scores always read it.
  ThinkerArena arena(PlayerType::AI1Level, {1001, 1018}, {1003});
  BattleHero* unit = arena.ownUnit(0);
  std::vector<SkillCard*> cards(unit->getSkillCards().begin(), unit->getSkillCards().end());
  ASSERT_GE(cards.size(), 3u);
  cards[0]->setLocation(CardLocation::Hand);
  cards[1]->setLocation(CardLocation::Hand);
  cards[2]->setLocation(CardLocation::Deck);
  SkillCard* magical = arena.card(100201, unit);  // a silence disables it
  unit->addCard(magical, false);
  magical->setLocation(CardLocation::Hand);
  const std::string dear = std::to_string(cards[0]->getManaCost() + 1);
  const std::string cheap = std::to_string(std::max(0, cards[0]->getManaCost() - 1));
  const std::string counteredId = std::to_string(cards[1]->getCardId());
  const std::string pendingId = std::to_string(cards[0]->getCardId());
  using S = StatusEffectType;
  struct Case {
    const char* what;
    std::vector<BattleUnit::SavedStatus> statuses;
    bool revivePending;
  };
  const Case cases[] = {
      {"no status", {}, false},
      {"no status, revive pending", {}, true},
      {"a status that disables nothing", {{S::Haste, 2, {"1"}, -1}}, false},
      {"stunned", {{S::Stuned, 1, {}, -1}}, false},
      {"silenced", {{S::Silenced, 1, {}, -1}}, true},
      {"weakened below the card's cost", {{S::Weaken, 2, {cheap}, -1}}, false},
      {"weakened above it", {{S::Weaken, 2, {dear}, -1}}, false},
      {"two weakens", {{S::Weaken, 2, {cheap}, -1}, {S::Weaken, 2, {dear}, -1}}, false},
      {"stunned, one card countered", {{S::Stuned, 1, {}, -1}, {S::Counter, 1, {"1", "0", counteredId}, -1}}, true},
      {"a counter naming the card waiting for the revive", {{S::Counter, 1, {"1", "0", pendingId}, -1}}, true},
      {"stunned, a counter of another kind",
       {{S::Stuned, 1, {}, -1}, {S::Counter, 1, {"0", "0", counteredId}, -1}},
       false},
  };
  // First with the hero's plain cards only, then with a card of a rule of its own.
  auto checkCases = [&](const char* cardsWhat) {
    for (const Case& c : cases) {
      unit->setStatusEffects(c.statuses);
      cards[0]->setRevivePending(c.revivePending);
      for (bool alive : {true, false}) {
        unit->setHP(alive ? unit->getMaxHP() : 0);
        int hand = 0;
        int deck = 0;
        for (SkillCard* card : unit->getSkillCards()) {
          const bool unusable = !alive || (c.statuses.empty() ? card->getRevivePending() : card->isDisabled());
          if (card->getLocation() == CardLocation::Hand) hand += unusable ? 1 : 0;
          if (card->getLocation() == CardLocation::Deck) deck += unusable ? 1 : 0;
        }
        cBattleUnitValuable value;
        value.addUnit(*unit);
        EXPECT_EQ(value.unusableHand, hand) << c.what << (alive ? "" : ", dead") << ", " << cardsWhat;
        EXPECT_EQ(value.unusableDeck, deck) << c.what << (alive ? "" : ", dead") << ", " << cardsWhat;
      }
    }
  };
  checkCases("plain cards");
  SkillCard* ownRule = arena.card(101803, unit);
  unit->addCard(ownRule, false);
  ownRule->setLocation(CardLocation::Hand);
  checkCases("a card of its own rule");
}

TEST(ComputerPlayer, ThinkingLeavesTheBattleAsItFoundItAndChoosesAPlayableOrder) {
  ThinkerArena arena(PlayerType::AI1Level, {1001, 1005, 1002}, {1003, 1010, 1006});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();
  const std::uint64_t before = rules.hashState();
  int simulated = 0;
  ai.onSimulated = [&](const cAIHandCards& order) {
    ++simulated;
    EXPECT_EQ(rules.hashState(), before) << "after order " << order.index;
  };
  rules.setSimulationEnabled(true);
  const cAIHandCards chosen = ai.think();
  rules.setSimulationEnabled(false);
  EXPECT_EQ(rules.hashState(), before);
  EXPECT_EQ(simulated, ai.getLastSimulationCount());
  EXPECT_GT(ai.getLastOrderCount(), 1);
  ASSERT_GE(chosen.index, 0);
  EXPECT_FALSE(BattlePlayerAI_1LevelScoring::isJunkOrder(chosen));
  EXPECT_GE(chosen.manaLeft, 0);
  EXPECT_GT(chosen.score, -99999.0f);
  for (int id : chosen.uses) EXPECT_NE(ai.findHandCardById(id, false), nullptr) << id;
}

TEST(ComputerPlayer, OnlyTheSetsOfCardsWhoseFirstOrderScoresNearTheBestAreTriedInEverySequence) {
  // Damage cards of different weight and mana for two or three of them: some sets of cards
  // score far below the best, some near it.
  ThinkerArena arena(PlayerType::AI1Level, {1001}, {1004});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();
  ASSERT_TRUE(arena.drawIntoHand({100101, 100103, 100104, 100105}));
  rules.gimmeMana();
  arena.own->setManaUsed(rules.getCurrentMana() - 5);
  arena.own->setDrawCardPending(0);
  using Set = std::multiset<int>;
  std::map<Set, std::vector<float>> simulated;  // the scores of each set's simulated orders
  ai.onScored = [&](const cAIHandCards& order) {
    simulated[Set(order.uses.begin(), order.uses.end())].push_back(order.score);
  };
  rules.setSimulationEnabled(true);
  ai.think();
  rules.setSimulationEnabled(false);
  // What the turn lists: every order once, by set of cards.
  std::map<Set, int> listed;
  int listedCount = 0;
  std::vector<cAIHandCards> orders;
  ai.getAllValidPermutationRecursive({arena.own->getHandCards().begin(), arena.own->getHandCards().end()},
                                     ai.getRemainMana(), {}, orders);
  for (const cAIHandCards& order : orders)
    if (!BattlePlayerAI_1LevelScoring::isJunkOrder(order)) {
      std::vector<int> uses;
      for (SkillCard* card : order.cards) uses.push_back(card->getCardId());
      ++listed[Set(uses.begin(), uses.end())];
      ++listedCount;
    }
  ASSERT_EQ(ai.getLastOrderCount(), listedCount);
  float best = -1e30f;
  for (const auto& [set, scores] : simulated) best = std::max(best, scores.front());
  int far = 0, near = 0;
  for (const auto& [set, count] : listed) {
    ASSERT_TRUE(simulated.count(set)) << "a set of cards never simulated";
    const std::vector<float>& scores = simulated[set];
    if (count < 2) continue;
    const bool isNear = scores.front() >= best - BattlePlayerAI_1LevelScoring::kNearTheBest;
    (isNear ? near : far) += 1;
    EXPECT_EQ(static_cast<int>(scores.size()), isNear ? count : 1)
        << (isNear ? "near" : "far") << " set of " << set.size();
  }
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
}

TEST(ComputerPlayer, SpentPermutationBudgetListsNoOrders) {
  ThinkerArena arena(PlayerType::AI1Level, {1001, 1005}, {1003});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  const std::vector<SkillCard*> cards = arena.handOfCosts({1, 2});
  std::vector<cAIHandCards> orders;
  ai.getAllValidPermutationRecursive(cards, 5, {}, orders);
  EXPECT_EQ(orders.size(), 4u);
  ai.setAIPermutationTime(-1.0f);  // already over budget at the turn start
  orders.clear();
  ai.getAllValidPermutationRecursive(cards, 5, {}, orders);
  EXPECT_TRUE(orders.empty());
}

TEST(ComputerPlayer, ScoresOfTheOutcome) {
  ThinkerArena arena(PlayerType::AI1Level, {1002, 1008}, {1003});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();

  // Iron Roar's pre-score is the mana above 3.
  cAIHandCards roar;
  roar.cards.push_back(arena.card(100806, arena.ownUnit(1)));
  EXPECT_FLOAT_EQ(ai.calcCardsScoreBeforeSimulation(roar), static_cast<float>(rules.getCurrentMana() - 3));
  rules.gimmeMana();
  EXPECT_FLOAT_EQ(ai.calcCardsScoreBeforeSimulation(roar), static_cast<float>(rules.getCurrentMana() - 3));

  // A wiped-out side decides the score whatever else happened.
  cAIHandCards plain;
  const float neutral = ai.calcCardsScoreAfterSimulation(plain);
  plain.opponentWipedOut = true;
  EXPECT_GT(ai.calcCardsScoreAfterSimulation(plain), neutral + 9999998.0f);
  plain.opponentWipedOut = false;
  plain.selfWipedOut = true;
  EXPECT_LT(ai.calcCardsScoreAfterSimulation(plain), -99999.0f);

  // A hero that fell this turn: -(D.deck / 6 + D.hand / 2), integer divisions toward zero.
  arena.ownUnit(0)->setHP(0);
  arena.ownUnit(0)->setDeathTurn(rules.getCurrentTurn());
  cBattleUnitValuable before;
  cBattleUnitValuable after;
  before.deck = 10;
  after.deck = 3;
  before.hand = 5;
  after.hand = 2;
  EXPECT_FLOAT_EQ(ai.calcSelfScore2Ex(*arena.own, *arena.enemy, before, after), 2.0f);
}

TEST(ComputerPlayer, ReleasingABattleWhileAComputerPlayerWaitsEndsItsThread) {
  for (PlayerType type : {PlayerType::AI1Level, PlayerType::AIRandom, PlayerType::Replay}) {
    ThinkerArena arena(type, {1001}, {1003});
    // The worker starts and waits for the view, which never gets ready.
    arena.logic().turnBeginReady();
    arena.logic().release();  // must join it, not leave it polling freed players
    EXPECT_EQ(arena.logic().getPlayerCount(), 0);
  }
}

TEST(ComputerPlayer, AWaitingComputerPlayerReadsTheRulesOnlyOutsideTheirTaskRuns) {
  // A clock that checks the condition once, on the worker itself.
  struct CheckOnce : BattleClock {
    double nowSeconds() override { return 0.0; }
    void sleepMs(int) override {}
    bool waitUntil(const std::function<bool()>& ready, const std::function<bool()>&, int) override {
      entered = true;
      return ready();
    }
    std::atomic<bool> entered{false};
  } clock;
  struct Probe : BattlePlayerAI {
    bool wait(const std::function<bool()>& ready) { return waitUntil(ready); }
  } probe;
  BattleLogic& logic = BattleLogic::Singleton();
  logic.setClock(&clock);
  std::atomic<bool> checked{false};
  std::atomic<bool> taskRunOver{false};
  bool checkedDuringTaskRun = true;
  std::thread worker;
  {
    BattleLogic::Lock taskRun(logic);
    worker = std::thread([&] {
      probe.wait([&] {
        checkedDuringTaskRun = !taskRunOver.load();
        checked = true;
        return true;
      });
    });
    while (!clock.entered) std::this_thread::yield();
    // Give an unguarded check every chance to run now; a guarded one cannot.
    for (int spins = 0; spins < 100000 && !checked; ++spins) std::this_thread::yield();
    taskRunOver = true;
  }
  worker.join();
  logic.setClock(nullptr);
  EXPECT_TRUE(checked.load());
  EXPECT_FALSE(checkedDuringTaskRun);
}

TEST(ComputerPlayer, AiLevelKeepsItsShareOfTheOrders) {
  struct Case {
    int level;
    int orders;
    int kept;
  };
  const Case cases[] = {{100, 10, 10}, {50, 10, 5}, {0, 10, 1}, {1, 10, 1}, {150, 10, 10}, {30, 1, 1}, {50, 0, 0}};
  Rand48 random(5);
  for (const Case& c : cases) {
    std::vector<cAIHandCards> orders(static_cast<std::size_t>(c.orders));
    for (int i = 0; i < c.orders; ++i) orders[static_cast<std::size_t>(i)].index = i;
    BattlePlayerAI_1LevelScoring::thinByAiLevel(orders, c.level, random);
    ASSERT_EQ(static_cast<int>(orders.size()), c.kept) << "level " << c.level;
    // The survivors keep their order and are distinct.
    for (std::size_t i = 1; i < orders.size(); ++i) EXPECT_LT(orders[i - 1].index, orders[i].index);
  }
}

TEST(ComputerPlayer, BestOrderAboveTheFloorIsChosenTheFirstOnTies) {
  struct Case {
    std::vector<float> scores;
    int chosen;
  };
  const Case cases[] = {
      {{1.0f, 3.0f, 3.0f, 2.0f}, 1},
      {{-5.0f, -2.0f}, 1},
      {{-9999999.0f, -9999990.0f}, -1},  // every order wipes the own side out: none
      {{}, -1},
  };
  for (const Case& c : cases) {
    std::vector<cAIHandCards> orders(c.scores.size());
    for (std::size_t i = 0; i < c.scores.size(); ++i) orders[i].score = c.scores[i];
    EXPECT_EQ(BattlePlayerAI_1LevelScoring::chooseBest(orders), c.chosen);
  }
}

TEST(ComputerPlayer, AnOrderIsCreditedOnlyWithTheKillsOfItsOwnSimulation) {
  ThinkerArena arena(PlayerType::AI1Level, {1001}, {1003});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();
  // An enemy creature at 1 HP in the front row: Whirling Blade (front row) kills it,
  // Battle Focus (a buff of its own) leaves it alone.
  SummonUnitArgs args;
  args.unitId = 9003;
  args.owner = arena.enemy;
  BattleHero* creature = rules.summonUnit(args);
  ASSERT_NE(creature, nullptr);
  creature->setHP(1);
  ASSERT_TRUE(arena.drawIntoHand({100104, 100102}));
  auto order = [](int cardId) {
    cAIHandCards candidate;
    candidate.uses = {cardId};
    return candidate;
  };
  rules.setSimulationEnabled(true);
  rules.saveSnapShot("ai");
  cAIHandCards buffFirst = order(100102);
  ai.recordUseCardSimulationEx(buffFirst);
  cAIHandCards killing = order(100104);
  ai.recordUseCardSimulationEx(killing);
  cAIHandCards buffAfter = order(100102);
  ai.recordUseCardSimulationEx(buffAfter);
  rules.setSimulationEnabled(false);
  EXPECT_EQ(killing.opponentAfter.dead - killing.opponentBefore.dead, 1);
  EXPECT_GT(killing.score, buffFirst.score) << "the kill is worth something";
  EXPECT_FLOAT_EQ(buffAfter.score, buffFirst.score) << "and only to the order that made it";
  EXPECT_FALSE(creature->isDead());
  EXPECT_EQ(creature->getDeathTurn(), -1);
}

TEST(ComputerPlayer, AnOrderThatKillsTheLastEnemyUnitWipesThatSideOutAndNoOther) {
  ThinkerArena arena(PlayerType::AI1Level, {1001}, {1003});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();
  // The enemy's only unit at 1 HP: Whirling Blade kills it, Battle Focus leaves it alone.
  BattleHero* last = arena.enemy->getHeroArray().at(0);
  last->setHP(1);
  ASSERT_TRUE(arena.drawIntoHand({100104, 100102}));
  rules.setSimulationEnabled(true);
  rules.saveSnapShot("ai");
  struct Case {
    int cardId;
    bool opponentWipedOut;
  };
  for (const Case& c : {Case{100104, true}, Case{100102, false}}) {
    cAIHandCards order;
    order.uses = {c.cardId};
    ai.recordUseCardSimulationEx(order);
    EXPECT_EQ(order.opponentWipedOut, c.opponentWipedOut) << c.cardId;
    EXPECT_FALSE(order.selfWipedOut) << c.cardId;
  }
  rules.setSimulationEnabled(false);
  EXPECT_FALSE(last->isDead());
}

TEST(ComputerPlayer, ABusyTurnListsAndSimulatesOrdersOfEveryWayOfDrawing) {
  ThinkerArena arena(PlayerType::AI1Level, {1001, 1002, 1003}, {1004});
  auto& ai = arena.ownAs<BattlePlayerAI_1LevelScoring>();
  BattleLogic& rules = arena.logic();
  // A hand of seven cards, ten mana and two draws to make: more orders than are simulated.
  while (arena.own->getHandCardCount() < 7) {
    BattleHero* unit = arena.ownUnit(arena.own->getHandCardCount() % 3);
    SkillCard* card = unit->drawCard();
    ASSERT_NE(card, nullptr);
    card->setLocation(CardLocation::Hand);
    arena.own->addHandCard(card);
  }
  rules.gimmeMana();
  arena.own->setManaUsed(rules.getCurrentMana() - 10);
  arena.own->setDrawCardPending(2);
  std::set<std::vector<int>> simulatedDraws;
  ai.onSimulated = [&](const cAIHandCards& order) { simulatedDraws.insert(order.drawSequence); };
  rules.setSimulationEnabled(true);
  ai.think();
  rules.setSimulationEnabled(false);
  EXPECT_GT(ai.getLastOrderCount(), BattlePlayerAI_1LevelScoring::kMaxSimulations);
  EXPECT_LE(ai.getLastOrderCount(), BattlePlayerAI_1LevelScoring::kMaxListedOrders) << "the listing stops at its bound";
  EXPECT_LE(ai.getLastSimulationCount(), BattlePlayerAI_1LevelScoring::kMaxSimulations);
  EXPECT_EQ(simulatedDraws.size(), ai.drawInitCardsEx(2).size()) << "every way of drawing was tried";
}

TEST(ComputerPlayer, ReleasingCutsAComputerPlayersRealPauseShort) {
  // The battle screen's clock: release cancels it while a worker sleeps out a pause.
  RealBattleClock clock;
  std::atomic<bool> woke{false};
  std::thread sleeper([&] {
    clock.sleepMs(60 * 60 * 1000);
    woke = true;
  });
  clock.cancel();
  sleeper.join();  // without the cancel this would take an hour
  EXPECT_TRUE(woke);
  clock.sleepMs(60 * 60 * 1000);  // still cancelled: returns at once
  clock.reset();
  clock.sleepMs(1);
}

TEST(ComputerPlayer, AWorkersMoveHoldsTheRulesAndItsOwnLocksAreNoReentry) {
  ThinkerArena arena(PlayerType::AIRandom, {1001}, {1003});
  BattleLogic& rules = arena.logic();
  const std::vector<SkillCard*> cards = arena.handOfCosts({1});
  std::vector<std::string> lines;
  const engine::LogLevel level = engine::getLogLevel();
  engine::setLogLevel(engine::LogLevel::Debug);
  BattleLog::setEnabled(true);
  engine::setLogSink(
      [&](engine::LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
  int result = -1;
  std::thread worker([&] {
    BattleLogic::MoveLock move(rules);
    result = rules.selectCard(cards[0]);  // queues under the lock it already holds
    rules.useCardComplete();
  });
  worker.join();
  engine::setLogSink({});
  BattleLog::setEnabled(false);
  engine::setLogLevel(level);
  EXPECT_EQ(result, SelectResult::Ok);
  EXPECT_EQ(rules.countTasks(BattleLogicTaskId::SelectCard), 1);
  EXPECT_EQ(rules.countTasks(BattleLogicTaskId::ConfirmEndTurn), 1);
  for (const std::string& line : lines) EXPECT_EQ(line.find("re-entered"), std::string::npos) << line;
  // The mutex is free again: the main thread runs the queued moves.
  rules.update(0.0f);
  EXPECT_EQ(rules.getTaskCount(), 0);
}

TEST(ComputerPlayer, ASimulationLeavesTheTargetingMemoryAsItFoundIt) {
  ThinkerArena arena(PlayerType::AI1Level, {1001}, {1003});
  BattleLogic& rules = arena.logic();
  const std::vector<BattleHero*> real = {arena.enemy->getHeroArray().front()};
  rules.rememberedTargets() = real;  // as the last real targeting left it
  rules.setSimulationEnabled(true);
  rules.saveSnapShot("ai");
  SummonUnitArgs args;
  args.unitId = 9003;
  args.owner = arena.enemy;
  BattleHero* summoned = rules.summonUnit(args);
  ASSERT_NE(summoned, nullptr);
  rules.rememberedTargets() = {summoned};  // as the simulation's last targeting left it
  rules.loadSnapShot("ai");
  rules.setSimulationEnabled(false);
  EXPECT_EQ(arena.enemy->getHeroCount(), 1) << "the simulated summon is gone";
  EXPECT_EQ(rules.rememberedTargets(), real) << "and so is its trace in the memory";
}

TEST(ComputerPlayer, TheOrderKeySetForgetsEveryKeyOfABusyTurnAndOfAQuietOne) {
  OrderKeySet keys;
  // A busy turn grows the set; the quiet one after it fills few slots and clears only those.
  for (const std::uint64_t count : {5000ull, 3ull, 3ull, 700ull}) {
    for (std::uint64_t key = 0; key < count; ++key) EXPECT_TRUE(keys.insert(key * 7919));
    for (std::uint64_t key = 0; key < count; ++key) EXPECT_FALSE(keys.insert(key * 7919));
    keys.clear();
    for (std::uint64_t key = 0; key < count; ++key) ASSERT_TRUE(keys.insert(key * 7919)) << count << " " << key;
    keys.clear();
  }
}
