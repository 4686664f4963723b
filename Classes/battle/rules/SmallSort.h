#pragma once
// A stable sort for the few units of a row or of a targeting's candidates: std::stable_sort
// takes a heap buffer on every call, and simulations sort rows thousands of times a turn.

#include <iterator>
#include <utility>

template <typename Iterator, typename Less>
void stableSortSmall(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator i = std::next(first); i != last; ++i) {
    auto value = std::move(*i);
    Iterator hole = i;
    for (Iterator before = std::prev(hole); less(value, *before); --before) {
      *hole = std::move(*before);
      hole = before;
      if (before == first) break;
    }
    *hole = std::move(value);
  }
}
