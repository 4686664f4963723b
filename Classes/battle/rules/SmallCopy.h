#pragma once
// A copy of a short list to walk while the list itself may change (a unit dies, a card is
// drawn): on the stack up to 16 items, as rows, sides and decks are, so the rules' inner
// loops do not allocate on every resolved card.

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename T>
class SmallCopy {
 public:
  explicit SmallCopy(const std::vector<T>& source) : mSize(source.size()) {
    if (mSize <= kInline) {
      std::copy(source.begin(), source.end(), mInline);
      mData = mInline;
    } else {
      mHeap = source;
      mData = mHeap.data();
    }
  }
  SmallCopy(const SmallCopy&) = delete;
  SmallCopy& operator=(const SmallCopy&) = delete;
  const T* begin() const { return mData; }
  const T* end() const { return mData + mSize; }

 private:
  static constexpr std::size_t kInline = 16;
  std::size_t mSize;
  T mInline[kInline];
  std::vector<T> mHeap;
  const T* mData = nullptr;
};
