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
  if (pendingDraws < 1) return;
  const int k = std::min(pendingDraws, 3);
  ways.draws = k;
  std::vector<BattleHero*>& heroes = mDrawHeroes;
  heroes.clear();
  for (BattleHero* unit : mUnits)
    if (!unit->isDead() && unit->isUnitType(UnitType::Hero) && unit->getAvailableCardCount() > 0)
      heroes.push_back(unit);
  const int h = static_cast<int>(heroes.size());
  // Every non-decreasing list of k hero positions, in lexicographic order; a hero picked
  // again draws the card below the one it drew before.
  int pick[3] = {0, 0, 0};
  while (h > 0) {
    SkillCard* drawn[3] = {nullptr, nullptr, nullptr};
    bool complete = true;
    for (int d = 0; d < k && complete; ++d) {
      const int again = d > 0 && pick[d - 1] == pick[d] ? (d > 1 && pick[d - 2] == pick[d] ? 2 : 1) : 0;
      drawn[d] = heroes[static_cast<std::size_t>(pick[d])]->drawCardPreview(again);
      complete = drawn[d] != nullptr;
    }
    if (complete) {
      ways.cards.insert(ways.cards.end(), drawn, drawn + k);
      for (int d = 0; d < k; ++d) ways.units.push_back(heroes[static_cast<std::size_t>(pick[d])]->getIndex());
    }
    int d = k - 1;
    while (d >= 0 && pick[d] == h - 1) --d;
    if (d < 0) break;
    ++pick[d];
    for (int e = d + 1; e < k; ++e) pick[e] = pick[d];
  }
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
  mTimeChecks = 0;
  mOrder.clear();
  if (keysFresh && copiesAlike()) {
    permuteDistinct(mana, 0, 0, listed, visit, cards.size() == 64 ? ~0ull : (1ull << cards.size()) - 1);
    return;
  }
  mUsed.assign(cards.size(), 0);  // bytes: tested on every step of the listing
  permute(mana, kEmptyOrderKey, 0, 0, listed, visit);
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
    const std::uint64_t extended = extendOrderKey(key, entry.card);
    if (mOrderKeys.insert(extended)) {
      ++listed;
      visit(static_cast<const std::vector<SkillCard*>&>(mOrder), available - price, cost + entry.cost);
    }
    permute(available - price, extended, costRuleCards + (entry.costRuleCard ? 1 : 0), cost + entry.cost, listed,
            visit);
    mOrder.pop_back();
    mUsed[i] = 0;
  }
}

template <typename Visit>
void BattlePlayerAI::permuteDistinct(int mana, int costRuleCards, int cost, int& listed, Visit& visit,
                                     std::uint64_t unused) {
  // The listing of permute, in the same sequence, where a copy of a card is only played
  // once every copy listed before it is: each order of card ids comes once, through the
  // same cards permute finds it with first (the earliest copies), and none needs its key.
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
    ++listed;
    visit(static_cast<const std::vector<SkillCard*>&>(mOrder), available - price, cost + entry.cost);
    permuteDistinct(available - price, costRuleCards + (entry.costRuleCard ? 1 : 0), cost + entry.cost, listed, visit,
                    unused & ~(1ull << i));
    mOrder.pop_back();
  }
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
  cAIHandCards chosen;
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

bool BattlePlayerAI_Random::choose(cAIHandCards& chosen) {
  // Ways of drawing that would bring the very same cards are one candidate.
  DrawWays& ways = mDrawWays;
  listDrawWays(mDrawCardPending, ways);
  mDrawKeys.clear();
  std::vector<std::size_t>& distinct = mDistinctWays;
  distinct.clear();
  for (std::size_t i = 0; i < ways.size(); ++i) {
    std::uint64_t key = kEmptyOrderKey;
    for (int d = 0; d < ways.draws; ++d) key = extendOrderKey(key, ways.cardsOf(i)[d]);
    if (mDrawKeys.insert(key)) distinct.push_back(i);
  }
  const std::uint32_t r = static_cast<std::uint32_t>(mAiRandom.nextInt31());
  std::vector<SkillCard*>& pool = mPool;
  pool.clear();
  if (!distinct.empty()) {
    const std::size_t way = distinct[r % distinct.size()];
    pool.assign(ways.cardsOf(way), ways.cardsOf(way) + ways.draws);
    chosen.drawSequence.assign(ways.unitsOf(way), ways.unitsOf(way) + ways.draws);
  }
  for (SkillCard* card : mHand)
    if (!card->isDisabled()) pool.push_back(card);
  // Only the orders that spend the most mana are kept, in the order they were listed.
  int best = -1;
  std::vector<SkillCard*>& topCards = mTopCards;
  std::vector<std::pair<std::size_t, std::size_t>>& top = mTop;  // where each order starts in topCards, its length
  topCards.clear();
  top.clear();
  orderKeys().clear();
  int listed = 0;
  listValidOrders(
      pool, getRemainMana(), listed,
      [&](const std::vector<SkillCard*>& order, int, int total) {
        if (total < best) return;
        if (total > best) {
          best = total;
          topCards.clear();
          top.clear();
        }
        top.emplace_back(topCards.size(), order.size());
        topCards.insert(topCards.end(), order.begin(), order.end());
      },
      true);
  if (top.empty()) return false;
  const auto [start, length] = top[r % top.size()];
  for (std::size_t i = start; i < start + length; ++i) {
    chosen.cards.push_back(topCards[i]);
    chosen.uses.push_back(topCards[i]->getCardId());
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
