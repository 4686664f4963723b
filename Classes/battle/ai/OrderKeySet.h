#pragma once
// The keys of the card orders a computer player has listed this turn: an open-addressing
// set that keeps its slots from turn to turn, since listing thousands of orders through a
// node-based set spends more time in malloc than in the listing.

#include <algorithm>
#include <cstdint>
#include <vector>

class OrderKeySet {
 public:
  // Emptying the set is a new stamp, however many keys it held.
  void clear() {
    mCount = 0;
    if (++mStamp == 0) {  // the stamps wrapped: forget every slot for real
      std::fill(mStamps.begin(), mStamps.end(), 0);
      mStamp = 1;
    }
  }
  // True when the key was not in the set yet. Called on every step of a listing.
  bool insert(std::uint64_t key) {
    if ((mCount + 1) * 2 > mKeys.size()) grow();
    const std::size_t mask = mKeys.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(key ^ (key >> 31)) & mask;; i = (i + 1) & mask) {
      if (mStamps[i] != mStamp) {
        mStamps[i] = mStamp;
        mKeys[i] = key;
        ++mCount;
        return true;
      }
      if (mKeys[i] == key) return false;
    }
  }

 private:
  void grow() {
    std::vector<std::uint64_t> oldKeys(mKeys.empty() ? 1024 : mKeys.size() * 2);
    std::vector<std::uint32_t> oldStamps(oldKeys.size(), 0);
    oldKeys.swap(mKeys);
    oldStamps.swap(mStamps);
    const std::size_t mask = mKeys.size() - 1;
    for (std::size_t old = 0; old < oldKeys.size(); ++old) {
      if (oldStamps[old] != mStamp) continue;
      std::size_t i = static_cast<std::size_t>(oldKeys[old] ^ (oldKeys[old] >> 31)) & mask;
      while (mStamps[i] == mStamp) i = (i + 1) & mask;
      mStamps[i] = mStamp;
      mKeys[i] = oldKeys[old];
    }
  }

  std::vector<std::uint64_t> mKeys;
  std::vector<std::uint32_t> mStamps;  // a slot holds a key of this turn when its stamp is the turn's
  std::size_t mCount = 0;
  std::uint32_t mStamp = 1;
};
