#pragma once
// The keys of the card orders a computer player has listed this turn: an open-addressing
// set that keeps its slots from turn to turn, since listing thousands of orders through a
// node-based set spends more time in malloc than in the listing.

#include <algorithm>
#include <cstdint>
#include <vector>

class OrderKeySet {
 public:
  void clear() {
    // A turn lists far fewer orders than the set has grown to hold at its busiest: only
    // the slots it filled are emptied.
    if (mFilled.size() * 4 < mSlots.size())
      for (std::size_t i : mFilled) mSlots[i] = 0;
    else
      std::fill(mSlots.begin(), mSlots.end(), 0);
    mFilled.clear();
    mCount = 0;
    mHasZero = false;
  }
  // True when the key was not in the set yet.
  bool insert(std::uint64_t key) {
    if (key == 0) {
      const bool fresh = !mHasZero;
      mHasZero = true;
      return fresh;
    }
    if ((mCount + 1) * 2 > mSlots.size()) grow();
    return place(key);
  }

 private:
  bool place(std::uint64_t key) {
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(key ^ (key >> 31)) & mask;; i = (i + 1) & mask) {
      if (mSlots[i] == key) return false;
      if (mSlots[i] == 0) {
        mSlots[i] = key;
        mFilled.push_back(i);
        ++mCount;
        return true;
      }
    }
  }
  void grow() {
    std::vector<std::uint64_t> old;
    old.swap(mSlots);
    mSlots.assign(old.empty() ? 1024 : old.size() * 2, 0);
    mFilled.clear();
    mCount = 0;
    for (std::uint64_t key : old)
      if (key != 0) place(key);
  }

  std::vector<std::uint64_t> mSlots;
  std::vector<std::size_t> mFilled;  // the positions of the keys in mSlots
  std::size_t mCount = 0;
  bool mHasZero = false;
};
