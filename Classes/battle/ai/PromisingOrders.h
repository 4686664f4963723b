#pragma once
// The orders of one decision most worth simulating, picked while they are listed: a turn
// lists up to thousands of orders and at most a few hundred are simulated, so an order
// that can no longer be among them is never stored.
//
// Which are kept: the best order of every way of drawing (the first that leaves the least
// mana), then one sequence of every set of cards, then a second sequence of each, and so
// on up to a number of sequences per set; within each of these rounds the orders that
// leave the least mana unspent first, then the earliest listed. They come out in listing
// order.

#include <cstddef>
#include <cstdint>
#include <vector>

class SkillCard;

class PromisingOrders {
 public:
  // Forgets the last decision: `groups` ways of drawing (ways of one group count as one),
  // orders of at most `longest` cards, at most `keep` orders kept, of them at most
  // `sequencesPerSet` of one set of cards besides the best of a way of drawing.
  void begin(std::size_t groups, std::size_t longest, std::size_t keep, std::uint32_t sequencesPerSet);
  // The next listed order (one that passed the filters) of the way of drawing `way`
  // (drawn with group `group`).
  // key: the order's setKey(), which the caller may sum from its cards' cardMix().
  void add(SkillCard* const* cards, std::size_t count, int way, std::size_t group, int manaLeft, std::uint64_t key);
  // Puts the kept orders in listing order; kept() is valid until the next begin().
  void finish();

  struct Kept {
    SkillCard* const* cards;
    std::uint32_t length;
    int way;
    int manaLeft;
  };
  const std::vector<Kept>& kept() const { return mKept; }
  // Orders added since begin().
  std::size_t added() const { return mAdded; }

  // The key of an order's set of cards, whatever their sequence (orders of one key are one
  // set): their number and their ids, each through a mixer, summed.
  static std::uint64_t setKey(SkillCard* const* cards, std::size_t count);
  static std::uint64_t cardMix(const SkillCard* card);
  static std::uint64_t idMix(int cardId);  // cardMix by the card's id

 private:
  struct Entry {
    std::uint32_t round = 0;  // 0: the best of its way of drawing
    int manaLeft = 0;
    std::uint32_t position = 0;  // among the orders added
    std::uint32_t slot = 0;      // its cards: mCards[slot * mLongest, + length)
    std::uint32_t length = 0;
    int way = -1;
    std::size_t group = 0;
  };
  static bool ranksBefore(const Entry& a, const Entry& b) {
    if (a.round != b.round) return a.round < b.round;
    if (a.manaLeft != b.manaLeft) return a.manaLeft < b.manaLeft;
    return a.position < b.position;
  }
  // The round of the next order of the set: how many of its orders came before, plus one.
  std::uint32_t nextRound(std::uint64_t key);
  void store(const Entry& entry, SkillCard* const* cards);
  void prune();
  void noteBest(const Entry& entry, SkillCard* const* cards);

  std::size_t mKeep = 0;
  std::uint32_t mSequencesPerSet = 0;
  std::size_t mLongest = 0;
  std::size_t mAdded = 0;
  // At most twice `keep` orders of the rounds kept, among them the first `keep` by their
  // set rounds alone (with the best of each way of drawing put first, an order left out
  // could only come back as such a best). Once pruned, an order that does not rank
  // before the threshold is left out straight away.
  std::vector<Entry> mPicked;
  std::vector<std::uint32_t> mFreeSlots;  // of the slots 0 to 2 * keep
  Entry mThreshold;
  bool mPruned = false;
  // Per group of ways: its best order so far, with its own slot of cards.
  std::vector<Entry> mBest;
  std::vector<unsigned char> mHasBest;
  std::vector<SkillCard*> mCards;
  // Orders per set key: open addressing, a slot in use when its stamp is the decision's.
  struct SetCount {
    std::uint64_t key;
    std::uint32_t count;
    std::uint32_t stamp;
  };
  std::vector<SetCount> mSets;
  std::size_t mSetCount = 0;
  std::uint32_t mStamp = 0;
  std::vector<std::uint32_t> mAtPosition;  // per position: where its order is in mPicked
  std::vector<Kept> mKept;
};
