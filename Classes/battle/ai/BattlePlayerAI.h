#pragma once
// Computer players. The base makes no move; the random player plays a random order among
// those that spend the most mana; the novice follows its tutorial script or plays its
// cheapest cards. The one-level scoring player is in BattlePlayerAIScoring.h.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/ai/AIHandCards.h"
#include "battle/ai/OrderKeySet.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/Rand48.h"

class BattlePlayerAI : public BattlePlayer {
 public:
  explicit BattlePlayerAI(PlayerType type = PlayerType::AI) : BattlePlayer(type) {}

  std::string toString() const override;
  bool requireThreadedCallback() override { return true; }
  void onStartGame() override;
  void onTurnBegin(BattlePlayer* active) override;
  void onTurnEnd(BattlePlayer* active) override;
  void onLeave(BattlePlayer* player) override;

  // Every way of making k pending draws: one candidate per multiset of heroes (with
  // repetition, non-decreasing unit order) with the cards they would draw.
  std::vector<cAIHandCards> drawInitCardsEx(int pendingDraws) const;
  // The same ways, flat: way i draws cardsOf(i)[0, draws) from the units unitsOf(i)[0, draws).
  struct DrawWays {
    int draws = 0;
    std::vector<SkillCard*> cards;
    std::vector<int> units;
    // Whether two heroes' next cards share a card id: only then can two ways bring the
    // same cards.
    bool heroesShareCards = false;
    std::size_t size() const { return draws > 0 ? cards.size() / static_cast<std::size_t>(draws) : 0; }
    SkillCard* const* cardsOf(std::size_t way) const { return cards.data() + way * static_cast<std::size_t>(draws); }
    const int* unitsOf(std::size_t way) const { return units.data() + way * static_cast<std::size_t>(draws); }
  };
  void listDrawWays(int pendingDraws, DrawWays& ways) const;
  // Every affordable order of the cards, each once (keyed by card ids), appended.
  void getAllValidPermutationRecursive(const std::vector<SkillCard*>& cards, int mana,
                                       const std::vector<int>& drawSequence, std::vector<cAIHandCards>& out);
  // The same listing without building candidates: each new order (and the mana it leaves)
  // is handed to the visitor as it is found, until `listed` reaches mOrderLimit or the
  // permutation time is up. Orders already in the key set are skipped.
  // keysFresh: the key set was just emptied and nothing reads it afterwards, so it may go
  // unfilled (the orders come the same, in the same sequence).
  using OrderVisitor = std::function<void(const std::vector<SkillCard*>& order, int manaLeft)>;
  void forEachValidOrder(const std::vector<SkillCard*>& cards, int mana, int& listed, const OrderVisitor& visit,
                         bool keysFresh = false);
  // Orders listed this turn, across every way of drawing.
  OrderKeySet& orderKeys() { return mOrderKeys; }
  // While a visitor of forEachValidOrder runs: where each card of the order is in `cards`.
  const std::vector<int>& orderPositions() const { return mOrderPositions; }
  // The random player's pick among the cards: of the orders forEachValidOrder lists from a
  // freshly emptied key set (the same orders, in the same sequence, to the same bound),
  // those of the highest total card cost, and of these the one at r modulo their number.
  // False when no order is affordable. Whole branches of the listing are counted from a
  // summary per state (cards left, mana, cost-rule cards played) instead of walked.
  bool pickTopOrder(const std::vector<SkillCard*>& cards, int mana, std::uint32_t r, std::vector<SkillCard*>& picked,
                    int& bestTotal);

  // The budgets count from here; every turn of the computer notes it first.
  void noteTurnStart();

  // Upper bound of orders listed per turn: the time budgets are measured on the injected
  // clock, which may stand still while a worker thinks.
  static constexpr int kMaxOrders = 2000;
  // Where the listing of the current call stops (kMaxOrders unless a caller shares the
  // bound out between several ways of drawing).
  int mOrderLimit = kMaxOrders;
  // Copies of a card that cost alike are taken in their listed order (the same orders in
  // the same sequence, fewer steps); tests turn it off to compare with the plain walk.
  bool mListCopiesOnce = true;

 protected:
  // A real move made from the worker thread, under the rules' mutex (BattleLogic::MoveLock),
  // so it never runs alongside the main thread's task run.
  template <typename Move>
  static auto asMove(Move move) {
    BattleLogic::MoveLock lock(BattleLogic::Singleton());
    return move();
  }

  bool shouldStop() const;
  // forEachValidOrder with a visitor called inline, which also gets the order's total of
  // card costs (before the cost rules and the catalyst's gain).
  template <typename Visit>
  void listValidOrders(const std::vector<SkillCard*>& cards, int mana, int& listed, Visit&& visit,
                       bool keysFresh = false);

  // Polls every 5 ms until ready; false when the battle ends or is torn down first.
  bool waitUntil(const std::function<bool()>& ready);
  bool waitForSceneState(int state);
  // The draws of the turn are all in hand and the view takes selections.
  bool waitForUseReady();
  double secondsSinceTurnStart();
  // Draws the pending cards from the first heroes that hold cards (queued, locked).
  void doDrawCard();

  double mTurnStart = 0.0;
  std::atomic<bool> mLeft{false};
  // The computer's own choices come from its own generator, so they never shift the
  // battle's generator (deck shuffles of summons, penalties) and replays stay exact.
  Rand48 mAiRandom;

 private:
  // What the listing needs of each card, read once: costs and the two cost rules do not
  // change while a turn is listed.
  struct ListedCard {
    SkillCard* card;
    int cost;
    int manaBonus;      // the mana catalyst's own gain
    bool costRuleHero;  // pays one more for each cost-rule card earlier in the order
    bool costRuleCard;
  };
  template <typename Visit>
  void permute(int mana, std::uint64_t key, int costRuleCards, int cost, int& listed, Visit& visit);
  // Keyed: the key set holds the orders of earlier listings this turn, and an order is
  // visited only when its key is new (as permute does).
  template <bool kKeyed, typename Visit>
  void permuteDistinct(int mana, std::uint64_t key, int costRuleCards, int cost, int& listed, Visit& visit,
                       std::uint64_t unused);
  // True when every two copies of a card among mListedCards cost alike (and there are at
  // most 64 cards); notes each card's earlier copies and which cards each amount of mana
  // could pay for.
  bool copiesAlike();
  // The clock is read every few steps: a step takes well under a microsecond.
  bool permutationTimeUp() { return mTimeChecks++ % 32 == 0 && permutationTimeUpNow(); }
  bool permutationTimeUpNow();
  // Reads the cards' costs and cost rules into mListedCards.
  void noteListedCards(const std::vector<SkillCard*>& cards);
  // A point of the listing: the cards not yet played (bits of mListedCards), the mana left
  // and the cost-rule cards played.
  struct ChildState {
    std::uint64_t unused = 0;
    int mana = 0;
    int costRuleCards = 0;
    bool operator==(const ChildState&) const = default;
  };
  // What the listing below a state holds: its number of orders (capped), the most card
  // cost they add and how many add that much.
  struct OrderSummary {
    std::uint32_t count = 0;
    int maxAdded = -1;
    std::uint32_t countAtMax = 0;
  };
  struct SummaryEntry {
    ChildState state;
    unsigned generation = 0;
    OrderSummary summary;
  };
  // A block of the highest orders: one listed order (the prefix), or every highest order
  // below a state whose whole listing fits under the bound.
  struct TopBlock {
    std::size_t start, length;  // the prefix in mTopPrefixes
    std::uint32_t count;
    bool below;
    ChildState state;
    int cost;
  };
  std::uint64_t payableAt(int mana) const;
  template <typename Step>
  void forEachChild(const ChildState& state, Step&& step);
  OrderSummary summarize(const ChildState& state);
  static std::size_t summarySlot(const ChildState& state, std::size_t mask);
  void storeSummary(const SummaryEntry& entry);
  // False once the listing has stopped (bound, time, too many states).
  bool walkTop(const ChildState& state, int cost, int& listed);
  // Notes a block of the prefix in mOrder of that total.
  void noteTop(int total, std::uint32_t count, bool below, const ChildState& state, int cost);
  bool extractTop(const ChildState& state, int cost, std::uint32_t k);
  std::vector<SummaryEntry> mSummaries;  // open addressing, by generation
  std::size_t mSummaryCount = 0;
  unsigned mSummaryGeneration = 0;
  bool mSummaryOverflow = false;
  int mTopTotal = -1;
  std::uint64_t mTopCount = 0;
  std::vector<TopBlock> mTopBlocks;
  std::vector<SkillCard*> mTopPrefixes;
  std::vector<std::uint64_t> mEarlierCopies;  // bit j: card j is an earlier copy
  std::vector<std::uint64_t> mAffordable;     // by mana, up to the dearest card
  // The listing's working lists, kept from turn to turn: no allocation per listing.
  std::vector<ListedCard> mListedCards;
  std::vector<unsigned char> mUsed;
  std::vector<SkillCard*> mOrder;
  std::vector<int> mOrderPositions;
  unsigned mTimeChecks = 0;
  OrderKeySet mOrderKeys;
  // Kept from turn to turn: no allocation per listing.
  mutable std::vector<BattleHero*> mDrawHeroes;
  mutable std::vector<SkillCard*> mDrawTops;  // three a hero: the cards its draws would bring
  mutable std::vector<int> mDrawTopIds;
  mutable std::vector<int> mDrawUnitIndex;
};

class BattlePlayerAI_Random : public BattlePlayerAI {
 public:
  BattlePlayerAI_Random() : BattlePlayerAI(PlayerType::AIRandom) {}
  void onTurnBegin(BattlePlayer* active) override;
  // A random order among those spending the most mana; false when nothing is affordable.
  bool choose(cAIHandCards& chosen);

  // Lists the ways of drawing; of those that bring cards no earlier way brings (told apart
  // by card ids in draw order), gives their number and which way the i-th is.
  std::size_t listDistinctDrawWays(int pendingDraws);
  std::size_t distinctDrawWay(std::size_t i) const { return mDistinctByKeys ? mDistinctWays[i] : i; }
  const DrawWays& drawWays() const { return mDrawWays; }
  // Ways are keyed only when heroes share card ids; tests turn it on to key them always.
  bool mKeyEveryDrawWay = false;

 private:
  bool mDistinctByKeys = false;
  // Kept from turn to turn: no allocation per choice.
  DrawWays mDrawWays;
  OrderKeySet mDrawKeys;
  std::vector<std::size_t> mDistinctWays;
  std::vector<SkillCard*> mPool;
  std::vector<SkillCard*> mPicked;
  cAIHandCards mChosen;
};

class BattlePlayerAI_Noob : public BattlePlayer_Guided {
 public:
  BattlePlayerAI_Noob() : BattlePlayer_Guided(PlayerType::AINoob) {}
  std::string toString() const override;
  void onTurnBegin(BattlePlayer* active) override;
  void onTurnEnd(BattlePlayer* active) override;
};
