#include "battle/ai/BattlePlayerAI.h"

#include <algorithm>
#include <bit>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/SmallCopy.h"

namespace {
constexpr int kPollMs = 5;
constexpr int kDrawCardReady = 3;
constexpr int kUseCardReady = 4;
constexpr int kCostRuleHero = 1003;
constexpr int kCostRuleCard = 100308;
constexpr int kManaCatalystCard = 100605;

// Orders are told apart by the card ids in play order: two copies of one card make the
// same order, two different cards never do. The key folds card by card, so an order's key
// follows from its prefix's.
constexpr std::uint64_t kEmptyOrderKey = 1469598103934665603ull;

std::uint64_t extendOrderKey(std::uint64_t key, const SkillCard* card) {
  key ^= static_cast<std::uint64_t>(card->getCardId()) + 0x9E3779B97F4A7C15ull;
  key *= 1099511628211ull;
  key ^= key >> 29;
  return key;
}

std::uint64_t orderKey(const std::vector<SkillCard*>& order) {
  std::uint64_t key = kEmptyOrderKey;
  for (SkillCard* card : order) key = extendOrderKey(key, card);
  return key;
}
}  // namespace

std::string BattlePlayerAI::toString() const { return BattlePlayer::toString() + "(AI)"; }

void BattlePlayerAI::onStartGame() {
  BattlePlayer::onStartGame();
  BLOG("BattlePlayerAI::onStartGame");
  mLeft = false;
  mAiRandom.seed48(BattleLogic::Singleton().getSeed() * 31 + static_cast<std::uint64_t>(mIndex + 1));
}

void BattlePlayerAI::onTurnBegin(BattlePlayer* active) {
  if (active != this) return;
  BLOG("BattlePlayerAI::onTurnBegin");
  noteTurnStart();
}

void BattlePlayerAI::onTurnEnd(BattlePlayer* active) {
  if (active == this) askNextTurn();
}

void BattlePlayerAI::onLeave(BattlePlayer* /*player*/) {
  BLOG("BattlePlayerAI::onLeave");
  mLeft = true;
}

bool BattlePlayerAI::shouldStop() const {
  const BattleLogic& logic = BattleLogic::Singleton();
  return logic.isCancelled() || logic.isGameOver() || mLeft;
}

bool BattlePlayerAI::waitUntil(const std::function<bool()>& ready) {
  // The conditions read what the main thread changes inside its task runs (the tasks,
  // the resolutions, the winner), so they are read under the rules' mutex.
  BattleLogic& logic = BattleLogic::Singleton();
  const std::function<bool()> lockedReady = [&] {
    BattleLogic::Lock lock(logic);
    return ready();
  };
  const std::function<bool()> stop = [&] {
    BattleLogic::Lock lock(logic);
    return shouldStop();
  };
  return logic.clock().waitUntil(lockedReady, stop, kPollMs);
}

bool BattlePlayerAI::waitForSceneState(int state) {
  return waitUntil([state] { return BattleLogic::Singleton().getSceneState() == state; });
}

bool BattlePlayerAI::waitForUseReady() {
  return waitUntil([] {
    const BattleLogic& logic = BattleLogic::Singleton();
    return logic.getSceneState() == kUseCardReady && logic.countTasks(BattleLogicTaskId::DrawCard) == 0;
  });
}

void BattlePlayerAI::noteTurnStart() { mTurnStart = BattleLogic::Singleton().clock().nowSeconds(); }

double BattlePlayerAI::secondsSinceTurnStart() { return BattleLogic::Singleton().clock().nowSeconds() - mTurnStart; }

void BattlePlayerAI::doDrawCard() {
  while (mDrawCardPending > 0) {
    bool drew = false;
    for (BattleHero* unit : SmallCopy<BattleHero*>(mUnits)) {
      if (unit->isDead() || !unit->isUnitType(UnitType::Hero) || unit->getAvailableCardCount() == 0) continue;
      drew = asMove([&] { return drawCard(unit->getIndex(), true, true); }) == DrawResult::Ok;
      break;
    }
    if (!drew) break;
  }
}

void BattlePlayerAI::listDrawWays(int pendingDraws, DrawWays& ways) const {
  ways.draws = 0;
  ways.cards.clear();
  ways.units.clear();
  ways.heroesShareCards = false;
  if (pendingDraws < 1) return;
  const int k = std::min(pendingDraws, 3);
  ways.draws = k;
  std::vector<BattleHero*>& heroes = mDrawHeroes;
  heroes.clear();
  for (BattleHero* unit : mUnits)
    if (!unit->isDead() && unit->isUnitType(UnitType::Hero) && unit->getAvailableCardCount() > 0)
      heroes.push_back(unit);
  const int h = static_cast<int>(heroes.size());
  // The top cards of each hero's deck, their ids and the hero's unit index, read once for
  // every way.
  std::vector<SkillCard*>& tops = mDrawTops;
  std::vector<int>& topIds = mDrawTopIds;
  std::vector<int>& unitIndex = mDrawUnitIndex;
  tops.assign(heroes.size() * 3, nullptr);
  topIds.assign(heroes.size() * 3, 0);
  unitIndex.resize(heroes.size());
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    for (std::size_t again = 0; again < static_cast<std::size_t>(k); ++again) {
      SkillCard* card = heroes[i]->drawCardPreview(static_cast<int>(again));
      tops[i * 3 + again] = card;
      if (card) topIds[i * 3 + again] = card->getCardId();
    }
    unitIndex[i] = heroes[i]->getIndex();
  }
  for (std::size_t i = 0; i < heroes.size(); ++i)
    for (std::size_t j = i + 1; j < heroes.size(); ++j)
      for (std::size_t a = 0; a < static_cast<std::size_t>(k); ++a)
        for (std::size_t b = 0; b < static_cast<std::size_t>(k); ++b)
          if (tops[i * 3 + a] && tops[j * 3 + b] && topIds[i * 3 + a] == topIds[j * 3 + b])
            ways.heroesShareCards = true;
  // Every non-decreasing list of k hero positions, in lexicographic order; a hero picked
  // again draws the card below the one it drew before. Written straight into lists with
  // room for every list of positions (h+k-1 choose k), then cut to the complete ones; a
  // way whose first draws are short of cards is skipped with every way it begins.
  std::size_t most = 1;
  for (int i = 0; i < k; ++i) most = most * static_cast<std::size_t>(h + i) / static_cast<std::size_t>(i + 1);
  ways.cards.resize(most * static_cast<std::size_t>(k));
  ways.units.resize(most * static_cast<std::size_t>(k));
  SkillCard** cardOut = ways.cards.data();
  int* unitOut = ways.units.data();
  auto top = [&](int hero, int again) { return tops[static_cast<std::size_t>(hero * 3 + again)]; };
  auto put = [&](SkillCard* card, int hero) {
    *cardOut++ = card;
    *unitOut++ = unitIndex[static_cast<std::size_t>(hero)];
  };
  for (int first = 0; first < h; ++first) {
    SkillCard* firstCard = top(first, 0);
    if (k == 1) {
      put(firstCard, first);
      continue;
    }
    for (int second = first; second < h; ++second) {
      SkillCard* secondCard = top(second, second == first ? 1 : 0);
      if (!secondCard) continue;
      if (k == 2) {
        put(firstCard, first);
        put(secondCard, second);
        continue;
      }
      for (int third = second; third < h; ++third) {
        SkillCard* thirdCard = top(third, third == second ? (second == first ? 2 : 1) : 0);
        if (!thirdCard) continue;
        put(firstCard, first);
        put(secondCard, second);
        put(thirdCard, third);
      }
    }
  }
  ways.cards.resize(static_cast<std::size_t>(cardOut - ways.cards.data()));
  ways.units.resize(static_cast<std::size_t>(unitOut - ways.units.data()));
  BLOG("[AI] Draw Combination(s): %d", static_cast<int>(ways.size()));
}

std::vector<cAIHandCards> BattlePlayerAI::drawInitCardsEx(int pendingDraws) const {
  DrawWays ways;
  listDrawWays(pendingDraws, ways);
  std::vector<cAIHandCards> candidates(ways.size());
  for (std::size_t i = 0; i < ways.size(); ++i) {
    candidates[i].cards.assign(ways.cardsOf(i), ways.cardsOf(i) + ways.draws);
    candidates[i].drawSequence.assign(ways.unitsOf(i), ways.unitsOf(i) + ways.draws);
  }
  return candidates;
}

void BattlePlayerAI::getAllValidPermutationRecursive(const std::vector<SkillCard*>& cards, int mana,
                                                     const std::vector<int>& drawSequence,
                                                     std::vector<cAIHandCards>& out) {
  mOrderKeys.clear();
  for (const cAIHandCards& existing : out) mOrderKeys.insert(orderKey(existing.cards));
  int listed = static_cast<int>(out.size());
  forEachValidOrder(cards, mana, listed, [&](const std::vector<SkillCard*>& order, int manaLeft) {
    cAIHandCards& candidate = out.emplace_back();
    candidate.cards = order;
    candidate.drawSequence = drawSequence;
    candidate.manaLeft = manaLeft;
  });
}

void BattlePlayerAI::forEachValidOrder(const std::vector<SkillCard*>& cards, int mana, int& listed,
                                       const OrderVisitor& visit, bool keysFresh) {
  listValidOrders(
      cards, mana, listed,
      [&](const std::vector<SkillCard*>& order, int manaLeft, int /*cost*/) { visit(order, manaLeft); }, keysFresh);
}

template <typename Visit>
void BattlePlayerAI::listValidOrders(const std::vector<SkillCard*>& cards, int mana, int& listed, Visit&& visit,
                                     bool keysFresh) {
  noteListedCards(cards);
  mTimeChecks = 0;
  mOrder.clear();
  mOrderPositions.clear();
  if (mListCopiesOnce && copiesAlike()) {
    const std::uint64_t all = cards.size() == 64 ? ~0ull : (1ull << cards.size()) - 1;
    if (keysFresh)
      permuteDistinct<false>(mana, kEmptyOrderKey, 0, 0, listed, visit, all);
    else
      permuteDistinct<true>(mana, kEmptyOrderKey, 0, 0, listed, visit, all);
    return;
  }
  mUsed.assign(cards.size(), 0);  // bytes: tested on every step of the listing
  permute(mana, kEmptyOrderKey, 0, 0, listed, visit);
}

void BattlePlayerAI::noteListedCards(const std::vector<SkillCard*>& cards) {
  std::vector<ListedCard>& listedCards = mListedCards;
  listedCards.clear();
  for (SkillCard* card : cards) {
    ListedCard entry{card, card->getManaCost(), 0, card->getCardDef()->getOwnerHeroId() == kCostRuleHero,
                     card->getCardId() == kCostRuleCard};
    if (card->getCardId() == kManaCatalystCard)
      if (const CardEffectAction* effect = card->getCardDef()->getEffectAction())
        entry.manaBonus = effect->getParamInt(0);
    listedCards.push_back(entry);
  }
}

bool BattlePlayerAI::copiesAlike() {
  // Copies of one card play alike when they cost the same: then the listing can tell
  // orders apart by taking the copies in their listed order, without the key set.
  const std::size_t n = mListedCards.size();
  if (n > 64) return false;
  mEarlierCopies.assign(n, 0);
  int dearest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ListedCard& a = mListedCards[i];
    dearest = std::max(dearest, a.cost - a.manaBonus);
    for (std::size_t j = 0; j < i; ++j) {
      const ListedCard& b = mListedCards[j];
      if (a.card->getCardId() != b.card->getCardId()) continue;
      if (a.cost != b.cost || a.manaBonus != b.manaBonus) return false;
      mEarlierCopies[i] |= 1ull << j;
    }
  }
  // mAffordable[m]: the cards that cost no more than m plus their own gain.
  mAffordable.assign(static_cast<std::size_t>(dearest) + 1, 0);
  for (int m = 0; m <= dearest; ++m)
    for (std::size_t i = 0; i < n; ++i)
      if (mListedCards[i].cost - mListedCards[i].manaBonus <= m) mAffordable[static_cast<std::size_t>(m)] |= 1ull << i;
  return true;
}

bool BattlePlayerAI::permutationTimeUpNow() {
  if (secondsSinceTurnStart() <= mAIPermutationTime) return false;
  BLOG("//////////////////////////////// Permutation Time's Up! /////////////////////////////////// ");
  mTimeChecks = 0;  // and every later look reads it again
  return true;
}

template <typename Visit>
void BattlePlayerAI::permute(int mana, std::uint64_t key, int costRuleCards, int cost, int& listed, Visit& visit) {
  const std::vector<ListedCard>& cards = mListedCards;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (mUsed[i]) continue;
    if (listed >= mOrderLimit) return;
    if (permutationTimeUp()) return;
    const ListedCard& entry = cards[i];
    const int price = entry.cost + (entry.costRuleHero ? costRuleCards : 0);
    const int available = mana + entry.manaBonus;
    if (price > available) continue;
    mUsed[i] = 1;
    mOrder.push_back(entry.card);
    mOrderPositions.push_back(static_cast<int>(i));
    const std::uint64_t extended = extendOrderKey(key, entry.card);
    if (mOrderKeys.insert(extended)) {
      ++listed;
      visit(static_cast<const std::vector<SkillCard*>&>(mOrder), available - price, cost + entry.cost);
    }
    permute(available - price, extended, costRuleCards + (entry.costRuleCard ? 1 : 0), cost + entry.cost, listed,
            visit);
    mOrder.pop_back();
    mOrderPositions.pop_back();
    mUsed[i] = 0;
  }
}

template <bool kKeyed, typename Visit>
void BattlePlayerAI::permuteDistinct(int mana, std::uint64_t key, int costRuleCards, int cost, int& listed,
                                     Visit& visit, std::uint64_t unused) {
  // The listing of permute, in the same sequence, where a copy of a card is only played
  // once every copy listed before it is: each order of card ids comes once, through the
  // same cards permute finds it with first (the earliest copies). Unkeyed, none needs its
  // key; keyed, only the orders of earlier listings are skipped, as permute skips them
  // (the orders this walk leaves out have the key of one it took before).
  const std::vector<ListedCard>& cards = mListedCards;
  // Only cards that could be paid for at all are tried (a card never costs less than its
  // own cost less its gain); a bound reached stops the listing at the next card tried, as
  // it would at any card.
  const std::uint64_t payable =
      mAffordable[static_cast<std::size_t>(std::clamp(mana, 0, static_cast<int>(mAffordable.size()) - 1))];
  for (std::uint64_t rest = unused & payable; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    if (mEarlierCopies[static_cast<std::size_t>(i)] & unused) continue;
    if (listed >= mOrderLimit) return;
    if (permutationTimeUp()) return;
    const ListedCard& entry = cards[static_cast<std::size_t>(i)];
    const int price = entry.cost + (entry.costRuleHero ? costRuleCards : 0);
    const int available = mana + entry.manaBonus;
    if (price > available) continue;
    mOrder.push_back(entry.card);
    mOrderPositions.push_back(i);
    std::uint64_t extended = 0;
    if constexpr (kKeyed) extended = extendOrderKey(key, entry.card);
    if (!kKeyed || mOrderKeys.insert(extended)) {
      ++listed;
      visit(static_cast<const std::vector<SkillCard*>&>(mOrder), available - price, cost + entry.cost);
    }
    permuteDistinct<kKeyed>(available - price, extended, costRuleCards + (entry.costRuleCard ? 1 : 0),
                            cost + entry.cost, listed, visit, unused & ~(1ull << i));
    mOrder.pop_back();
    mOrderPositions.pop_back();
  }
}

// ---- The random player's pick by summaries

namespace {
constexpr std::uint32_t kSummaryCountCap = 1u << 30;
// Above this many states the summaries give way to walking the listing.
constexpr std::size_t kMaxSummaries = 1u << 15;
std::uint32_t saturatingAdd(std::uint32_t a, std::uint32_t b) {
  return a + b > kSummaryCountCap ? kSummaryCountCap : a + b;
}
}  // namespace

inline std::size_t BattlePlayerAI::summarySlot(const ChildState& state, std::size_t mask) {
  std::uint64_t h = state.unused * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(state.mana)) << 32 |
        static_cast<std::uint32_t>(state.costRuleCards)) *
       0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & mask;
}

inline std::uint64_t BattlePlayerAI::payableAt(int mana) const {
  return mAffordable[static_cast<std::size_t>(std::clamp(mana, 0, static_cast<int>(mAffordable.size()) - 1))];
}

template <typename Step>
void BattlePlayerAI::forEachChild(const ChildState& state, Step&& step) {
  // The cards permuteDistinct tries after the state, in its sequence.
  for (std::uint64_t rest = state.unused & payableAt(state.mana); rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    if (mEarlierCopies[static_cast<std::size_t>(i)] & state.unused) continue;
    const ListedCard& card = mListedCards[static_cast<std::size_t>(i)];
    const int price = card.cost + (card.costRuleHero ? state.costRuleCards : 0);
    const int available = state.mana + card.manaBonus;
    if (price > available) continue;
    const ChildState child{state.unused & ~(1ull << i), available - price,
                           state.costRuleCards + (card.costRuleCard ? 1 : 0)};
    if (!step(card, child)) return;
  }
}

BattlePlayerAI::OrderSummary BattlePlayerAI::summarize(const ChildState& state) {
  if (mSummaryOverflow) return {kSummaryCountCap, -1, 0};
  if ((state.unused & payableAt(state.mana)) == 0) return {};  // nothing more to play: not worth remembering
  for (std::size_t slot = summarySlot(state, mSummaries.size() - 1);; slot = (slot + 1) & (mSummaries.size() - 1)) {
    const SummaryEntry& entry = mSummaries[slot];
    if (entry.generation != mSummaryGeneration) break;
    if (entry.state == state) return entry.summary;
  }
  OrderSummary summary;
  auto note = [&summary](int added, std::uint32_t count) {
    if (added > summary.maxAdded) {
      summary.maxAdded = added;
      summary.countAtMax = count;
    } else if (added == summary.maxAdded) {
      summary.countAtMax = saturatingAdd(summary.countAtMax, count);
    }
  };
  forEachChild(state, [&](const ListedCard& card, const ChildState& child) {
    summary.count = saturatingAdd(summary.count, 1);
    note(card.cost, 1);
    // A child with nothing more to play adds only itself: no call for it.
    if ((child.unused & payableAt(child.mana)) == 0) return true;
    const OrderSummary below = summarize(child);
    if (mSummaryOverflow) return false;
    if (below.count > 0) {
      summary.count = saturatingAdd(summary.count, below.count);
      note(card.cost + below.maxAdded, below.countAtMax);
    }
    return true;
  });
  if (mSummaryOverflow) return {kSummaryCountCap, -1, 0};
  if ((mSummaryCount + 1) * 2 > mSummaries.size()) {
    if (mSummaries.size() >= kMaxSummaries) {
      mSummaryOverflow = true;
      return {kSummaryCountCap, -1, 0};
    }
    // Grow: the live entries move into a table twice the size.
    std::vector<SummaryEntry> old(mSummaries.size() * 2);
    old.swap(mSummaries);
    for (const SummaryEntry& entry : old)
      if (entry.generation == mSummaryGeneration) storeSummary(entry);
  }
  storeSummary({state, mSummaryGeneration, summary});
  ++mSummaryCount;
  return summary;
}

void BattlePlayerAI::storeSummary(const SummaryEntry& entry) {
  const std::size_t mask = mSummaries.size() - 1;
  std::size_t slot = summarySlot(entry.state, mask);
  while (mSummaries[slot].generation == mSummaryGeneration) slot = (slot + 1) & mask;
  mSummaries[slot] = entry;
}

void BattlePlayerAI::noteTop(int total, std::uint32_t count, bool below, const ChildState& state, int cost) {
  if (total < mTopTotal) return;
  if (total > mTopTotal) {
    mTopTotal = total;
    mTopCount = 0;
    mTopBlocks.clear();
    mTopPrefixes.clear();
  }
  mTopBlocks.push_back({mTopPrefixes.size(), mOrder.size(), count, below, state, cost});
  mTopPrefixes.insert(mTopPrefixes.end(), mOrder.begin(), mOrder.end());
  mTopCount += count;
}

bool BattlePlayerAI::walkTop(const ChildState& state, int cost, int& listed) {
  // permuteDistinct's walk and its stops, where a child whose whole listing fits under the
  // bound is taken from its summary.
  bool going = true;
  forEachChild(state, [&](const ListedCard& card, const ChildState& child) {
    if (listed >= mOrderLimit || permutationTimeUp()) return going = false;
    mOrder.push_back(card.card);
    ++listed;
    const int total = cost + card.cost;
    noteTop(total, 1, false, child, total);
    const OrderSummary below = summarize(child);
    if (mSummaryOverflow) return going = false;
    if (below.count <= static_cast<std::uint32_t>(mOrderLimit - listed)) {
      listed += static_cast<int>(below.count);
      if (below.count > 0) noteTop(total + below.maxAdded, below.countAtMax, true, child, total);
    } else if (!walkTop(child, total, listed)) {
      return going = false;
    }
    mOrder.pop_back();
    return true;
  });
  return going;
}

bool BattlePlayerAI::extractTop(const ChildState& state, int cost, std::uint32_t k) {
  // The k-th order of the highest total below the state, in listing order, into mOrder.
  bool found = false;
  forEachChild(state, [&](const ListedCard& card, const ChildState& child) {
    mOrder.push_back(card.card);
    const int total = cost + card.cost;
    if (total == mTopTotal && k-- == 0) return !(found = true);
    const OrderSummary below = summarize(child);
    if (below.count > 0 && total + below.maxAdded == mTopTotal) {
      if (k < below.countAtMax) return !(found = extractTop(child, total, k));
      k -= below.countAtMax;
    }
    mOrder.pop_back();
    return true;
  });
  return found;
}

bool BattlePlayerAI::pickTopOrder(const std::vector<SkillCard*>& cards, int mana, std::uint32_t r,
                                  std::vector<SkillCard*>& picked, int& bestTotal) {
  picked.clear();
  bestTotal = -1;
  noteListedCards(cards);
  mTimeChecks = 0;
  mOrder.clear();
  mTopTotal = -1;
  mTopCount = 0;
  mTopBlocks.clear();
  mTopPrefixes.clear();
  bool summarized = copiesAlike();
  if (summarized) {
    if (mSummaries.empty()) mSummaries.resize(256);
    if (++mSummaryGeneration == 0) {  // the stamps wrapped: forget every entry for real
      std::fill(mSummaries.begin(), mSummaries.end(), SummaryEntry{});
      mSummaryGeneration = 1;
    }
    mSummaryCount = 0;
    mSummaryOverflow = false;
    int listed = 0;
    walkTop({cards.size() == 64 ? ~0ull : (1ull << cards.size()) - 1, mana, 0}, 0, listed);
    summarized = !mSummaryOverflow;
  }
  if (!summarized) {
    // Too many states to summarize, or copies that cost apart: the listing walked whole.
    mTopTotal = -1;
    mTopCount = 0;
    mTopBlocks.clear();
    mTopPrefixes.clear();
    orderKeys().clear();
    int listed = 0;
    listValidOrders(
        cards, mana, listed,
        [&](const std::vector<SkillCard*>&, int, int total) { noteTop(total, 1, false, {}, total); }, true);
  }
  if (mTopCount == 0) return false;
  std::uint64_t k = r % mTopCount;
  for (const TopBlock& block : mTopBlocks) {
    if (k >= block.count) {
      k -= block.count;
      continue;
    }
    mOrder.assign(mTopPrefixes.begin() + static_cast<std::ptrdiff_t>(block.start),
                  mTopPrefixes.begin() + static_cast<std::ptrdiff_t>(block.start + block.length));
    if (block.below) extractTop(block.state, block.cost, static_cast<std::uint32_t>(k));
    picked = mOrder;
    bestTotal = mTopTotal;
    return true;
  }
  return false;
}

// ---- Random player

void BattlePlayerAI_Random::onTurnBegin(BattlePlayer* active) {
  if (active != this) return;
  BLOG("BattlePlayerAI_Random::onTurnBegin");
  BattleLogic& logic = BattleLogic::Singleton();
  noteTurnStart();
  // The opening draws are queued at pre-turn begin: the hand it plays from is only
  // complete once they have run.
  if (logic.getCurrentTurn() <= 2 && !waitForUseReady()) return;
  // Kept from turn to turn: its lists keep their room.
  cAIHandCards& chosen = mChosen;
  chosen.drawSequence.clear();
  chosen.uses.clear();
  chosen.cards.clear();
  chosen.score = 0.0f;
  const bool planned = asMove([&] { return choose(chosen); });
  if (!planned) {
    doDrawCard();
  } else {
    for (int unitIndex : chosen.drawSequence) {
      BLOG("darwHeroID[%d]", unitIndex);
      asMove([&] { return drawCard(unitIndex, true, true); });
    }
    doDrawCard();
    // A drawn card can be selected once its draw has reached the hand.
    if (!chosen.drawSequence.empty() && !waitForUseReady()) return;
    for (int id : chosen.uses) {
      BLOG("useCard[%d]", id);
      asMove([&] { return selectCard(id); });
    }
  }
  if (!logic.isGameOver()) asMove([&] { logic.useCardComplete(); });
}

std::size_t BattlePlayerAI_Random::listDistinctDrawWays(int pendingDraws) {
  DrawWays& ways = mDrawWays;
  listDrawWays(pendingDraws, ways);
  // Without a card id two heroes share, the cards a way brings tell which heroes draw
  // them: every way is distinct.
  mDistinctByKeys = ways.heroesShareCards || mKeyEveryDrawWay;
  if (!mDistinctByKeys) return ways.size();
  mDrawKeys.clear();
  std::vector<std::size_t>& distinct = mDistinctWays;
  distinct.clear();
  for (std::size_t i = 0; i < ways.size(); ++i) {
    std::uint64_t key = kEmptyOrderKey;
    for (int d = 0; d < ways.draws; ++d) key = extendOrderKey(key, ways.cardsOf(i)[d]);
    if (mDrawKeys.insert(key)) distinct.push_back(i);
  }
  return distinct.size();
}

bool BattlePlayerAI_Random::choose(cAIHandCards& chosen) {
  // Ways of drawing that would bring the very same cards are one candidate.
  const std::size_t distinct = listDistinctDrawWays(mDrawCardPending);
  const DrawWays& ways = mDrawWays;
  const std::uint32_t r = static_cast<std::uint32_t>(mAiRandom.nextInt31());
  std::vector<SkillCard*>& pool = mPool;
  pool.clear();
  if (distinct > 0) {
    const std::size_t way = distinctDrawWay(r % distinct);
    pool.assign(ways.cardsOf(way), ways.cardsOf(way) + ways.draws);
    chosen.drawSequence.assign(ways.unitsOf(way), ways.unitsOf(way) + ways.draws);
  }
  for (SkillCard* card : mHand)
    if (!card->isDisabled()) pool.push_back(card);
  // Only the orders that spend the most mana count, in the order they are listed.
  int best = -1;
  std::vector<SkillCard*>& picked = mPicked;
  if (!pickTopOrder(pool, getRemainMana(), r, picked, best)) return false;
  for (SkillCard* card : picked) {
    chosen.cards.push_back(card);
    chosen.uses.push_back(card->getCardId());
  }
  chosen.score = static_cast<float>(best);
  return true;
}

// ---- Novice player

std::string BattlePlayerAI_Noob::toString() const { return BattlePlayer::toString() + "(AI)"; }

void BattlePlayerAI_Noob::onTurnEnd(BattlePlayer* active) {
  if (active == this) askNextTurn();
}

void BattlePlayerAI_Noob::onTurnBegin(BattlePlayer* active) {
  if (active != this) return;
  BattleLogic& logic = BattleLogic::Singleton();
  if (!guidedDrawCards()) {
    while (mDrawCardPending > 0) {
      bool drew = false;
      for (BattleHero* unit : SmallCopy<BattleHero*>(mUnits)) {
        if (unit->isDead() || !unit->isUnitType(UnitType::Hero) || unit->getAvailableCardCount() == 0) continue;
        drew = drawCard(unit->getIndex(), false, false) == DrawResult::Ok;
        break;
      }
      if (!drew) break;
    }
  }
  if (guidedSelectCards()) return;
  std::vector<SkillCard*> usable;
  getUsableHandCard(usable);
  std::stable_sort(usable.begin(), usable.end(),
                   [](SkillCard* a, SkillCard* b) { return a->getManaCost() < b->getManaCost(); });
  const int maxUses = guidedUseCardMaxCount();
  const int mana = getRemainMana();
  int spent = 0;
  std::vector<SkillCard*> picked;
  for (SkillCard* card : usable) {
    if (static_cast<int>(picked.size()) >= maxUses) break;
    if (spent + card->getManaCost() >= mana) break;
    spent += card->getManaCost();
    picked.push_back(card);
  }
  for (SkillCard* card : picked) logic.selectCard(card);
  logic.useCardComplete();
}
