/*
 * Picks the orders worth simulating while they are being listed, without keeping them all. begin()
 * sizes the pools, add() gives each order a round and ranks it, prune() halves the picked orders
 * whenever they reach twice the number kept, and finish() merges in the best of each group and
 * puts the result in listing order. Card pointers are copied into one flat array, mCards, so the
 * caller may reuse its own array after add(). finish() changes rounds and gives no slots back, so
 * begin() has to run before the next add().
 */
#include "battle/ai/PromisingOrders.h"

#include <algorithm>
#include <climits>

#include "battle/cards/SkillCard.h"

std::uint64_t PromisingOrders::cardMix(const SkillCard* card) { return idMix(card->getCardId()); }

// Ids are mixed before they are summed, as plain sums would collide: cards 1 and 4 would share a
// key with cards 2 and 3.
std::uint64_t PromisingOrders::idMix(int cardId) {
  std::uint64_t x = static_cast<std::uint64_t>(cardId) * 0x9E3779B97F4A7C15ull;
  x ^= x >> 31;
  return x * 0xBF58476D1CE4E5B9ull;
}

std::uint64_t PromisingOrders::setKey(SkillCard* const* cards, std::size_t count) {
  std::uint64_t key = count;
  for (std::size_t c = 0; c < count; ++c) key += cardMix(cards[c]);
  return key;
}

void PromisingOrders::begin(std::size_t groups, std::size_t longest, std::size_t keep, std::uint32_t sequencesPerSet) {
  mKeep = keep;
  mSequencesPerSet = sequencesPerSet;
  mLongest = std::max<std::size_t>(longest, 1);
  mAdded = 0;
  mPicked.clear();
  mFreeSlots.clear();
  // Pushed from the highest down, so slot 0 is taken first. Free slots and picked orders together
  // make 2 * keep.
  for (std::size_t slot = 2 * keep; slot-- > 0;) mFreeSlots.push_back(static_cast<std::uint32_t>(slot));
  mPruned = false;
  mBest.assign(groups, Entry{});
  mHasBest.assign(groups, 0);
  // The slots of the bests lie behind the shared pool: with keep 100 and three groups they are
  // 200, 201 and 202, and prune() never frees them.
  for (std::size_t g = 0; g < groups; ++g) mBest[g].slot = static_cast<std::uint32_t>(2 * keep + g);
  mCards.resize((2 * keep + groups) * mLongest);
  if (mSets.empty()) mSets.resize(256);
  if (++mStamp == 0) {  // the stamps wrapped: forget every entry for real
    std::fill(mSets.begin(), mSets.end(), SetCount{0, 0, 0});
    mStamp = 1;
  }
  mSetCount = 0;
  mKept.clear();
}

std::uint32_t PromisingOrders::nextRound(std::uint64_t key) {
  // At most half the table is in use, so a probe meets an unused slot and ends. With 256 slots,
  // the call that finds 128 sets doubles it; the size stays a power of two, as the mask needs.
  if ((mSetCount + 1) * 2 > mSets.size()) {
    std::vector<SetCount> old(mSets.size() * 2, SetCount{0, 0, 0});
    old.swap(mSets);
    const std::size_t mask = mSets.size() - 1;
    for (const SetCount& set : old) {
      if (set.stamp != mStamp) continue;
      std::size_t i = static_cast<std::size_t>(set.key ^ (set.key >> 29)) & mask;
      while (mSets[i].stamp == mStamp) i = (i + 1) & mask;
      mSets[i] = set;
    }
  }
  const std::size_t mask = mSets.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(key ^ (key >> 29)) & mask;; i = (i + 1) & mask) {
    SetCount& set = mSets[i];
    if (set.stamp != mStamp) {
      set = {key, 1, mStamp};
      ++mSetCount;
      return 1;
    }
    if (set.key == key) return ++set.count;
  }
}

void PromisingOrders::store(const Entry& entry, SkillCard* const* cards) {
  std::copy(cards, cards + entry.length, mCards.begin() + static_cast<std::ptrdiff_t>(entry.slot * mLongest));
}

void PromisingOrders::add(SkillCard* const* cards, std::size_t count, int way, std::size_t group, int manaLeft,
                          std::uint64_t key) {
  const std::uint32_t position = static_cast<std::uint32_t>(mAdded++);
  Entry entry{nextRound(key), manaLeft, position, 0, static_cast<std::uint32_t>(count), way, group};
  // Runs before the tests below, since an order they drop may still be the best of its group.
  noteBest(entry, cards);
  // A later sequence of a set can only come back as the best of its way of drawing.
  if (entry.round > mSequencesPerSet) return;
  // With nothing to keep there are no free slots, and taking one would read an empty vector.
  if (mKeep == 0 || (mPruned && !ranksBefore(entry, mThreshold))) return;
  entry.slot = mFreeSlots.back();
  mFreeSlots.pop_back();
  store(entry, cards);
  mPicked.push_back(entry);
  if (mPicked.size() == 2 * mKeep) prune();
}

void PromisingOrders::prune() {
  // Of twice as many orders as are kept, the first half by rank stays: an order that ranks
  // after the last of them has `keep` orders before it for good.
  const auto last = mPicked.begin() + static_cast<std::ptrdiff_t>(mKeep - 1);
  // Positions differ, so no two orders tie and the cut is exact.
  std::nth_element(mPicked.begin(), last, mPicked.end(), ranksBefore);
  mThreshold = *last;
  mPruned = true;
  for (std::size_t i = mKeep; i < mPicked.size(); ++i) mFreeSlots.push_back(mPicked[i].slot);
  mPicked.resize(mKeep);
}

void PromisingOrders::noteBest(const Entry& entry, SkillCard* const* cards) {
  Entry& best = mBest[entry.group];
  // Equal mana does not replace the best, so the earliest listed stays.
  if (mHasBest[entry.group] && entry.manaLeft >= best.manaLeft) return;
  mHasBest[entry.group] = 1;
  const std::uint32_t slot = best.slot;
  best = entry;
  best.slot = slot;
  store(best, cards);
}

void PromisingOrders::finish() {
  // Every order that ranks among the first `keep` once the best of each way of drawing
  // goes first is among the picked or is such a best. Orders are found by position.
  constexpr std::uint32_t kNone = UINT32_MAX;
  std::vector<std::uint32_t>& at = mAtPosition;
  at.assign(mAdded, kNone);
  for (std::size_t i = 0; i < mPicked.size(); ++i) at[mPicked[i].position] = static_cast<std::uint32_t>(i);
  for (std::size_t g = 0; g < mBest.size(); ++g) {
    if (!mHasBest[g]) continue;
    const std::uint32_t i = at[mBest[g].position];
    if (i != kNone) {
      // Rounds of sets start at 1, so 0 ranks a best ahead of them all.
      mPicked[i].round = 0;
    } else {
      mPicked.push_back(mBest[g]);
      mPicked.back().round = 0;
    }
  }
  // If the bests alone outnumber `keep`, those that leave the most mana are cut too.
  if (mPicked.size() > mKeep) {
    std::nth_element(mPicked.begin(), mPicked.begin() + static_cast<std::ptrdiff_t>(mKeep), mPicked.end(), ranksBefore);
    mPicked.resize(mKeep);
  }
  at.assign(mAdded, kNone);
  for (std::size_t i = 0; i < mPicked.size(); ++i) at[mPicked[i].position] = static_cast<std::uint32_t>(i);
  // Walking the positions upwards restores listing order without a sort.
  for (std::uint32_t i : at) {
    if (i == kNone) continue;
    const Entry& entry = mPicked[i];
    mKept.push_back({mCards.data() + entry.slot * mLongest, entry.length, entry.way, entry.manaLeft});
  }
}
