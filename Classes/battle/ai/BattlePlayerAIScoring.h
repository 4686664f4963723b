#pragma once
// The one-level computer player: lists every affordable order of cards for every way of
// making its draws, drops the wasteful ones, keeps the most promising kMaxSimulations of
// them when there are more, plays the first of every set of cards and then the other
// sequences of the sets that came near the best in the live rules in simulation mode from
// a snapshot, scores the outcome for both sides and plays the best order for real, at a
// human pace.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/ai/BattlePlayerAI.h"
#include "battle/ai/PromisingOrders.h"
#include "battle/rules/BattleLog.h"

class BattlePlayerAI_1LevelScoring : public BattlePlayerAI {
 public:
  BattlePlayerAI_1LevelScoring() : BattlePlayerAI(PlayerType::AI1Level) {}
  void onTurnBegin(BattlePlayer* active) override;

  // Orders simulated per turn at most (see kMaxListedOrders).
  static constexpr int kMaxSimulations = 150;
  // Orders listed per turn at most, shared out between the ways of drawing. Past a few
  // hundred, the orders a busy turn lists are mostly other sequences of sets of cards it
  // has listed already, and the pick keeps one sequence of a set before a second one: a
  // longer listing costs as much again and hardly changes what is simulated.
  static constexpr int kMaxListedOrders = 500;
  // Sequences of one set of cards simulated at most, the first ones listed (the best order
  // of a way of drawing aside): a set's other sequences are only tried when its first
  // scores near the best, and past the second one they seldom score apart.
  static constexpr int kMaxSequencesPerSet = 2;
  // How far below the best first order of a set of cards a set's first order may score
  // for the set's other orders to be simulated too.
  static constexpr float kNearTheBest = 1.0f;
  // Orders that begin alike (the same draws, then the same first cards) play that
  // beginning once and go on from a snapshot taken there; each order scores as when it is
  // played from the decision's start. Tests turn it off to compare both. With onSimulated
  // set, every order is played from the start (the hook checks each order's round trip).
  static inline bool sSharePrefixes = true;
  // The orders worth simulating are picked while they are listed; tests turn it off to
  // compare with listing every order first and picking after.
  static inline bool sKeepWhileListing = true;

  // The thinking part of a turn, on the live rules, with simulation mode on from start to
  // end: the chosen order, or none (index -1). Public for tests and benchmarks.
  cAIHandCards think();
  // Called before the snapshot of a decision is saved and after every simulated order
  // is restored to it (tests check snapshot round trips with them; with onSimulated set
  // every order is played from the decision's start), and at the decision's end.
  std::function<void()> onThinkStart;
  std::function<void(const cAIHandCards&)> onSimulated;
  std::function<void()> onThinkEnd;
  // Called for every simulated order once the decision is scored, in listing order.
  std::function<void(const cAIHandCards&)> onScored;
  int getLastOrderCount() const { return mLastOrderCount; }
  // Wall time of the last decision's thinking, for diagnosis and benchmarks only.
  double getLastThinkSeconds() const { return mLastThinkSeconds; }
  int getLastSimulationCount() const { return mLastSimulationCount; }
  // Moves (draws and cards) of the last decision's orders that went on from a saved point
  // instead of being played again.
  int getLastMovesShared() const { return mLastMovesShared; }

  void recordUseCardSimulationEx(cAIHandCards& order);
  float calcCardsScoreBeforeSimulation(const cAIHandCards& order);
  float calcCardsScoreAfterSimulation(const cAIHandCards& order);
  float calcSelfScoreEx(const cBattleUnitValuable& before, const cBattleUnitValuable& after);
  float calcSelfScore2Ex(const BattlePlayer& side, const BattlePlayer& other, const cBattleUnitValuable& before,
                         const cBattleUnitValuable& after);
  // calcSelfScore2Ex in two parts: what it reads of the units but their death turns (the
  // same for every order once the rules are back at the decision's start), and the part
  // of the units that fell this turn.
  struct SideScoreBase {
    int front = 0;
    int middle = 0;
    int opponents = 0;
    float hpPart = 0.0f;
    float birthPart = 0.0f;
  };
  static SideScoreBase sideScoreBase(const BattlePlayer& side, const BattlePlayer& other);
  static float sideDeathPart(const BattlePlayer& side, const SideScoreBase& base, const cBattleUnitValuable& before,
                             const cBattleUnitValuable& after);
  // With the bases of this side and the other taken once (or none: taken here).
  float calcCardsScoreAfterSimulation(const cAIHandCards& order, const SideScoreBase* bases);

  // The four filters of wasteful orders; true when the order is dropped.
  static bool isJunkOrder(const cAIHandCards& order);
  static bool isJunkOrder(SkillCard* const* cards, std::size_t count, int manaLeft);
  // Below level 100, keeps max(1, level% of the orders), dropping the others at random.
  // Orders are candidates or pointers to pooled ones.
  template <typename Order>
  static void thinByAiLevel(std::vector<Order>& orders, int aiLevel, Rand48& random);
  // The position of the best order scoring above -99999 (the first on ties), or -1.
  template <typename Order>
  static int chooseBest(const std::vector<Order>& orders);

 private:
  // Every order worth simulating this turn, junk dropped, at most kMaxSimulations.
  void listOrders(cAIHandCardsList& orders);
  // An order as listed: its cards are mListedCards[start, start + length); draw is the
  // position of its way of drawing, -1 for none.
  struct ListedOrder {
    std::uint32_t start;
    std::uint32_t length;
    int draw;
    int manaLeft;
  };
  // What the filters read of a card.
  struct FilterTraits {
    int hero;
    bool stuns;     // 100306
    bool catalyst;  // 100605
    bool lateUse;
    bool wasteful;
  };
  static FilterTraits filterTraits(const SkillCard* card);
  // The filters over an order of `count` cards, card i's traits from traitsOf(i).
  template <typename TraitsOf>
  static bool isJunk(std::size_t count, int manaLeft, TraitsOf&& traitsOf);
  std::vector<FilterTraits> mPoolTraits;  // per card of the pool being listed
  std::vector<std::uint64_t> mPoolMixes;
  // Keeps the listed orders most worth simulating (at most kMaxSimulations, at most
  // kMaxSequencesPerSet of a set), in listing order.
  void keepMostPromising();
  void addCandidate(cAIHandCardsList& orders, SkillCard* const* cards, std::size_t count, int draw, int manaLeft);
  static std::uint64_t drawKey(const int* units, int draws);
  // The key of an order's way of drawing and set of cards, whatever their sequence.
  static std::uint64_t cardSetKey(const cAIHandCards& order);
  DrawWays mDrawWays;
  std::vector<std::uint64_t> mWayKeys;  // per way of drawing, its heroes' key
  std::vector<std::size_t> mWayGroups;  // per way of drawing, its group: ways of one key are one
  PromisingOrders mPromising;
  std::vector<ListedOrder> mListed;
  std::vector<SkillCard*> mListedCards;
  std::vector<SkillCard*> mPool;
  std::vector<std::pair<std::uint64_t, std::size_t>> mBestOfDraw;  // way of drawing's key, best order
  std::vector<std::pair<std::uint64_t, std::size_t>> mSetKeys;     // set of cards' key, order
  cAIHandCardsList mOrders;
  void act(const cAIHandCards& chosen);
  // Both sides' values at the decision's snapshot, while a decision runs.
  struct DecisionStart {
    bool valid = false;
    cBattleUnitValuable self, opponent;
  } mDecisionStart;
  std::vector<std::pair<BattleHero*, int>> mDeathTurns;

  // Simulates the first order of every set of cards, then the other orders of the sets
  // whose first order scored near the best; the others keep index -1.
  void simulateNearTheBest(std::vector<cAIHandCards*>& orders);
  std::vector<std::pair<std::uint64_t, std::size_t>> mFirstOfSet;  // set's key, its first order
  std::vector<std::size_t> mFirstOf;                               // per order, its set's first
  std::vector<cAIHandCards*> mRound;
  int mSimulated = 0;  // this decision's orders simulated so far
  // One round of orders, shared beginnings or each from the start; the count simulated.
  int simulateRound(std::vector<cAIHandCards*>& orders);
  // Each order played from the decision's start and restored to it: the plain way.
  int simulateEachFromTheStart(std::vector<cAIHandCards*>& orders);

  // ---- Shared beginnings (sSharePrefixes)
  // Simulates the orders as the plain way does, each going on from the deepest saved point
  // of its beginning; scores them at the end, with the rules back at the start.
  int simulateSharingPrefixes(std::vector<cAIHandCards*>& orders);
  // Plays the order on from `start` of its moves (draws, then cards), saving a point at
  // each of the depths listed (rising).
  void simulateFrom(cAIHandCards& order, int start, const std::vector<int>& saveDepths);
  // A point is saved only while the rules hold the decision's units and cards and nothing
  // waits to run: restoring it is then exactly restoring the start and playing up to it.
  void trySavePoint(int depth);
  // The depths of order i (of count, starting at depth start, its first `draws` moves
  // draws) worth a point: into mSaveDepths, rising.
  void choosePoints(std::size_t i, std::size_t count, int start, int draws);
  // Confirms the simulated turn and notes its outcome in the order.
  void endSimulatedTurn(cAIHandCards& order);
  void restorePoint(std::size_t level);
  void noteDeathTurns(int* into) const;
  void putDeathTurns(const int* from) const;
  struct SavedPoint {
    int depth;
    std::size_t name;  // in mPointNames
  };
  std::vector<SavedPoint> mPoints;       // the deepest last; the decision's start first
  std::vector<int> mPointDeathTurns;     // per point, per unit of mStartUnits
  std::vector<std::string> mPointNames;  // the decision's snapshot first
  std::vector<BattleHero*> mStartUnits;  // both sides' units at the decision's start
  std::vector<std::size_t> mStartShape;  // per side: its units, then its cards
  std::vector<int> mOrderDeathTurns;     // per simulated order, per unit of mStartUnits
  std::vector<int> mBranchDepths;        // per order: the moves it shares with the one before
  std::vector<int> mSaveDepths;
  std::vector<int> mPointUsers;
  int mLastOrderCount = 0;
  int mLastSimulationCount = 0;
  int mLastMovesShared = 0;
  double mLastThinkSeconds = 0.0;
};

namespace aiorders {
inline const cAIHandCards& get(const cAIHandCards& order) { return order; }
inline const cAIHandCards& get(const cAIHandCards* order) { return *order; }
inline void drop(cAIHandCards&) {}
inline void drop(cAIHandCards* order) { order->recycle(); }
}  // namespace aiorders

template <typename Order>
void BattlePlayerAI_1LevelScoring::thinByAiLevel(std::vector<Order>& orders, int aiLevel, Rand48& random) {
  const int level = std::clamp(aiLevel, 1, 100);
  const int n = static_cast<int>(orders.size());
  if (level >= 100 || n == 0) return;
  const int keep = std::max(1, level * n / 100);
  std::vector<bool> drop(static_cast<std::size_t>(n), false);
  int dropped = 0;
  while (dropped < n - keep) {
    const int i = random.nextBelow(n);
    if (drop[static_cast<std::size_t>(i)]) continue;
    drop[static_cast<std::size_t>(i)] = true;
    ++dropped;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < orders.size(); ++i) {
    if (drop[i]) {
      aiorders::drop(orders[i]);
    } else {
      if (kept != i) std::swap(orders[kept], orders[i]);
      ++kept;
    }
  }
  orders.resize(kept);
  BLOG("[AI] removed AI hand-card by AI Level: %d", dropped);
}

template <typename Order>
int BattlePlayerAI_1LevelScoring::chooseBest(const std::vector<Order>& orders) {
  int chosen = -1;
  float best = -99999.0f;
  for (std::size_t i = 0; i < orders.size(); ++i) {
    if (aiorders::get(orders[i]).score > best) {
      best = aiorders::get(orders[i]).score;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}
