#include "battle/ai/BattlePlayerAIScoring.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <climits>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "model/CardDefInventory.h"

namespace {
constexpr int kUseCardReady = 4;
constexpr int kDrawCardReady = 3;
constexpr float kNoChoice = -99999.0f;
constexpr float kWipeOut = 9999999.0f;
constexpr double kPacingCapSeconds = 40.0;

// A set of card ids looked up in one step: the filters read it for every card of every
// listed order. Card ids are 100000 and up; ids outside the table are in no set.
class CardIdSet {
 public:
  CardIdSet(std::initializer_list<int> ids) {
    for (int id : ids) mIds.set(static_cast<std::size_t>(id - kFirst));
  }
  bool contains(int id) const {
    return id >= kFirst && id - kFirst < kSize && mIds.test(static_cast<std::size_t>(id - kFirst));
  }

 private:
  static constexpr int kFirst = 100000;
  static constexpr int kSize = 4096;
  std::bitset<kSize> mIds;
};

const CardIdSet kLateUse = {100102, 100605, 100806, 101002, 100108, 100308, 100408};
const CardIdSet kRepeatedWaste = {100202, 100606, 100208, 100403, 100404, 100407, 100506, 100603, 100608,
                                  100708, 100902, 100903, 100904, 101302, 101304, 101404, 101804};

// The mana cost of the first card (in the card store's order) that summons the unit.
int summonCardCost(int unitDefId) {
  static std::map<int, int> cache;
  static std::size_t cachedStoreSize = 0;
  const std::vector<CardDef*> cards = CardDefInventory::Singleton()->getVector();
  if (cards.size() != cachedStoreSize) {
    cache.clear();
    cachedStoreSize = cards.size();
  }
  auto it = cache.find(unitDefId);
  if (it != cache.end()) return it->second;
  int cost = 0;
  for (CardDef* card : cards) {
    const CardSummonAction* summon = card->getSummonAction();
    if (summon && summon->getSummonUnitId() == unitDefId) {
      cost = card->getManaCost();
      break;
    }
  }
  cache[unitDefId] = cost;
  return cost;
}
}  // namespace

// ---- Values

void cBattleUnitValuable::setValue(const BattleHero& unit) {
  clear();
  addUnit(unit);
}

void cBattleUnitValuable::addUnit(const BattleHero& unit) {
  const bool alive = !unit.isDead();
  if (alive) {
    hp += unit.getHP();
    pdef += unit.getPDefBoost();
    mdef += unit.getMDefBoost();
    immunePhyAtt += unit.getImmunePhyAtk() ? 1 : 0;
  } else {
    ++dead;
  }
  // A unit counts once per status type, however many of that type it carries.
  bool seen[kStatusEffectTypeCount] = {};
  for (StatusEffectInstance* effect : unit.getStatusEffects()) {
    const int t = static_cast<int>(effect->getType());
    if (t >= 0 && t < kStatusEffectTypeCount && !seen[t]) {
      seen[t] = true;
      ++status[t];
    }
  }
  poisoned += seen[static_cast<int>(StatusEffectType::Poisoned)] ? 1 : 0;
  // Without statuses a card is disabled only while a revive is pending. With statuses, the
  // ones that disable cards (SkillCard::isDisabled) are read once for all the unit's cards.
  const BattleUnit::CardPlaces& places = unit.countCardPlaces();
  auto addPlaces = [&] {
    hand += places.hand;
    deck += places.deck;
    unusableHand += alive ? places.handRevivePending : places.hand;
    unusableDeck += alive ? places.deckRevivePending : places.deck;
  };
  if (unit.getStatusEffects().empty()) {
    addPlaces();
    return;
  }
  bool stunned = false;
  bool silenced = false;
  int weakenFloor = INT_MAX;  // a card dearer than this is weakened
  constexpr int kMaxCountered = 8;
  int countered[kMaxCountered];  // cards a counter status keeps usable
  int counteredCount = 0;
  bool manyCounters = false;
  for (StatusEffectInstance* effect : unit.getStatusEffects()) {
    switch (effect->getType()) {
      case StatusEffectType::Stuned:
        stunned = true;
        break;
      case StatusEffectType::Silenced:
        silenced = true;
        break;
      case StatusEffectType::Weaken:
        weakenFloor = std::min(weakenFloor, effect->getParamInt(0));
        break;
      case StatusEffectType::Counter:
        if (effect->getParamInt(0) != 1) break;
        if (counteredCount < kMaxCountered)
          countered[counteredCount++] = effect->getParamInt(2);
        else
          manyCounters = true;
        break;
      default:
        break;
    }
  }
  // Statuses that disable none of the unit's cards leave the revive as the only reason.
  if (!stunned && !silenced && weakenFloor == INT_MAX && counteredCount == 0 && places.ownRules == 0) {
    addPlaces();
    return;
  }
  auto disabled = [&](SkillCard* card) {
    if (card->getOwner() != &unit || card->hasOwnDisableRule() || manyCounters) return card->isDisabled();
    if (std::find(countered, countered + counteredCount, card->getCardId()) != countered + counteredCount) return false;
    if (stunned || (silenced && card->getCardDef()->canBeSilenced()) || weakenFloor < card->getManaCost()) return true;
    return card->getRevivePending();
  };
  for (SkillCard* card : unit.getSkillCards()) {
    const bool inHand = card->getLocation() == CardLocation::Hand;
    const bool inDeck = card->getLocation() == CardLocation::Deck;
    if (!inHand && !inDeck) continue;
    const bool unusable = !alive || disabled(card);
    if (inHand) {
      ++hand;
      if (unusable) ++unusableHand;
    } else {
      ++deck;
      if (unusable) ++unusableDeck;
    }
  }
}

void cBattleUnitValuable::addSide(const BattlePlayer& player) {
  for (BattleHero* unit : player.getHeroArray()) addUnit(*unit);
}

cBattleUnitValuable& cBattleUnitValuable::operator+=(const cBattleUnitValuable& o) {
  hp += o.hp;
  pdef += o.pdef;
  mdef += o.mdef;
  immunePhyAtt += o.immunePhyAtt;
  dead += o.dead;
  poisoned += o.poisoned;
  unusableHand += o.unusableHand;
  hand += o.hand;
  unusableDeck += o.unusableDeck;
  deck += o.deck;
  counterAtt += o.counterAtt;
  for (int t = 0; t < kStatusEffectTypeCount; ++t) status[t] += o.status[t];
  return *this;
}

cBattleUnitValuable cBattleUnitValuable::operator-(const cBattleUnitValuable& o) const {
  cBattleUnitValuable d;
  d.hp = hp - o.hp;
  d.pdef = pdef - o.pdef;
  d.mdef = mdef - o.mdef;
  d.immunePhyAtt = immunePhyAtt - o.immunePhyAtt;
  d.dead = dead - o.dead;
  d.poisoned = 0;
  d.unusableHand = unusableHand - o.unusableHand;
  d.hand = hand - o.hand;
  d.unusableDeck = unusableDeck - o.unusableDeck;
  d.deck = deck - o.deck;
  d.counterAtt = counterAtt - o.counterAtt;
  for (int t = 0; t < kStatusEffectTypeCount; ++t) d.status[t] = status[t] - o.status[t];
  return d;
}

std::string cBattleUnitValuable::printAllValue() const {
  char text[200];
  std::snprintf(text, sizeof text,
                "Value: HP[%d] PDef[%d] MDef[%d] ImmuPAtt[%d] DeadCount[%d] CannotUseInHand[%d] CannontUseInDeck[%d] "
                "CounterAtt[%d]",
                hp, pdef, mdef, immunePhyAtt, dead, unusableHand, unusableDeck, counterAtt);
  return text;
}

// ---- Candidate pool

namespace {
struct CandidatePool {
  std::vector<std::unique_ptr<cAIHandCards>> allocated;
  std::vector<cAIHandCards*> free;
};
CandidatePool& candidatePool() {
  thread_local CandidatePool pool;
  return pool;
}
}  // namespace

cAIHandCards* cAIHandCards::create() {
  CandidatePool& pool = candidatePool();
  if (!pool.free.empty()) {
    cAIHandCards* item = pool.free.back();
    pool.free.pop_back();
    return item;
  }
  return pool.allocated.emplace_back(std::make_unique<cAIHandCards>()).get();
}

void cAIHandCards::recycle() {
  drawSequence.clear();
  uses.clear();
  cards.clear();
  index = -1;
  score = 0.0f;
  manaUsed = manaLeft = 0;
  selfWipedOut = opponentWipedOut = false;
  candidatePool().free.push_back(this);
}

int cAIHandCards::getAllocCount() { return static_cast<int>(candidatePool().allocated.size()); }

// ---- Filters

bool BattlePlayerAI_1LevelScoring::isJunkOrder(const cAIHandCards& order) {
  return isJunkOrder(order.cards.data(), order.cards.size(), order.manaLeft);
}

bool BattlePlayerAI_1LevelScoring::isJunkOrder(SkillCard* const* cards, std::size_t count, int manaLeft) {
  return isJunk(count, manaLeft, [cards](std::size_t i) { return filterTraits(cards[i]); });
}

BattlePlayerAI_1LevelScoring::FilterTraits BattlePlayerAI_1LevelScoring::filterTraits(const SkillCard* card) {
  const int id = card->getCardId();
  return {card->getCardDef()->getOwnerHeroId(), id == 100306, id == 100605, kLateUse.contains(id),
          kRepeatedWaste.contains(id)};
}

template <typename TraitsOf>
bool BattlePlayerAI_1LevelScoring::isJunk(std::size_t count, int manaLeft, TraitsOf&& traitsOf) {
  // The four filters in one pass over the order (every listed order is filtered): a later
  // card of the same hero after card 100306 (it stuns its own hero); the mana catalyst with
  // more than one mana left; a card meant to come first after another card; two or more
  // of the cards that waste each other.
  bool stunned = false;
  int stunnedHero = -1;
  bool otherBefore = false;
  int wasteful = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const FilterTraits& card = traitsOf(i);
    if (stunned && card.hero == stunnedHero) return true;
    if (card.stuns) {
      stunned = true;
      stunnedHero = card.hero;
    }
    if (card.catalyst && manaLeft > 1) return true;
    if (card.lateUse) {
      if (otherBefore) return true;
    } else {
      otherBefore = true;
    }
    if (card.wasteful && ++wasteful >= 2) return true;
  }
  return false;
}

// ---- Turn

cAIHandCards BattlePlayerAI_1LevelScoring::think() {
  // The live rules are this player's own while it thinks: the listing and the snapshot
  // under one hold of the lock, then each simulated order under another. Between two
  // holds the rules are as the snapshot found them and simulation mode stays on, so a
  // frame that takes the lock then leaves them alone (BattleLogic::FrameLock) and never
  // waits for more than one order.
  BattleLogic& logic = BattleLogic::Singleton();
  const auto thinkStart = std::chrono::steady_clock::now();
  cAIHandCardsList& orders = mOrders;
  orders.clear();
  {
    BattleLogic::MoveLock lock(logic);
    logic.setSimulationEnabled(true);
    listOrders(orders);
    if (onThinkStart) onThinkStart();
    logic.saveSnapShot("ai");
    mDecisionStart.self.clear();
    mDecisionStart.opponent.clear();
    mDecisionStart.self.addSide(*this);
    if (BattlePlayer* other = logic.getAlternatePlayer(this)) mDecisionStart.opponent.addSide(*other);
    mDecisionStart.valid = true;
  }
  mLastMovesShared = 0;
  mSimulated = 0;
  simulateNearTheBest(orders.items());
  const int simulated = mSimulated;
  orders.keepIf([](const cAIHandCards& order) { return order.index >= 0; });
  mLastSimulationCount = simulated;
  BLOG("[AI] %d simulations done", simulated);

  if (onScored)
    for (cAIHandCards* order : orders.items()) onScored(*order);
  thinByAiLevel(orders.items(), mAILevel, mAiRandom);
  const int best = chooseBest(orders.items());
  const cAIHandCards chosen = best >= 0 ? orders[static_cast<std::size_t>(best)] : cAIHandCards{};
  orders.clear();
  {
    BattleLogic::MoveLock lock(logic);
    mLastThinkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - thinkStart).count();
    mDecisionStart.valid = false;
    if (onThinkEnd) onThinkEnd();
    logic.setSimulationEnabled(false);
  }
  return chosen;
}

std::uint64_t BattlePlayerAI_1LevelScoring::cardSetKey(const cAIHandCards& order) {
  std::uint64_t set = order.uses.size();
  for (int id : order.uses) set += PromisingOrders::idMix(id);
  return drawKey(order.drawSequence.data(), static_cast<int>(order.drawSequence.size())) ^
         (set * 0x94D049BB133111EBull);
}

void BattlePlayerAI_1LevelScoring::simulateNearTheBest(std::vector<cAIHandCards*>& orders) {
  // The same cards played in another sequence nearly always end close to the first
  // sequence's score. So the first listed order of every set of cards (with its way of
  // drawing) is simulated first, and the other orders of a set only when its first one
  // came within kNearTheBest of the best of them. Each round goes in listing order, and
  // the best order is chosen in listing order, so ties go where they went before.
  const std::size_t count = std::min(orders.size(), static_cast<std::size_t>(kMaxSimulations));
  std::vector<std::pair<std::uint64_t, std::size_t>>& firsts = mFirstOfSet;
  firsts.clear();
  mFirstOf.resize(count);
  mRound.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t key = cardSetKey(*orders[i]);
    auto first = std::find_if(firsts.begin(), firsts.end(), [key](const auto& e) { return e.first == key; });
    if (first == firsts.end()) {
      firsts.emplace_back(key, i);
      mFirstOf[i] = i;
      mRound.push_back(orders[i]);
    } else {
      mFirstOf[i] = first->second;
    }
  }
  const std::size_t leaders = mRound.size();
  if (simulateRound(mRound) < static_cast<int>(leaders) || leaders == count) return;
  float best = std::numeric_limits<float>::lowest();
  for (cAIHandCards* order : mRound) best = std::max(best, order->score);
  mRound.clear();
  for (std::size_t i = 0; i < count; ++i)
    if (mFirstOf[i] != i && orders[mFirstOf[i]]->score >= best - kNearTheBest) mRound.push_back(orders[i]);
  simulateRound(mRound);
}

int BattlePlayerAI_1LevelScoring::simulateRound(std::vector<cAIHandCards*>& orders) {
  if (orders.empty()) return 0;
  return sSharePrefixes && !onSimulated ? simulateSharingPrefixes(orders) : simulateEachFromTheStart(orders);
}

int BattlePlayerAI_1LevelScoring::simulateEachFromTheStart(std::vector<cAIHandCards*>& orders) {
  BattleLogic& logic = BattleLogic::Singleton();
  int simulated = 0;
  for (cAIHandCards* item : orders) {
    cAIHandCards& order = *item;
    BattleLogic::MoveLock lock(logic);
    if (logic.isGameOver() || mLeft || logic.isCancelled()) {
      BLOG("[GAME OVER] STOP at recordUseCardSimulation[%d]", mSimulated);
      break;
    }
    order.index = mSimulated++;
    recordUseCardSimulationEx(order);
    if (onSimulated) onSimulated(order);
    ++simulated;
    if (mSimulated >= kMaxSimulations || secondsSinceTurnStart() > mAIThinkingTime) break;
  }
  return simulated;
}

namespace {
const std::string kDecisionSnapshot = "ai";

// The moves two orders share from their start: their draws, then their cards.
int sharedMoves(const cAIHandCards& a, const cAIHandCards& b) {
  int shared = 0;
  const std::size_t draws = std::min(a.drawSequence.size(), b.drawSequence.size());
  for (std::size_t i = 0; i < draws; ++i, ++shared)
    if (a.drawSequence[i] != b.drawSequence[i]) return shared;
  if (a.drawSequence.size() != b.drawSequence.size()) return shared;
  const std::size_t uses = std::min(a.uses.size(), b.uses.size());
  for (std::size_t i = 0; i < uses; ++i, ++shared)
    if (a.uses[i] != b.uses[i]) return shared;
  return shared;
}
}  // namespace

int BattlePlayerAI_1LevelScoring::simulateSharingPrefixes(std::vector<cAIHandCards*>& items) {
  // The orders come in listing order, so those that begin alike mostly follow each other:
  // each goes on from the deepest saved point of the moves it shares with the one before.
  // Snapshots leave death turns alone, so they are saved with each point and with each
  // order; the scores are taken at the end, with the rules back at the decision's start
  // and each order's death turns put in place, as the plain way takes them.
  BattleLogic& logic = BattleLogic::Singleton();
  const std::size_t count = std::min(items.size(), static_cast<std::size_t>(kMaxSimulations));
  bool overAtStart = false;
  {
    BattleLogic::MoveLock lock(logic);
    overAtStart = logic.isGameOver();
    mStartUnits.clear();
    mStartShape.clear();
    for (BattlePlayer* side : logic.getPlayers()) {
      mStartShape.push_back(side->getHeroArray().size());
      mStartShape.push_back(side->getCards().size());
      mStartUnits.insert(mStartUnits.end(), side->getHeroArray().begin(), side->getHeroArray().end());
    }
    if (mPointNames.empty()) mPointNames.push_back(kDecisionSnapshot);
    mPoints.assign(1, SavedPoint{0, 0});
    mPointDeathTurns.resize(mStartUnits.size());
    noteDeathTurns(mPointDeathTurns.data());
  }
  const std::size_t units = mStartUnits.size();
  mOrderDeathTurns.resize(count * units);
  mBranchDepths.assign(count, 0);
  for (std::size_t i = 1; i < count; ++i) mBranchDepths[i] = sharedMoves(*items[i - 1], *items[i]);
  int simulated = 0;
  for (std::size_t i = 0; i < count; ++i) {
    cAIHandCards& order = *items[i];
    BattleLogic::MoveLock lock(logic);
    if (overAtStart || mLeft || logic.isCancelled()) {
      BLOG("[GAME OVER] STOP at recordUseCardSimulation[%d]", simulated);
      break;
    }
    if (i > 0) {
      while (mPoints.back().depth > mBranchDepths[i]) mPoints.pop_back();
      restorePoint(mPoints.size() - 1);
    }
    const int start = mPoints.back().depth;
    mLastMovesShared += start;
    choosePoints(i, count, start, static_cast<int>(order.drawSequence.size()));
    order.index = mSimulated++;
    simulateFrom(order, start, mSaveDepths);
    noteDeathTurns(mOrderDeathTurns.data() + i * units);
    ++simulated;
    if (mSimulated >= kMaxSimulations || secondsSinceTurnStart() > mAIThinkingTime) break;
  }
  BattleLogic::MoveLock lock(logic);
  if (simulated == 0) return 0;
  restorePoint(0);
  // All but the death turns the scores read is the decision's start now.
  SideScoreBase bases[2];
  BattlePlayer* other = logic.getAlternatePlayer(this);
  if (other) {
    bases[0] = sideScoreBase(*this, *other);
    bases[1] = sideScoreBase(*other, *this);
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(simulated); ++i) {
    cAIHandCards& order = *items[i];
    const float preScore = calcCardsScoreBeforeSimulation(order);
    putDeathTurns(mOrderDeathTurns.data() + i * units);
    order.score = preScore + calcCardsScoreAfterSimulation(order, other ? bases : nullptr);
  }
  putDeathTurns(mPointDeathTurns.data());
  return simulated;
}

namespace {
// What playing a move and saving a point cost, in the same unit (about a hundred
// instructions): a card resolves and its reactions run, a draw moves one card, a point
// copies both sides.
constexpr int kCardWork = 41;
constexpr int kDrawWork = 4;
constexpr int kPointWork = 51;
constexpr std::size_t kMaxPointChoices = 16;
}  // namespace

void BattlePlayerAI_1LevelScoring::choosePoints(std::size_t i, std::size_t count, int start, int draws) {
  // The depths later orders go on from that lie on this order's way past its start (a
  // later order's shared moves, when no order between shares fewer), each with the number
  // of orders going on from exactly there.
  mSaveDepths.clear();
  mPointUsers.clear();
  int lowest = INT_MAX;
  for (std::size_t j = i + 1; j < count; ++j) {
    lowest = std::min(lowest, mBranchDepths[j]);
    if (lowest <= start) break;
    if (mBranchDepths[j] != lowest) continue;
    if (mSaveDepths.empty() || mSaveDepths.back() != lowest) {
      mSaveDepths.push_back(lowest);
      mPointUsers.push_back(0);
    }
    ++mPointUsers.back();
  }
  std::reverse(mSaveDepths.begin(), mSaveDepths.end());
  std::reverse(mPointUsers.begin(), mPointUsers.end());
  const std::size_t k = mSaveDepths.size();
  if (k == 0 || k > kMaxPointChoices) return;
  // Of those, the points worth their copy: an order going on from a depth that has no
  // point plays again the moves from the deepest point below it. The least work over
  // which point was saved last (0: none past the start).
  auto work = [draws](int from, int to) {
    const int drawn = std::clamp(draws, from, to) - from;
    return drawn * kDrawWork + (to - from - drawn) * kCardWork;
  };
  auto depthOf = [&](std::size_t state) { return state == 0 ? start : mSaveDepths[state - 1]; };
  constexpr int kNone = INT_MAX / 2;
  int least[kMaxPointChoices + 1];
  unsigned char from[kMaxPointChoices + 1][kMaxPointChoices + 1];
  least[0] = 0;
  for (std::size_t t = 1; t <= k; ++t) {
    least[t] = kNone;
    for (std::size_t last = 0; last < t; ++last) {
      if (least[last] == kNone) continue;
      if (least[last] + kPointWork < least[t]) {
        least[t] = least[last] + kPointWork;
        from[t][t] = static_cast<unsigned char>(last);
      }
    }
    for (std::size_t last = 0; last < t; ++last) {
      from[t][last] = static_cast<unsigned char>(last);
      if (least[last] != kNone) least[last] += mPointUsers[t - 1] * work(depthOf(last), mSaveDepths[t - 1]);
    }
  }
  std::size_t state = 0;
  for (std::size_t s = 1; s <= k; ++s)
    if (least[s] < least[state]) state = s;
  // Back from the last choice: a candidate is kept when the state moved to it there.
  for (std::size_t t = k; t >= 1; --t) {
    mPointUsers[t - 1] = state == t ? 1 : 0;
    state = from[t][state];
  }
  std::size_t out = 0;
  for (std::size_t t = 0; t < k; ++t)
    if (mPointUsers[t]) mSaveDepths[out++] = mSaveDepths[t];
  mSaveDepths.resize(out);
}

void BattlePlayerAI_1LevelScoring::simulateFrom(cAIHandCards& order, int start, const std::vector<int>& saveDepths) {
  BattleLogic& logic = BattleLogic::Singleton();
  order.selfBefore = mDecisionStart.self;
  order.opponentBefore = mDecisionStart.opponent;
  const int draws = static_cast<int>(order.drawSequence.size());
  const int moves = draws + static_cast<int>(order.uses.size());
  std::size_t save = 0;
  int move = start;
  for (; move < moves; ++move) {
    if (save < saveDepths.size() && saveDepths[save] == move) trySavePoint(saveDepths[save++]);
    if (move < draws) {
      drawCard(order.drawSequence[static_cast<std::size_t>(move)], false, true);
    } else {
      if (logic.isGameOver()) break;
      selectCard(order.uses[static_cast<std::size_t>(move - draws)]);
    }
  }
  if (move == moves && save < saveDepths.size() && saveDepths[save] == moves) trySavePoint(moves);
  endSimulatedTurn(order);
}

void BattlePlayerAI_1LevelScoring::endSimulatedTurn(cAIHandCards& order) {
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayer* other = logic.getAlternatePlayer(this);
  if (!logic.isGameOver()) confirmUseCard();
  order.selfAfter.clear();
  order.opponentAfter.clear();
  order.selfAfter.addSide(*this);
  if (other) order.opponentAfter.addSide(*other);
  // A side is wiped out when every unit the values just counted is dead.
  order.selfWipedOut = order.selfAfter.dead == static_cast<int>(getHeroArray().size());
  order.opponentWipedOut = other && order.opponentAfter.dead == static_cast<int>(other->getHeroArray().size());
  order.manaLeft = getRemainMana();
  order.manaUsed = logic.getCurrentMana() - order.manaLeft;
}

void BattlePlayerAI_1LevelScoring::trySavePoint(int depth) {
  BattleLogic& logic = BattleLogic::Singleton();
  if (logic.hasAdhocTasks() || !logic.getResolveQueue().empty()) return;
  const std::vector<BattlePlayer*>& sides = logic.getPlayers();
  if (sides.size() * 2 != mStartShape.size()) return;
  std::size_t unit = 0;
  for (std::size_t s = 0; s < sides.size(); ++s) {
    const std::vector<BattleHero*>& heroes = sides[s]->getHeroArray();
    if (heroes.size() != mStartShape[2 * s] || sides[s]->getCards().size() != mStartShape[2 * s + 1]) return;
    for (BattleHero* hero : heroes)
      if (hero != mStartUnits[unit++] || hero->getSimulationOnly()) return;
  }
  const std::size_t level = mPoints.size();
  while (mPointNames.size() <= level) mPointNames.push_back("ai-from-" + std::to_string(mPointNames.size()));
  logic.saveSimulationPoint(mPointNames[level]);
  mPoints.push_back({depth, level});
  mPointDeathTurns.resize((level + 1) * mStartUnits.size());
  noteDeathTurns(mPointDeathTurns.data() + level * mStartUnits.size());
}

void BattlePlayerAI_1LevelScoring::restorePoint(std::size_t level) {
  BattleLogic::Singleton().loadSnapShot(mPointNames[mPoints[level].name]);
  putDeathTurns(mPointDeathTurns.data() + level * mStartUnits.size());
}

void BattlePlayerAI_1LevelScoring::noteDeathTurns(int* into) const {
  for (BattleHero* unit : mStartUnits) *into++ = unit->getDeathTurn();
}

void BattlePlayerAI_1LevelScoring::putDeathTurns(const int* from) const {
  for (BattleHero* unit : mStartUnits) unit->setDeathTurn(*from++);
}

void BattlePlayerAI_1LevelScoring::listOrders(cAIHandCardsList& orders) {
  // A turn lists up to kMaxListedOrders orders and at most kMaxSimulations of them become
  // candidates: they are picked as the orders are listed (or, the plain way, listed
  // compactly first, the cards of every order in one buffer, and picked after).
  DrawWays& ways = mDrawWays;
  listDrawWays(mDrawCardPending, ways);
  const std::size_t wayCount = ways.size();
  // Ways of drawing are told apart by their heroes' key.
  std::vector<std::uint64_t>& wayKeys = mWayKeys;
  std::vector<std::size_t>& wayGroups = mWayGroups;
  wayKeys.clear();
  wayGroups.clear();
  std::size_t groups = 0;
  for (std::size_t i = 0; i < std::max<std::size_t>(wayCount, 1); ++i) {
    const std::uint64_t key = wayCount > 0 ? drawKey(ways.unitsOf(i), ways.draws) : drawKey(nullptr, 0);
    const auto same = std::find(wayKeys.begin(), wayKeys.end(), key);
    wayGroups.push_back(same == wayKeys.end() ? groups++ : wayGroups[static_cast<std::size_t>(same - wayKeys.begin())]);
    wayKeys.push_back(key);
  }
  std::vector<ListedOrder>& listed = mListed;
  std::vector<SkillCard*>& listedCards = mListedCards;
  listed.clear();
  listedCards.clear();
  PromisingOrders& promising = mPromising;
  promising.begin(groups, mHand.size() + static_cast<std::size_t>(ways.draws), kMaxSimulations, kMaxSequencesPerSet);
  const bool keepWhileListing = sKeepWhileListing;
  std::vector<SkillCard*>& pool = mPool;
  int total = 0;
  auto listFrom = [&](SkillCard* const* drawn, int draw) {
    pool.clear();
    for (int d = 0; drawn && d < ways.draws; ++d)
      if (!drawn[d]->isDisabled()) pool.push_back(drawn[d]);
    for (SkillCard* card : mHand)
      if (!card->isDisabled()) pool.push_back(card);
    const std::size_t group = wayGroups[static_cast<std::size_t>(std::max(draw, 0))];
    // What the filters and the sets of cards read of each card, read once per way.
    std::vector<FilterTraits>& traits = mPoolTraits;
    std::vector<std::uint64_t>& mixes = mPoolMixes;
    traits.clear();
    mixes.clear();
    for (SkillCard* card : pool) {
      traits.push_back(filterTraits(card));
      mixes.push_back(PromisingOrders::cardMix(card));
    }
    forEachValidOrder(pool, getRemainMana(), total, [&](const std::vector<SkillCard*>& order, int manaLeft) {
      if (keepWhileListing) {
        const int* at = orderPositions().data();
        if (isJunk(order.size(), manaLeft, [&](std::size_t i) -> const FilterTraits& { return traits[at[i]]; })) return;
        std::uint64_t key = order.size();
        for (std::size_t i = 0; i < order.size(); ++i) key += mixes[static_cast<std::size_t>(at[i])];
        promising.add(order.data(), order.size(), draw, group, manaLeft, key);
        return;
      }
      listed.push_back(
          {static_cast<std::uint32_t>(listedCards.size()), static_cast<std::uint32_t>(order.size()), draw, manaLeft});
      listedCards.insert(listedCards.end(), order.begin(), order.end());
    });
  };
  orderKeys().clear();  // an order is listed once across every way of drawing
  mOrderLimit = kMaxListedOrders;
  if (wayCount == 0) listFrom(nullptr, -1);
  // Every way of drawing gets its share of the listing bound, not only the first ones.
  for (std::size_t i = 0; i < wayCount; ++i) {
    const int left = kMaxListedOrders - total;
    mOrderLimit = total + left / static_cast<int>(wayCount - i);
    listFrom(ways.cardsOf(i), static_cast<int>(i));
  }
  mOrderLimit = kMaxOrders;
  BLOG("[AI] %d Permutation(s) generated", total);
  if (keepWhileListing) {
    promising.finish();
    BLOG("[AI] %d junk permutation(s) removed", total - static_cast<int>(promising.added()));
    mLastOrderCount = static_cast<int>(promising.added());
    for (const PromisingOrders::Kept& entry : promising.kept())
      addCandidate(orders, entry.cards, entry.length, entry.way, entry.manaLeft);
    return;
  }
  const std::size_t before = listed.size();
  std::erase_if(listed, [&](const ListedOrder& order) {
    return isJunkOrder(listedCards.data() + order.start, order.length, order.manaLeft);
  });
  BLOG("[AI] %d junk permutation(s) removed", static_cast<int>(before - listed.size()));
  mLastOrderCount = static_cast<int>(listed.size());
  keepMostPromising();
  for (const ListedOrder& entry : listed)
    addCandidate(orders, listedCards.data() + entry.start, entry.length, entry.draw, entry.manaLeft);
}

void BattlePlayerAI_1LevelScoring::addCandidate(cAIHandCardsList& orders, SkillCard* const* cards, std::size_t count,
                                                int draw, int manaLeft) {
  cAIHandCards& candidate = orders.add();
  candidate.cards.assign(cards, cards + count);
  if (draw >= 0)
    candidate.drawSequence.assign(mDrawWays.unitsOf(static_cast<std::size_t>(draw)),
                                  mDrawWays.unitsOf(static_cast<std::size_t>(draw)) + mDrawWays.draws);
  candidate.manaLeft = manaLeft;
  // The card ids of the orders kept, the only ones played.
  for (SkillCard* card : candidate.cards) candidate.uses.push_back(card->getCardId());
}

std::uint64_t BattlePlayerAI_1LevelScoring::drawKey(const int* units, int draws) {
  std::uint64_t key = 1469598103934665603ull;
  for (int d = 0; d < draws; ++d) key = (key ^ static_cast<std::uint64_t>(units[d] + 1)) * 1099511628211ull;
  return key;
}

void BattlePlayerAI_1LevelScoring::keepMostPromising() {
  // Often more orders than are simulated. Most of them are the same cards played in another
  // sequence, which nearly always ends close to the same score; so the simulations go first
  // to the best order of every way of drawing, then to one sequence of every set of cards,
  // then to a second sequence of each, and so on up to kMaxSequencesPerSet; within each of
  // these rounds the orders that leave the least mana unspent come first. The kept orders
  // are simulated in the order they were listed, so ties go where they went before.
  struct Rank {
    int round;
    int manaLeft;
    std::size_t position;
  };
  std::vector<ListedOrder>& items = mListed;
  std::vector<Rank> ranks(items.size());
  // The best order of each way of drawing (the first that leaves the least mana), by the
  // way's key: a turn has a few dozen ways at most.
  std::vector<std::pair<std::uint64_t, std::size_t>>& bestOfDraw = mBestOfDraw;
  bestOfDraw.clear();
  // Each order's set of cards, whatever their sequence: their ids summed through a mixer.
  std::vector<std::pair<std::uint64_t, std::size_t>>& sets = mSetKeys;
  sets.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ListedOrder& order = items[i];
    const std::uint64_t wayKey = mWayKeys[static_cast<std::size_t>(std::max(order.draw, 0))];
    auto best = std::find_if(bestOfDraw.rbegin(), bestOfDraw.rend(), [&](const auto& e) { return e.first == wayKey; });
    if (best == bestOfDraw.rend())
      bestOfDraw.emplace_back(wayKey, i);
    else if (order.manaLeft < items[best->second].manaLeft)
      best->second = i;
    sets.emplace_back(PromisingOrders::setKey(mListedCards.data() + order.start, order.length), i);
  }
  // The round of an order: how many orders of its set were listed before it, plus one.
  std::sort(sets.begin(), sets.end());
  for (std::size_t g = 0; g < sets.size();) {
    std::size_t e = g;
    for (; e < sets.size() && sets[e].first == sets[g].first; ++e) {
      const std::size_t i = sets[e].second;
      ranks[i] = {static_cast<int>(e - g) + 1, items[i].manaLeft, i};
    }
    g = e;
  }
  for (const auto& [key, position] : bestOfDraw) ranks[position].round = 0;
  std::vector<std::size_t> byRank(items.size());
  for (std::size_t i = 0; i < byRank.size(); ++i) byRank[i] = i;
  const std::size_t keep = std::min(items.size(), static_cast<std::size_t>(kMaxSimulations));
  if (keep > 0 && keep < items.size())
    std::nth_element(byRank.begin(), byRank.begin() + static_cast<std::ptrdiff_t>(keep - 1), byRank.end(),
                     [&](std::size_t a, std::size_t b) {
                       const Rank& x = ranks[a];
                       const Rank& y = ranks[b];
                       if (x.round != y.round) return x.round < y.round;
                       if (x.manaLeft != y.manaLeft) return x.manaLeft < y.manaLeft;
                       return x.position < y.position;
                     });
  // The later sequences of a set rank after every kept round: dropping them leaves the
  // first `keep` of the others.
  std::vector<bool> kept(items.size(), false);
  for (std::size_t i = 0; i < keep; ++i) kept[byRank[i]] = ranks[byRank[i]].round <= kMaxSequencesPerSet;
  std::size_t position = 0;
  std::erase_if(items, [&](const ListedOrder&) { return !kept[position++]; });
}

void BattlePlayerAI_1LevelScoring::onTurnBegin(BattlePlayer* active) {
  if (active != this) return;
  BattleLogic& logic = BattleLogic::Singleton();
  noteTurnStart();
  if (!logic.getAllowNewAiThread()) BLOG("Waiting last A.I. thread end...(probably releasing memory) ");
  if (!waitUntil([&] { return logic.getAllowNewAiThread(); })) return;
  logic.setAllowNewAiThread(false);
  if (!logic.getThinkReady()) BLOG("A.I. waiting (scene UI update) before think...");
  if (!waitUntil([&] { return logic.getThinkReady(); })) return;
  if (logic.getCurrentTurn() <= 2 && !waitForUseReady()) return;
  cAIHandCards chosen = think();
  if (!shouldStop()) act(chosen);
  logic.setAllowNewAiThread(true);
}

void BattlePlayerAI_1LevelScoring::act(const cAIHandCards& chosen) {
  BattleLogic& logic = BattleLogic::Singleton();
  if (chosen.index >= 0) {
    if (!chosen.drawSequence.empty()) {
      if (!waitForSceneState(kDrawCardReady)) return;
      for (int unitIndex : chosen.drawSequence) asMove([&] { return drawCard(unitIndex, true, true); });
    }
    doDrawCard();
    if (!chosen.uses.empty()) {
      if (!waitForUseReady()) return;
      for (int id : chosen.uses) {
        if (secondsSinceTurnStart() < kPacingCapSeconds) logic.clock().sleepMs(500 + mAiRandom.nextBelow(1000));
        if (logic.isGameOver() || logic.isCancelled()) return;
        asMove([&] { return selectCard(id); });
      }
    }
  } else {
    doDrawCard();
  }
  if (!logic.isGameOver()) asMove([&] { logic.useCardComplete(); });
}

// ---- Simulation and scoring

void BattlePlayerAI_1LevelScoring::recordUseCardSimulationEx(cAIHandCards& order) {
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayer* other = logic.getAlternatePlayer(this);
  if (mDecisionStart.valid) {
    // Every order starts from the restored snapshot: its "before" is the decision's.
    order.selfBefore = mDecisionStart.self;
    order.opponentBefore = mDecisionStart.opponent;
  } else {
    order.selfBefore.clear();
    order.opponentBefore.clear();
    order.selfBefore.addSide(*this);
    if (other) order.opponentBefore.addSide(*other);
  }
  const float preScore = calcCardsScoreBeforeSimulation(order);
  // Snapshots leave death turns alone, so the score sees which units this order killed;
  // they are put back afterwards, or every later order would be credited with the kill.
  std::vector<std::pair<BattleHero*, int>>& deathTurns = mDeathTurns;
  deathTurns.clear();
  for (BattlePlayer* side : logic.getPlayers())
    for (BattleHero* unit : side->getHeroArray()) deathTurns.emplace_back(unit, unit->getDeathTurn());
  for (int unitIndex : order.drawSequence) drawCard(unitIndex, false, true);
  for (int id : order.uses) {
    if (logic.isGameOver()) break;
    selectCard(id);
  }
  endSimulatedTurn(order);
  logic.loadSnapShot("ai");
  order.score = preScore + calcCardsScoreAfterSimulation(order);
  for (const auto& [unit, turn] : deathTurns) unit->setDeathTurn(turn);
}

float BattlePlayerAI_1LevelScoring::calcCardsScoreBeforeSimulation(const cAIHandCards& order) {
  BattleLogic& logic = BattleLogic::Singleton();
  const int mana = logic.getCurrentMana();
  float score = 0.0f;
  for (SkillCard* card : order.cards) {
    switch (card->getCardId()) {
      case 100806:
        score += static_cast<float>(mana - 3);
        break;
      case 101604:
        for (BattleHero* unit : mUnits)
          if (unit->getDefId() == 1016)
            score += static_cast<float>(unit->getHeroDef()->getLife() - unit->getHP()) * 0.5f;
        break;
      case 100606:
        score += static_cast<float>(card->getCardDef()->getManaCost()) * (static_cast<float>(mana) / 7.0f) *
                 (static_cast<float>(logic.getCurrentTurn()) * 0.5f);
        break;
      default:
        break;
    }
  }
  return score;
}

float BattlePlayerAI_1LevelScoring::calcCardsScoreAfterSimulation(const cAIHandCards& order) {
  return calcCardsScoreAfterSimulation(order, nullptr);
}

float BattlePlayerAI_1LevelScoring::calcCardsScoreAfterSimulation(const cAIHandCards& order,
                                                                  const SideScoreBase* bases) {
  BattleLogic& logic = BattleLogic::Singleton();
  BattlePlayer* other = logic.getAlternatePlayer(this);
  const float mana = static_cast<float>(logic.getCurrentMana());
  float score = 0.0f;
  for (SkillCard* card : order.cards) {
    if (card->getCardId() != 100804) continue;
    for (BattleHero* unit : mUnits) {
      if (!unit->hasStatus(StatusEffectType::Invincible)) continue;
      const bool low = static_cast<float>(unit->getHP()) < 1.2f * mana;
      const UnitType type = unit->getUnitType();
      if ((type == UnitType::Hero || type == UnitType::Vardin) && low) score += 4.0f;
      if ((type == UnitType::Creature || type == UnitType::Totem) && low) score += 2.0f;
    }
  }
  if (other) {
    const SideScoreBase self = bases ? bases[0] : sideScoreBase(*this, *other);
    const SideScoreBase opponent = bases ? bases[1] : sideScoreBase(*other, *this);
    const float selfPart = self.hpPart + self.birthPart + sideDeathPart(*this, self, order.selfBefore, order.selfAfter);
    const float opponentPart = opponent.hpPart + opponent.birthPart +
                               sideDeathPart(*other, opponent, order.opponentBefore, order.opponentAfter);
    score += selfPart - opponentPart;
    score +=
        calcSelfScoreEx(order.selfBefore, order.selfAfter) - calcSelfScoreEx(order.opponentBefore, order.opponentAfter);
  }
  if (order.selfWipedOut) score -= kWipeOut;
  if (order.opponentWipedOut) score += kWipeOut;
  return score;
}

float BattlePlayerAI_1LevelScoring::calcSelfScoreEx(const cBattleUnitValuable& before,
                                                    const cBattleUnitValuable& after) {
  const BattleLogic& logic = BattleLogic::Singleton();
  // The differences (after - before) of the fields this score reads, taken one by one:
  // it runs four times for every simulated order.
  const cBattleUnitValuable& a = after;
  const int poisoned = static_cast<int>(StatusEffectType::Poisoned);
  const int dHp = a.hp - before.hp;
  const int dPdef = a.pdef - before.pdef;
  const int dMdef = a.mdef - before.mdef;
  const int dPoisoned = a.status[poisoned] - before.status[poisoned];
  const int dUnusableHand = a.unusableHand - before.unusableHand;
  const int dUnusableDeck = a.unusableDeck - before.unusableDeck;
  const int t = logic.getCurrentTurn() / 2;
  const int m = logic.getCurrentMana() / 7;
  const float f = static_cast<float>(t * m);
  const int x = std::min(a.hand, 3) - std::min(a.hand - dUnusableHand, 3);
  float score = static_cast<float>(dHp) + static_cast<float>(dPdef) * f * 0.5f + static_cast<float>(dMdef) * f * 0.5f -
                static_cast<float>(dPoisoned) * 1.25f * static_cast<float>(t) - static_cast<float>(x) * 2.5f;
  if (a.hand > 0) score -= static_cast<float>(a.unusableHand / a.hand) * 2.5f;
  if (a.deck > 0) score -= static_cast<float>(dUnusableDeck / a.deck);
  return score;
}

float BattlePlayerAI_1LevelScoring::calcSelfScore2Ex(const BattlePlayer& side, const BattlePlayer& other,
                                                     const cBattleUnitValuable& before,
                                                     const cBattleUnitValuable& after) {
  const SideScoreBase base = sideScoreBase(side, other);
  return base.hpPart + base.birthPart + sideDeathPart(side, base, before, after);
}

namespace {
int targetCount(const CardAction* action, int opponents) {
  const CardActionTarget* target = action->getTarget();
  return target && target->getRule() == TargetingRule::Any ? opponents : 1;
}
}  // namespace

BattlePlayerAI_1LevelScoring::SideScoreBase BattlePlayerAI_1LevelScoring::sideScoreBase(const BattlePlayer& side,
                                                                                        const BattlePlayer& other) {
  const int turn = BattleLogic::Singleton().getCurrentTurn();
  SideScoreBase base;
  for (BattleHero* unit : side.getHeroArray()) {
    if (unit->isDead()) continue;
    if (unit->getHeroDef()->getHeroPosition() == 1) ++base.front;
    if (unit->getHeroDef()->getHeroPosition() == 2) ++base.middle;
  }
  base.opponents = other.getAliveHeroCount();
  for (BattleHero* unit : side.getHeroArray()) {
    const UnitType type = unit->getUnitType();
    const int position = unit->getHeroDef()->getHeroPosition();
    CardDef* firstCard = unit->getHeroDef()->getCard(0);
    if ((type == UnitType::Creature && position == 3) || type == UnitType::Totem)
      base.hpPart += static_cast<float>(unit->getLastTurnHpDelta()) * 0.5f;
    if (unit->getBirthTurn() != turn) continue;
    if (type == UnitType::Creature || type == UnitType::Trap) {
      if (firstCard)
        if (const CardDirectAction* direct = firstCard->getDirectAction())
          base.birthPart += static_cast<float>(targetCount(direct, base.opponents) * direct->getDamage());
      if ((position == 1 && base.front == 1) || (position == 2 && base.front == 0 && base.middle == 1))
        base.birthPart += static_cast<float>(unit->getHP() / 2);
    } else if (type == UnitType::Totem && (position == 2 || position == 3)) {
      base.birthPart += static_cast<float>(summonCardCost(unit->getDefId())) * 2.5f * 1.5f;
    }
  }
  return base;
}

float BattlePlayerAI_1LevelScoring::sideDeathPart(const BattlePlayer& side, const SideScoreBase& base,
                                                  const cBattleUnitValuable& before, const cBattleUnitValuable& after) {
  const int turn = BattleLogic::Singleton().getCurrentTurn();
  const int dDeck = after.deck - before.deck;
  const int dHand = after.hand - before.hand;
  const int front = base.front;
  const int middle = base.middle;
  float deathPart = 0.0f;
  for (BattleHero* unit : side.getHeroArray()) {
    if (unit->getDeathTurn() != turn) continue;
    const UnitType type = unit->getUnitType();
    const int position = unit->getHeroDef()->getHeroPosition();
    CardDef* firstCard = unit->getHeroDef()->getCard(0);
    const int delta = unit->getLastTurnHpDelta();
    if (type == UnitType::Hero) {
      deathPart -= static_cast<float>(dDeck / 6 + dHand / 2);
      if ((position == 1 && front == 0) || (position == 2 && front == 0 && middle == 0))
        deathPart -= static_cast<float>(delta / 2);
    } else if (type == UnitType::Creature || type == UnitType::Trap) {
      if (firstCard) {
        if (const CardDirectAction* direct = firstCard->getDirectAction()) {
          const float damage = static_cast<float>(targetCount(direct, base.opponents) * direct->getDamage());
          deathPart -= damage;
          if (direct->getDamageType() == DamageType::Heal) deathPart -= damage;
        }
        if (const CardEffectAction* effect = firstCard->getEffectAction()) {
          const StatusEffectType id = effect->getEffectId();
          if (id == StatusEffectType::Stuned || id == StatusEffectType::Armored)
            deathPart -= static_cast<float>(targetCount(effect, base.opponents) * 3);
        }
      }
      deathPart -= position == 1 && front == 0 ? static_cast<float>(delta) : static_cast<float>(delta / 2);
    } else if (type == UnitType::Totem) {
      deathPart -= static_cast<float>(summonCardCost(unit->getDefId())) * 2.5f;
    }
  }
  return deathPart;
}
