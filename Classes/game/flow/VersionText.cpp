#include "game/flow/VersionText.h"

#include <cstdint>

namespace version_text {

namespace {

// The number at `position` up to the next dot; moves `position` past the dot.
int64_t nextPart(std::string_view text, std::size_t& position) {
  int64_t value = 0;
  bool digits = true;
  while (position < text.size() && text[position] != '.') {
    const char c = text[position++];
    if (digits && c >= '0' && c <= '9' && value < 1000000000)
      value = value * 10 + (c - '0');
    else
      digits = false;
  }
  if (position < text.size()) ++position;
  return value;
}

}  // namespace

int compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const int64_t left = nextPart(a, i);
    const int64_t right = nextPart(b, j);
    if (left != right) return left < right ? -1 : 1;
  }
  return 0;
}

}  // namespace version_text
